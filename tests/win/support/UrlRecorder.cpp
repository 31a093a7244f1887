// Stands in for a registered URL handler: appends its command line (UTF-8) to the file
// named by the first line of url_recorder.target beside it, or to
// url_recorder.log beside it.
#include <windows.h>

#include <cstdio>
#include <string>

// In UTF-8, read in wide form: a target arrives as it was, under any code page.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int)
{
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string dir(self, n);
    dir.erase(dir.find_last_of('\\') + 1);
    std::string log = dir + "url_recorder.log";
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
