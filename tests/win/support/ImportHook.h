#pragma once

#include <windows.h>

namespace pp::test
{
// Points one import of this executable at a replacement while it lives, and back at the real
// function afterwards. Only calls made through the executable's own import table are seen: the
// system's DLLs calling one another keep their own tables.
class ImportHook
{
public:
    ImportHook(const char* dllName, const char* functionName, const void* replacement);
    ~ImportHook();
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    // False when the executable does not import the function by that name.
    bool Installed() const { return m_pSlot != nullptr; }
    template <typename Function> Function Original() const
    {
        return reinterpret_cast<Function>(m_pOriginal);
    }

private:
    void** m_pSlot = nullptr;
    void* m_pOriginal = nullptr;
};
} // namespace pp::test
