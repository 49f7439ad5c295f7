#include "music/music.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "res/library.h"
#include "state/report.h"
#include "state/state.h"

int16_t musicEnabled = 1;
int16_t cardPresent = 0;
int16_t songLoaded = 0;
int16_t loopSongs = 1;

namespace {

uint8_t* songBlock = nullptr;
uint8_t* bankBlock = nullptr;
size_t songBytes = 0, bankBytes = 0;

uint8_t* loadPiecePart(const char* name, const char* extension, size_t* size) {
  char entry[16];
  std::snprintf(entry, sizeof entry, "%s%s", name, extension);
  int status = 0;
  uint8_t* block = loadEntry(entry, 1, &status, size);
  if (status != LOAD_OK || !block) {
    std::free(block);
    outOfMemory();
  }
  return block;
}

void releaseBlocks() {
  std::free(songBlock);
  std::free(bankBlock);
  songBlock = bankBlock = nullptr;
  songBytes = bankBytes = 0;
}

}  // namespace

int detectMusicCard() {
  if (platform::adlib::detect() == 1) cardPresent = 1;
  return 1;
}

int playMusic(const char* name) {
  if (!musicEnabled || !cardPresent) return 0;
  if (songLoaded) stopMusic();
  songBlock = loadPiecePart(name, ".mus", &songBytes);
  bankBlock = loadPiecePart(name, ".snd", &bankBytes);
  platform::adlib::installTimer();
  if (platform::adlib::setSong(songBlock, songBytes, bankBlock, bankBytes) != 1) {
    platform::adlib::restoreTimer();
    outOfMemory();
  }
  platform::adlib::start();
  if (loopSongs) platform::adlib::setLooping();
  songLoaded = 1;
  return 1;
}

int stopMusic() {
  if (!musicEnabled || !cardPresent || !songLoaded) return 0;
  // The driver reads both blocks while it plays: stop first, release after.
  platform::adlib::stop();
  platform::adlib::restoreTimer();
  releaseBlocks();
  songLoaded = 0;
  return 1;
}

// With no song loaded nothing has ended yet: a message shown before the mood
// piece starts (a damaged archive during start-up) must still wait for a key.
int musicStillPlaying() {
  if (!musicEnabled || !cardPresent || !songLoaded) return 1;
  return platform::adlib::isPlaying() == 1 ? 1 : 0;
}

void toggleSongLooping() { loopSongs = loopSongs ? 0 : 1; }

const char* musicPieceName(int piece) {
  static const char* const names[] = {"qz_title", "qz_mood",  "qz_run_l",
                                      "qz_run_m", "qz_run_s", "qz_about"};
  return piece >= MusicTitle && piece <= MusicAbout ? names[piece - MusicTitle] : nullptr;
}

void switchMusicOnOff() {
  if (musicEnabled) {
    stopMusic();
    musicEnabled = 0;
    return;
  }
  musicEnabled = 1;
  if (const char* name = musicPieceName(currentMusic)) playMusic(name);
}

int musicPlaying() {
  return songLoaded && cardPresent && platform::adlib::isPlaying() == 1 ? 1 : 0;
}

void resetMusic() {
  if (songLoaded) {
    platform::adlib::stop();
    platform::adlib::restoreTimer();
  }
  releaseBlocks();
  musicEnabled = 1;
  cardPresent = 0;
  songLoaded = 0;
  loopSongs = 1;
}
