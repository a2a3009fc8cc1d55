#include "hosts/common/stamped_name.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Every saved file of every host is named by this one rule.
TEST(StampedName, TheLocalTimeThenTheNumberInTheSecondThenTheExtension) {
  setenv("TZ", "UTC", 1);
  tzset();
  const std::time_t when = 1798794245;  // 2027-01-01 09:04:05 UTC
  struct Case {
    int n;
    const char* extension;
    const char* kind;
    const char* name;
  };
  const Case cases[] = {
      {1, ".png", "", "zorvatika-20270101-090405.png"},
      {2, ".png", "", "zorvatika-20270101-090405-2.png"},
      {12, ".svg", "", "zorvatika-20270101-090405-12.svg"},
      {1, ".txt", "session", "zorvatika-session-20270101-090405.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(stampedName(when, c.n, c.extension, c.kind), c.name);
}

}  // namespace
