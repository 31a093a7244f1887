#pragma once

#include <pathpicker/framework/Afx.h>

// Runs the dialog; with /check REPORT DEMO_EXE it drives the dialog itself and exits with 0
// when every check passed; with /record TEXT it appends TEXT to consumer-record.log beside
// itself, standing in for the program a URL scheme opens.
class CConsumerApp : public CWinApp
{
public:
    CConsumerApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    int m_nExitCode = 0;
};
