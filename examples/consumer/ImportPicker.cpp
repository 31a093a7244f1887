#include "ImportPicker.h"

// The purpose's own GUID: its last folder is kept apart from every other dialog's.
const GUID kImportPurpose = {
    0x3b9d1e52, 0x7a41, 0x4c0e, {0x8f, 0x2a, 0x61, 0x0d, 0x5e, 0x93, 0xc4, 0x17}};

int RunImportPicker(CPathPicker& picker)
{
    picker.SetDialogStyle(CPathPicker::ItemDialog);
    picker.SetClientGuid(kImportPurpose);
    picker.SetInitialFolderMode(CPathPicker::DefaultFolder);
    return picker.DoModal();
}
