// The command line and the refusal to start without VGA.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/backend.h"
#include "platform/platform.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace {

TEST(CommandLineTest, SlashSTurnsSoundOffAndAnyOtherArgumentSkipsTheTitle) {
  struct Case {
    std::vector<const char*> args;
    int title, sound;
  } cases[] = {
      {{"colony"}, 1, 1},
      {{"colony", "/s"}, 1, 0},
      {{"colony", "/S"}, 1, 0},
      {{"colony", "/s", "glider.lf"}, 1, 0},
      {{"colony", "glider.lf"}, 0, 1},
      {{"colony", "x", "/s"}, 0, 1},
      {{"colony", "/sx"}, 0, 1},
  };
  for (const Case& c : cases) {
    CommandLine line =
        readCommandLine(static_cast<int>(c.args.size()), const_cast<char**>(c.args.data()));
    EXPECT_EQ(line.showTitle, c.title) << c.args.size() << " " << c.args.back();
    EXPECT_EQ(line.soundWanted, c.sound) << c.args.back();
  }
}

// The child writes what it printed and the video mode at its end into a file.
FILE* report = nullptr;
void recordMode(int status) {
  std::fprintf(report, "\nmode %d status %d", platform::getVideoMode(), status);
  std::fflush(report);
}

void startWithoutVga(const char* path) {
  report = std::freopen(path, "w", stdout);
  static platform::Backend backend = platform::currentBackend();
  backend.shutdown = recordMode;
  platform::setBackend(&backend);
  platform::vgaPresent = false;
  platform::setVideoMode(0x03);
  const char* argv[] = {"colony", "x"};
  programMain(2, const_cast<char**>(argv));
}

TEST(StartupDeathTest, WithoutVgaTheProgramSaysSoAndEndsWithStatusOne) {
  const char* path = "novga_report.txt";
  std::remove(path);
  EXPECT_EXIT(startWithoutVga(path), ::testing::ExitedWithCode(1), "");
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "\nGame requires VGA adapter!\nmode 3 status 1")
      << "the message, and the text mode left as it was";
  std::remove(path);
}

}  // namespace
