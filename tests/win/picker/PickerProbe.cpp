// A picker in a process of its own, for the Windows version Wine fixes when a process starts:
// picker_probe REPORT FILE runs the Open dialog, chooses FILE and writes to REPORT the major
// version, the record size DoModal handed over, the result and the path.
#include <pathpicker/picker/CPathPicker.h>
#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/TestText.h"
#include "tests/win/support/WindowDriver.h"

#include <cstdio>
#include <string>

namespace
{
const TCHAR kFilter[] = _T("All files\0*.*\0");

std::string ChooseFile(const std::string& chosen)
{
    CPathPicker picker(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter, nullptr);
    int result = 0;
    {
        pp::test::ModalSteps script({[&chosen]
                                     {
                                         HWND dialog = pp::test::FindFileDialog();
                                         if (dialog == nullptr)
                                             return false;
                                         pp::test::SetFileNameText(dialog, chosen);
                                         pp::test::PostCommand(dialog, IDOK);
                                         return true;
                                     }});
        result = picker.DoModal();
    }
    return std::to_string(GetVersion() & 0xFF) + " " +
           std::to_string(picker.m_openFileName.lStructSize) + " " + std::to_string(result) + " " +
           FromText(picker.GetPathName()) + "\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string report = ChooseFile(argv[2]);
    FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr)
        return 3;
    std::fwrite(report.data(), 1, report.size(), out);
    std::fclose(out);
    return 0;
}
