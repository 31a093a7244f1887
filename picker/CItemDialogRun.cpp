/*
 * Shows a system file or folder dialog through its COM interfaces and turns the chosen items into
 * file-system paths. Run seeds a Result and hands Show to the dialog apartment, so the dialog is
 * created, shown and questioned on one thread. Show first applies the settings, then blocks in the
 * dialog, then reads the choice into the Result by reference. A setup step that fails ends the run
 * with its HRESULT before anything is shown, except for an unforced initial folder that cannot be
 * found.
 */
#include <pathpicker/picker/CItemDialogRun.h>

#include <pathpicker/picker/CDialogApartment.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <functional>
#include <memory>

namespace
{
struct ReleaseInterface
{
    void operator()(IUnknown* p) const { p->Release(); }
};

// Takes over the reference a COM call handed out, without an AddRef. The deleter needs no null
// check, as unique_ptr skips it for null.
template <class Interface> using ComRef = std::unique_ptr<Interface, ReleaseInterface>;

// Every COM call of the item dialogs goes through here, on an apartment the dialogs work in.
HRESULT RunOnDialogApartment(HWND hwndOwner, const std::function<HRESULT()>& run)
{
    return CDialogApartment::Run(hwndOwner, run);
}

// The record's flags the item dialogs have, with the same values; the rest (the read-only
// box, hooks and templates, the old style) they have not.
constexpr DWORD kCarriedFlags = OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_NOVALIDATE |
                                OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST |
                                OFN_CREATEPROMPT | OFN_SHAREAWARE | OFN_NOREADONLYRETURN |
                                OFN_NOTESTFILECREATE | OFN_NODEREFERENCELINKS |
                                OFN_DONTADDTORECENT | OFN_FORCESHOWHIDDEN;
// Show copies the masked bits straight into the dialog's options, so a value that differed would
// switch on another option; the build stops instead.
static_assert(OFN_OVERWRITEPROMPT == FOS_OVERWRITEPROMPT && OFN_NOCHANGEDIR == FOS_NOCHANGEDIR &&
              OFN_NOVALIDATE == FOS_NOVALIDATE && OFN_ALLOWMULTISELECT == FOS_ALLOWMULTISELECT &&
              OFN_PATHMUSTEXIST == FOS_PATHMUSTEXIST && OFN_FILEMUSTEXIST == FOS_FILEMUSTEXIST &&
              OFN_CREATEPROMPT == FOS_CREATEPROMPT && OFN_SHAREAWARE == FOS_SHAREAWARE &&
              OFN_NOREADONLYRETURN == FOS_NOREADONLYRETURN &&
              OFN_NOTESTFILECREATE == FOS_NOTESTFILECREATE &&
              OFN_NODEREFERENCELINKS == FOS_NODEREFERENCELINKS &&
              OFN_DONTADDTORECENT == FOS_DONTADDTORECENT &&
              OFN_FORCESHOWHIDDEN == FOS_FORCESHOWHIDDEN);

// The item's file-system path, or none for an item that has none.
std::optional<std::wstring> FileSystemPath(IShellItem& item)
{
    LPWSTR raw = nullptr;
    if (FAILED(item.GetDisplayName(SIGDN_FILESYSPATH, &raw)) || raw == nullptr)
        return std::nullopt;
    std::wstring path(raw);
    CoTaskMemFree(raw);
    return path;
}

// Each chosen item lands either in the paths or in the count, so a caller can tell an incomplete
// answer from a complete one even when hr is S_OK.
void AddItem(IShellItem& item, CItemDialogRun::Result& result)
{
    if (auto path = FileSystemPath(item))
        result.paths.push_back(std::move(*path));
    else
        ++result.itemsWithoutPath;
}
} // namespace

CItemDialogRun::CItemDialogRun(Kind kind, HWND hwndOwner) : m_kind(kind), m_hwndOwner(hwndOwner) {}

CItemDialogRun::Result CItemDialogRun::Run() const
{
    Result result;
    // Seeded before the run, so a cancel or a run without filters gives back the index it was
    // given.
    result.nFilterIndex = m_nFilterIndex;
    // Capturing by reference holds even when the work moves to another thread, because the call
    // returns only after that thread has ended.
    result.hr = RunOnDialogApartment(m_hwndOwner, [&] { return Show(result); });
    return result;
}

HRESULT CItemDialogRun::Show(Result& result) const
{
    IFileDialog* pRawDialog = nullptr;
    HRESULT hr = CoCreateInstance(m_kind == SaveFile ? CLSID_FileSaveDialog : CLSID_FileOpenDialog,
                                  nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&pRawDialog));
    if (FAILED(hr))
        return hr;
    const ComRef<IFileDialog> pDialog(pRawDialog);

    // The mask matters because some dropped bits mean something else here: OFN_ENABLEHOOK is 0x20,
    // which is FOS_PICKFOLDERS. Flags of OFN_EXPLORER | OFN_ALLOWMULTISELECT (0x80200) keep 0x200
    // and become 0x240 with FOS_FORCEFILESYSTEM.
    FILEOPENDIALOGOPTIONS options = (m_dwFlags & kCarriedFlags) | FOS_FORCEFILESYSTEM;
    if (m_kind == PickFolders)
        options = FOS_PICKFOLDERS | FOS_PATHMUSTEXIST | FOS_FORCEFILESYSTEM |
                  (m_dwFlags & OFN_ALLOWMULTISELECT);
    if (FAILED(hr = pDialog->SetOptions(options)))
        return hr;
    if (m_clientGuid && FAILED(hr = pDialog->SetClientGuid(*m_clientGuid)))
        return hr;
    if (!m_filters.empty())
    {
        // The specs only point into the strings of m_filters, which must stay unchanged while they
        // are in use.
        std::vector<COMDLG_FILTERSPEC> specs;
        for (const auto& pair : m_filters)
            specs.push_back({pair.description.c_str(), pair.pattern.c_str()});
        if (FAILED(hr = pDialog->SetFileTypes(static_cast<UINT>(specs.size()), specs.data())))
            return hr;
        if (m_nFilterIndex > 0 && FAILED(hr = pDialog->SetFileTypeIndex(m_nFilterIndex)))
            return hr;
    }
    if (m_defaultExtension &&
        FAILED(hr = pDialog->SetDefaultExtension(m_defaultExtension->c_str())))
        return hr;
    if (m_title && FAILED(hr = pDialog->SetTitle(m_title->c_str())))
        return hr;
    if (m_initialFolder)
    {
        IShellItem* pRawFolder = nullptr;
        hr = SHCreateItemFromParsingName(m_initialFolder->c_str(), nullptr,
                                         IID_PPV_ARGS(&pRawFolder));
        if (FAILED(hr) && m_bForceInitialFolder)
            return hr;
        if (SUCCEEDED(hr))
        {
            ComRef<IShellItem> pFolder(pRawFolder);
            // A folder to pick is selected as a user finds it: its parent open, its name in
            // the name box, so that OK picks it.
            std::optional<std::wstring> name = m_proposedName;
            if (m_kind == PickFolders && m_bForceInitialFolder)
            {
                IShellItem* pRawParent = nullptr;
                LPWSTR rawName = nullptr;
                // For C:\Work\Photos the name becomes "Photos" and the folder C:\Work, replacing
                // any proposed name. The name is read first, since the reset releases the folder
                // itself. If either call fails, the dialog opens inside the folder instead.
                if (SUCCEEDED(pFolder->GetDisplayName(SIGDN_PARENTRELATIVEPARSING, &rawName)) &&
                    SUCCEEDED(pFolder->GetParent(&pRawParent)))
                {
                    name = rawName;
                    pFolder.reset(pRawParent);
                }
                CoTaskMemFree(rawName);
            }
            hr = m_bForceInitialFolder ? pDialog->SetFolder(pFolder.get())
                                       : pDialog->SetDefaultFolder(pFolder.get());
            if (FAILED(hr))
                return hr;
            // An empty name counts as no proposal; RunItemDialog passes one when the record's
            // buffer is empty.
            if (name && !name->empty() && FAILED(hr = pDialog->SetFileName(name->c_str())))
                return hr;
        }
    }
    else if (m_proposedName && !m_proposedName->empty() &&
             FAILED(hr = pDialog->SetFileName(m_proposedName->c_str())))
        return hr;

    // Blocks until the dialog closes. A cancel comes back as a failure code too, and leaves with
    // no paths added.
    if (FAILED(hr = pDialog->Show(m_hwndOwner)))
        return hr;
    UINT index = 0;
    // A failure here does not spoil the choice: the seeded index stays.
    if (!m_filters.empty() && SUCCEEDED(pDialog->GetFileTypeIndex(&index)))
        result.nFilterIndex = index;

    if (m_kind == SaveFile)
    {
        IShellItem* pRawItem = nullptr;
        if (FAILED(hr = pDialog->GetResult(&pRawItem)))
            return hr;
        const ComRef<IShellItem> pItem(pRawItem);
        AddItem(*pItem, result);
        return S_OK;
    }
    // Only the open dialog's interface has GetResults, which serves single and multiple selections
    // alike.
    IFileOpenDialog* pRawOpen = nullptr;
    if (FAILED(hr = pDialog->QueryInterface(IID_PPV_ARGS(&pRawOpen))))
        return hr;
    const ComRef<IFileOpenDialog> pOpen(pRawOpen);
    IShellItemArray* pRawItems = nullptr;
    if (FAILED(hr = pOpen->GetResults(&pRawItems)))
        return hr;
    const ComRef<IShellItemArray> pItems(pRawItems);
    DWORD count = 0;
    if (FAILED(hr = pItems->GetCount(&count)))
        return hr;
    // A failure partway leaves the earlier items' paths in the result, so hr has to be checked
    // before the paths are used.
    for (DWORD i = 0; i < count; ++i)
    {
        IShellItem* pRawItem = nullptr;
        if (FAILED(hr = pItems->GetItemAt(i, &pRawItem)))
            return hr;
        const ComRef<IShellItem> pItem(pRawItem);
        AddItem(*pItem, result);
    }
    return S_OK;
}
