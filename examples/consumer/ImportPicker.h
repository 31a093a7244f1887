#pragma once

#include <pathpicker/picker/CPathPicker.h>

// Runs a picker in the item dialogs, opening in the import purpose's own last folder.
int RunImportPicker(CPathPicker& picker);
