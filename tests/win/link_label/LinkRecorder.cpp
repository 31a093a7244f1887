// Stands in for a browser: writes the command line it was started with, in UTF-8, to the file that
// PP_LINK_RECORD names, and its arguments as the C runtime split them (each followed by a NUL)
// to that name with ".args" added, so a test can see what the shell or the fallback handed over
// and what a program makes of it. A '*' in that name stands for the recorder's own file name, so
// that copies of it under other names keep records of their own.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// Written under another name and renamed, so a reader never sees half of it.
bool WriteWhole(const std::string& path, const std::string& bytes)
{
    const std::string partial = path + ".part";
    std::FILE* f = std::fopen(partial.c_str(), "wb");
    if (!f)
        return false;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return MoveFileExA(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

// The command line and the arguments in UTF-8, read in wide form: whatever the target held
// arrives as it was, under any code page.
std::string Utf8(const wchar_t* text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    out.pop_back();
    return out;
}
} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    char path[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableA("PP_LINK_RECORD", path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return 1;
    std::string record = path;
    if (const std::size_t star = record.find('*'); star != std::string::npos)
    {
        char self[MAX_PATH] = {};
        const DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
        if (length == 0 || length >= sizeof self)
            return 1;
        const std::string name = self;
        record.replace(star, 1, name.substr(name.find_last_of('\\') + 1));
    }
    std::string args;
    for (int i = 1; i < __argc; ++i)
    {
        args += Utf8(__wargv[i]);
        args += '\0';
    }
    // The command line last: a reader waits for it.
    if (!WriteWhole(record + ".args", args))
        return 1;
    return WriteWhole(record, Utf8(GetCommandLineW())) ? 0 : 1;
}
