// The machine the program runs on, as the program sees it: VGA video memory with
// its display registers and colour table, the BIOS tick clock and the retrace,
// the mouse driver, the keyboard (hook and BIOS service), the AdLib music driver,
// the host's clipboard and dropped files, the window's title, and poll(), the hook that every
// waiting loop calls. Nothing above platform/
// knows about SDL, AdPlug, the wall clock or the host OS.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// ---------------------------------------------------------------- video memory
inline constexpr int SCREEN_WIDTH = 320;
inline constexpr int SCREEN_HEIGHT = 200;
inline constexpr int VIDEO_MEMORY_SIZE = 65536;
inline constexpr int SPLIT_OFF = 400;  // line compare at or beyond 400 scan lines: no split

// The 64 KiB window at A000h. Offsets wrap at 65536, like the real segment.
extern uint8_t videoMemory[VIDEO_MEMORY_SIZE];
// CRT start address in bytes (the program writes units of 4 bytes * 4).
extern uint16_t displayStart;
// CRT line compare, scan line 0..1023; two scan lines per pixel row.
extern uint16_t splitLine;
// The DAC: 256 entries of red, green, blue, six bits each (the upper bits of a
// byte written there are dropped, as the DAC does).
extern uint8_t colourTable[256][3];

// Loads `count` DAC entries from `first` on; values keep their low six bits.
void writeColours(int first, int count, const uint8_t* rgb);

// Composes the visible 320x200 frame: scan lines above the split line from the
// display start, the rest from offset 0; each 6-bit value v becomes
// (v << 2) | (v >> 4). `rgb` receives 320 * 200 * 3 bytes, row by row.
// As on the CRT, the display start is the one latched at the last retrace,
// while memory and the split line are taken as they are: a program that moves
// the start, waits for the retrace and then fills the rows that come into view
// shows the finished frame.
void composeFrame(uint8_t* rgb);
// The same frame as colour indices (320 * 200 bytes) with the colour table
// widened to 8 bits a channel.
void composeFrameIndices(uint8_t* pixels, uint8_t colours[256][3]);
// The display start that the frame being scanned uses; poll() latches it at
// every frame boundary, after the backend presented the frame that ended.
uint16_t latchedDisplayStart();
void latchDisplayStart();

// Writes the visible frame as a 320x200 RGB PNG. Returns false when the file
// could not be written.
bool writeFramePng(const char* path);
// F12's screenshot: the same PNG, written whole through a hidden new file
// renamed into place. False with the reason's line (DISK FULL, ...) in *line.
bool saveFramePng(const char* path, const char** line);

// BIOS video mode services (int 10h, functions 00h, 0Fh, 1Ah).
int getVideoMode();
void setVideoMode(int mode);
bool displayIsVga();

// ---------------------------------------------------------------------- time
// Tick clock: 1193182 / 65536 ticks per second. Frame clock: about 70.086 Hz.
inline constexpr double TICKS_PER_SECOND = 1193182.0 / 65536.0;
inline constexpr double FRAMES_PER_SECOND = 70.086;

// Microseconds since the program started (real or virtual).
uint64_t nowMicros();
// BIOS ticks since the program started.
uint32_t biosTicks();
// Time of the start of BIOS tick n.
uint64_t tickStartMicros(uint32_t tick);
// Returns at the start of the next frame (the vertical retrace).
void waitRetrace();
// The start of the first frame that begins after t.
uint64_t nextFrameStart(uint64_t micros);
// Whether time passes while the program computes (the window, the web page,
// the headless runner with --real-time), rather than only at polls and waits
// (the headless runner's virtual clock, the tests').
bool clockIsReal();
// Waits (sleeping, never spinning) until the deadline, polling all the while.
void waitUntil(uint64_t deadlineMicros);
// Waits ms milliseconds of (real or virtual) time, polling.
void waitMillis(uint32_t ms);

// Delivers queued input to the installed mouse handler and keyboard hook, one
// event at a time, and lets the backend present a frame when one is due. Every
// waiting loop calls it; it is re-entrant (handlers may wait and poll inside).
// Headless: a poll outside a wait lets 1 ms of virtual time pass.
void poll();
// The same for a loop that is busy computing (a free run), not waiting for
// anything: without the rest that poll() lets the host take between two polls
// (a window whose picture stands still sleeps there, a page yields for up to a
// second), and without the millisecond of virtual time.
void pollWorking();

// --------------------------------------------------------------- mouse driver
// Event mask bits as the mouse driver reports them.
inline constexpr int MOUSE_MOVE = 0x01;
inline constexpr int MOUSE_LEFT_DOWN = 0x02;
inline constexpr int MOUSE_LEFT_UP = 0x04;
inline constexpr int MOUSE_RIGHT_DOWN = 0x08;
inline constexpr int MOUSE_RIGHT_UP = 0x10;
inline constexpr int MOUSE_MID_DOWN = 0x20;
inline constexpr int MOUSE_MID_UP = 0x40;

// buttons: bit 0 left, bit 1 right, bit 2 middle; x, y in screen pixels;
// dx, dy the motion since the last event.
using MouseHandler = void (*)(int mask, int buttons, int x, int y, int dx, int dy);

int mouseReset();                       // function 0: nonzero when a driver is present
void mouseHideCursor();                 // function 2
void mouseSetPosition(int x, int y);    // function 4: also warps the host pointer
void mouseSetRangeX(int min, int max);  // function 7 (inclusive)
void mouseSetRangeY(int min, int max);  // function 8 (inclusive)
void mouseSetHandler(int mask, MouseHandler handler);  // function 0Ch; mask 0 removes it

// ------------------------------------------------------------------ keyboard
// The keyboard hook receives PC set-1 scan-code bytes: make codes, break codes
// with bit 7 set, 0xE0 before grey keys. While a hook is installed the BIOS
// keyboard service receives nothing, as on the real machine.
using KeyboardHook = void (*)(uint8_t scanByte);
void setKeyboardHook(KeyboardHook hook);  // nullptr: keys go to the BIOS service again
KeyboardHook keyboardHook();

// BIOS keyboard service: 16-bit codes, scan code high, character low.
bool biosKeyAvailable();  // polls; true when a key is waiting
uint16_t biosReadKey();   // waits (polling) for a key and takes it

// ---------------------------------------------------------------- AdLib driver
namespace adlib {
int detect();  // 1 when an FM card (the emulated one) is there, else 0
void installTimer();
// The driver copies nothing it needs later from the caller: it keeps its own
// copies of both blocks. Returns 1.
int setSong(const uint8_t* song, size_t songSize, const uint8_t* bank, size_t bankSize);
void start();       // starts at the first event unless a song is already playing
void setLooping();  // the song starts again at its end
int isPlaying();    // 1 from start until a non-looping song ends or is stopped
void stop();        // playback ends, every voice silenced
void restoreTimer();
}  // namespace adlib

// ------------------------------------------------------------ host services
// The system clipboard as text (UTF-8). readClipboard is false when it holds
// no text; writeClipboard false when the text could not be put there. A text
// longer than CLIPBOARD_TEXT_LIMIT (the most a pattern file may hold) comes
// cut to one byte more than that, so that the caller can tell it from one
// that fits, and costs no more.
inline constexpr size_t CLIPBOARD_TEXT_LIMIT = size_t{4} << 20;
bool readClipboard(std::string* text);
bool writeClipboard(const std::string& text);

// A file dropped on the window reaches the handler at a poll, with its path.
// Until one is set, drops are ignored.
using DropHandler = void (*)(const char* path);
void setDropHandler(DropHandler handler);

// ------------------------------------------------------------- window title
// The text of the window's title, UTF-8: the window shows it, the web page's
// bar too, and the headless runner keeps it for its dump. The backend takes a
// new text at its next frame.
void setWindowTitle(const std::string& text);
const std::string& windowTitle();

// Called inside poll() at every frame boundary, after the frame was shown: a
// place for work that follows the program a few times a second (the title)
// without a loop of its own. nullptr: nothing is called.
void setFrameHandler(void (*handler)());

// A file that the backend's own keys could not write (F12's screenshot,
// Shift+F12's recording): the reason in capitals, as the program's messages
// name causes, and the file: a line on standard error, and the handler called
// at the next poll, where it may show a message and wait.
using HostProblemHandler = void (*)(const char* reason, const char* file);
void setHostProblemHandler(HostProblemHandler handler);
void reportHostProblem(const char* reason, const char* file);

// Whether the folder keeps the program's own hidden files as a disk keeps
// them, for a later run to find (the recovery copy): not in a browser, whose
// page asks before it is left and whose every run has the same number.
bool folderOutlastsProcess();

// ------------------------------------------------------------------- process
// The program's action for a closed window (the same as its F10 key). Until one
// is set, a closed window ends the process with status 1.
void setCloseHandler(void (*handler)());
// Ends the process: the backend finishes its work (a WAV file, the window) and
// the process exits with the status.
[[noreturn]] void exitProgram(int status);

}  // namespace platform
