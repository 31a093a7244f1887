/*
 * Redirects one imported function of the running executable by swapping its pointer in the import
 * address table. The constructor finds the slot, keeps the pointer it holds and writes the
 * replacement; the destructor writes the kept pointer back. When no slot matches, both do nothing
 * and Installed() is false.
 */
#include "tests/win/support/ImportHook.h"

#include <cstdint>

namespace pp::test
{
namespace
{
// Walks the loaded image's import descriptors up to the one with a zero name and returns the
// address-table entry that pairs with the wanted name. DLL names compare without regard to case,
// function names with it.
void** FindImportSlot(const char* dllName, const char* functionName)
{
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return nullptr;
    for (auto* desc = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         desc->Name != 0; ++desc)
    {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + desc->Name), dllName) != 0)
            continue;
        // The name table stays as linked; the address table has been overwritten by the loader.
        const DWORD namesRva =
            desc->OriginalFirstThunk != 0 ? desc->OriginalFirstThunk : desc->FirstThunk;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + namesRva);
        auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->FirstThunk);
        // The two tables run in step: the name at index 3 belongs to the pointer at index 3.
        for (; names->u1.AddressOfData != 0; ++names, ++addresses)
        {
            // Imported by number, so there is no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (lstrcmpA(reinterpret_cast<const char*>(byName->Name), functionName) == 0)
                return reinterpret_cast<void**>(&addresses->u1.Function);
        }
    }
    return nullptr;
}

void WriteSlot(void** slot, void* value)
{
    DWORD oldProtect = 0;
    // The loaded table may be read-only, so the page is opened for this one write and then given
    // its old protection.
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &oldProtect))
        return;
    *slot = value;
    VirtualProtect(slot, sizeof *slot, oldProtect, &oldProtect);
    FlushInstructionCache(GetCurrentProcess(), slot, sizeof *slot);
}
} // namespace

ImportHook::ImportHook(const char* dllName, const char* functionName, const void* replacement)
    : m_pSlot(FindImportSlot(dllName, functionName))
{
    if (m_pSlot == nullptr)
        return;
    m_pOriginal = *m_pSlot;
    WriteSlot(m_pSlot, const_cast<void*>(replacement));
}

ImportHook::~ImportHook()
{
    if (m_pSlot != nullptr)
        WriteSlot(m_pSlot, m_pOriginal);
}
} // namespace pp::test
