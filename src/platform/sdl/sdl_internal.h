// What the pieces of the SDL backend share: the window and its layout, the
// event translation, the key map, the clipboard and the audio output.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace platform::sdl {

// ---- clock.cpp
uint64_t now();  // microseconds since the backend started
void sleepUntil(uint64_t deadline);
void idle();
// When the frame last changed or input last came: a busy loop that has seen
// neither for a while is the program waiting for the user.
extern uint64_t lastActivity;

// ---- wait.cpp
void sleepMicros(uint64_t us);
// Waits up to us microseconds, less when input comes; true when input may
// have come.
bool waitForInput(uint64_t us);
// A poll at time t of a loop that has long changed nothing and seen no input:
// sleeps until the next frame (in a browser longer, until input comes).
void waitQuietly(uint64_t t);
// A working loop's poll: in a browser the page gets its turn (input, the
// canvas) and the program goes on at once; on the desktop nothing.
void yieldToHost();

// ---- window.cpp
bool openWindow();
void closeWindow();
void presentFrame();  // at a frame boundary: shows the frame if anything changed
void redrawWindow();  // shows the last frame again (exposed, resized)
void toggleFullscreen();
void toggleAspect();
void saveScreenshot();
void toggleRecording();  // Shift+F12: colony-NNN.gif, a red dot in the corner meanwhile
// Window coordinates to a screen pixel, clamped to the frame; and back to the
// middle of that pixel.
void windowToScreen(int wx, int wy, int* sx, int* sy);
void screenToWindow(int sx, int sy, int* wx, int* wy);
SDL_Window* window();

// ---- input.cpp
void pumpEvents();
// Set when a sleep ended early or input may have come: the next pump asks the
// display server even if it asked a moment ago.
extern bool inputMayWait;
void warpPointer(int x, int y);

// ---- clipboard.cpp
bool readClipboard(std::string* text);
bool writeClipboard(const std::string& text);

// ---- keymap.cpp
// The PC set-1 make code of a host key, with extended set for the grey keys
// that send 0xE0 first. False for keys the PC keyboard does not have.
bool set1FromScancode(SDL_Scancode sc, uint8_t* scan, bool* extended);

// ---- audio.cpp
bool openAudio();  // true when an output device plays the card
void closeAudio();
void lockAudio();
void unlockAudio();
void reportAudioStats();  // on stderr, when COLONY_AUDIO_STATS is set

}  // namespace platform::sdl
