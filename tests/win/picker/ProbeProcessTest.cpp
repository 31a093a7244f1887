// The picker in processes for which Wine reports other Windows versions: Wine reads the version
// of a program from the registry when the program starts.
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace
{
const char kProbeKey[] = "Software\\Wine\\AppDefaults\\picker_probe.exe";

// Sets the probe's Windows version for Wine, or removes it, and removes it again at the end.
class ProbeVersion
{
public:
    explicit ProbeVersion(const char* version)
    {
        RegDeleteKeyA(HKEY_CURRENT_USER, kProbeKey);
        if (version == nullptr)
            return;
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, kProbeKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr);
        RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                       static_cast<DWORD>(strlen(version) + 1));
        RegCloseKey(key);
    }
    ~ProbeVersion() { RegDeleteKeyA(HKEY_CURRENT_USER, kProbeKey); }
};

// Runs the probe and returns its report, or an empty string when it did not finish.
std::string RunProbe(const std::string& report, const std::string& chosen)
{
    DeleteFileA(report.c_str());
    std::string commandLine = "\"" + pp::test::WindowsPathOf(PP_PICKER_PROBE) + "\" \"" + report +
                              "\" \"" + chosen + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return {};
    const bool ended = WaitForSingleObject(info.hProcess, 40000) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    std::string text;
    if (FILE* in = std::fopen(report.c_str(), "rb"))
    {
        char chunk[512];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
            text.append(chunk, n);
        std::fclose(in);
    }
    DeleteFileA(report.c_str());
    return ended ? text : std::string();
}

// 76 and 88 bytes in a 32-bit program, 136 and 152 in a 64-bit one.
TEST(PathPickerRecordSize, ShortRecordBeforeWindows2000AndFullRecordFrom2000On)
{
    pp::test::TempFolder folder("pp_version", {"chosen.txt"});
    struct Case
    {
        const char* label;
        const char* version;
        unsigned long major;
        unsigned long structSize;
    } cases[] = {
        {"NT 4.0", "nt40", 4, OPENFILENAME_SIZE_VERSION_400A},
        {"Windows 98", "win98", 4, OPENFILENAME_SIZE_VERSION_400A},
        {"Windows 2000", "win2k", 5, sizeof(OPENFILENAMEA)},
        {"Wine's default", nullptr, 6, sizeof(OPENFILENAMEA)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const ProbeVersion version(c.version);
        std::istringstream report(
            RunProbe(folder.PathOf("report.txt"), folder.PathOf("chosen.txt")));
        unsigned long major = 0, structSize = 0;
        int result = 0;
        std::string path;
        report >> major >> structSize >> result >> std::ws;
        std::getline(report, path);
        EXPECT_EQ(major, c.major) << "the prefix did not give the probe this version";
        EXPECT_EQ(structSize, c.structSize);
        // The dialog took the record of that size and returned the choice.
        EXPECT_EQ(result, IDOK);
        EXPECT_STRCASEEQ(path.c_str(), folder.PathOf("chosen.txt").c_str());
    }
}

} // namespace
