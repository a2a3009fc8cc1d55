#include "tools/replay_outputs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hosts/script_format/script_parser.h"

namespace {

namespace fs = std::filesystem;

class ReplayOutputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zorvatika-outputs.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    out_ = dir_ / "out";
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_, out_;
};

// The names a script may give: below --out, in real folders there, each part
// short enough for a folder to hold; refused with the line and why.
TEST_F(ReplayOutputsTest, NamesStayBelowTheOutputFolder) {
  fs::create_directories(out_ / "sub");
  fs::create_directory(dir_ / "elsewhere");
  fs::create_directory_symlink(dir_ / "elsewhere", out_ / "link");
  const std::string longest(251, 'n'), tooLong(252, 'n');
  const std::pair<std::string, std::string> refused[] = {
      {"dump ../victim.json", "line 2: ../victim.json: a script names its files below --out, without .."},
      {"dump sub/../../victim.json", "without .."},
      {"shot /tmp/x.png", "line 2: /tmp/x.png: a script names its files below --out, not from /"},
      {"dump link/x.json", "(its folder is a symbolic link)"},
      {"dump missing/x.json", "(no writable directory)"},
      {"shot sub", "shot needs a file name"},
      {"shot " + tooLong + ".png", "a name of more than 255 bytes"},
  };
  ReplayOutputs outputs(out_);
  for (const auto& [line, why] : refused) {
    std::string problem;
    try {
      problem = outputs.check(parseScript("dump fine.json\n" + line + "\n"));
    } catch (const ScriptError& e) {
      problem = e.what();
    }
    EXPECT_NE(problem.find(why), std::string::npos) << line << ": " << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
  }
  for (const std::string& fine : {std::string("shot a.png"), std::string("dump sub/b.json"),
                                  std::string("dump ./sub/./c.json"), "shot " + longest + ".png"})
    EXPECT_EQ(outputs.check(parseScript(fine + "\n")), "") << fine;
  EXPECT_EQ(outputs.check(parseScript("dump sub.json\nshot sub/x.png\n")), "");
}

// At most so many outputs, counted before anything runs, and so many bytes,
// counted as they go: the output that would pass the budget is not written.
TEST_F(ReplayOutputsTest, TheBudgetOfOutputsAndBytes) {
  ReplayOutputs outputs(out_, ReplayOutputs::Budget{3, 10});
  EXPECT_EQ(outputs.check(parseScript("dump a.json\nshot b.png\nmove 1 1\ndump c.json\n")), "");
  const std::string problem = outputs.check(parseScript("dump a.json\nshot b.png\ndump c.json\nmove 1 1\ndump d.json\n"));
  EXPECT_EQ(problem, "line 5: more than 3 outputs, the most a script may write");

  EXPECT_EQ(outputs.write("a.json", 1, "1234"), "");
  EXPECT_EQ(outputs.write("b.json", 2, "123456"), "");
  EXPECT_EQ(outputs.write("c.json", 3, "x"), "line 3: c.json would take the outputs past 10 bytes, the most a script may write");
  EXPECT_FALSE(fs::exists(out_ / "c.json"));
  EXPECT_TRUE(fs::exists(out_ / "b.json"));
  EXPECT_EQ(ReplayOutputs::kMostOutputs, 10000u);
  EXPECT_EQ(ReplayOutputs::kMostBytes, std::uint64_t{2} << 30);
}

}  // namespace
