#include "screens/title.h"

#include <cstring>

#include "gfx/palette.h"
#include "gfx/palette_file.h"
#include "gfx/picture_set.h"
#include "input/dispatch.h"
#include "input/ticks.h"
#include "music/music.h"
#include "platform/platform.h"
#include "res/library.h"
#include "screens/held.h"
#include "state/report.h"
#include "state/state.h"
#include "ui/button.h"

namespace {

constexpr int CELL_COLOURS = 99;
constexpr int SLIDE_STEPS = 316;
constexpr int WORD_RIGHT = 319;  // step n shows the word's first n columns from 319 - n on
constexpr int WORD_TOP = 12;
constexpr uint8_t TEXTURE_COLOUR = 12;   // the word's pixels that show "life.img"
constexpr uint8_t BACKDROP_COLOUR = 11;  // the word's pixels that show the screen saved under it
constexpr int POINT_BYTES = 5;
constexpr int POINT_LIST_SPARE = 8;  // the list's header and spare, in points

struct LetterPlace {
  int animation;
  int x;
  int y;
};

// From the word's last letter to its first.
constexpr LetterPlace LETTER_PLACES[LETTER_ANIMATIONS] = {
    {5, 270, 154}, {4, 208, 154}, {3, 150, 154}, {2, 104, 154}, {1, 59, 154}, {0, 6, 154}};

// What the sequence holds from loading the word until just before the fade.
struct TitleHoldings {
  HeldButton texture;   // "life.img"
  HeldButton word;      // "letters.img"
  HeldButton backdrop;  // the screen under the word, saved before the word comes in
  HeldBlock textureList;
  HeldBlock backdropList;
  HeldBlock letterSet;  // "edit"
  const Image* frames[LETTER_ANIMATIONS * LETTER_FRAMES] = {};
  HeldBlock letterSave;
  HeldBlock letterWork;

  // Once the word is in place it is part of the screen: none of this is needed.
  void releaseWord() {
    textureList.release();
    backdropList.release();
    texture.release();
    word.release();
    backdrop.release();
  }
};

// Shown as a whole screen, so a picture of any other size would be read past
// its end: it is refused as the library failing to deliver it.
void revealBackground(const uint8_t* table) {
  int status = 0;
  HeldBlock background(loadImageEntry("backgr.img", &status));
  if (status != LOAD_OK || !background.data || imageWidth(background.data) != 320 ||
      imageHeight(background.data) != 200)
    outOfMemory();
  showScreenBuffer(background.data + 4);
  for (int c = 1; c <= CELL_COLOURS; ++c) {
    setPaletteRange(c, 1, table + 3 * c);
    waitTicks(1);
  }
  setPaletteRange(100, 50, table + 3 * 100);
  setPaletteRange(150, 50, table + 3 * 150);
  setPaletteRange(200, 56, table + 3 * 200);
}

void loadLetterSet(TitleHoldings& held) {
  int status = 0;
  size_t size = 0;
  held.letterSet.data = loadEntry("edit", 1, &status, &size);
  if (status != LOAD_OK || !held.letterSet.data) outOfMemory();
  if (!indexPictureSet(held.letterSet.data, size, held.frames, LETTER_ANIMATIONS * LETTER_FRAMES))
    outOfMemory();
}

// pointListSize answers in 16 bits, as the list's own fields are; a word with
// more than 13099 pixels of one colour would wrap it and the list would be
// built past its memory, so the memory is sized from the full count.
uint8_t* buildList(const Image* picture, uint8_t colour) {
  size_t pixels =
      static_cast<size_t>(imageWidth(picture)) * static_cast<size_t>(imageHeight(picture));
  size_t points = 0;
  for (size_t i = 0; i < pixels; ++i)
    if (picture[4 + i] == colour) ++points;
  size_t bytes = (points + POINT_LIST_SPARE) * POINT_BYTES;
  if (bytes < pointListSize(picture, colour)) bytes = pointListSize(picture, colour);
  uint8_t* list = allocateOrQuit(bytes);
  buildPointList(list, picture, colour);
  return list;
}

// Each pixel of the word takes its colour from the picture at the column where
// it is drawn (for a 320-pixel-wide "life.img") and at its own row in the word.
// 1 when the word arrived, 0 when input cut the slide short.
int slideWord(TitleHoldings& held, int textureWidth) {
  for (int n = 1; n <= SLIDE_STEPS; ++n) {
    samplePointList(textureWidth - 1 - n, static_cast<unsigned>(n), held.backdropList.data,
                    held.backdrop.button.upImage);
    samplePointList(textureWidth - 1 - n, static_cast<unsigned>(n), held.textureList.data,
                    held.texture.button.upImage);
    waitRetrace();
    drawPointList(WORD_RIGHT - n, WORD_TOP, static_cast<unsigned>(n), held.textureList.data);
    drawPointList(WORD_RIGHT - n, WORD_TOP, static_cast<unsigned>(n), held.backdropList.data);
    waitRetrace();
    if (takeAnyInput()) return 0;
  }
  return 1;
}

// 1 when all six letters have grown, 0 when input cut them short.
int animateLetters(TitleHoldings& held) {
  for (const LetterPlace& place : LETTER_PLACES) {
    if (!animateLetter(place.x, place.y, held.letterSave.data, held.letterWork.data,
                       held.frames + place.animation * LETTER_FRAMES))
      return 0;
  }
  return 1;
}

// Without sound musicStillPlaying stays 1: only a key or a click ends this.
void cycleUntilInputOrEnd() {
  for (;;) {
    if (takeAnyInput()) return;
    if (!musicStillPlaying()) return;
    waitTicks(1);
    cycleColours();
  }
}

}  // namespace

int animateLetter(int x, int y, Image* saveBuffer, Image* workBuffer, const Image* const* frames) {
  saveRect(x, y, LETTER_WIDTH, LETTER_HEIGHT, saveBuffer);
  for (int i = 0; i < LETTER_FRAMES; ++i) {
    uint32_t start = platform::biosTicks();
    std::memcpy(workBuffer, saveBuffer, imageSize(saveBuffer));
    const Image* frame = frames[LETTER_FRAMES - 1 - i];
    blitImageToImage(0, 0, imageWidth(frame), imageHeight(frame), 0, 0, frame, workBuffer,
                     LETTER_KEY);
    drawImage(x, y, workBuffer);
    while (platform::biosTicks() == start)
      platform::waitUntil(platform::tickStartMicros(start + 1));
    if (takeAnyInput()) return 0;
  }
  return 1;
}

void playTitle() {
  keyPressed = 0;  // a key pressed before the title does not cut it short
  installPaletteFile("12.pal");

  HeldBlock table(allocateOrQuit(PALETTE_BYTES));
  std::memset(table.data, 0, PALETTE_BYTES);
  setPalette(table.data);
  // Not looked at: without "life.col" the table stays black, and so does the title.
  loadEntryInto("life.col", 1, table.data, PALETTE_BYTES);

  revealBackground(table.data);

  {
    TitleHoldings held;
    loadButton(&held.texture.button, "life.img", 0, 0);
    loadButton(&held.word.button, "letters.img", 0, 0);
    loadLetterSet(held);

    currentMusic = MusicTitle;
    playMusic("qz_title");

    const Image* texture = held.texture.button.upImage;
    const Image* word = held.word.button.upImage;
    int textureWidth = imageWidth(texture);
    saveScreenArea(&held.backdrop.button, 0, 0, textureWidth, imageHeight(texture));
    held.textureList.data = buildList(word, TEXTURE_COLOUR);
    held.backdropList.data = buildList(word, BACKDROP_COLOUR);
    waitTicks(10);

    if (slideWord(held, textureWidth)) {
      held.releaseWord();
      held.letterSave.data = allocateOrQuit(LETTER_BUFFER_BYTES);
      held.letterWork.data = allocateOrQuit(LETTER_BUFFER_BYTES);
      if (animateLetters(held)) cycleUntilInputOrEnd();
    }
    // At once when input cut the sequence short, before anything is released.
    stopMusic();
  }

  waitRetrace();
  copyCycleToPalette(table.data);  // the fade starts from the colours on screen
  fadeOut(table.data, 1);
}
