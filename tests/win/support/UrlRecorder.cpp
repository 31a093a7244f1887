// Stands in for a registered URL handler: appends its command line (UTF-8) to
// url_recorder.log in the temporary folder, which is the prefix's own: tests in other
// prefixes beside this one each read their own record.
#include <windows.h>

#include <cstdio>
#include <string>

// In UTF-8, read in wide form: a target arrives as it was, under any code page.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int)
{
    char temp[MAX_PATH];
    const DWORD n = GetTempPathA(MAX_PATH, temp);
    if (n == 0 || n >= MAX_PATH)
        return 1;
    const std::string log = std::string(temp, n) + "url_recorder.log";
    if (FILE* f = std::fopen(log.c_str(), "ab"))
    {
        const int size =
            WideCharToMultiByte(CP_UTF8, 0, commandLine, -1, nullptr, 0, nullptr, nullptr);
        std::string line(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, commandLine, -1, line.data(), size, nullptr, nullptr);
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
    return 0;
}
