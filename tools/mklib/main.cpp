// mklib: builds lib.lib from assets/ (pictures, palettes, music) and, on
// request, a sheet of PNG files that shows every picture for review and the
// program's desktop icon.
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "art/art.h"
#include "art/icon.h"
#include "library_writer.h"
#include "music/pieces.h"
#include "platform/core/replace_file.h"

namespace {

const char USAGE[] =
    "usage: mklib --assets DIR -o FILE [--sheet DIR]\n"
    "       mklib --icon FILE.png [--icon-size N]   (N pixels square, 32 to 512, default 128)\n";

int fail(const std::string& reason) {
  std::fprintf(stderr, "mklib: %s\n", reason.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets, output, sheet, icon;
  int iconSize = 128;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      std::fputs(USAGE, stdout);
      return 0;
    } else if (arg == "--assets") {
      if (!value(assets)) return fail("--assets needs a folder");
    } else if (arg == "-o") {
      if (!value(output)) return fail("-o needs a file name");
    } else if (arg == "--sheet") {
      if (!value(sheet)) return fail("--sheet needs a folder");
    } else if (arg == "--icon") {
      if (!value(icon)) return fail("--icon needs a file name");
    } else if (arg == "--icon-size") {
      std::string n;
      if (!value(n)) return fail("--icon-size needs a number");
      char* end = nullptr;
      const long v = std::strtol(n.c_str(), &end, 10);
      if (n.empty() || *end != '\0' || v < art::ICON_MIN_SIZE || v > art::ICON_MAX_SIZE)
        return fail("--icon-size " + n + ": not a size from " + std::to_string(art::ICON_MIN_SIZE) +
                    " to " + std::to_string(art::ICON_MAX_SIZE));
      iconSize = static_cast<int>(v);
    } else {
      std::fputs(USAGE, stderr);
      return fail("unknown argument " + arg);
    }
  }
  if (!icon.empty()) {
    if (!art::writeIconPng(icon, iconSize)) return fail("cannot write the icon " + icon);
    if (assets.empty() && output.empty()) return 0;
  }
  if (assets.empty() || output.empty()) {
    std::fputs(USAGE, stderr);
    return fail("--assets and -o are required");
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec)) return fail(assets + ": not a folder");

  try {
    std::vector<LibEntry> entries;
    addArtEntries(entries, assets);
    addMusicEntries(entries, assets);
    const std::vector<uint8_t> library = buildLibrary(entries);

    std::string reason;
    // Replaced only once complete: a build that fails halfway never leaves a torn lib.lib.
    if (!replaceFile(output.c_str(), library.data(), library.size(), false, &reason))
      return fail(output + ": " + reason);

    if (!sheet.empty()) {
      std::filesystem::create_directories(sheet, ec);
      if (ec) return fail("cannot create " + sheet + ": " + ec.message());
      if (!writeSheet(entries, sheet)) return fail("cannot write the sheet in " + sheet);
    }
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  return 0;
}
