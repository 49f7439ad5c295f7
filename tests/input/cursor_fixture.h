// The fixture of tests that drive the program through the input harness with
// the software cursor running: a fresh machine, a small arrow as the pointer's
// picture and the cursor started; TearDown stops the cursor and forgets the
// picture, which lives no longer than the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/blocks.h"
#include "harness.h"

class CursorFixture : public ::testing::Test {
 protected:
  std::vector<uint8_t> arrow = harness::picture(4, 4, 7);
  void SetUp() override {
    harness::resetAll();
    pointerRecord.upImage = arrow.data();
    startCursor();
  }
  void TearDown() override {
    cursorShutdown();
    resetCursor();
    pointerRecord.upImage = nullptr;
  }
};
