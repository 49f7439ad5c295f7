// The window: the 320x200 frame scaled by whole numbers into the window's
// middle (black bars around it), optionally stretched to 4:3 as a CRT showed
// mode 13h, full screen on request, screenshots of the frame and the dot that
// shows a recording.
#include <sys/stat.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/gif/screen_recorder.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {
namespace {

SDL_Window* theWindow = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* frameTexture = nullptr;   // 320x200, streamed from the presenter
SDL_Texture* scaledTexture = nullptr;  // the frame at a whole-number scale, for the 4:3 stretch
int scaledFactor = 0;
bool aspect43 = false;
std::string shownTitle;  // the title the window has; empty: the one it was opened with

// What the frame on screen was composed from; a frame is only composed and
// shown again when any of it changed.
struct Shown {
  bool valid = false;
  uint8_t memory[VIDEO_MEMORY_SIZE];
  uint8_t colours[256][3];
  uint16_t start = 0, split = 0;
} shown;
std::vector<uint8_t> rgb(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT * 3);

int frameHeight() { return aspect43 ? 240 : SCREEN_HEIGHT; }

// The frame's place in the renderer's output, in output pixels.
SDL_Rect frameRect() {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  const int fh = frameHeight();
  int w, h;
  int scale = std::min(ow / SCREEN_WIDTH, oh / fh);
  if (scale >= 1) {
    w = SCREEN_WIDTH * scale;
    h = fh * scale;
  } else {
    // A window smaller than the frame: the largest size that fits.
    double f = std::min(static_cast<double>(ow) / SCREEN_WIDTH, static_cast<double>(oh) / fh);
    w = std::max(1, static_cast<int>(SCREEN_WIDTH * f));
    h = std::max(1, static_cast<int>(fh * f));
  }
  return SDL_Rect{(ow - w) / 2, (oh - h) / 2, w, h};
}

// Window coordinates and output pixels differ on high-density displays.
void outputScale(double* sx, double* sy) {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(theWindow, &ww, &wh);
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  *sx = ww > 0 ? static_cast<double>(ow) / ww : 1.0;
  *sy = wh > 0 ? static_cast<double>(oh) / wh : 1.0;
}

#ifdef __EMSCRIPTEN__
// The C library of WebAssembly compares byte by byte, and a page compares the
// whole video memory at every wake of a waiting program: eight bytes a step
// take an eighth of the time.
bool sameBytes(const void* a, const void* b, size_t n) {
  const auto* p = static_cast<const unsigned char*>(a);
  const auto* q = static_cast<const unsigned char*>(b);
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, p + i, 8);
    std::memcpy(&y, q + i, 8);
    if (x != y) return false;
  }
  for (; i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
}
#else
bool sameBytes(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }
#endif

bool machineChanged() {
  return !shown.valid || shown.start != latchedDisplayStart() || shown.split != splitLine ||
         !sameBytes(shown.colours, colourTable, sizeof shown.colours) ||
         !sameBytes(shown.memory, videoMemory, sizeof shown.memory);
}

// On the window only, never in the frame that is recorded or shot.
void drawRecordingDot(const SDL_Rect& frame) {
  if (!screenRecording()) return;
  const int size = std::max(3, frame.w / SCREEN_WIDTH * 3);
  const SDL_Rect dot{frame.x + size, frame.y + size, size, size};
  SDL_SetRenderDrawColor(renderer, 230, 20, 20, 255);
  SDL_RenderFillRect(renderer, &dot);
}

void render() {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect dest = frameRect();
  if (aspect43) {
    // Nearest-neighbour to a whole-number multiple first, then a smooth 1.2
    // stretch of that: even rows, no blur at the pixels' sides.
    int factor = std::max(1, std::min(dest.w / SCREEN_WIDTH, 6));
    if (factor != scaledFactor || scaledTexture == nullptr) {
      if (scaledTexture != nullptr) SDL_DestroyTexture(scaledTexture);
      scaledTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                        SCREEN_WIDTH * factor, SCREEN_HEIGHT * factor);
      if (scaledTexture != nullptr) SDL_SetTextureScaleMode(scaledTexture, SDL_ScaleModeLinear);
      scaledFactor = factor;
    }
    if (scaledTexture != nullptr && SDL_SetRenderTarget(renderer, scaledTexture) == 0) {
      SDL_RenderCopy(renderer, frameTexture, nullptr, nullptr);
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_RenderCopy(renderer, scaledTexture, nullptr, &dest);
      drawRecordingDot(dest);
      SDL_RenderPresent(renderer);
      return;
    }
  }
  SDL_RenderCopy(renderer, frameTexture, nullptr, &dest);
  drawRecordingDot(dest);
  SDL_RenderPresent(renderer);
}

}  // namespace

SDL_Window* window() { return theWindow; }

bool openWindow() {
  const char* aspect = std::getenv("COLONY_ASPECT");
  aspect43 = aspect != nullptr && std::strcmp(aspect, "4:3") == 0;
  // The largest whole-number scale that leaves room around the window.
  int scale = 3;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
    scale =
        std::clamp(std::min(mode.w * 4 / 5 / SCREEN_WIDTH, mode.h * 4 / 5 / frameHeight()), 1, 6);
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
  // In a page the canvas holds the frame itself and the page scales it by
  // whole numbers (web/shell.html): each frame shown is 320x200 pixels to
  // copy rather than the canvas's thousands.
  scale = 1;
  flags = 0;
#endif
  theWindow = SDL_CreateWindow("Colony", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               SCREEN_WIDTH * scale, frameHeight() * scale, flags);
  if (theWindow == nullptr) return false;
  SDL_SetWindowMinimumSize(theWindow, SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2);
  // No vsync: the frame clock paces presentation, and a present must not block.
  renderer = SDL_CreateRenderer(theWindow, -1, SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(theWindow, -1, 0);
  if (renderer == nullptr) return false;
  frameTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                   SCREEN_WIDTH, SCREEN_HEIGHT);
  if (frameTexture == nullptr) return false;
  SDL_SetTextureScaleMode(frameTexture, SDL_ScaleModeNearest);
  SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer
  SDL_StartTextInput();
  shown.valid = false;
  std::memset(rgb.data(), 0, rgb.size());
  SDL_UpdateTexture(frameTexture, nullptr, rgb.data(), SCREEN_WIDTH * 3);
  render();
  return true;
}

void closeWindow() {
  if (scaledTexture != nullptr) SDL_DestroyTexture(scaledTexture);
  if (frameTexture != nullptr) SDL_DestroyTexture(frameTexture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (theWindow != nullptr) SDL_DestroyWindow(theWindow);
  scaledTexture = frameTexture = nullptr;
  renderer = nullptr;
  theWindow = nullptr;
  shownTitle.clear();
}

namespace {

// The program's title, once it changed. In the browser the page's own
// colonyTitle (web/colony-pre.js) shows it in the bar, when the page has one.
void showTitle() {
  if (theWindow == nullptr || windowTitle() == shownTitle) return;
  shownTitle = windowTitle();
#ifdef __EMSCRIPTEN__
  SDL_SetWindowTitle(theWindow, shownTitle.c_str());
#else
  // Xlib converts the title through the C library's locale, which the program
  // leaves at "C": for the call a UTF-8 one, so that the dashes arrive whole.
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string before = current ? current : "C";
  const bool utf8 = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  SDL_SetWindowTitle(theWindow, shownTitle.c_str());
  if (utf8) std::setlocale(LC_CTYPE, before.c_str());
#endif
#ifdef __EMSCRIPTEN__
  EM_ASM(
      {
        if (Module['colonyTitle']) Module['colonyTitle'](UTF8ToString($0));
      },
      shownTitle.c_str());
#endif
}

}  // namespace

void presentFrame() {
  recordScreenFrame();
  showTitle();
  if (renderer == nullptr || !machineChanged()) return;
  lastActivity = now();
  std::memcpy(shown.memory, videoMemory, sizeof shown.memory);
  std::memcpy(shown.colours, colourTable, sizeof shown.colours);
  shown.start = latchedDisplayStart();
  shown.split = splitLine;
  shown.valid = true;
  composeFrame(rgb.data());
  SDL_UpdateTexture(frameTexture, nullptr, rgb.data(), SCREEN_WIDTH * 3);
  render();
}

void redrawWindow() {
  if (renderer != nullptr) render();
}

void toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(theWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(theWindow, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redrawWindow();
}

void toggleAspect() {
  aspect43 = !aspect43;
  redrawWindow();
}

void saveScreenshot() {
  char name[32];
  for (int n = 0; n < 1000; ++n) {
    std::snprintf(name, sizeof name, "colony-%03d.png", n);
    struct stat st;
    if (stat(name, &st) == 0) continue;
    const char* line = nullptr;
    if (!saveFramePng(name, &line)) reportHostProblem(line, name);
    return;
  }
  reportHostProblem("NO FREE SCREENSHOT NAME", "colony-999.png");
}

void toggleRecording() {
  toggleScreenRecording();
  redrawWindow();
}

void windowToScreen(int wx, int wy, int* sx, int* sy) {
  double kx, ky;
  outputScale(&kx, &ky);
  const SDL_Rect r = frameRect();
  const double px = wx * kx - r.x, py = wy * ky - r.y;
  *sx = std::clamp(static_cast<int>(std::floor(px * SCREEN_WIDTH / r.w)), 0, SCREEN_WIDTH - 1);
  *sy = std::clamp(static_cast<int>(std::floor(py * SCREEN_HEIGHT / r.h)), 0, SCREEN_HEIGHT - 1);
}

void screenToWindow(int sx, int sy, int* wx, int* wy) {
  double kx, ky;
  outputScale(&kx, &ky);
  const SDL_Rect r = frameRect();
  *wx = static_cast<int>(std::floor((r.x + (sx + 0.5) * r.w / SCREEN_WIDTH) / kx));
  *wy = static_cast<int>(std::floor((r.y + (sy + 0.5) * r.h / SCREEN_HEIGHT) / ky));
}

}  // namespace platform::sdl
