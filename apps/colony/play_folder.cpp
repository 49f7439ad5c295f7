#include "play_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/core/host_path.h"
#include "platform/library_path.h"

namespace fs = std::filesystem;

namespace {

// The sample patterns are found the way lib.lib is: in patterns/ of the first
// data folder that has one (the build folder's, then an installed tree's).
fs::path sampleFolder() {
  std::error_code ec;
  for (const fs::path& data : platform::dataFolders()) {
    const fs::path f = data / "patterns";
    if (fs::is_directory(f, ec)) return f;
  }
  return {};
}

void copySamples(const fs::path& to) {
  const fs::path from = sampleFolder();
  if (from.empty()) return;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
    if (e.path().extension() != ".lf" || !e.is_regular_file(ec)) continue;
    fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::skip_existing, ec);
  }
}

}  // namespace

std::string enterPlayFolder() {
  std::error_code ec;
#ifdef _WIN32
  // The Start menu starts the program in a folder of the shortcut's, never
  // the unpacked one beside lib.lib.
  if (fs::exists("lib.lib", ec)) return {};
  const fs::path data = userDataFolder();
  if (data.empty()) return {};
  const fs::path play = data / "Colony" / "play";
#else
  const fs::path home = homeFolder();
  if (home.empty()) return {};
  const fs::path here = fs::current_path(ec);
  if (ec || !fs::equivalent(here, home, ec) || ec) return {};
  // A lib.lib of the user's own in the home folder keeps the program there,
  // as it would be anywhere else.
  if (fs::exists("lib.lib", ec)) return {};
  const fs::path data = userDataFolder();
  if (data.empty()) return {};
  const fs::path play = data / "colony" / "play";
#endif
  // The samples come only with a new folder, so that the ones a player
  // deleted or changed stay that way.
  const bool fresh = !fs::exists(play, ec);
  fs::create_directories(play, ec);
  if (ec) return {};
  if (fresh) copySamples(play);
  fs::current_path(play, ec);
  return ec ? std::string() : pathText(play);
}
