// Stands in for a registered URL handler: appends its command line to the file
// named by the first line of url_recorder.target beside it, or to
// url_recorder.log beside it.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string dir(self, n);
    dir.erase(dir.find_last_of('\\') + 1);
    std::string log = dir + "url_recorder.log";
    if (FILE* f = std::fopen(log.c_str(), "ab"))
    {
        std::fprintf(f, "%s\n", commandLine);
        std::fclose(f);
    }
    return 0;
}
