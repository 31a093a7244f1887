// The record size DoModal hands over, in processes for which Wine reports other Windows
// versions: Wine reads the version of a program from the registry when the program starts.
#include "tests/win/picker/DialogScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
// Wine matches the last part of this key with the file name of a starting program, so the setting
// reaches the probe and leaves the test's own process alone.
const char kProbeKey[] = "Software\\Wine\\AppDefaults\\picker_version_probe.exe";

// Wine shows the Unix root as drive Z:, so "/build/probe.exe" becomes "Z:\build\probe.exe". A path
// without a leading slash only has its slashes turned.
std::string WindowsPath(std::string path)
{
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Sets the probe's version for Wine, or removes it, and removes it again at the end.
class ProbeVersion
{
public:
    explicit ProbeVersion(const char* version)
    {
        // Clears what an interrupted run may have left; otherwise the null case would start the
        // probe with that version instead of Wine's default.
        RegDeleteKeyA(HKEY_CURRENT_USER, kProbeKey);
        if (version == nullptr)
            return;
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, kProbeKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr);
        // The size of a REG_SZ value counts its terminating zero, so "nt40" is stored as 5 bytes.
        RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                       static_cast<DWORD>(strlen(version) + 1));
        RegCloseKey(key);
    }
    ~ProbeVersion() { RegDeleteKeyA(HKEY_CURRENT_USER, kProbeKey); }
};

struct ProbeResult
{
    unsigned long major = 0;
    unsigned long structSize = 0;
    int result = 0;
    std::string path;
};

// True only when the probe started, ended in time and left all four fields. After false, out may
// be untouched or partly filled.
bool RunProbe(const std::string& report, const std::string& chosen, ProbeResult* out)
{
    // Each part is quoted so that a path with spaces stays one argument; the program itself is
    // also taken from this line, as CreateProcessA gets no separate name.
    std::string commandLine =
        "\"" + WindowsPath(PP_VERSION_PROBE) + "\" \"" + report + "\" \"" + chosen + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return false;
    // The probe sits in a modal dialog, so a dialog that nobody answers would otherwise block the
    // test for good.
    const bool ended = WaitForSingleObject(info.hProcess, 40000) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    FILE* in = std::fopen(report.c_str(), "r");
    if (!ended || in == nullptr)
        return false;
    char path[MAX_PATH] = {};
    // The width 259 leaves room for the terminating zero in MAX_PATH characters, and reading up to
    // the line end keeps spaces in the path. An empty path gives three fields, which counts as
    // failure.
    const int fields =
        std::fscanf(in, "%lu %lu %d %259[^\n]", &out->major, &out->structSize, &out->result, path);
    std::fclose(in);
    out->path = path;
    return fields == 4;
}

TEST(PathPickerRecordSize, SeventySixBeforeWindows2000AndEightyEightFrom2000On)
{
    picker_test::TempFolder folder("pp_version", {"chosen.txt"});
    const std::string report = folder.PathOf("report.txt");
    struct Case
    {
        const char* label;
        const char* version;
        unsigned long major;
        unsigned long structSize;
    } cases[] = {
        {"NT 4.0", "nt40", 4, 76},
        {"Windows 98", "win98", 4, 76},
        {"Windows 2000", "win2k", 5, 88},
        {"Wine's default", nullptr, 6, 88},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Without this, a probe that wrote nothing would pass with the report of the case before.
        DeleteFileA(report.c_str());
        // Has to exist before the probe starts and is destroyed at the end of each pass, so no
        // case inherits the version of another.
        const ProbeVersion version(c.version);
        ProbeResult probe;
        ASSERT_TRUE(RunProbe(report, folder.PathOf("chosen.txt"), &probe));
        EXPECT_EQ(probe.major, c.major) << "the prefix did not give the probe this version";
        EXPECT_EQ(probe.structSize, c.structSize);
        // The dialog took the record of that size and returned the choice.
        EXPECT_EQ(probe.result, IDOK);
        EXPECT_STRCASEEQ(probe.path.c_str(), folder.PathOf("chosen.txt").c_str());
    }
    DeleteFileA(report.c_str());
}
} // namespace
