// A program on the layer's own entry point; its command line picks what
// InitInstance does, its exit code shows what WinMain returned.
#include <pathpicker/framework/Afx.h>

#include <string_view>

namespace
{
class CProbeApp : public CWinApp
{
public:
    CProbeApp() : CWinApp(_T("Entry probe")) {}

    BOOL InitInstance() override
    {
        m_nInitCalls++;
        if (std::basic_string_view<TCHAR>(m_lpCmdLine).find(_T("throw-memory")) !=
            std::basic_string_view<TCHAR>::npos)
            AfxThrowMemoryException();
        if (std::basic_string_view<TCHAR>(m_lpCmdLine).find(_T("throw-resource")) !=
            std::basic_string_view<TCHAR>::npos)
            AfxThrowResourceException();
        return FALSE;
    }

    int ExitInstance() override { return 40 + m_nInitCalls; }

private:
    int m_nInitCalls = 0;
};

CProbeApp theProbeApp;
} // namespace
