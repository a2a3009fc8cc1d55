#include "app/session_recording.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/hosts/common/files/file_fixture.h"
#include "hosts/script_format/script_reader.h"

namespace {

using SessionRecordingTest = FolderTest;

// A disk that fills in the middle of a line: the recording is cut back to the
// last whole line, says so once, and what it has replays, its end included.
TEST_F(SessionRecordingTest, AFullDiskLeavesWholeLines) {
  const std::string file = path("session.txt");
  for (rlim_t room : {rlim_t{100}, rlim_t{101}, rlim_t{157}, rlim_t{300}}) {
    SCOPED_TRACE(room);
    testing::internal::CaptureStderr();
    {
      FileSizeLimit limit(room);
      SessionRecording recording(file, sessionStartNow(), Language::Lithuanian);
      for (int i = 0; i < 100; ++i) recording.recorder().pollPassed(RawMouse{i % 2, 100 + i, 200 - i});
    }
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string text = contents(file);
    ASSERT_FALSE(text.empty());
    EXPECT_LE(text.size(), room);
    EXPECT_EQ(text.back(), '\n') << text;
    EXPECT_NE(said.find("the recording " + file + " stops here: File too large"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    ScriptReader reader;
    EXPECT_NO_THROW(reader.feed(text)) << text;
    reader.end();
    EXPECT_EQ(reader.cutLine(), 0);
  }
}

}  // namespace
