#include "art/preview.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "art/layout.h"
#include "art/palette.h"
#include "gfx/font.h"

namespace art {
namespace {

using namespace layout;

std::string upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// The program's built-in 8 by 8 font, as drawText writes it: every pixel of
// each cell, the glyph's set bits in the foreground.
void cellText(Canvas& c, int x, int y, const std::string& text, uint8_t fg, uint8_t bg) {
  for (char ch : text) {
    const uint8_t* glyph = builtinFont + 8 * static_cast<unsigned>(static_cast<uint8_t>(ch));
    for (int r = 0; r < 8; ++r)
      for (int i = 0; i < 8; ++i) c.set(x + i, y + r, (glyph[r] & (0x80 >> i)) ? fg : bg);
    x += 8;
  }
}

// The same font as drawTextInImage writes it: only the set bits.
void cellTextInto(Canvas& c, int x, int y, const std::string& text, uint8_t fg) {
  for (char ch : text) {
    const uint8_t* glyph = builtinFont + 8 * static_cast<unsigned>(static_cast<uint8_t>(ch));
    for (int r = 0; r < 8; ++r)
      for (int i = 0; i < 8; ++i)
        if (glyph[r] & (0x80 >> i)) c.set(x + i, y + r, fg);
    x += 8;
  }
}

// The picture font as the dialogs draw it: keyed on 0, advancing by each
// glyph's width, a space by 8; highlighted glyphs recoloured.
void glyphText(Canvas& c, const std::vector<Canvas>& font, int column, int row,
               const std::string& text, bool highlighted) {
  int x = 8 * column;
  const int y = 8 * row + 1;
  for (char ch : upper(text)) {
    int index = -1;
    if (ch >= '0' && ch <= '9') index = ch - '0';
    if (ch >= 'A' && ch <= 'Z') index = 10 + ch - 'A';
    if (ch == ' ') x += 8;
    if (index < 0) continue;
    Canvas g = font.at(static_cast<size_t>(index));
    if (highlighted) {
      recolour(g, col::GLYPH_LIGHT, col::HILITE_LIGHT);
      recolour(g, col::GLYPH_MID, col::HILITE_MID);
      recolour(g, col::GLYPH_SHADOW, col::HILITE_SHADOW);
    }
    blit(c, g, x, y, 0);
    x += g.width;
  }
}

void xorRect(Canvas& c, int x1, int y1, int x2, int y2, uint8_t colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) c.set(x, y, static_cast<uint8_t>(c.get(x, y) ^ colour));
}

// A Gosper glider gun and a few gliders, drawn as large cells of 3 by 2
// pixels in colours that change from generation to generation.
void sampleCells(Canvas& c) {
  static const char* const GUN[] = {
      "........................O...........", "......................O.O...........",
      "............OO......OO............OO", "...........O...O....OO............OO",
      "OO........O.....O...OO..............", "OO........O...O.OO....O.O...........",
      "..........O.....O.......O...........", "...........O...O....................",
      "............OO......................",
  };
  auto cell = [&](int x, int y, uint8_t colour) {
    fill(c, FIELD_X1 + 4 * x, FIELD_Y1 + 4 * y, FIELD_X1 + 4 * x + 2, FIELD_Y1 + 4 * y + 1, colour);
  };
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 36; ++x)
      if (GUN[y][x] == 'O') cell(x + 4, y + 4, static_cast<uint8_t>(40 + x));
  static const int GLIDER[5][2] = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
  for (int g = 0; g < 3; ++g)
    for (const auto& p : GLIDER)
      cell(28 + 9 * g + p[0], 15 + 8 * g + p[1], static_cast<uint8_t>(70 + 10 * g));
}

Canvas editorScreen(const std::vector<LibEntry>& e) {
  Canvas c = pictureEntry(e, "wk_pnl.img");
  // Conway's rule: every neighbour counted, birth on 3, survival on 2 and 3.
  const Canvas cellUp = pictureEntry(e, "cell.img");
  for (int k = 0; k < 8; ++k) blit(c, cellUp, TOGGLE_X[k], TOGGLE_Y[k]);
  for (int d = 0; d <= 8; ++d) {
    const bool born = d == 3, survives = d == 2 || d == 3;
    Canvas b = pictureEntry(e, std::to_string(d) + (born ? "_b.put" : "_b.img"));
    Canvas s = pictureEntry(e, std::to_string(d) + (survives ? "_s.put" : "_s.img"));
    recolour(b, col::DIGIT_GROUND, col::BLACK);
    recolour(s, col::DIGIT_GROUND, col::BLACK);
    blit(c, b, BIRTH_X[d], BIRTH_Y);
    blit(c, s, SURVIVAL_X[d], SURVIVAL_Y);
  }
  blit(c, pictureEntry(e, "100.img"), SPEED_X, SPEED_Y);
  sampleCells(c);
  glyphText(c, pictureSetEntry(e, "eng_font.img"), (32 - 6) / 2, 0, "GOSPER", false);
  return c;
}

void withPointer(const std::vector<LibEntry>& e, Canvas& c, int x, int y) {
  blit(c, pictureEntry(e, "mouse.spr"), x, y, 0);
}

Canvas titleScreen(const std::vector<LibEntry>& e) {
  Canvas c = pictureEntry(e, "backgr.img");
  const Canvas texture = pictureEntry(e, "life.img");
  const Canvas word = pictureEntry(e, "letters.img");
  const Canvas copy = crop(c, 0, 0, texture.width, texture.height);
  // The slide's last step: n = 316, the word at x = 3.
  const int n = 316, x0 = 319 - n;
  for (int y = 0; y < word.height; ++y)
    for (int x = 0; x < std::min(n, word.width); ++x) {
      const uint8_t p = word.get(x, y);
      const int sx = x + texture.width - 1 - n;
      if (p == 12) c.set(x0 + x, 12 + y, texture.get(sx, y));
      if (p == 11) c.set(x0 + x, 12 + y, copy.get(sx, y));
    }
  const std::vector<Canvas> frames = pictureSetEntry(e, "edit");
  static const int LX[6] = {6, 59, 104, 150, 208, 270};
  for (int a = 0; a < 6; ++a) {
    Canvas work = crop(c, LX[a], 154, 43, 35);
    const Canvas& f = frames.at(static_cast<size_t>(9 * a));
    blit(work, crop(f, 0, 0, std::min(f.width, 43), std::min(f.height, 35)), 0, 0, 153);
    blit(c, work, LX[a], 154);
  }
  return c;
}

}  // namespace

const LibEntry* findArtEntry(const std::vector<LibEntry>& entries, const std::string& name) {
  const std::string wanted = upper(name);
  for (const LibEntry& entry : entries)
    if (upper(entry.name) == wanted) return &entry;
  return nullptr;
}

Canvas pictureEntry(const std::vector<LibEntry>& entries, const std::string& name) {
  const LibEntry* entry = findArtEntry(entries, name);
  Canvas c;
  if (entry == nullptr || !fromImage(entry->data.data(), entry->data.size(), c))
    throw std::runtime_error("no picture " + name);
  return c;
}

std::vector<Canvas> pictureSetEntry(const std::vector<LibEntry>& entries, const std::string& name) {
  const LibEntry* entry = findArtEntry(entries, name);
  if (entry == nullptr) throw std::runtime_error("no picture set " + name);
  std::vector<Canvas> set;
  size_t at = 0;
  while (at < entry->data.size()) {
    Canvas c;
    size_t used = 0;
    if (!fromImage(entry->data.data() + at, entry->data.size() - at, c, &used))
      throw std::runtime_error("a torn record in " + name);
    set.push_back(std::move(c));
    at += used;
  }
  return set;
}

std::vector<Screen> composeScreens(const std::vector<LibEntry>& e) {
  std::vector<Screen> out;
  const Canvas editor = editorScreen(e);
  {
    Canvas c = editor;
    withPointer(e, c, 150, 70);
    out.push_back({"editor", "main.col", c});
  }
  auto over = [&](const std::string& name, const std::string& picture, int x, int y) {
    Canvas c = editor;
    blit(c, pictureEntry(e, picture), x, y);
    return Screen{name, "main.col", c};
  };
  {
    Screen s = over("quit", QUIT.plank, QUIT.x, QUIT.y);
    withPointer(e, s.picture, QUIT.yesX + 12, QUIT.yesY + 6);
    out.push_back(s);
  }
  out.push_back(over("update", UPDATE.plank, UPDATE.x, UPDATE.y));
  out.push_back(over("restore", RESTORE.plank, RESTORE.x, RESTORE.y));
  {
    Screen s = over("overwrite", OVERWRITE.plank, OVERWRITE.x, OVERWRITE.y);
    cellText(s.picture, OVERWRITE_NAME_X, OVERWRITE_NAME_Y, "GOSPER", col::WHITE, col::BLACK);
    out.push_back(s);
  }
  {
    Screen s = over("save_as", "sa_plank.img", SAVE_AS_X, SAVE_AS_Y);
    cellText(s.picture, SAVE_AS_NAME_X, SAVE_AS_NAME_Y, "        ", col::CELL0, col::BLACK);
    cellText(s.picture, SAVE_AS_NAME_X, SAVE_AS_NAME_Y, "GOSPER", col::CELL0, col::BLACK);
    xorRect(s.picture, SAVE_AS_NAME_X + 8 * 6, SAVE_AS_NAME_Y, SAVE_AS_NAME_X + 8 * 6,
            SAVE_AS_NAME_Y + 7, col::WHITE);
    out.push_back(s);
  }
  out.push_back(over("locked", "youmust.img", NOTICE_X, NOTICE_Y));
  {
    Screen s = over("files", "file_bar.img", FILES_X, FILES_Y);
    const std::vector<Canvas> font = pictureSetEntry(e, "eng_font.img");
    static const char* const NAMES[] = {"ACORN",   "BEEHIVE", "DIEHARD", "GLIDER",  "GOSPER",
                                        "LWSS",    "PULSAR",  "RPENTO",  "SPACE01", "TOAD",
                                        "WICKSTR", "ZEBRA",   "QUEENBEE"};
    for (int r = 0; r < FILE_ROWS; ++r) glyphText(s.picture, font, 11, r + 5, NAMES[r], r == 4);
    withPointer(e, s.picture, 120, 76);
    out.push_back(s);
  }
  {
    Canvas window = pictureEntry(e, "pp2.img");
    static const char* const LINES[] = {"Gosper glider gun", "Bill Gosper, 1970",
                                        "A gun that fires a new", "glider every 30 steps."};
    for (int i = 0; i < 4; ++i)
      cellTextInto(window, DESCR_TEXT_X, DESCR_TEXT_Y + 8 * i, LINES[i], col::DESC_TEXT);
    Canvas c = editor;
    blit(c, window, DESCR_X, DESCR_Y);
    out.push_back({"description", "main.col", c});

    Canvas edit = pictureEntry(e, "pp.img");
    for (int i = 0; i < 4; ++i)
      cellTextInto(edit, DESCR_TEXT_X, DESCR_TEXT_Y + 8 * i, LINES[i], col::DESC_TEXT);
    Canvas d = editor;
    blit(d, edit, DESCR_X, DESCR_Y);
    // The editor's band on the second line, the line rewritten on it, the caret.
    cellText(d, 32, 64, std::string(DESCR_BAND_CELLS, ' '), col::BLANK, col::BAND);
    cellText(d, 32, 64, LINES[1], col::DESC_TEXT, col::BAND);
    xorRect(d, 8 * (4 + 17), 64, 8 * (4 + 17), 71, 92);
    out.push_back({"description_edit", "main.col", d});
  }
  {
    Canvas c = editor;
    fill(c, 32, 20, 256, 68, col::CELL0);
    cellText(c, 40, 24, "     DISK PROBLEM!         ", col::WHITE, col::CELL0);
    cellText(c, 40, 40, "     Press any key.", col::WHITE, col::CELL0);
    out.push_back({"disk_problem", "main.col", c});
  }
  {
    // The slot screen: sixteen previews over the field, the one under the
    // pointer framed in 156, the others in 203, the cells one pixel each in
    // the colour the editor starts painting in (colour 1, cycling on).
    Canvas c = editor;
    static const int GLIDER[5][2] = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    for (int k = 0; k < 16; ++k) {
      const int x = 6 + 64 * (k / 4), y = 11 + 40 * (k % 4);
      fill(c, x, y, x + 64, y + 40, col::BLACK);
      frame(c, x, y, x + 64, y + 40, col::SLOT_FRAME);
      if (k % 3 == 0)
        for (int g = 0; g < 4; ++g)
          for (const auto& p : GLIDER) c.set(x + 8 + 12 * g + p[0], y + 6 + 7 * g + p[1], 1);
    }
    frame(c, 6 + 64, 11 + 40, 6 + 128, 11 + 80, col::SLOT_HOVER);
    withPointer(e, c, 6 + 64 + 30, 11 + 40 + 20);
    out.push_back({"slots", "main.col", c});
  }
  out.push_back({"about", "main.col", pictureEntry(e, "f1.img")});
  out.push_back({"title", "life.col", titleScreen(e)});
  return out;
}

}  // namespace art
