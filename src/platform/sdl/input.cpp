// Host input to the machine's: pointer moves and buttons in screen pixels,
// keys as PC set-1 scan codes with the BIOS code they would give (the text the
// host typed for it, in code page 866 where the font has the glyph), the
// window's close and files dropped on it. The backend's own keys (full
// screen, aspect, screenshot, recording) stop here.
#include <algorithm>
#include <bitset>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "life/cp866.h"
#include "platform/core/events.h"
#include "platform/keyboard/us_layout.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {
namespace {

// Host keys whose press the backend took: their release is taken too.
std::bitset<SDL_NUM_SCANCODES> takenKeys;

// A key press whose character comes with the SDL_TEXTINPUT that follows it. An
// input method may send the text a moment later, so the press waits for it a
// little, but never behind any other event.
bool pendingText = false;
HostEvent pendingKey{HostEvent::Key};
uint64_t pendingSince = 0;
constexpr uint64_t TEXT_WAIT_MICROS = 30000;

constexpr uint64_t PUMP_INTERVAL_MICROS = 4000;
uint64_t lastPump = 0;

void push(const HostEvent& e) {
  lastActivity = now();
  pushHostEvent(e);
}

void flushPending() {
  if (!pendingText) return;
  pendingText = false;
  push(pendingKey);
}

void pointerTo(int wx, int wy) {
  HostEvent e{HostEvent::MouseMove};
  windowToScreen(wx, wy, &e.x, &e.y);
  push(e);
}

bool backendKey(const SDL_KeyboardEvent& k) {
  const SDL_Scancode sc = k.keysym.scancode;
  const Uint16 mod = k.keysym.mod;
  const bool altEnter =
      (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (mod & KMOD_ALT);
  if (sc != SDL_SCANCODE_F11 && sc != SDL_SCANCODE_F12 && !altEnter) return false;
  takenKeys.set(sc);
  if (k.repeat) return true;
  if (sc == SDL_SCANCODE_F12 && (mod & KMOD_SHIFT)) toggleRecording();
  else if (sc == SDL_SCANCODE_F12) saveScreenshot();
  else if (sc == SDL_SCANCODE_F11 && (mod & KMOD_SHIFT)) toggleAspect();
  else toggleFullscreen();
  return true;
}

void keyDown(const SDL_KeyboardEvent& k) {
  if (backendKey(k)) return;
  uint8_t scan;
  bool extended;
  if (!set1FromScancode(k.keysym.scancode, &scan, &extended)) return;
  const Uint16 mod = k.keysym.mod;
  KeyModifiers m;
  m.shift = mod & KMOD_SHIFT;
  m.ctrl = mod & KMOD_CTRL;
  m.alt = mod & KMOD_ALT;
  m.capsLock = mod & KMOD_CAPS;
  m.numLock = mod & KMOD_NUM;
  HostEvent e{HostEvent::Key};
  e.scan = scan;
  e.extended = extended;
  e.down = true;
  e.biosCode = biosCodeFor(scan, extended, m);
  const uint8_t c = characterOf(e.biosCode);
  if (c >= 0x20 && c != 0x7F && !m.ctrl && !m.alt) {
    // The host's layout decides the character: wait for its text.
    pendingKey = e;
    pendingText = true;
    pendingSince = now();
    return;
  }
  push(e);
}

void keyUp(const SDL_KeyboardEvent& k) {
  if (takenKeys.test(k.keysym.scancode)) {
    takenKeys.reset(k.keysym.scancode);
    return;
  }
  uint8_t scan;
  bool extended;
  if (!set1FromScancode(k.keysym.scancode, &scan, &extended)) return;
  HostEvent e{HostEvent::Key};
  e.scan = scan;
  e.extended = extended;
  e.down = false;
  push(e);
}

void text(const char* utf8) {
  const std::string typed(utf8);
  for (size_t i = 0; i < typed.size();) {
    uint32_t cp = 0;
    nextUtf8(typed, &i, &cp);
    const int byte = cp866FromUnicode(cp);
    if (pendingText) {
      // The key's one BIOS code carries the typed character; a character the
      // font lacks leaves the US layout's.
      if (byte >= 0x20) pendingKey.biosCode = static_cast<uint16_t>((pendingKey.scan << 8) | byte);
      flushPending();
    } else if (byte >= 0x20) {
      // More characters of one input (an input method): no key types them.
      HostEvent e{HostEvent::Key};
      e.down = true;
      e.biosCode = static_cast<uint16_t>(byte);
      push(e);
    }
  }
}

void windowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE: push(HostEvent{HostEvent::Close}); break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED: redrawWindow(); break;
    default: break;
  }
}

}  // namespace

bool inputMayWait = true;

void pumpEvents() {
  // A busy loop polls a thousand times a second; asking the display server
  // for events every few milliseconds is plenty and costs far less. After a
  // sleep that input may have cut short, it is asked at once.
  const uint64_t t = now();
  if (!inputMayWait && t - lastPump < PUMP_INTERVAL_MICROS) return;
  inputMayWait = false;
  lastPump = t;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    // Input events keep their order: a press waiting for its text goes first.
    switch (ev.type) {
      case SDL_QUIT:
      case SDL_WINDOWEVENT:
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_KEYDOWN:
      case SDL_KEYUP:
      case SDL_DROPFILE: flushPending(); break;
      default: break;
    }
    switch (ev.type) {
      case SDL_QUIT: push(HostEvent{HostEvent::Close}); break;
      case SDL_WINDOWEVENT: windowEvent(ev.window); break;
      case SDL_MOUSEMOTION: pointerTo(ev.motion.x, ev.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int button = ev.button.button == SDL_BUTTON_LEFT     ? 0
                     : ev.button.button == SDL_BUTTON_RIGHT  ? 1
                     : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                                                             : -1;
        if (button < 0) break;
        pointerTo(ev.button.x, ev.button.y);
        HostEvent e{HostEvent::MouseButton};
        e.button = button;
        e.down = ev.type == SDL_MOUSEBUTTONDOWN;
        push(e);
        break;
      }
      case SDL_KEYDOWN: keyDown(ev.key); break;
      case SDL_KEYUP: keyUp(ev.key); break;
      case SDL_TEXTINPUT: text(ev.text.text); break;
      case SDL_DROPFILE: {
        HostEvent e{HostEvent::Drop};
        if (ev.drop.file != nullptr) {
          e.path = ev.drop.file;
          SDL_free(ev.drop.file);
          push(e);
        }
        break;
      }
      default: break;
    }
  }
  if (pendingText && now() - pendingSince >= TEXT_WAIT_MICROS) flushPending();
}

#ifdef __EMSCRIPTEN__
// A pattern dropped on the page, once the page has stored it in the play
// folder: it opens as a file dropped on the window does, at the next poll.
extern "C" EMSCRIPTEN_KEEPALIVE void colonyDropFile(const char* path) {
  HostEvent e{HostEvent::Drop};
  e.path = path;
  push(e);
}

// The pointer as the page's own input moves it (a finger on a phone): to
// screen pixel (x, y), then the button (0 left, 1 right; -1 none) pressed or
// released there.
extern "C" EMSCRIPTEN_KEEPALIVE void colonyPointer(int x, int y, int button, int down) {
  HostEvent move{HostEvent::MouseMove};
  move.x = std::clamp(x, 0, SCREEN_WIDTH - 1);
  move.y = std::clamp(y, 0, SCREEN_HEIGHT - 1);
  push(move);
  if (button < 0) return;
  HostEvent press{HostEvent::MouseButton};
  press.button = button;
  press.down = down != 0;
  push(press);
}
#endif

void warpPointer(int x, int y) {
  // Only a pointer that is over the window follows the program; one elsewhere
  // on the desktop is left where the user put it.
  SDL_Window* w = window();
  if (w == nullptr || SDL_GetMouseFocus() != w) return;
  int wx, wy;
  screenToWindow(x, y, &wx, &wy);
  SDL_WarpMouseInWindow(w, wx, wy);
}

}  // namespace platform::sdl
