// Runs one Open dialog through a picker and writes what it saw to the file named by the first
// argument: the major version the system reports, the record size DoModal handed over, the
// result and the chosen path. The second argument is the file to choose.
#include "picker/CPathPicker.h"
#include "tests/win/picker/DialogScript.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    CPathPicker picker(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "All files\0*.*\0", nullptr);
    const std::string chosen = argv[2];
    int result = 0;
    {
        picker_test::DialogScript script({[&chosen]
                                          {
                                              HWND dialog = picker_test::FindFileDialog();
                                              if (dialog == nullptr)
                                                  return false;
                                              picker_test::SetFileNameText(dialog, chosen);
                                              picker_test::PostCommand(dialog, IDOK);
                                              return true;
                                          }});
        result = picker.DoModal();
    }
    FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr)
        return 3;
    std::fprintf(out, "%lu %lu %d %s\n", GetVersion() & 0xFF, picker.m_openFileName.lStructSize,
                 result, picker.GetPathName().str().c_str());
    std::fclose(out);
    return 0;
}
