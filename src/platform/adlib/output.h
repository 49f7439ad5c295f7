// The card's output stage between the chip and the speaker: how a piece
// leaves (a short fade when it is stopped, the notes let go at its end ringing
// out when it ended by itself), what is left of pieces already replaced, the
// master gain and a DC blocker, so that no change of music clicks. The driver
// calls it inside the backend's audio lock.
#pragma once

#include <cstddef>
#include <cstdint>

struct AdlibSong;

namespace platform::adlib {

// The MAME chip saturates at half of full scale; the gain brings that to
// -3 dBFS, so the pieces can be mastered near -18 dBFS RMS.
inline constexpr double OUTPUT_GAIN = 1.41;
inline constexpr int FADE_MILLIS = 30;    // a stopped or replaced piece fades this long
inline constexpr int RING_MILLIS = 4000;  // the longest ring after a piece's own end

// A first-order high-pass at 16 Hz with the master gain: the chip's DC
// offset goes, sound passes. Every sample the card plays goes through it; the
// music tests measure the pieces through one of their own.
struct OutputFilter {
  double lastIn = 0;
  double lastOut = 0;
  int16_t process(double chip);
};

// start(): the song, just rewound, plays from its first event.
void outputStart();
// stop(): a playing song fades out within FADE_MILLIS; one that ended by
// itself rings on undisturbed.
void outputStop();
// Before `song` is closed or rewound: what it still had to play of a fade or
// a ring is rendered now, shortened to a fade, and mixed into the coming samples.
void outputRelease(AdlibSong* song);
// Fills `frames` samples: the song while it plays (only while `timer` is
// taken), fading or ringing, over what is left of released songs, through the
// filter. False when the song reached its end within these samples.
bool outputRender(AdlibSong* song, bool timer, int16_t* out, size_t frames);
// Silence, with nothing kept (tests, and the end of the process).
void outputReset();

}  // namespace platform::adlib
