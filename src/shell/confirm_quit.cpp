#include "shell/confirm_quit.h"

#include "gfx/layout.h"
#include "input/ticks.h"
#include "ui/panel.h"

int confirmQuit() {
  Button plank = {};
  Button answers[2] = {};
  loadButton(&plank, layout::QUIT.plank, layout::QUIT.x, layout::QUIT.y);
  // The plank's picture shows yes and no; their own pictures only give the hit areas.
  loadButton(&answers[0], "yes.img", layout::QUIT.yesX, layout::QUIT.yesY);
  loadButton(&answers[1], "no.img", layout::QUIT.noX, layout::QUIT.noY);
  Button saved = {};
  saveScreenArea(&saved, plank.left, plank.top, plank.right, plank.bottom);
  drawButtonUp(&plank);

  int answer;
  for (;;) {
    int choice = pollPanel(answers, 2);
    if (choice == PANEL_CANCEL) continue;  // the right button keeps the dialog open
    answer = choice == 0 ? 1 : 0;
    break;
  }

  waitTicks(2);
  drawButtonUp(&saved);
  releaseButton(&answers[0]);
  releaseButton(&answers[1]);
  releaseButton(&plank);
  releaseButton(&saved);
  return answer;
}
