#include "hosts/common/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "file_fixture.h"

namespace {

namespace fs = std::filesystem;

using OutputFile = FolderTest;

// Uses lstat, so a symbolic link would give its own mode and not its target's. The mask drops the
// file type bits, which lets the result be compared directly with a value such as 0644.
mode_t modeOf(const std::string& file) {
  struct stat status {};
  EXPECT_EQ(lstat(file.c_str(), &status), 0) << file;
  return status.st_mode & 07777;
}

// The first name has no number: base "shot" gives shot.png for 1 and shot-2.png for 2.
std::string numbered(const std::string& base, int n) { return base + (n > 1 ? "-" + std::to_string(n) : "") + ".png"; }

// What may already have a name in the folder: "victim" is outside the folder's names.
enum class Occupant { File, DanglingLink, LinkToFile, Folder };

// Only LinkToFile creates the victim. For DanglingLink it has to be absent beforehand, since the
// tests take its later existence as proof that a write went through the link.
void plant(Occupant occupant, const std::string& at, const std::string& victim) {
  switch (occupant) {
    case Occupant::File: put(at, "old"); break;
    case Occupant::DanglingLink: fs::create_symlink(victim, at); break;
    case Occupant::LinkToFile:
      put(victim, "victim");
      fs::create_symlink(victim, at);
      break;
    case Occupant::Folder: fs::create_directory(at); break;
  }
}

TEST_F(OutputFile, ReplacesWhatHasTheNameButNeverWritesThroughALink) {
  const std::string victim = path("victim"), target = path("out.json");
  for (Occupant occupant : {Occupant::File, Occupant::DanglingLink, Occupant::LinkToFile}) {
    SCOPED_TRACE(static_cast<int>(occupant));
    plant(occupant, target, victim);
    ASSERT_EQ(replaceFile(target, "{\"new\":1}"), "");
    // symlink_status does not follow links, so a link still standing at the target fails here even
    // if it leads to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_EQ(contents(target), "{\"new\":1}");
    if (occupant == Occupant::DanglingLink) {
      EXPECT_FALSE(fs::exists(victim));
    }
    if (occupant == Occupant::LinkToFile) {
      EXPECT_EQ(contents(victim), "victim");
    }
    fs::remove(victim);
    fs::remove(target);
    EXPECT_TRUE(names().empty()) << "a temporary was left";
  }
}

TEST_F(OutputFile, NewFilesGetMode0644LessTheUmask) {
  for (mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}}) {
    // The umask belongs to the whole process, so it is put back before the modes are checked.
    // Under 022 both files end up as 0644, under 077 as 0600, and under 0 as 0644 again, which
    // shows that the writers ask for no more than 0644.
    const mode_t saved = umask(mask);
    std::string taken;
    const std::string replaced = path("r" + std::to_string(mask)), fresh = path("n" + std::to_string(mask));
    EXPECT_EQ(replaceFile(replaced, "x"), "");
    EXPECT_EQ(writeNewFile([&](int) { return fresh; }, 1, "y", taken), "");
    umask(saved);
    EXPECT_EQ(modeOf(replaced), 0644 & ~mask) << mask;
    EXPECT_EQ(modeOf(fresh), 0644 & ~mask) << mask;
  }
}

// A private file replaced stays private; a link replaced is no file of ours,
// so its replacement gets the mode of a new one.
TEST_F(OutputFile, AReplacedFileKeepsItsMode) {
  for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0644}}) {
    const std::string file = path("kept" + std::to_string(mode));
    put(file, "old");
    ASSERT_EQ(chmod(file.c_str(), mode), 0);
    EXPECT_EQ(replaceFile(file, "new"), "");
    EXPECT_EQ(contents(file), "new");
    EXPECT_EQ(modeOf(file), mode);
  }
  // One its owner may not write is kept as it is.
  for (mode_t mode : {mode_t{0444}, mode_t{0464}, mode_t{0400}}) {
    const std::string file = path("locked" + std::to_string(mode));
    put(file, "old");
    ASSERT_EQ(chmod(file.c_str(), mode), 0);
    EXPECT_EQ(replaceFile(file, "new"),
              "cannot write " + file + ": it is read-only (its owner may not write it), so it is not replaced");
    EXPECT_EQ(contents(file), "old");
    EXPECT_EQ(modeOf(file), mode);
  }
  const std::string victim = path("victim");
  put(victim, "victim");
  ASSERT_EQ(chmod(victim.c_str(), 0600), 0);
  fs::create_symlink(victim, path("link"));
  const mode_t saved = umask(022);
  EXPECT_EQ(replaceFile(path("link"), "new"), "");
  umask(saved);
  EXPECT_EQ(modeOf(path("link")), 0644);
  EXPECT_EQ(modeOf(victim), 0600);
  EXPECT_EQ(contents(victim), "victim");
}

// The temporary's name is short: any name the folder can hold can be written.
TEST_F(OutputFile, TheLongestNamesCanBeWritten) {
  for (std::size_t length : {std::size_t{246}, std::size_t{251}, std::size_t{255}}) {
    const std::string name = path(std::string(length - 4, 'n') + ".png");
    EXPECT_EQ(replaceFile(name, "picture"), "") << length;
    EXPECT_EQ(contents(name), "picture");
    const std::string fresh = path(std::string(length - 4, 'w') + ".png");
    std::string taken;
    EXPECT_EQ(writeNewFile([&](int) { return fresh; }, 1, "again", taken), "") << length;
    EXPECT_EQ(taken, fresh);
    EXPECT_EQ(contents(fresh), "again");
  }
}

TEST_F(OutputFile, ANewFileTakesTheNextNameWhateverHasTheFirst) {
  const std::string victim = path("victim"), base = path("shot");
  auto nameFor = [&](int n) { return numbered(base, n); };
  for (Occupant occupant : {Occupant::File, Occupant::DanglingLink, Occupant::LinkToFile, Occupant::Folder}) {
    SCOPED_TRACE(static_cast<int>(occupant));
    plant(occupant, nameFor(1), victim);
    std::string taken;
    ASSERT_EQ(writeNewFile(nameFor, 10, "picture", taken), "");
    EXPECT_EQ(taken, nameFor(2));
    EXPECT_EQ(contents(taken), "picture");
    if (occupant == Occupant::File) {
      EXPECT_EQ(contents(nameFor(1)), "old");
    }
    if (occupant == Occupant::DanglingLink) {
      EXPECT_FALSE(fs::exists(victim));
    }
    if (occupant == Occupant::LinkToFile) {
      EXPECT_EQ(contents(victim), "victim");
    }
    // The occupant and the new file make two names; a link to a file adds its victim as the third.
    EXPECT_EQ(names().size(), occupant == Occupant::LinkToFile ? 3u : 2u) << "a temporary was left";
    // remove_all also copes with the planted folder. The directory is made again at once because
    // the next round plants into the same path.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
  }
}

TEST_F(OutputFile, ANewFileSkipsEveryTakenNameAndGivesUpAfterTheLast) {
  const std::string base = path("shot");
  auto nameFor = [&](int n) { return numbered(base, n); };
  for (int n = 1; n <= 3; ++n) put(nameFor(n), "old " + std::to_string(n));
  std::string taken;
  ASSERT_EQ(writeNewFile(nameFor, 10, "fourth", taken), "");
  EXPECT_EQ(taken, nameFor(4));
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(contents(nameFor(n)), "old " + std::to_string(n));

  // With a limit of 4 and shot.png to shot-4.png all taken, no name is left. The error names the
  // first one, the name that was wanted, and not the last one tried.
  const std::string error = writeNewFile(nameFor, 4, "fifth", taken);
  EXPECT_NE(error.find("cannot write " + nameFor(1)), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_EQ(names().size(), 4u) << "a temporary was left";
  EXPECT_EQ(contents(nameFor(4)), "fourth");
}

TEST_F(OutputFile, FailuresLeaveNothingBehindAndSayWhyInOneLine) {
  const std::string big(64 * 1024, 'z');
  struct Case {
    const char* what;
    std::string path;
    const char* reason;
  };
  put(path("kept.png"), "the old picture");
  fs::create_directory(path("folder"));
  const Case cases[] = {
      {"no such folder", path("missing/out.png"), "No such file or directory"},
      {"a folder has the name", path("folder"), "Is a directory"},
      {"the disk fills up", path("kept.png"), "File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::set<std::string> before = names();
    std::string error;
    {
      // The 64 KiB text cannot fit under 4096 bytes, so that write stops partway. The limit lives
      // only in this block, so the checks after it run under the old one.
      FileSizeLimit limit(std::string(c.reason) == "File too large" ? 4096 : RLIM_INFINITY);
      error = replaceFile(c.path, big);
    }
    EXPECT_EQ(error, "cannot write " + c.path + ": " + c.reason);
    EXPECT_EQ(names(), before) << "a temporary was left";
  }
  // The disk-full case aimed at this existing file, so a failed replacement must leave the old
  // contents whole.
  EXPECT_EQ(contents(path("kept.png")), "the old picture");

  std::string taken;
  std::string error;
  {
    FileSizeLimit limit(4096);
    error = writeNewFile([&](int n) { return numbered(path("new"), n); }, 10, big, taken);
  }
  EXPECT_EQ(error, "cannot write " + path("new.png") + ": File too large");
  // A plain exists would follow a link and miss a dangling one; symlink_status reports whatever
  // holds the name.
  EXPECT_FALSE(fs::exists(fs::symlink_status(path("new.png"))));
  EXPECT_EQ(names().size(), 2u) << "a temporary was left";
}

// The recording, written as it goes, opens its own file in place.
TEST_F(OutputFile, AGrowingFileRefusesLinksAndOthersFilesAndEmptiesOnlyItsOwn) {
  const std::string own = path("own.txt"), fresh = path("fresh.txt"), victim = path("victim");
  put(own, "an old session");
  std::string reason;
  for (const std::string& file : {own, fresh}) {
    const int fd = openGrowingFile(file, reason);
    ASSERT_GE(fd, 0) << reason;
    ASSERT_EQ(write(fd, "new", 3), 3);
    close(fd);
    EXPECT_EQ(contents(file), "new");
  }

  put(victim, "victim");
  fs::create_symlink(victim, path("link"));
  fs::create_symlink(path("nowhere"), path("dangling"));
  for (const char* link : {"link", "dangling"}) {
    EXPECT_EQ(openGrowingFile(path(link), reason), -1) << link;
    EXPECT_EQ(reason, "it is a symbolic link");
  }
  EXPECT_EQ(contents(victim), "victim");
  EXPECT_FALSE(fs::exists(path("nowhere")));

  // Nor a device or a FIFO, whoever reads it; a FIFO without a reader does
  // not hold the program up. The check before the window says the same.
  const std::string fifo = path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& other : {std::string("/dev/null"), fifo}) {
    EXPECT_EQ(openGrowingFile(other, reason), -1) << other;
    EXPECT_EQ(reason, "it is not a regular file") << other;
    const GrowingFileCheck check = checkGrowingFile(other);
    EXPECT_EQ(check.verdict, GrowingFileCheck::Refused) << other;
    EXPECT_EQ(check.reason, "it is not a regular file") << other;
  }
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(openGrowingFile(fifo, reason), -1);
  EXPECT_EQ(reason, "it is not a regular file");
  char byte;
  EXPECT_LE(read(reader, &byte, 1), 0) << "something was written into the FIFO";
  close(reader);

  // The check touches nothing: a file it passes keeps what it has.
  EXPECT_EQ(checkGrowingFile(own).verdict, GrowingFileCheck::Writable);
  EXPECT_EQ(checkGrowingFile(path("new.txt")).verdict, GrowingFileCheck::Writable);
  EXPECT_FALSE(fs::exists(path("new.txt")));
  EXPECT_EQ(contents(own), "new");
  EXPECT_EQ(checkGrowingFile(path("link")).verdict, GrowingFileCheck::Refused);
  EXPECT_EQ(checkGrowingFile(path("no/such/folder/x.txt")).verdict, GrowingFileCheck::Unwritable);

  if (geteuid() == 0) {
    const std::string theirs = path("theirs.txt");
    put(theirs, "someone's notes");
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    EXPECT_EQ(openGrowingFile(theirs, reason), -1);
    EXPECT_EQ(reason, "the file belongs to another user");
    EXPECT_EQ(checkGrowingFile(theirs).verdict, GrowingFileCheck::Refused);
    EXPECT_EQ(contents(theirs), "someone's notes");
  }
}

}  // namespace
