#include "screens/about.h"

#include <cstring>

#include "engine/blocks.h"
#include "gfx/screen.h"
#include "gfx/slide.h"
#include "input/cursor.h"
#include "input/dispatch.h"
#include "music/music.h"
#include "platform/platform.h"
#include "res/library.h"
#include "screens/held.h"
#include "state/state.h"

namespace {

constexpr int SLIDE_STEP = 2;

}  // namespace

void showAbout() {
  hideCursor();
  editEnabled = 0;
  // The picture stands over the whole screen: a click there closes it and
  // reaches nothing under it.
  ScreenCover cover(0, 0, platform::SCREEN_WIDTH - 1, platform::SCREEN_HEIGHT - 1);

  HeldBlock picture(allocateOrQuit(SCREEN_BLOCK_BYTES));
  // Cleared first: an "f1.img" shorter than a screen shows black below its end
  // instead of whatever the heap held there.
  std::memset(picture.data, 0, SCREEN_BLOCK_BYTES);
  // Not looked at: a missing picture slides in as a black screen.
  loadEntryInto("f1.img", 1, picture.data, SCREEN_BLOCK_BYTES);

  // The editor screen (without the cursor, hidden above) waits in its buffer.
  captureScreen(screenBuffer());
  slideUp(picture.data + 4, SLIDE_STEP);

  toggleSongLooping();  // the about piece plays once
  currentMusic = MusicAbout;
  playMusic("qz_about");
  waitForKeyOrClick();
  stopMusic();
  toggleSongLooping();

  slideDown(screenBuffer(), SLIDE_STEP);
  showScreenBuffer(screenBuffer());
  picture.release();

  currentMusic = MusicMood;
  playMusic("qz_mood");
  showCursor();
  editEnabled = 1;
}
