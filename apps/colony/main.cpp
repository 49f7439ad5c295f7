// colony: the editor in a window, with sound.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/host_path.h"
#include "platform/sdl/sdl_runner.h"
#include "play_folder.h"
#include "shell/open_file.h"
#include "shell/program.h"

namespace {

void printHelp() {
  std::printf(
      "Usage: colony [/s | FILE | ARG]\n"
      "An editor and player for Conway's Life and other life-like rules.\n"
      "\n"
      "  /s         start without sound (the title sequence still plays)\n"
      "  FILE       a pattern (.lf, .rle, .cells, .mc, .lif or .life, the text formats\n"
      "             also as .gz) to open in the editor; the title sequence is skipped\n"
      "  ARG        any other first argument skips the title sequence\n"
      "  --help     show this help and exit\n"
      "  --version  show the version and exit\n"
      "\n"
      "The resource archive lib.lib is looked for in the current directory, beside\n"
      "the program, in ../share/colony from the program's folder, then in\n" COLONY_DATADIR
      ".\n"
      "Patterns, the slot file and screenshots live in the current folder. Started\n"
      "in the home folder (as a desktop launcher does) with no lib.lib there, colony\n"
      "works in its play folder, $XDG_DATA_HOME/colony/play (~/.local/share/colony/\n"
      "play), which gets the sample patterns when it is made.\n"
      "\n"
      "F10 or closing the window quits, asking first to save a changed pattern (a run\n"
      "ends first). A modified pattern is kept in .colony-recover.PID.lf in the folder\n"
      "until it is saved; after a crash the next start there offers it back.\n"
      "Editing keys: Ctrl+Z undo, Ctrl+Y or Ctrl+Shift+Z redo, Ctrl+R a random soup,\n"
      "Ctrl+Shift+R a soup at the next density (25, 35, 50, 65 %%), Ctrl+C copy the\n"
      "field as RLE, Ctrl+V paste a pattern. The window's title shows the pattern's\n"
      "name, the generation and the population.\n"
      "Keys of the window: F11 or Alt+Enter full screen, Shift+F11 4:3 aspect,\n"
      "F12 screenshot (colony-NNN.png in the current directory), Shift+F12 starts and\n"
      "stops recording the screen (colony-NNN.gif, at most 60 s).\n"
      "Environment: COLONY_ASPECT=4:3 starts in 4:3; COLONY_OPL=woody, mame or nuked\n"
      "picks the FM emulator.\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
    printHelp();
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("colony " COLONY_VERSION "\n");
    return 0;
  }
  // A pattern named relative to where the user started stays that file when
  // the program moves to its play folder.
  std::string pattern;
  if (argc > 1 && !hostPath(argv[1]).is_absolute() && isPatternArgument(argv[1])) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(hostPath(argv[1]), error);
    if (!error) {
      pattern = pathText(full.lexically_normal());
      argv[1] = pattern.data();
    }
  }
  enterPlayFolder();
  return platform::sdl::runWindowed(argc, argv, programMain);
}
