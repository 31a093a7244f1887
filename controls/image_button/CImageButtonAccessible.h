#pragma once

#include <pathpicker/framework/CWndAccessible.h>

class CImageButton;

// What a screen reader learns of an image button: a push button, or a check button in
// check mode, with its caption, its state and its click.
class CImageButtonAccessible : public CWndAccessible
{
public:
    static Ptr Create(CImageButton* pButton);
    explicit CImageButtonAccessible(CImageButton* pButton);

protected:
    LONG Role() override;
    LONG State(LONG standardState) override;
    CString DefaultAction() override;
    HRESULT DoDefaultAction() override;

private:
    CImageButton* m_pButton;
};
