#include "art/art.h"

#include <stdexcept>

#include "art/canvas.h"
#include "art/palette.h"
#include "art/pictures.h"

namespace {

void add(std::vector<LibEntry>& out, const std::string& name, std::vector<uint8_t> data) {
  if (data.size() > 65535)
    throw std::runtime_error(name + " is larger than an archive entry can be");
  out.push_back({name, std::move(data)});
}

void addPicture(std::vector<LibEntry>& out, const std::string& name, const art::Canvas& c) {
  add(out, name, art::toImage(c));
}

// A picture set: the records back to back, each found from the one before by
// its size.
void addSet(std::vector<LibEntry>& out, const std::string& name,
            const std::vector<art::Canvas>& set) {
  std::vector<uint8_t> data;
  for (const art::Canvas& c : set) {
    const std::vector<uint8_t> record = art::toImage(c);
    data.insert(data.end(), record.begin(), record.end());
  }
  add(out, name, std::move(data));
}

std::string schemeEntryName(int k) {
  const int n = k + 1;
  return (n < 10 ? "0" : "") + std::to_string(n) + ".pal";
}

}  // namespace

// Everything is drawn by code; the assets folder holds only notes on the look.
void addArtEntries(std::vector<LibEntry>& out, const std::string&) {
  using namespace art;
  for (const std::string& stem : buttonStems()) {
    addPicture(out, stem + ".img", buttonFace(stem, false));
    addPicture(out, stem + ".put", buttonFace(stem, true));
  }
  addPicture(out, "clrs.img", colourCyclingButton());
  addPicture(out, "clrs.put", colourCyclingButtonPressed());
  for (int percent : {100, 75, 50, 25})
    addPicture(out, std::to_string(percent) + ".img", speedPicture(percent));
  addPicture(out, "yes.img", yesButton());
  addPicture(out, "no.img", noButton());
  addPicture(out, "wq_plank.img", quitPlank());
  addPicture(out, "update.img", updatePlank());
  addPicture(out, "restore.img", restorePlank());
  addPicture(out, "ow_plank.img", overwritePlank());
  addPicture(out, "sa_plank.img", saveAsPlank());
  addPicture(out, "youmust.img", lockedNotice());
  addPicture(out, "file_bar.img", fileSelector());
  addPicture(out, "pp.img", descriptionEditor());
  addPicture(out, "pp2.img", descriptionWindow());
  addPicture(out, "wk_pnl.img", workPanel());
  addPicture(out, "f1.img", aboutScreen());
  addPicture(out, "backgr.img", titleBackground());
  addPicture(out, "life.img", titleTexture());
  addPicture(out, "letters.img", titleWord());
  addPicture(out, "mouse.spr", mousePointer());
  addSet(out, "eng_font.img", pictureFont());
  addSet(out, "edit", letterAnimations());
  add(out, "main.col", mainPalette());
  add(out, "life.col", lifePalette());
  for (int k = 0; k < SCHEME_COUNT; ++k) add(out, schemeEntryName(k), schemePalette(k));
}
