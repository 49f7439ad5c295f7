// The one atomic writer of the program and the tools: what a replaced file
// keeps (its link, its permissions), what is refused (a write-protected file,
// a folder that takes no new file unless the file itself may be written),
// what a full disk leaves behind (nothing), and the hidden temporary files of
// writers that are gone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/replace_file.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::string contents(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

std::vector<std::string> entries(const std::string& folder = ".") {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

fs::perms modeOf(const std::string& name) {
  return fs::status(name).permissions() & fs::perms::all;
}

int write(const std::string& name, const std::string& text, WriteProblem* problem = nullptr) {
  std::vector<uint8_t> b = bytesOf(text);
  return replaceFile(name.c_str(), b.data(), b.size(), true, nullptr, problem);
}

// A process number that ran and has ended.
long endedPid() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

class ReplaceFileTest : public ::testing::Test {
 protected:
  fs::path previous, folder;
  void SetUp() override {
    previous = fs::current_path();
    char name[] = "/tmp/colony-replace-test-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
    fs::current_path(folder);
  }
  void TearDown() override {
    fs::current_path(previous);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder);
  }
};

TEST_F(ReplaceFileTest, AReplacedFileKeepsItsLinkAndPermissionsAndNothingIsLeftBeside) {
  put("real.lf", "old");
  fs::permissions("real.lf",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("real.lf", "link.lf");
  ASSERT_EQ(write("link.lf", "new"), 1);
  EXPECT_TRUE(fs::is_symlink("link.lf")) << "the link is still a link";
  EXPECT_EQ(fs::read_symlink("link.lf"), "real.lf");
  EXPECT_EQ(contents("real.lf"), "new");
  EXPECT_EQ(modeOf("real.lf"),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  mode_t mask = umask(022);
  ASSERT_EQ(write("fresh.lf", "x"), 1);
  umask(mask);
  EXPECT_EQ(modeOf("fresh.lf"), fs::perms::owner_read | fs::perms::owner_write |
                                    fs::perms::group_read | fs::perms::others_read)
      << "a new file is made as any other (0666 less the mask)";
  EXPECT_EQ(entries(), (std::vector<std::string>{"fresh.lf", "link.lf", "real.lf"}));
}

TEST_F(ReplaceFileTest, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
  put("KEEP.lf", "old bytes");
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  WriteProblem problem = WriteProblem::None;
  int written = write("KEEP.lf", std::string(5000, 'n'), &problem);
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(problem, WriteProblem::DiskFull);
  EXPECT_EQ(contents("KEEP.lf"), "old bytes");
  EXPECT_EQ(entries(), std::vector<std::string>{"KEEP.lf"});

  fs::create_directory("DIR.lf");
  EXPECT_EQ(write("DIR.lf", "x", &problem), 0);
  EXPECT_EQ(problem, WriteProblem::Failed) << "a folder is not replaced";
}

TEST_F(ReplaceFileTest, TemporaryFilesOfWritersThatAreGoneAreRemovedOnTheNextWrite) {
  long gone = endedPid();
  std::string ours = temporaryNameFor("", "GLIDER.lf", gone, 1);
  EXPECT_EQ(ours, ".GLIDER.lf." + std::to_string(gone) + "-1.tmp")
      << "hidden, named after its writer";
  std::string running = temporaryNameFor("", "GLIDER.lf", static_cast<long>(getppid()), 1);
  const std::vector<std::string> kept = {
      running,                // its writer may still be writing
      ".GLIDER.lf.tmp",       // no writer in the name
      "GLIDER.lf.1.tmp",      // not hidden: not a name this writer makes
      ".GLIDER.lf.12x-1.tmp"  // not a number
  };
  put(ours, "half");
  for (const std::string& name : kept) put(name, "other");
  fs::create_directory(temporaryNameFor("", "DIR", gone, 1));  // only files go
  ASSERT_EQ(write("GLIDER.lf", "whole"), 1);
  EXPECT_FALSE(fs::exists(ours));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(name)) << name;
  EXPECT_TRUE(fs::exists(temporaryNameFor("", "DIR", gone, 1)));
  EXPECT_EQ(contents("GLIDER.lf"), "whole");

  fs::create_directory("sub");
  put(temporaryNameFor("sub", "X.lf", gone, 3), "half");
  EXPECT_EQ(removeStaleTemporaries("sub"), 1) << "in the folder of the file written";
  EXPECT_TRUE(entries("sub").empty());
}

// The cases that need a user whom the system refuses: as root they run in a
// child process that has become "nobody" (root may write anything).
struct AccessCase {
  const char* what;
  fs::perms folderMode;
  bool targetExists;
  fs::perms targetMode;
  int expected;
  WriteProblem problem;
  const char* contentsAfter;
};

int runAccessCase(const AccessCase& c) {
  if (geteuid() == 0) {
    if (chown(".", 65534, 65534) != 0 || setgid(65534) != 0 || setuid(65534) != 0) return 90;
  }
  if (c.targetExists) {
    put("T.lf", "old");
    fs::permissions("T.lf", c.targetMode);
  }
  fs::permissions(".", c.folderMode);
  WriteProblem problem = WriteProblem::None;
  int result = write("T.lf", "new bytes", &problem);
  std::string after = c.targetExists ? contents("T.lf") : (fs::exists("T.lf") ? "made" : "none");
  fs::permissions(".", fs::perms::owner_all);
  std::vector<std::string> left = entries();
  bool clean = left.size() == (c.targetExists || result ? 1u : 0u);
  if (result != c.expected) return 91;
  if (problem != c.problem) return 92;
  if (after != c.contentsAfter) return 93;
  if (!clean) return 94;
  return 0;
}

TEST_F(ReplaceFileTest,
       WhatTheUserMayNotWriteIsRefusedAndAWritableFileInALockedFolderIsWrittenInPlace) {
  using P = fs::perms;
  const P rw = P::owner_read | P::owner_write, r = P::owner_read,
          rx = P::owner_read | P::owner_exec;
  const AccessCase cases[] = {
      {"a write-protected file", P::owner_all, true, r, 0, WriteProblem::FileWriteProtected, "old"},
      {"a writable file in a locked folder", rx, true, rw, 1, WriteProblem::None, "new bytes"},
      {"a new file in a locked folder", rx, false, rw, 0, WriteProblem::FolderReadOnly, "none"},
      {"a write-protected file in a locked folder", rx, true, r, 0,
       WriteProblem::FileWriteProtected, "old"},
  };
  fs::permissions(folder, P::others_exec | P::group_exec, fs::perm_options::add);
  for (const AccessCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case, and the case in a process of its own.
    fs::current_path(folder);
    fs::path sub = folder / ("case" + std::to_string(&c - cases));
    fs::create_directory(sub);
    fs::permissions(sub, P::all);
    fs::current_path(sub);
    pid_t child = fork();
    if (child == 0) _exit(runAccessCase(c));
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "90: could not become another user, 91: result, 92: "
                                         "problem, 93: contents, 94: files left";
    fs::current_path(folder);
  }
}

}  // namespace
