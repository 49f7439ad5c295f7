// MAME's YM3812 emulation (libadplug's fmopl) as the MUS player's chip: what
// libadplug's CEmuopl plays for it, sample for sample, rendered straight into
// the caller's buffer, so that no block size allocates on the audio thread.
#pragma once

#include <adplug/opl.h>

struct fm_opl_f;

namespace platform::adlib {

class MameOpl final : public Copl {
 public:
  explicit MameOpl(int sampleRate);
  ~MameOpl() override;
  MameOpl(const MameOpl&) = delete;
  MameOpl& operator=(const MameOpl&) = delete;

  void write(int reg, int val) override;
  void init() override;
  void update(short* buf, int samples) override;

 private:
  fm_opl_f* chip;
};

}  // namespace platform::adlib
