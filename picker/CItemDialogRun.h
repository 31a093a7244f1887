#pragma once

#include <windows.h>

#include <pathpicker/picker/DialogAnswer.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One run of the system's item dialogs (IFileOpenDialog, IFileSaveDialog, folder picking), set
// up from wide values and answering with the chosen items' file-system paths.
class CItemDialogRun
{
public:
    enum Kind
    {
        OpenFile,
        SaveFile,
        PickFolders
    };

    // What the run answered: S_OK with the paths, HRESULT_FROM_WIN32(ERROR_CANCELLED) for the
    // user's cancel, or the error.
    struct Result
    {
        HRESULT hr = E_FAIL;
        std::vector<std::wstring> paths;
        // Chosen items without a file-system path, which give no path.
        std::size_t itemsWithoutPath = 0;
        UINT nFilterIndex = 0;
    };

    CItemDialogRun(Kind kind, HWND hwndOwner);

    // OFN_ flags, carried over to the dialog's options where it has them.
    DWORD m_dwFlags = 0;
    std::vector<pathpicker::picker::FilterPair> m_filters;
    // 1-based, 0 for the dialog's own choice; given back after the run.
    UINT m_nFilterIndex = 0;
    std::optional<std::wstring> m_defaultExtension;
    std::optional<std::wstring> m_title;
    std::optional<std::wstring> m_proposedName;
    // Forced: the dialog opens there whatever it remembers, and one that names no folder is
    // an error. Otherwise only where the dialog remembers none, and a missing one is ignored.
    std::optional<std::wstring> m_initialFolder;
    bool m_bForceInitialFolder = true;
    std::optional<GUID> m_clientGuid;

    Result Run() const;

private:
    HRESULT Show(Result& result) const;

    Kind m_kind;
    HWND m_hwndOwner;
};
