#include <pathpicker/picker/CPathPicker.h>

#include <pathpicker/framework/AfxWin.h>
#include <pathpicker/framework/CWnd.h>
#include <pathpicker/picker/CDialogApartment.h>
#include <pathpicker/picker/CItemDialogRun.h>
#include <pathpicker/picker/CSelectionSizeGuard.h>
#include <pathpicker/picker/DialogAnswer.h>
#include <pathpicker/picker/FileDialogVersion.h>
#include <pathpicker/picker/FilterList.h>
#include <pathpicker/picker/PathListWalk.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

using namespace pathpicker;

namespace
{
constexpr picker::OpenFileNameSizes kRecordSizes =
    sizeof(void*) == 8 ? picker::kOpenFileNameSizes64 : picker::kOpenFileNameSizes32;
} // namespace

static_assert(sizeof(OPENFILENAME) == kRecordSizes.full,
              "the record must carry the three fields Windows 2000 added");
static_assert(offsetof(OPENFILENAME, lpTemplateName) + sizeof(LPCTSTR) == kRecordSizes.before2000,
              "the record before Windows 2000 ends with lpTemplateName");

namespace
{
struct ReleaseInterface
{
    void operator()(IUnknown* p) const { p->Release(); }
};

HWND SafeHandle(const CWnd* pWnd)
{
    return pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
}

// A window handle kept from earlier that no longer names a window.
bool IsStaleWindow(HWND hwnd)
{
    return hwnd != nullptr && !IsWindow(hwnd);
}

// What the record's flags ask for, and a buffer to write the choice into: without them the
// system dialog may fail, or may show and then have nowhere to put the result.
bool RecordCanRunDialog(const OPENFILENAME& record)
{
    if (record.lpstrFile == nullptr || record.nMaxFile == 0)
        return false;
    if ((record.Flags & OFN_ENABLEHOOK) != 0 && record.lpfnHook == nullptr)
        return false;
    if ((record.Flags & OFN_ENABLETEMPLATE) != 0 && record.lpTemplateName == nullptr)
        return false;
    if ((record.Flags & OFN_ENABLETEMPLATEHANDLE) != 0 && record.hInstance == nullptr)
        return false;
    return !IsStaleWindow(record.hwndOwner);
}

// The walk in each form: wide text has no lead bytes.
[[maybe_unused]] picker::PathPieces Pieces(std::string_view buffer, DWORD flags, std::size_t index)
{
    return picker::NextPathPieces(buffer, flags, index, AfxIsLeadByte);
}

[[maybe_unused]] picker::WidePathPieces Pieces(std::wstring_view buffer, DWORD flags,
                                               std::size_t index)
{
    return picker::NextPathPieces(buffer, flags, index);
}

// The filter rule in each form.
[[maybe_unused]] bool HoldsFilterBar(std::string_view first)
{
    return picker::HoldsFilterBar(first, AfxIsLeadByte);
}

[[maybe_unused]] bool HoldsFilterBar(std::wstring_view first)
{
    return picker::HoldsFilterBar(first);
}

[[maybe_unused]] std::optional<std::string> NulFormFilter(std::string_view barForm)
{
    return picker::NulFormFilter(barForm, AfxIsLeadByte);
}

[[maybe_unused]] std::optional<std::wstring> NulFormFilter(std::wstring_view barForm)
{
    return picker::NulFormFilter(barForm);
}

// Whether the path names the item the user chose, as the shell parses it.
bool PathNamesItem(LPCWSTR path, LPCITEMIDLIST pidl)
{
    IShellFolder* pRawDesktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&pRawDesktop)))
        return false;
    const std::unique_ptr<IShellFolder, ReleaseInterface> pDesktop(pRawDesktop);
    LPITEMIDLIST parsed = nullptr;
    if (FAILED(pDesktop->ParseDisplayName(nullptr, nullptr, const_cast<LPWSTR>(path), nullptr,
                                          &parsed, nullptr)))
        return false;
    const HRESULT order = pDesktop->CompareIDs(0, pidl, parsed);
    CoTaskMemFree(parsed);
    return SUCCEEDED(order) && HRESULT_CODE(order) == 0;
}

// A folder's full path, and whether the shell gave it whole; empty for an item without a
// file-system path.
struct FolderPath
{
    std::wstring text;
    bool whole = false;
};

// The older path call cuts a longer path to fill its MAX_PATH without a word, so a path that
// leaves room in the buffer is whole. One that fills it is taken only when it parses back to
// the chosen item, which only a file-system folder does: the shell's own folders (the
// Desktop, Documents) parse to their file-system folder, another item, but their paths are
// short.
FolderPath FolderPathInMaxPath(LPCITEMIDLIST pidl)
{
    WCHAR path[MAX_PATH] = {};
    if (!SHGetPathFromIDListW(pidl, path))
        return {};
    const std::size_t length = wcsnlen(path, MAX_PATH);
    const bool whole = length < MAX_PATH && (length + 1 < MAX_PATH || PathNamesItem(path, pidl));
    return {std::wstring(path, std::min<std::size_t>(length, MAX_PATH - 1)), whole};
}

struct FreeWithAllocator
{
    IMalloc* pMalloc;
    void operator()(ITEMIDLIST* pidl) const { pMalloc->Free(pidl); }
};

struct FreeShellText
{
    void operator()(wchar_t* text) const { CoTaskMemFree(text); }
};

std::optional<std::wstring> ItemName(IShellItem& item, SIGDN form)
{
    LPWSTR raw = nullptr;
    if (FAILED(item.GetDisplayName(form, &raw)) || raw == nullptr)
        return std::nullopt;
    const std::unique_ptr<wchar_t, FreeShellText> text(raw);
    return std::wstring(raw);
}

// The item's path past MAX_PATH: the shell's path calls cut it there (Wine's, and Windows'
// without long paths), but the parent's path and the item's own name in it are each whole. A
// path that leaves room is whole as it is.
std::optional<std::wstring> WholeItemPath(IShellItem& item)
{
    std::optional<std::wstring> path = ItemName(item, SIGDN_FILESYSPATH);
    if (!path || path->size() + 1 < MAX_PATH)
        return path;
    SFGAOF attributes = 0;
    if (FAILED(item.GetAttributes(SFGAO_FILESYSTEM, &attributes)) ||
        (attributes & SFGAO_FILESYSTEM) == 0)
        return std::nullopt;
    IShellItem* pRawParent = nullptr;
    if (FAILED(item.GetParent(&pRawParent)))
        return std::nullopt;
    const std::unique_ptr<IShellItem, ReleaseInterface> pParent(pRawParent);
    const std::optional<std::wstring> name = ItemName(item, SIGDN_PARENTRELATIVEPARSING);
    if (!name || name->empty() || name->find_first_of(L"\\/") != std::wstring::npos)
        return std::nullopt;
    std::optional<std::wstring> parentPath = WholeItemPath(*pParent);
    if (!parentPath || parentPath->empty())
        return std::nullopt;
    if (parentPath->back() != L'\\')
        *parentPath += L'\\';
    return *parentPath + *name;
}

using CreateItemFunction = HRESULT(WINAPI*)(LPCITEMIDLIST, REFIID, void**);

// Looked up when it is called: shells before Vista have no item objects.
CreateItemFunction ShellItemFactory()
{
    const HMODULE hShell = GetModuleHandleW(L"shell32.dll");
    return hShell == nullptr ? nullptr
                             : reinterpret_cast<CreateItemFunction>(reinterpret_cast<void*>(
                                   GetProcAddress(hShell, "SHCreateItemFromIDList")));
}

FolderPath FolderPathOf(LPCITEMIDLIST pidl)
{
    const CreateItemFunction pfnCreateItem = ShellItemFactory();
    IShellItem* pRawItem = nullptr;
    if (pfnCreateItem == nullptr ||
        FAILED(pfnCreateItem(pidl, __uuidof(IShellItem), reinterpret_cast<void**>(&pRawItem))))
        return FolderPathInMaxPath(pidl);
    const std::unique_ptr<IShellItem, ReleaseInterface> pItem(pRawItem);
    std::optional<std::wstring> shellPath = ItemName(*pItem, SIGDN_FILESYSPATH);
    if (!shellPath)
        return {};
    if (std::optional<std::wstring> whole = WholeItemPath(*pItem))
        return {std::move(*whole), true};
    return {std::move(*shellPath), false};
}

// Whether a folder is there now, not one removed while the browser was up; a path past
// MAX_PATH is asked for in the form that takes it.
bool NamesFolderNow(const std::wstring& path)
{
    std::wstring asked = path;
    if (path.size() >= MAX_PATH)
        asked = path.starts_with(L"\\\\") ? L"\\\\?\\UNC\\" + path.substr(2) : L"\\\\?\\" + path;
    const DWORD attributes = GetFileAttributesW(asked.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::size_t BoundedLength(LPCTSTR text, std::size_t capacity)
{
    const std::size_t n = std::basic_string_view<TCHAR>(text, capacity).find(TCHAR{});
    return n == std::basic_string_view<TCHAR>::npos ? capacity : n;
}

// The wide dialogs' form of the caller's text: the 8-bit dialogs map a letter the code page
// lacks to a look-alike ("α" to "a"), so that the path names another file; the wide dialogs
// hand back what the user chose, and the conversions below map no look-alikes.
[[maybe_unused]] std::wstring Widened(const char* text, std::size_t length)
{
    const int size = static_cast<int>(length);
    const int count = MultiByteToWideChar(CP_ACP, 0, text, size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, size, wide.data(), count);
    return wide;
}

[[maybe_unused]] std::wstring Widened(const wchar_t* text, std::size_t length)
{
    return std::wstring(text, length);
}

// A text with its NUL, or a list of texts with the NUL that ends it; null stays null.
template <typename Char> std::optional<std::wstring> WidenedText(const Char* text, bool list)
{
    if (text == nullptr)
        return std::nullopt;
    using Traits = std::char_traits<Char>;
    std::size_t length = Traits::length(text) + 1;
    while (list && text[length] != Char{})
        length += Traits::length(text + length) + 1;
    return Widened(text, length + (list ? 1 : 0));
}

LPCWSTR PointerTo(const std::optional<std::wstring>& text)
{
    return text ? text->c_str() : nullptr;
}

template <typename Char> struct CallerText
{
    std::basic_string<Char> text;
    // A letter the code page lacks became the default character, '?'.
    bool unrepresentable = false;
};

// The wide dialogs' answer in the caller's form; the wide form holds every letter.
template <typename Char> CallerText<Char> InCallersForm(std::wstring_view wide)
{
    if constexpr (std::is_same_v<Char, wchar_t>)
        return {std::wstring(wide), false};
    else
    {
        if (wide.empty())
            return {};
        // The UTF-8 code page holds every letter, and takes neither the flag nor the report.
        const bool utf8 = GetACP() == CP_UTF8;
        const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
        BOOL usedDefault = FALSE;
        const int size = static_cast<int>(wide.size());
        const int count = WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, nullptr,
                                              utf8 ? nullptr : &usedDefault);
        CallerText<char> narrowed{std::string(static_cast<std::size_t>(count), '\0'),
                                  usedDefault != FALSE};
        WideCharToMultiByte(CP_ACP, flags, wide.data(), size, narrowed.text.data(), count, nullptr,
                            nullptr);
        return narrowed;
    }
}

CallerText<TCHAR> Narrow(std::wstring_view wide)
{
    return InCallersForm<TCHAR>(wide);
}

// Into a buffer of `capacity` characters, cut to leave room for the NUL.
void CopyWithNul(const std::basic_string<TCHAR>& text, LPTSTR buffer, std::size_t capacity)
{
    if (buffer == nullptr || capacity == 0)
        return;
    const std::size_t length = std::min(text.size(), capacity - 1);
    std::copy_n(text.data(), length, buffer);
    buffer[length] = TCHAR{};
}

// The classic wide dialog's answer: its buffer holds the list in the file dialogs' form.
picker::DialogAnswer ClassicAnswer(const OPENFILENAMEW& wide)
{
    picker::DialogAnswer answer;
    answer.outcome = picker::AnswerOutcome::Chosen;
    answer.result = picker::kResultOk;
    answer.list.assign(wide.lpstrFile, wide.nMaxFile);
    answer.flags = wide.Flags;
    answer.fileOffset = wide.nFileOffset;
    answer.fileExtension = wide.nFileExtension;
    if (wide.lpstrFileTitle != nullptr)
        answer.fileTitle.assign(wide.lpstrFileTitle,
                                wcsnlen(wide.lpstrFileTitle, wide.nMaxFileTitle));
    answer.filterIndex = wide.nFilterIndex;
    return answer;
}

// A dialog's answer into the caller's record, through one bounded copy. False, with the
// caller's buffer untouched, for a list the dialog cut, and for one that does not fit the
// caller's buffer: the wide dialog of a multiple selection has more room, and a double-byte
// code page may need more bytes than the dialog had characters. Given `pOwnRoom`, an answer
// that does not fit the picker's own buffer goes there instead, grown to hold it.
// `unrepresentable` gets where the pieces that hold a letter the code page lacks begin.
bool WriteAnswer(const picker::DialogAnswer& dialog, OPENFILENAME& record,
                 std::vector<std::size_t>& unrepresentable,
                 std::basic_string<TCHAR>* pUnfitted = nullptr,
                 std::vector<TCHAR>* pOwnRoom = nullptr)
{
    unrepresentable.clear();
    const std::wstring_view answer(dialog.list);
    if (!picker::AnswerEndsInside(answer, dialog.flags))
        return false;

    // Piece by piece, each with its NUL, so that each piece's letters are told apart.
    const bool list =
        (dialog.flags & OFN_ALLOWMULTISELECT) != 0 && (dialog.flags & OFN_EXPLORER) != 0;
    std::basic_string<TCHAR> text;
    std::size_t index = 0;
    do
    {
        const std::size_t end = answer.find(L'\0', index);
        const CallerText<TCHAR> piece = Narrow(answer.substr(index, end - index));
        if (piece.unrepresentable)
            unrepresentable.push_back(text.size());
        text += piece.text;
        text += TCHAR{};
        index = end + 1;
    } while (list && answer[index] != L'\0');
    if (list)
        text += TCHAR{};
    if (text.size() > record.nMaxFile && pOwnRoom != nullptr)
    {
        pOwnRoom->assign(text.size(), TCHAR{});
        record.lpstrFile = pOwnRoom->data();
        record.nMaxFile = static_cast<DWORD>(pOwnRoom->size());
    }
    if (text.size() > record.nMaxFile)
    {
        unrepresentable.clear();
        if (pUnfitted != nullptr)
            *pUnfitted = std::move(text);
        return false;
    }
    std::copy(text.begin(), text.end(), record.lpstrFile);
    record.nFileOffset = static_cast<WORD>(Narrow(answer.substr(0, dialog.fileOffset)).text.size());
    record.nFileExtension =
        dialog.fileExtension == 0
            ? 0
            : static_cast<WORD>(Narrow(answer.substr(0, dialog.fileExtension)).text.size());
    CopyWithNul(Narrow(dialog.fileTitle).text, record.lpstrFileTitle, record.nMaxFileTitle);
    return true;
}

// The wide dialog's hook, which hands the caller's hook the caller's record wherever the
// dialog hands over its own: the wide dialog's record holds wide text, and another lCustData.
const wchar_t kCallerRecordProperty[] = L"CPathPicker.CallerRecord";

UINT_PTR CALLBACK ForwardToCallersHook(HWND hdlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITDIALOG)
    {
        auto* record = reinterpret_cast<OPENFILENAME*>(
            reinterpret_cast<const OPENFILENAMEW*>(lParam)->lCustData);
        SetPropW(hdlg, kCallerRecordProperty, record);
        return record->lpfnHook(hdlg, msg, wParam, reinterpret_cast<LPARAM>(record));
    }
    // The dialog calls the hook from WM_INITDIALOG on.
    auto* record = static_cast<OPENFILENAME*>(GetPropW(hdlg, kCallerRecordProperty));
    if (record == nullptr)
        return 0;
    if (msg == WM_NCDESTROY)
        RemovePropW(hdlg, kCallerRecordProperty);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (msg != WM_NOTIFY || header->code < CDN_LAST || header->code > CDN_FIRST)
        return record->lpfnHook(hdlg, msg, wParam, lParam);

    const auto* notify = reinterpret_cast<const OFNOTIFYW*>(lParam);
    if (header->code == CDN_INCLUDEITEM)
    {
        OFNOTIFYEX own = *reinterpret_cast<const OFNOTIFYEX*>(lParam);
        own.lpOFN = record;
        return record->lpfnHook(hdlg, msg, wParam, reinterpret_cast<LPARAM>(&own));
    }
    // A hook that checks the choice reads it in its own record.
    if (header->code == CDN_FILEOK)
    {
        std::vector<std::size_t> unrepresentable;
        WriteAnswer(ClassicAnswer(*notify->lpOFN), *record, unrepresentable);
    }
    CallerText<TCHAR> file =
        notify->pszFile != nullptr ? Narrow(notify->pszFile) : CallerText<TCHAR>{};
    OFNOTIFY own{notify->hdr, record, notify->pszFile != nullptr ? file.text.data() : nullptr};
    return record->lpfnHook(hdlg, msg, wParam, reinterpret_cast<LPARAM>(&own));
}

// The wide dialog's record made from the caller's, with the converted texts and the buffers
// it points into; it stays where it is made.
struct WideRecord
{
    explicit WideRecord(const OPENFILENAME& caller)
        : filter(WidenedText(caller.lpstrFilter, true)),
          defExt(WidenedText(caller.lpstrDefExt, false)),
          initialDir(WidenedText(caller.lpstrInitialDir, false)),
          title(WidenedText(caller.lpstrTitle, false)),
          templateName(IS_INTRESOURCE(caller.lpTemplateName)
                           ? std::nullopt
                           : WidenedText(caller.lpTemplateName, false)),
          file(Widened(caller.lpstrFile, BoundedLength(caller.lpstrFile, caller.nMaxFile))),
          fileTitle(caller.lpstrFileTitle != nullptr ? caller.nMaxFileTitle : 0, L'\0')
    {
        const bool multiple = (caller.Flags & OFN_ALLOWMULTISELECT) != 0;
        file.resize(multiple ? std::max(caller.nMaxFile, CPathPicker::kWideMultiSelectBufferSize)
                             : caller.nMaxFile,
                    L'\0');
        if (caller.lpstrCustomFilter != nullptr)
        {
            customFilter = Widened(caller.lpstrCustomFilter, caller.nMaxCustFilter);
            customFilter.resize(caller.nMaxCustFilter, L'\0');
        }

        record.lStructSize = caller.lStructSize;
        record.hwndOwner = caller.hwndOwner;
        record.hInstance = caller.hInstance;
        record.lpstrFilter = PointerTo(filter);
        record.lpstrCustomFilter = customFilter.empty() ? nullptr : customFilter.data();
        record.nMaxCustFilter = static_cast<DWORD>(customFilter.size());
        record.nFilterIndex = caller.nFilterIndex;
        record.lpstrFile = file.data();
        record.nMaxFile = static_cast<DWORD>(file.size());
        record.lpstrFileTitle = fileTitle.empty() ? nullptr : fileTitle.data();
        record.nMaxFileTitle = static_cast<DWORD>(fileTitle.size());
        record.lpstrInitialDir = PointerTo(initialDir);
        record.lpstrTitle = PointerTo(title);
        record.Flags = caller.Flags;
        record.lpstrDefExt = PointerTo(defExt);
        const bool hooked = (caller.Flags & OFN_ENABLEHOOK) != 0;
        // The caller's hook is reached through the picker's, which finds the caller's record here.
        record.lCustData = hooked ? reinterpret_cast<LPARAM>(&caller) : caller.lCustData;
        record.lpfnHook = hooked ? ForwardToCallersHook : nullptr;
        record.lpTemplateName =
            templateName ? templateName->c_str() : reinterpret_cast<LPCWSTR>(caller.lpTemplateName);
        record.FlagsEx = caller.FlagsEx;
    }
    WideRecord(const WideRecord&) = delete;
    WideRecord& operator=(const WideRecord&) = delete;

    const std::optional<std::wstring> filter;
    const std::optional<std::wstring> defExt;
    const std::optional<std::wstring> initialDir;
    const std::optional<std::wstring> title;
    const std::optional<std::wstring> templateName;
    std::wstring file;
    std::wstring fileTitle;
    std::wstring customFilter;
    OPENFILENAMEW record{};
};

CString TextUpToNul(LPCTSTR text, std::size_t capacity)
{
    if (text == nullptr)
        return CString();
    return CString(text, static_cast<int>(BoundedLength(text, capacity)));
}
} // namespace

CPathPicker::CPathPicker(BOOL bOpenDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CPathPicker(bOpenDialog, lpszDefExt, nullptr, lpszFileName, dwFlags, lpszFilter, pParentWnd)
{
}

CPathPicker::CPathPicker(BOOL bOpenDialog, LPCTSTR lpszDefExt, LPTSTR lpszBuffer,
                         LPCTSTR lpszProposedName, DWORD dwFlags, LPCTSTR lpszFilter,
                         CWnd* pParentWnd)
    : CPathPicker()
{
    m_bOpenDialog = bOpenDialog;
    m_openFileName.lpstrDefExt = lpszDefExt;
    m_openFileName.lpstrFile = m_szFileBuffer;
    m_openFileName.nMaxFile = MAX_PATH;
    if (lpszBuffer != nullptr)
    {
        m_openFileName.lpstrFile = lpszBuffer;
    }
    else if ((dwFlags & OFN_ALLOWMULTISELECT) != 0)
    {
        m_multiSelectBuffer.assign(kMultiSelectBufferSize, '\0');
        m_openFileName.lpstrFile = m_multiSelectBuffer.data();
        m_openFileName.nMaxFile = kMultiSelectBufferSize;
    }
    m_openFileName.lpstrFileTitle = m_szTitleBuffer;
    m_openFileName.nMaxFileTitle = MAX_PATH;
    m_openFileName.Flags = dwFlags | OFN_EXPLORER;
    m_openFileName.lpstrFilter = lpszFilter;
    m_openFileName.hwndOwner = SafeHandle(pParentWnd);
    if (lpszProposedName != nullptr)
    {
        // Copied whole or not at all: a cut name would propose another file.
        const std::basic_string_view<TCHAR> name(lpszProposedName);
        if (name.size() < m_openFileName.nMaxFile)
            std::copy(name.begin(), name.end(), m_openFileName.lpstrFile);
        else
            m_bArgumentRefused = TRUE;
    }
    if (lpszFilter != nullptr)
    {
        // The bar form is one string: nothing past its first NUL is read.
        const std::basic_string_view<TCHAR> first(lpszFilter);
        if (HoldsFilterBar(first))
        {
            auto list = NulFormFilter(first);
            m_bArgumentRefused = m_bArgumentRefused || !list;
            m_filterList = list ? std::move(*list) : std::basic_string<TCHAR>();
            m_openFileName.lpstrFilter = list ? m_filterList.c_str() : nullptr;
        }
    }
}

CPathPicker::CPathPicker()
    : m_openFileName{}, m_bOpenDialog(TRUE), m_szFileBuffer{}, m_szTitleBuffer{},
      m_bSelectionTooLarge(FALSE), m_bFolderPathTooLong(FALSE), m_nRefusedPaths(0),
      m_nRefusedLength(0), m_dialogStyle(ClassicDialog), m_initialFolderMode(ForcedFolder),
      m_bMultipleFolders(FALSE), m_hrLastResult(S_OK), m_bItemWithoutPath(FALSE),
      m_bArgumentRefused(FALSE)
{
}

CPathPicker::~CPathPicker() = default;

int CPathPicker::DoModal()
{
    m_bSelectionTooLarge = FALSE;
    ForgetRefusal();
    if (IsStaleWindow(m_openFileName.hwndOwner))
        m_hrLastResult = HRESULT_FROM_WIN32(ERROR_INVALID_WINDOW_HANDLE);
    if (m_bArgumentRefused || !RecordCanRunDialog(m_openFileName))
        return IDCANCEL;
    if (m_dialogStyle == ItemDialog)
        return RunItemDialog();
    OPENFILENAME& record = m_openFileName;
    record.lStructSize = picker::OpenFileNameSizeFor(GetVersion(), kRecordSizes);

    WideRecord dialog(record);
    OPENFILENAMEW& wide = dialog.record;
    const CSelectionSizeGuard guard(m_bOpenDialog, wide);
    const BOOL chosen = m_bOpenDialog ? GetOpenFileNameW(&wide) : GetSaveFileNameW(&wide);
    record.Flags = wide.Flags;
    record.nFilterIndex = wide.nFilterIndex;
    if (!dialog.customFilter.empty())
        CopyWithNul(Narrow(dialog.customFilter).text, record.lpstrCustomFilter,
                    record.nMaxCustFilter);
    if (!chosen)
    {
        const DWORD error = CommDlgExtendedError();
        m_bSelectionTooLarge = guard.HasRefused() || error == FNERR_BUFFERTOOSMALL;
        m_nRefusedPaths = guard.RefusedNameCount();
        m_hrLastResult = guard.HasRefused() ? HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER)
                                            : ResultFromCommDlgError(error);
        return IDCANCEL;
    }
    // Wine returns success with a list that did not fit cut at the buffer's end.
    std::basic_string<TCHAR> unfitted;
    if (!WriteAnswer(ClassicAnswer(wide), record, m_unrepresentablePieces, &unfitted))
    {
        m_bSelectionTooLarge = TRUE;
        m_hrLastResult = HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
        // Empty for a cut list, of which nothing is known for sure.
        if (!unfitted.empty())
        {
            m_nRefusedPaths = static_cast<DWORD>(picker::AnswerPathCount(
                std::wstring_view(wide.lpstrFile, wide.nMaxFile), wide.Flags));
            m_nRefusedLength = static_cast<DWORD>(unfitted.size());
            if (m_nRefusedPaths == 1)
                m_strRefusedPath = TextUpToNul(unfitted.c_str(), unfitted.size());
        }
        return IDCANCEL;
    }
    m_hrLastResult = S_OK;
    return IDOK;
}

BOOL CPathPicker::IsSelectionTooLarge() const
{
    return m_bSelectionTooLarge;
}

DWORD CPathPicker::GetRefusedPathCount() const
{
    return m_nRefusedPaths;
}

DWORD CPathPicker::GetRefusedLength() const
{
    return m_nRefusedLength;
}

CString CPathPicker::GetRefusedPath() const
{
    return m_strRefusedPath;
}

void CPathPicker::ForgetRefusal()
{
    m_hrLastResult = E_INVALIDARG;
    m_bItemWithoutPath = FALSE;
    m_unrepresentablePieces.clear();
    m_nRefusedPaths = 0;
    m_nRefusedLength = 0;
    m_strRefusedPath.Empty();
}

CString CPathPicker::GetPathName() const
{
    return TextUpToNul(m_openFileName.lpstrFile, m_openFileName.nMaxFile);
}

POSITION CPathPicker::GetStartPosition() const
{
    if (m_bSelectionTooLarge)
        return nullptr;
    return reinterpret_cast<POSITION>(m_openFileName.lpstrFile);
}

CString CPathPicker::GetNextPathName(POSITION& pos) const
{
    TCHAR* const base = m_openFileName.lpstrFile;
    if (pos == nullptr || base == nullptr)
    {
        pos = nullptr;
        return CString();
    }
    // Unsigned arithmetic: a position from elsewhere lands past the end, where the walk reads
    // nothing.
    const std::size_t index =
        (reinterpret_cast<std::uintptr_t>(pos) - reinterpret_cast<std::uintptr_t>(base)) /
        sizeof(TCHAR);
    const auto pieces = Pieces(std::basic_string_view<TCHAR>(base, m_openFileName.nMaxFile),
                               m_openFileName.Flags, index);
    pos = pieces.next ? reinterpret_cast<POSITION>(base + *pieces.next) : nullptr;
    return CString(pieces.Joined());
}

int CPathPicker::BrowseFolder(LPCTSTR lpszTitle, LPCTSTR lpszInitialFolder, UINT ulFlags,
                              CWnd* pParentWnd)
{
    m_bFolderPathTooLong = FALSE;
    ForgetRefusal();
    const HWND hwndOwner = SafeHandle(pParentWnd);
    if (IsStaleWindow(hwndOwner))
    {
        m_hrLastResult = HRESULT_FROM_WIN32(ERROR_INVALID_WINDOW_HANDLE);
        return IDCANCEL;
    }
    if (m_dialogStyle == ItemDialog)
        return BrowseItemFolder(lpszTitle, lpszInitialFolder, hwndOwner);
    m_hrLastResult = picker::kResultCancelled;
    const std::optional<std::wstring> title = WidenedText(lpszTitle, false);
    int result = IDCANCEL;
    const auto browse = [&]
    {
        IMalloc* pRawMalloc = nullptr;
        if (SHGetMalloc(&pRawMalloc) != S_OK)
        {
            m_hrLastResult = E_FAIL;
            return;
        }
        const std::unique_ptr<IMalloc, ReleaseInterface> pMalloc(pRawMalloc);

        WCHAR displayName[MAX_PATH] = {};
        BROWSEINFOW info{};
        info.hwndOwner = hwndOwner;
        info.pidlRoot = nullptr;
        info.pszDisplayName = displayName;
        info.lpszTitle = PointerTo(title);
        info.ulFlags = ulFlags;
        info.lpfn = BrowseCallback;
        info.lParam = reinterpret_cast<LPARAM>(lpszInitialFolder);

        const std::unique_ptr<ITEMIDLIST, FreeWithAllocator> pidl(SHBrowseForFolderW(&info),
                                                                  {pMalloc.get()});
        // A cancel leaves the folder of an earlier choice.
        if (!pidl)
            return;
        m_strFolder.Empty();
        m_selectedFolders.clear();
        m_hrLastResult = E_FAIL;
        const FolderPath folder = FolderPathOf(pidl.get());
        if (folder.text.empty())
            return;
        // The shell cut the path, and what it gave names another folder or none.
        m_bFolderPathTooLong = !folder.whole;
        if (!folder.whole)
            m_hrLastResult = HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
        if (!folder.whole || !NamesFolderNow(folder.text))
            return;
        const CallerText<TCHAR> narrowed = Narrow(folder.text);
        if (narrowed.unrepresentable)
        {
            m_unrepresentablePieces.push_back(0);
            m_strRefusedPath = CString(narrowed.text);
            m_hrLastResult = HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION);
            return;
        }
        m_strFolder = CString(narrowed.text);
        m_selectedFolders.assign(1, m_strFolder);
        m_hrLastResult = S_OK;
        result = IDOK;
    };
    // The browser needs a single-threaded apartment, which a multithreaded caller cannot give.
    const HRESULT hrRun = CDialogApartment::Run(hwndOwner, browse);
    if (FAILED(hrRun))
        m_hrLastResult = hrRun;
    return result;
}

BOOL CPathPicker::IsFolderPathTooLong() const
{
    return m_bFolderPathTooLong;
}

BOOL CPathPicker::IsNameUnrepresentable() const
{
    return !m_unrepresentablePieces.empty();
}

BOOL CPathPicker::IsPathUnrepresentable(POSITION pos) const
{
    if (pos == nullptr || m_openFileName.lpstrFile == nullptr)
        return FALSE;
    const std::size_t index = (reinterpret_cast<std::uintptr_t>(pos) -
                               reinterpret_cast<std::uintptr_t>(m_openFileName.lpstrFile)) /
                              sizeof(TCHAR);
    const auto holds = [this](std::size_t piece)
    {
        const auto& pieces = m_unrepresentablePieces;
        return std::find(pieces.begin(), pieces.end(), piece) != pieces.end();
    };
    // The directory's letters are every path's; the walk's start gives the first name, whose
    // piece begins at the name offset (inside the one piece of a single path, never a start).
    return holds(0) || holds(index) || (index == 0 && holds(m_openFileName.nFileOffset));
}

CString CPathPicker::GetSelectedFolder() const
{
    return m_strFolder;
}

int CALLBACK CPathPicker::BrowseCallback(HWND hwnd, UINT uMsg, LPARAM /*lParam*/, LPARAM lpData)
{
    if (uMsg == BFFM_INITIALIZED && lpData != 0)
        SendMessage(hwnd, BFFM_SETSELECTION, TRUE, lpData);
    return 0;
}

void CPathPicker::SetDialogStyle(DialogStyle style)
{
    m_dialogStyle = style;
}

CPathPicker::DialogStyle CPathPicker::GetDialogStyle() const
{
    return m_dialogStyle;
}

void CPathPicker::SetInitialFolderMode(InitialFolderMode mode)
{
    m_initialFolderMode = mode;
}

void CPathPicker::SetClientGuid(const GUID& guid)
{
    m_clientGuid = guid;
}

void CPathPicker::SetMultipleFolders(BOOL bMultiple)
{
    m_bMultipleFolders = bMultiple;
}

HRESULT CPathPicker::GetLastResult() const
{
    return m_hrLastResult;
}

HRESULT CPathPicker::ResultFromCommDlgError(DWORD dwCode)
{
    if (dwCode == 0)
        return HRESULT_FROM_WIN32(ERROR_CANCELLED);
    return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, dwCode & 0xFFFF);
}

BOOL CPathPicker::IsItemWithoutPath() const
{
    return m_bItemWithoutPath;
}

POSITION CPathPicker::GetStartFolderPosition() const
{
    // One past the folder's index, so that the first is no null position.
    return m_selectedFolders.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CString CPathPicker::GetNextFolder(POSITION& pos) const
{
    const auto index = reinterpret_cast<std::uintptr_t>(pos);
    if (index == 0 || index > m_selectedFolders.size())
    {
        pos = nullptr;
        return CString();
    }
    pos = index < m_selectedFolders.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return m_selectedFolders[index - 1];
}

namespace
{
// A caller's text in the item dialogs' form, without its NUL; null stays none.
std::optional<std::wstring> WideOrNone(LPCTSTR text)
{
    if (text == nullptr)
        return std::nullopt;
    return Widened(text, std::char_traits<TCHAR>::length(text));
}

constexpr DWORD kHookOrTemplateFlags =
    OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE;
} // namespace

int CPathPicker::RunItemDialog()
{
    OPENFILENAME& record = m_openFileName;
    // The item dialogs have no hook and no template: the caller's would be dropped unseen.
    if ((record.Flags & kHookOrTemplateFlags) != 0)
        return IDCANCEL;
    CItemDialogRun run(m_bOpenDialog ? CItemDialogRun::OpenFile : CItemDialogRun::SaveFile,
                       record.hwndOwner);
    if (record.lpstrFilter != nullptr)
    {
        auto pairs = picker::FilterPairs(*WidenedText(record.lpstrFilter, true));
        if (!pairs)
            return IDCANCEL;
        run.m_filters = std::move(*pairs);
    }
    run.m_dwFlags = record.Flags;
    run.m_nFilterIndex = record.nFilterIndex;
    run.m_defaultExtension = WideOrNone(record.lpstrDefExt);
    run.m_title = WideOrNone(record.lpstrTitle);
    run.m_initialFolder = WideOrNone(record.lpstrInitialDir);
    run.m_bForceInitialFolder = m_initialFolderMode == ForcedFolder;
    run.m_clientGuid = m_clientGuid;
    run.m_proposedName =
        Widened(record.lpstrFile, BoundedLength(record.lpstrFile, record.nMaxFile));

    const CItemDialogRun::Result result = run.Run();
    m_hrLastResult = result.hr;
    if (FAILED(result.hr))
        return IDCANCEL;
    record.nFilterIndex = result.nFilterIndex;
    if (result.itemsWithoutPath > 0)
    {
        m_bItemWithoutPath = TRUE;
        m_hrLastResult = HRESULT_FROM_WIN32(ERROR_BAD_PATHNAME);
        return IDCANCEL;
    }
    const std::optional<picker::DialogAnswer> answer =
        picker::ChosenPaths(result.paths, record.Flags);
    if (!answer)
    {
        m_hrLastResult = HRESULT_FROM_WIN32(ERROR_BAD_PATHNAME);
        return IDCANCEL;
    }
    const bool ownBuffer = record.lpstrFile == m_szFileBuffer ||
                           record.lpstrFile == m_multiSelectBuffer.data() ||
                           record.lpstrFile == m_answerRoom.data();
    std::basic_string<TCHAR> unfitted;
    if (!WriteAnswer(*answer, record, m_unrepresentablePieces, &unfitted,
                     ownBuffer ? &m_answerRoom : nullptr))
    {
        m_bSelectionTooLarge = TRUE;
        m_hrLastResult = HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
        m_nRefusedPaths = static_cast<DWORD>(result.paths.size());
        m_nRefusedLength = static_cast<DWORD>(unfitted.size());
        if (m_nRefusedPaths == 1)
            m_strRefusedPath = TextUpToNul(unfitted.c_str(), unfitted.size());
        return IDCANCEL;
    }
    return IDOK;
}

int CPathPicker::BrowseItemFolder(LPCTSTR lpszTitle, LPCTSTR lpszInitialFolder, HWND hwndOwner)
{
    CItemDialogRun run(CItemDialogRun::PickFolders, hwndOwner);
    run.m_dwFlags = m_bMultipleFolders ? OFN_ALLOWMULTISELECT : 0;
    run.m_title = WideOrNone(lpszTitle);
    run.m_initialFolder = WideOrNone(lpszInitialFolder);
    run.m_bForceInitialFolder = m_initialFolderMode == ForcedFolder;
    run.m_clientGuid = m_clientGuid;

    const CItemDialogRun::Result result = run.Run();
    m_hrLastResult = result.hr;
    // A cancel, or a dialog that never showed, leaves the folders of an earlier choice.
    if (FAILED(result.hr))
        return IDCANCEL;
    m_strFolder.Empty();
    m_selectedFolders.clear();
    if (result.itemsWithoutPath > 0 || result.paths.empty())
    {
        m_bItemWithoutPath = TRUE;
        m_hrLastResult = HRESULT_FROM_WIN32(ERROR_BAD_PATHNAME);
        return IDCANCEL;
    }
    std::vector<CString> folders;
    for (const std::wstring& path : result.paths)
    {
        if (!picker::IsPickedFolderPath(path))
        {
            m_bItemWithoutPath = TRUE;
            m_hrLastResult = HRESULT_FROM_WIN32(ERROR_BAD_PATHNAME);
            return IDCANCEL;
        }
        const CallerText<TCHAR> narrowed = Narrow(path);
        // Refused whole, as a single folder is: a '?' names no folder.
        if (narrowed.unrepresentable)
        {
            m_unrepresentablePieces.push_back(0);
            m_strRefusedPath = CString(narrowed.text);
            m_hrLastResult = HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION);
            return IDCANCEL;
        }
        folders.emplace_back(narrowed.text);
    }
    m_selectedFolders = std::move(folders);
    m_strFolder = m_selectedFolders.front();
    return IDOK;
}
