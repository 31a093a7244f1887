#pragma once

#include <pathpicker/controls/shaded_button/CShadedButton.h>
#include <pathpicker/framework/Afx.h>

// A modeless dialog with one shaded button, for calling its setters many times.
class CSoakShadeDlg : public CDialog
{
public:
    CSoakShadeDlg();
    ~CSoakShadeDlg() override;

    // Shown and active; FALSE when the window could not be made.
    BOOL Open();

    CShadedButton m_btnShaded;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
