// Every picture of the archive, each built by its own function from the
// primitives, the fonts and the palette names.
#pragma once

#include <string>
#include <vector>

#include "art/canvas.h"

namespace art {

// Panel surfaces shared by the pictures.
// Brushed steel: horizontal grain around steel shade `base`.
void brushedSteel(Canvas& c, int x1, int y1, int x2, int y2, int base, unsigned seed);
// A raised plate: outline, two-step bevel and a brushed face.
void raisedPlate(Canvas& c, int x1, int y1, int x2, int y2, unsigned seed);
// A recess with its light edge at the bottom right, filled with `inside`.
void sunkenWell(Canvas& c, int x1, int y1, int x2, int y2, uint8_t inside);
// A brass rivet of 3 by 3 pixels with its top-left pixel at (x, y).
void rivet(Canvas& c, int x, int y);

// Button faces: stem as in the archive ("run", "0_b", "save"); pressed gives
// the ".put" face. Throws for a stem that has no picture.
Canvas buttonFace(const std::string& stem, bool pressed);
// Every stem that has a ".img" and a ".put" face.
const std::vector<std::string>& buttonStems();

Canvas colourCyclingButton();         // "clrs.img"
Canvas colourCyclingButtonPressed();  // "clrs.put"
Canvas speedPicture(int percent);     // "100.img", "75.img", "50.img", "25.img"
Canvas centreCell();                  // the cell in the middle of the neighbour toggles
Canvas yesButton();
Canvas noButton();

Canvas workPanel();          // "wk_pnl.img"
Canvas quitPlank();          // "wq_plank.img"
Canvas updatePlank();        // "update.img"
Canvas restorePlank();       // "restore.img"
Canvas overwritePlank();     // "ow_plank.img"
Canvas saveAsPlank();        // "sa_plank.img"
Canvas lockedNotice();       // "youmust.img"
Canvas fileSelector();       // "file_bar.img"
Canvas descriptionWindow();  // "pp2.img"
Canvas descriptionEditor();  // "pp.img"

std::vector<Canvas> pictureFont();  // "eng_font.img": 0..9, A..Z
Canvas mousePointer();              // "mouse.spr"

Canvas titleBackground();                // "backgr.img"
Canvas titleTexture();                   // "life.img"
Canvas titleWord();                      // "letters.img"
std::vector<Canvas> letterAnimations();  // "edit": 6 letters of 9 frames
Canvas aboutScreen();                    // "f1.img"

// The big letters of COLONY made of cells (also used on the about screen):
// paints `word` with its top-left cell at (x, y), cells of 4 pixels on a
// pitch of 5.
void paintCellWord(Canvas& c, int x, int y, const std::string& word);
int cellWordWidth(const std::string& word);

}  // namespace art
