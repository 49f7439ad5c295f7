/*
 * Turns the program's UTF-8 names into host paths and back, opens files by such names, and looks
 * up the user's folders in the environment. One of two sets of the same functions is built: on
 * Windows names pass through UTF-16, elsewhere their bytes are used unchanged. A folder lookup
 * gives an empty path for a missing variable, which a caller can test before appending to it.
 */
#include "platform/core/host_path.h"

#include <cstdlib>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
std::wstring wide(const char* utf8) {
  // The length -1 makes the count include the closing zero, which the resize below drops: "ab"
  // gives n = 3 and a text of 2. A failed count gives an empty string.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  if (n <= 0) return {};
  std::wstring text(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), n);
  text.resize(static_cast<size_t>(n - 1));
  return text;
}

fs::path environmentFolder(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value && value[0] ? fs::path(value) : fs::path();
}
#else
fs::path environmentFolder(const char* name) {
  const char* value = std::getenv(name);
  // Only a full path: a relative one would depend on where the program starts.
  return value && value[0] == '/' ? fs::path(value) : fs::path();
}
#endif

}  // namespace

#ifdef _WIN32
fs::path hostPath(const std::string& utf8) { return fs::path(wide(utf8.c_str())); }

std::string pathText(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::FILE* openFile(const char* utf8Name, const char* mode) {
  return _wfopen(wide(utf8Name).c_str(), wide(mode).c_str());
}

fs::path userDataFolder() { return environmentFolder(L"APPDATA"); }
fs::path homeFolder() { return environmentFolder(L"USERPROFILE"); }
bool isTerminal(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }
void useBinaryMode(std::FILE* stream) { _setmode(_fileno(stream), _O_BINARY); }
#else
fs::path hostPath(const std::string& utf8) { return fs::path(utf8); }
std::string pathText(const fs::path& path) { return path.string(); }
std::FILE* openFile(const char* utf8Name, const char* mode) { return std::fopen(utf8Name, mode); }

fs::path userDataFolder() {
  const fs::path data = environmentFolder("XDG_DATA_HOME");
  if (!data.empty()) return data;
  const fs::path home = homeFolder();
  // An empty home is returned as it is: appending to it would make the relative path .local/share.
  return home.empty() ? home : home / ".local" / "share";
}

fs::path homeFolder() { return environmentFolder("HOME"); }
bool isTerminal(std::FILE* stream) { return ::isatty(fileno(stream)) != 0; }
void useBinaryMode(std::FILE*) {}
#endif
