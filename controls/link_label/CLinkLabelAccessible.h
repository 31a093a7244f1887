#pragma once

#include <pathpicker/framework/CWndAccessible.h>

class CLinkLabel;

// What a screen reader learns of a link label: a link named by its text, with its target as
// the value, whether it has been opened, and its activation.
class CLinkLabelAccessible : public CWndAccessible
{
public:
    static Ptr Create(CLinkLabel* pLabel);
    explicit CLinkLabelAccessible(CLinkLabel* pLabel);

protected:
    LONG Role() override;
    CString Name() override;
    CString Value() override;
    LONG State(LONG standardState) override;
    CString DefaultAction() override;
    HRESULT DoDefaultAction() override;

private:
    CLinkLabel* m_pLabel;
};
