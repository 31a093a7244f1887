#pragma once

#include <pathpicker/framework/Afx.h>

namespace pp::test
{
// Creates the dialog modeless from its template, shows it as the active window and lets its
// first paint happen; FALSE when the window could not be made.
BOOL OpenModeless(CDialog& dialog, UINT nTemplate);
} // namespace pp::test
