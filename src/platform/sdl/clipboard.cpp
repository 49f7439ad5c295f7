// The system clipboard through SDL (on X11 the CLIPBOARD selection).
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {

bool readClipboard(std::string* text) {
  if (!SDL_HasClipboardText()) return false;
  char* got = SDL_GetClipboardText();
  if (got == nullptr) return false;
  *text = got;
  SDL_free(got);
  return true;
}

bool writeClipboard(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

}  // namespace platform::sdl
