// The default chip, MAME's emulation driven directly, against libadplug's own
// CEmuopl over it: the pieces are mastered on what CEmuopl plays, so the two
// must agree sample for sample, through resets and in blocks of any size.
#include <gtest/gtest.h>

#include <adplug/emuopl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/adlib/mame_opl.h"
#include "render_fixture.h"

namespace {

struct Write {
  int reg, val;
};

// Two voices with tremolo, vibrato, feedback and other waveforms; blocks of
// odd sizes between the writes; the drums of the percussive mode; a reset.
struct Step {
  std::vector<Write> writes;
  int frames;
  bool reset = false;
};

const Step STEPS[] = {
    {{{0x01, 0x20},
      {0xBD, 0xC0},
      {0x20, 0xC1},
      {0x23, 0xC2},
      {0x40, 0x10},
      {0x43, 0x00},
      {0x60, 0xF4},
      {0x63, 0xF4},
      {0x80, 0x77},
      {0x83, 0x77},
      {0xE0, 0x01},
      {0xE3, 0x02},
      {0xC0, 0x0C},
      {0xA0, 0x41},
      {0xB0, 0x32}},
     1},
    {{}, 37},
    {{{0x21, 0x41},
      {0x24, 0x81},
      {0x41, 0x08},
      {0x44, 0x04},
      {0x61, 0xA3},
      {0x64, 0xF2},
      {0x81, 0x45},
      {0x84, 0x36},
      {0xE4, 0x03},
      {0xC1, 0x01},
      {0xA1, 0x98},
      {0xB1, 0x2D}},
     1024},
    {{}, 3000},
    {{{0xB0, 0x12}}, 441},  // the first voice let go
    {{}, 2205},
    {{{0x30, 0x01},
      {0x33, 0x01},
      {0x50, 0x00},
      {0x53, 0x00},
      {0x70, 0xF8},
      {0x73, 0xF8},
      {0xA6, 0x20},
      {0xB6, 0x09},
      {0xA7, 0x50},
      {0xB7, 0x09},
      {0xA8, 0x20},
      {0xB8, 0x05},
      {0xBD, 0xFF}},
     4096},
    {{{0xBD, 0xE0}}, 777},
    {{}, 100, true},
    {{{0x20, 0x01},
      {0x23, 0x01},
      {0x43, 0x00},
      {0x63, 0xF0},
      {0x83, 0x0F},
      {0xA0, 0x57},
      {0xB0, 0x2A}},
     5000},
};

std::vector<int16_t> play(Copl& chip) {
  // The drums' noise comes from rand(): each chip hears the same sequence.
  std::srand(7);
  chip.init();
  std::vector<int16_t> out;
  for (const Step& step : STEPS) {
    if (step.reset) chip.init();
    for (const Write& w : step.writes) chip.write(w.reg, w.val);
    std::vector<int16_t> block(static_cast<size_t>(step.frames));
    chip.update(block.data(), step.frames);
    out.insert(out.end(), block.begin(), block.end());
  }
  return out;
}

TEST(MameOpl, PlaysWhatLibadplugsCEmuoplPlaysSampleForSample) {
  CEmuopl reference(RATE, true, false);
  platform::adlib::MameOpl chip(RATE);
  const std::vector<int16_t> expected = play(reference);
  const std::vector<int16_t> got = play(chip);
  ASSERT_GT(peak(expected), 1000) << "the fixture sounds";
  ASSERT_EQ(got.size(), expected.size());
  const auto differ = std::mismatch(got.begin(), got.end(), expected.begin());
  EXPECT_TRUE(differ.first == got.end())
      << "first difference at sample " << (differ.first - got.begin());
}

}  // namespace
