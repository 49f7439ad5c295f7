// One YM3812 of MAME's emulation behind libadplug's Copl interface.
#include "platform/adlib/mame_opl.h"

extern "C" {
#include <adplug/fmopl.h>
}

#include <new>

namespace platform::adlib {
namespace {

constexpr int CLOCK_HZ = 3579545;  // the AdLib card's crystal

}  // namespace

MameOpl::MameOpl(int sampleRate) : chip(OPLCreate(OPL_TYPE_YM3812, CLOCK_HZ, sampleRate)) {
  if (chip == nullptr) throw std::bad_alloc();
}

MameOpl::~MameOpl() { OPLDestroy(chip); }

// The MUS player drives the nine voices of one chip; writes for a second one
// would have nowhere to sound.
void MameOpl::write(int reg, int val) {
  if (currChip != 0) return;
  OPLWrite(chip, 0, reg);
  OPLWrite(chip, 1, val);
}

void MameOpl::init() {
  OPLResetChip(chip);
  currChip = 0;
}

// CEmuopl mixes its pair of chips at half level each, the second of them never
// written and silent: the pieces are mastered at that level, and the chip
// saturates at half of full scale.
void MameOpl::update(short* buf, int samples) {
  YM3812UpdateOne(chip, buf, samples);
  for (int i = 0; i < samples; ++i) buf[i] = static_cast<short>(buf[i] >> 1);
}

}  // namespace platform::adlib
