// Music control: which piece plays, loaded from the library and handed to the
// AdLib driver, and the flags that say whether music is wanted, possible and
// loaded. Without a card, or with music switched off, every operation here
// does nothing.
#pragma once

#include <cstdint>

extern int16_t musicEnabled;  // the user wants music (F3 inverts it)
extern int16_t cardPresent;
extern int16_t songLoaded;
extern int16_t loopSongs;  // a piece started from now on repeats at its end

int detectMusicCard();
// name: a piece name such as "qz_mood"; its song is name + ".mus", its bank name + ".snd".
int playMusic(const char* name);
int stopMusic();
// 1 when music is off, there is no card or no song is loaded; otherwise 1
// while the driver plays and 0 once a piece that plays once has ended.
int musicStillPlaying();
void toggleSongLooping();

// The name of a MusicPiece (1 to 6), or nullptr for any other value.
const char* musicPieceName(int piece);

// F3: music off, or on again with the piece of currentMusic from its beginning.
void switchMusicOnOff();

// 1 while the driver plays a loaded song (the state dump reports it).
int musicPlaying();

// Back to the start values, releasing a loaded song (tests).
void resetMusic();
