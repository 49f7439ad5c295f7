#include "shell/quick_save.h"

#include "files/pattern_files.h"
#include "state/state.h"

void quickSave() { savePattern(currentFileName); }
