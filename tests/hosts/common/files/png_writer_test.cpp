/*
 * Encodes a screen to PNG bytes in memory and writes it to a file, expecting both to give the same
 * bytes, then makes the write fail with a file size limit.
 */
#include "hosts/common/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "file_fixture.h"
#include "platform/screen.h"

namespace {

using PngWriter = FolderTest;

TEST_F(PngWriter, WritesACompletePngOfTheScreen) {
  Screen screen;
  std::string bytes;
  ASSERT_EQ(encodeScreenPng(screen, bytes), "");
  ASSERT_GT(bytes.size(), 57u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // A PNG ends with an empty IEND chunk of length, type and checksum, four bytes each, so the type
  // starts eight bytes from the end.
  EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");
  ASSERT_EQ(writeScreenPng(screen, path("screen.png")), "");
  EXPECT_EQ(contents(path("screen.png")), bytes);
}

// On a full disk: one line from the writer, nothing from libpng, no part of a file.
TEST_F(PngWriter, AFailedWriteLeavesNoFileAndPrintsNothing) {
  Screen screen;
  put(path("old.png"), "the old picture");
  // One name is free and one is taken: the first must stay absent, the second must keep its old
  // picture.
  for (const char* name : {"new.png", "old.png"}) {
    SCOPED_TRACE(name);
    std::string error;
    testing::internal::CaptureStderr();
    {
      FileSizeLimit limit(256);
      error = writeScreenPng(screen, path(name));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(error, "cannot write " + path(name) + ": File too large");
  }
  EXPECT_EQ(names(), std::set<std::string>{"old.png"});
  EXPECT_EQ(contents(path("old.png")), "the old picture");
}

}  // namespace
