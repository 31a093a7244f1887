#include "tests/win/support/DpiSetting.h"

namespace pp::test
{
namespace
{
const char kDesktopKey[] = "Control Panel\\Desktop";
const char kLogPixels[] = "LogPixels";
} // namespace

ScopedLogPixels::ScopedLogPixels(DWORD dpi)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    DWORD type = 0, size = sizeof m_previous;
    m_bHadValue = RegQueryValueExA(key, kLogPixels, nullptr, &type,
                                   reinterpret_cast<BYTE*>(&m_previous), &size) == ERROR_SUCCESS &&
                  type == REG_DWORD;
    m_bSet = RegSetValueExA(key, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                            sizeof dpi) == ERROR_SUCCESS;
    RegCloseKey(key);
}

ScopedLogPixels::~ScopedLogPixels()
{
    HKEY key = nullptr;
    if (!m_bSet ||
        RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_WRITE, &key) != ERROR_SUCCESS)
        return;
    if (m_bHadValue)
        RegSetValueExA(key, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&m_previous),
                       sizeof m_previous);
    else
        RegDeleteValueA(key, kLogPixels);
    RegCloseKey(key);
}
} // namespace pp::test
