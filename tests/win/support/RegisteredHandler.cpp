#include "RegisteredHandler.h"

#include "WindowDriver.h"

#include <fstream>
#include <sstream>

namespace pp::test
{
std::string RecorderExePath()
{
    return WindowsPathOf(PP_URL_RECORDER_EXE);
}

namespace
{
std::string CommandKey(const std::string& scheme)
{
    return scheme + "\\shell\\open\\command";
}

bool ReadDefault(const std::string& key, std::string* value)
{
    char buffer[1024];
    LONG size = sizeof buffer;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), buffer, &size) != ERROR_SUCCESS)
        return false;
    value->assign(buffer);
    return true;
}

bool WriteDefault(const std::string& key, const std::string& value)
{
    return RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, value.c_str(),
                        static_cast<DWORD>(value.size())) == ERROR_SUCCESS;
}
} // namespace

RegisteredHandler::RegisteredHandler(std::string scheme) : m_scheme(std::move(scheme))
{
    std::string exe = RecorderExePath();
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    m_log = std::string(temp) + "url_recorder.log";
    DeleteFileA(m_log.c_str());
    m_bHadKey = ReadDefault(CommandKey(m_scheme), &m_savedCommand);
    WriteDefault(m_scheme, "URL:" + m_scheme);
    HKEY key;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, m_scheme.c_str(), 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS)
    {
        RegSetValueExA(key, "URL Protocol", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
        RegCloseKey(key);
    }
    m_bRegistered = WriteDefault(CommandKey(m_scheme), "\"" + exe + "\" \"%1\"");
}

RegisteredHandler::~RegisteredHandler()
{
    if (m_bHadKey)
        WriteDefault(CommandKey(m_scheme), m_savedCommand);
    else
        RegDeleteKeyA(HKEY_CLASSES_ROOT, CommandKey(m_scheme).c_str());
    DeleteFileA(m_log.c_str());
}

std::string RegisteredHandler::Recorded() const
{
    // A log that does not exist yet reads as empty text, which WaitForRecord takes as nothing
    // recorded.
    std::ifstream in(m_log, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool RegisteredHandler::WaitForRecord(DWORD timeoutMs) const
{
    return PumpUntil([this] { return !Recorded().empty(); }, timeoutMs);
}
} // namespace pp::test
