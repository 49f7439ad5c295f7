// The system clipboard: through SDL on the desktop (on X11 the CLIPBOARD
// selection); in a browser through the page's asynchronous clipboard API.
#include "platform/sdl/sdl_internal.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

// The bodies are JavaScript, kept from the formatter.
// clang-format off
// The clipboard's text, read while the program's stack is set aside (the
// browser may first ask the user). A browser that refuses gives the text the
// page copied last; null when there is none. The page is told of a refusal.
EM_ASYNC_JS(char*, colonyReadClipboard, (), {
  var text = null;
  try {
    text = await navigator.clipboard.readText();
  } catch (e) {
    if (Module['onClipboardRefused']) Module['onClipboardRefused']('read', e);
    text = typeof Module['colonyCopied'] === 'string' ? Module['colonyCopied'] : null;
  }
  return text === null ? 0 : allocateUTF8(text);
});

// The copy goes to the system clipboard in the background; the page keeps it
// too (a Link button builds its link from the field itself).
EM_JS(void, colonyWriteClipboard, (const char* utf8), {
  var text = UTF8ToString(utf8);
  Module['colonyCopied'] = text;
  var refused = function(e) {
    if (Module['onClipboardRefused']) Module['onClipboardRefused']('write', e);
  };
  try {
    navigator.clipboard.writeText(text).catch(refused);
  } catch (e) {
    refused(e);
  }
});
// clang-format on
#endif

#include <cstring>

#include "platform/platform.h"

namespace platform::sdl {

#ifdef __EMSCRIPTEN__

bool readClipboard(std::string* text) {
  char* got = colonyReadClipboard();
  if (got == nullptr) return false;
  text->assign(got, ::strnlen(got, platform::CLIPBOARD_TEXT_LIMIT + 1));
  std::free(got);
  return true;
}

bool writeClipboard(const std::string& text) {
  colonyWriteClipboard(text.c_str());
  return true;
}

#else

bool readClipboard(std::string* text) {
  if (!SDL_HasClipboardText()) return false;
  char* got = SDL_GetClipboardText();
  if (got == nullptr) return false;
  text->assign(got, ::strnlen(got, platform::CLIPBOARD_TEXT_LIMIT + 1));
  SDL_free(got);
  return true;
}

bool writeClipboard(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

#endif

}  // namespace platform::sdl
