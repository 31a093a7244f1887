// A program on the layer's own entry point; its command line picks what
// InitInstance does, its exit code shows what WinMain returned.
#include "framework/Afx.h"

#include <cstring>

namespace
{
class CProbeApp : public CWinApp
{
public:
    CProbeApp() : CWinApp("Entry probe") {}

    BOOL InitInstance() override
    {
        m_nInitCalls++;
        if (std::strstr(m_lpCmdLine, "throw-memory") != nullptr)
            AfxThrowMemoryException();
        if (std::strstr(m_lpCmdLine, "throw-resource") != nullptr)
            AfxThrowResourceException();
        return FALSE;
    }

    int ExitInstance() override { return 40 + m_nInitCalls; }

private:
    int m_nInitCalls = 0;
};

CProbeApp theProbeApp;
} // namespace
