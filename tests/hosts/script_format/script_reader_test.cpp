#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "hosts/script_format/script_reader.h"

namespace {

using script_limits::kLineBytes;

// A comment line of `bytes` bytes with its end; a line without one (the last)
// is a byte shorter, the end it lacks still counted.
std::string commentLine(std::size_t bytes, std::string_view end = "\n") {
  const std::size_t endBytes = end.empty() ? 1 : end.size();
  return "#" + std::string(bytes - 1 - endBytes, 'x') + std::string(end);
}

// The script fed in pieces of `piece` bytes: the number of commands, or the
// line of the refusal and its message.
struct Read {
  int commands = 0;
  int refusedLine = 0;
  std::string message;
};

Read readInPieces(const std::string& text, std::size_t piece) {
  ScriptReader reader;
  Read r;
  try {
    for (std::size_t at = 0; at < text.size(); at += piece)
      reader.feed(std::string_view(text).substr(at, std::min(piece, text.size() - at)));
    reader.end();
    r.commands = static_cast<int>(reader.commands().size());
  } catch (const ScriptError& e) {
    r.refusedLine = e.line;
    r.message = e.what();
  }
  return r;
}

// A line may have kLineBytes bytes with its end (LF or CR LF), and a last line
// without an end as many with the end it lacks; one byte more is refused with
// its line, however the bytes arrive.
TEST(ScriptReaderLimits, ALineOfTheLimitIsTakenAndOneByteMoreIsNot) {
  const struct {
    const char* what;
    std::string text;
    int refusedLine;  // 0: read whole, two commands
  } cases[] = {
      {"the limit, LF", "move 1 2\n" + commentLine(kLineBytes) + "move 3 4\n", 0},
      {"the limit, CR LF", "move 1 2\n" + commentLine(kLineBytes, "\r\n") + "move 3 4\n", 0},
      {"the limit, the last line without its end", "move 1 2\nmove 3 4\n" + commentLine(kLineBytes, ""), 0},
      {"a byte more, LF", "move 1 2\n" + commentLine(kLineBytes + 1) + "move 3 4\n", 2},
      {"a byte more, CR LF", "move 1 2\n" + commentLine(kLineBytes + 1, "\r\n") + "move 3 4\n", 2},
      {"a byte more, the last line without its end", "move 1 2\nmove 3 4\n" + commentLine(kLineBytes + 1, ""), 3},
  };
  ASSERT_EQ(commentLine(kLineBytes, "\r\n").size(), kLineBytes);
  ASSERT_EQ(commentLine(kLineBytes, "").size(), kLineBytes - 1);
  for (const auto& c : cases) {
    for (std::size_t piece : {c.text.size(), std::size_t{1}, std::size_t{7}, kLineBytes - 1, kLineBytes}) {
      SCOPED_TRACE(testing::Message() << c.what << ", in pieces of " << piece << " bytes");
      const Read r = readInPieces(c.text, piece);
      EXPECT_EQ(r.refusedLine, c.refusedLine) << r.message;
      if (c.refusedLine == 0) {
        EXPECT_EQ(r.commands, 2);
      } else {
        EXPECT_NE(r.message.find("a line of more than 4096 bytes"), std::string::npos) << r.message;
      }
    }
  }
}

}  // namespace
