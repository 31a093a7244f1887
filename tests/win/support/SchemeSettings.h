#pragma once

#include "tests/win/support/ImportHook.h"

#include <windows.h>

#include <optional>
#include <utility>
#include <vector>

namespace pp::test
{
// A user's black, white and yellow high-contrast scheme, as Windows ships it: a system colour
// index and its colour.
const std::vector<std::pair<int, COLORREF>>& HighContrastBlack();

// System colours set for a test and put back after it, whatever happened in between.
class SystemColoursSet
{
public:
    explicit SystemColoursSet(const std::vector<std::pair<int, COLORREF>>& scheme);
    ~SystemColoursSet();
    SystemColoursSet(const SystemColoursSet&) = delete;
    SystemColoursSet& operator=(const SystemColoursSet&) = delete;
    bool Set() const { return m_bSet; }

private:
    std::vector<int> m_indexes;
    std::vector<COLORREF> m_saved;
    bool m_bSet = false;
};

// High contrast on for a test and off again after it. Wine 8 refuses SPI_SETHIGHCONTRAST
// (ERROR_INVALID_SPI_VALUE) and always answers "off": there this executable's own question,
// SPI_GETHIGHCONTRAST at its import of SystemParametersInfoW, is answered "on" instead. Only
// code in this process sees that.
class HighContrastOn
{
public:
    HighContrastOn();
    ~HighContrastOn();
    HighContrastOn(const HighContrastOn&) = delete;
    HighContrastOn& operator=(const HighContrastOn&) = delete;
    bool On() const { return m_bSetForReal || (m_hook && m_hook->Installed()); }

private:
    bool m_bWasOn = false;
    bool m_bSetForReal = false;
    std::optional<ImportHook> m_hook;
};

// The user's AppsUseLightTheme, under the current user's Themes\Personalize key, for a test,
// put back, or removed again, after it. No value: absent.
class AppsTheme
{
public:
    explicit AppsTheme(std::optional<DWORD> value);
    ~AppsTheme();
    AppsTheme(const AppsTheme&) = delete;
    AppsTheme& operator=(const AppsTheme&) = delete;
    void Write(std::optional<DWORD> value);

private:
    HKEY m_hKey = nullptr;
    std::optional<DWORD> m_saved;
};
} // namespace pp::test
