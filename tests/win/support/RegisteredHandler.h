#pragma once

#include <windows.h>

#include <string>

namespace pp::test
{
// Registers url_recorder.exe as the open command of a URL scheme in
// HKEY_CLASSES_ROOT for the life of the object, and reads what it recorded.
// The prefix's own registration is put back afterwards.
class RegisteredHandler
{
public:
    explicit RegisteredHandler(std::string scheme);
    ~RegisteredHandler();
    RegisteredHandler(const RegisteredHandler&) = delete;
    RegisteredHandler& operator=(const RegisteredHandler&) = delete;

    bool Registered() const { return m_bRegistered; }
    // The command lines recorded so far, one per line.
    std::string Recorded() const;
    bool WaitForRecord(DWORD timeoutMs) const;

private:
    std::string m_scheme;
    std::string m_log;
    bool m_bRegistered = false;
    bool m_bHadKey = false;
    std::string m_savedCommand;
};

std::string RecorderExePath();
} // namespace pp::test
