// The editor's main loop: a click on the panel, the button under the pointer,
// the operation behind it (its row in editor/editor_buttons.h). Never returns.
#pragma once

[[noreturn]] void mainLoop();

// One round of the loop: waits for a click and runs what it asks for.
void mainLoopStep();

// The panel's buttons whose work lies above the editor: quit, the file
// selector, the slots and the about screen. Bound once at start-up.
void bindPanelButtons();
