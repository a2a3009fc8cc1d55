#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/printable_text.h"

namespace {

using namespace std::string_literals;

TEST(PrintableText, OnlyPrintableAsciiPassesAsItIs) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"", ""},
      {" ~azAZ09#\\\"", " ~azAZ09#\\\""},  // the first and last printable bytes, and the signs
      {"a\tb\x7f\xc5\xbe~", "a\\x09b\\x7f\\xc5\\xbe~"},
      {"\x1b[2J"s, "\\x1b[2J"},
      {"\0\x1f\x80\xff"s, "\\x00\\x1f\\x80\\xff"},
  };
  for (const Case& c : cases) EXPECT_EQ(printable(c.text), c.shown) << c.shown;
}

TEST(PrintableText, EachEscapedByteGoesToTheCallersForm) {
  std::string out = "[";
  std::string seen;
  appendEscaped(
      out, "a\"b\\c\n\xe9"s,
      [&](std::string& to, unsigned char byte) {
        seen += static_cast<char>(byte);
        to += '*';
      },
      "\"\\");
  EXPECT_EQ(out, "[a*b*c**");
  EXPECT_EQ(seen, "\"\\\n\xe9");
}

}  // namespace
