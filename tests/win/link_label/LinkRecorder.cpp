// Stands in for a browser: writes the command line it was started with to the file that
// PP_LINK_RECORD names, so a test can see what the shell or the fallback handed over.
#include <windows.h>

#include <cstdio>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char path[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableA("PP_LINK_RECORD", path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return 1;
    // Written under another name and renamed, so a reader never sees half a line.
    char partial[MAX_PATH + 8] = {};
    std::snprintf(partial, sizeof partial, "%s.part", path);
    std::FILE* f = std::fopen(partial, "wb");
    if (!f)
        return 1;
    std::fputs(GetCommandLineA(), f);
    std::fclose(f);
    return MoveFileExA(partial, path, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
