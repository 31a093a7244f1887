#pragma once

#include <pathpicker/framework/Afx.h>

class CDemoApp : public CWinApp
{
public:
    CDemoApp();

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CDemoApp theApp;
