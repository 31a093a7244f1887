/*
 * Brings a modeless dialog up for a test and pumps messages for 50 ms before handing it over.
 */
#include "ModelessDialog.h"

#include "WindowDriver.h"

namespace pp::test
{
BOOL OpenModeless(CDialog& dialog, UINT nTemplate)
{
    if (!dialog.Create(nTemplate, nullptr))
        return FALSE;
    dialog.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(dialog.m_hWnd);
    ::SetActiveWindow(dialog.m_hWnd);
    dialog.UpdateWindow();
    PumpFor(50);
    return TRUE;
}
} // namespace pp::test
