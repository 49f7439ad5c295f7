// The clipboard: the host's when the backend has one, else a text kept here,
// which the headless runner's clip and clipdump lines fill and read.
#include "platform/core/backend.h"
#include "platform/platform.h"

namespace platform {
namespace {
std::string ownText;
bool ownHasText = false;
}  // namespace

bool readClipboard(std::string* text) {
  const Backend& b = currentBackend();
  if (b.readClipboard) return b.readClipboard(text);
  if (!ownHasText) return false;
  *text = ownText.substr(0, CLIPBOARD_TEXT_LIMIT + 1);
  return true;
}

bool writeClipboard(const std::string& text) {
  const Backend& b = currentBackend();
  if (b.writeClipboard) return b.writeClipboard(text);
  ownText = text;
  ownHasText = true;
  return true;
}

}  // namespace platform
