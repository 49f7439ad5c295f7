#include "ui/panel.h"

#include "input/cursor.h"
#include "input/dispatch.h"
#include "input/ticks.h"
#include "platform/platform.h"

int pollPanel(const Button* buttons, int count) {
  showCursor();
  for (;;) {
    if (rightReleased) {
      rightReleased = 0;
      return PANEL_CANCEL;
    }
    if (clickPending) {
      clickPending = 0;
      for (int i = 0; i < count; ++i)
        if (buttonHit(&buttons[i])) return i;
      return PANEL_NONE;
    }
    platform::poll();
  }
}

int trackButtonPress(const Button* button) {
  drawButtonDown(button);
  while (leftHeld) {
    if (!pointerInButton(button)) {
      drawButtonUp(button);
      return 0;
    }
    platform::poll();
  }
  waitTicks(2);
  drawButtonUp(button);
  return 1;
}
