#include "shell/quick_save.h"

#include "files/save_as.h"

void quickSave() { saveUnderCurrentName(); }
