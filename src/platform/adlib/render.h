// Offline rendering of one AdLib MUS song with its SND timbre bank, both held in
// memory, through libadplug's MUS player and one of its OPL emulators. The live
// driver (timer, looping, audio output) and the music tests are built on this.
#pragma once

#include <cstddef>
#include <cstdint>

struct AdlibSong;

// The most frames that the sound output asks adlibRender for at once. Up to
// this many, rendering allocates nothing (it runs on the audio thread).
inline constexpr size_t ADLIB_BLOCK_FRAMES = 1024;

// Loads the song and its bank (both are copied; the caller may free them at
// once) and prepares an emulator for `sampleRate` frames per second. The
// emulator is chosen by the environment variable COLONY_OPL: "woody", "mame"
// or "nuked"; unset or unknown gives the default. nullptr when the player
// refuses the song.
AdlibSong* adlibOpen(const uint8_t* song, size_t songSize, const uint8_t* bank, size_t bankSize,
                     int sampleRate);

// From now on adlibOpen builds a chip that takes every register write and
// plays nothing (silent) or the emulator above: the song's events, its end and
// its loop keep their times, only the samples are all 0.
void adlibSetSilentChip(bool silent);

// Instruments the player took from the bank: 0 when it dropped the bank (every
// voice then plays its default piano).
int adlibInstrumentCount(const AdlibSong* s);

// Fills `frames` mono samples. Returns false once the song has ended; it stays
// ended until adlibRewind. After its end the chip plays on without events, as a
// real one would: notes let go at the end die away at their own release rate
// and the samples then fall to silence.
bool adlibRender(AdlibSong* s, int16_t* mono, size_t frames);

// While looping is on (it is off after adlibOpen), the song's end runs straight
// on into its first event inside adlibRender, which then never returns false:
// the chip is not reset there, so notes still fading at the end fade out under
// the first notes and the join has no gap. adlibRewind at the end instead would
// cut those notes, and adlibRender pads the buffer after the end with silence.
void adlibSetLooping(AdlibSong* s, bool looping);

// Back to the song's first event, with its own tempo; sounding notes are cut.
void adlibRewind(AdlibSong* s);

void adlibClose(AdlibSong* s);
