// The step and back-step buttons: one generation forwards with the editor's
// state recorded before it, and the newest record taken back. The records are
// kept above the editor, by the step-file store (files/step_history.h), which
// the shell binds here at start-up; unbound, a step records nothing and a back
// step finds nothing.
#pragma once

struct StepRecords {
  // The editor's state before a step, as the newest entry of the history.
  void (*record)();
  // The newest entry back into the editor and out of the history; false when
  // the history is empty.
  bool (*takeBack)();
};

void setStepRecords(const StepRecords& records);

void singleStep();
// 0 when the history is empty (nothing happens), else 1.
int backStep();
