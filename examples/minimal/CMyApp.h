#pragma once

#include <pathpicker/framework/Afx.h>

class CMyApp : public CWinApp
{
public:
    BOOL InitInstance() override;
};
