#include "picker/CPathPicker.h"

#include "framework/AfxWin.h"
#include "framework/CWnd.h"
#include "picker/FileDialogVersion.h"
#include "picker/PathListWalk.h"

#include <objbase.h>
#include <shlobj.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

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
// The new folder-browser style needs COM on the calling thread; a thread that already has it
// keeps it, with its count balanced.
class ScopedComApartment
{
public:
    ScopedComApartment()
        : m_bInitialized(
              SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
    {
    }
    ~ScopedComApartment()
    {
        if (m_bInitialized)
            CoUninitialize();
    }
    ScopedComApartment(const ScopedComApartment&) = delete;
    ScopedComApartment& operator=(const ScopedComApartment&) = delete;

private:
    bool m_bInitialized;
};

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

// Whether the path names the item the user chose, as the shell parses it.
[[maybe_unused]] bool ToWidePath(const char* path, WCHAR (&widePath)[MAX_PATH])
{
    return MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH) != 0;
}

[[maybe_unused]] bool ToWidePath(const wchar_t* path, WCHAR (&widePath)[MAX_PATH])
{
    return lstrcpynW(widePath, path, MAX_PATH) != nullptr;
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

bool PathNamesItem(LPCTSTR path, LPCITEMIDLIST pidl)
{
    WCHAR widePath[MAX_PATH] = {};
    if (!ToWidePath(path, widePath))
        return false;
    IShellFolder* pRawDesktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&pRawDesktop)))
        return false;
    const std::unique_ptr<IShellFolder, ReleaseInterface> pDesktop(pRawDesktop);
    LPITEMIDLIST parsed = nullptr;
    if (FAILED(pDesktop->ParseDisplayName(nullptr, nullptr, widePath, nullptr, &parsed, nullptr)))
        return false;
    const HRESULT order = pDesktop->CompareIDs(0, pidl, parsed);
    CoTaskMemFree(parsed);
    return SUCCEEDED(order) && HRESULT_CODE(order) == 0;
}

std::size_t BoundedLength(LPCTSTR text, std::size_t capacity)
{
    const std::size_t n = std::basic_string_view<TCHAR>(text, capacity).find(TCHAR{});
    return n == std::basic_string_view<TCHAR>::npos ? capacity : n;
}

CString TextUpToNul(LPCTSTR text, std::size_t capacity)
{
    if (text == nullptr)
        return CString();
    return CString(text, static_cast<int>(BoundedLength(text, capacity)));
}
} // namespace

CPathPicker::CPathPicker(BOOL bOpenDialog, LPCTSTR lpszDefExt, LPTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CPathPicker()
{
    m_bOpenDialog = bOpenDialog;
    m_openFileName.lpstrDefExt = lpszDefExt;
    m_openFileName.lpstrFile = m_szFileBuffer;
    m_openFileName.nMaxFile = MAX_PATH;
    if (lpszFileName != nullptr)
    {
        m_openFileName.lpstrFile = lpszFileName;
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
}

CPathPicker::CPathPicker()
    : m_openFileName{},
      m_bOpenDialog(TRUE), m_szFileBuffer{}, m_szTitleBuffer{}, m_szFolderBuffer{},
      m_bSelectionTooLarge(FALSE), m_bFolderPathTooLong(FALSE)
{
}

CPathPicker::~CPathPicker() = default;

int CPathPicker::DoModal()
{
    m_bSelectionTooLarge = FALSE;
    if (!RecordCanRunDialog(m_openFileName))
        return IDCANCEL;
    m_openFileName.lStructSize = picker::OpenFileNameSizeFor(GetVersion(), kRecordSizes);
    const BOOL chosen =
        m_bOpenDialog ? GetOpenFileName(&m_openFileName) : GetSaveFileName(&m_openFileName);
    if (!chosen)
    {
        m_bSelectionTooLarge = CommDlgExtendedError() == FNERR_BUFFERTOOSMALL;
        return IDCANCEL;
    }
    // Wine returns success with a list that did not fit cut at the buffer's end.
    m_bSelectionTooLarge = !picker::AnswerEndsInside(
        std::basic_string_view<TCHAR>(m_openFileName.lpstrFile, m_openFileName.nMaxFile),
        m_openFileName.Flags);
    return m_bSelectionTooLarge ? IDCANCEL : IDOK;
}

BOOL CPathPicker::IsSelectionTooLarge() const
{
    return m_bSelectionTooLarge;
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
    const HWND hwndOwner = SafeHandle(pParentWnd);
    if (IsStaleWindow(hwndOwner))
        return IDCANCEL;
    const ScopedComApartment com;
    IMalloc* pRawMalloc = nullptr;
    if (SHGetMalloc(&pRawMalloc) != S_OK)
        return IDCANCEL;
    const std::unique_ptr<IMalloc, ReleaseInterface> pMalloc(pRawMalloc);

    BROWSEINFO info{};
    info.hwndOwner = hwndOwner;
    info.pidlRoot = nullptr;
    info.pszDisplayName = m_szFolderBuffer;
    info.lpszTitle = lpszTitle;
    info.ulFlags = ulFlags;
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(lpszInitialFolder);

    LPITEMIDLIST pidl = SHBrowseForFolder(&info);
    if (pidl == nullptr)
        return IDCANCEL;
    int result = IDCANCEL;
    if (SHGetPathFromIDList(pidl, m_szFolderBuffer))
    {
        // The path call cuts a longer path to fill the buffer without a word, and the cut
        // path may name another folder, or none.
        const std::size_t length = BoundedLength(m_szFolderBuffer, MAX_PATH);
        const bool whole = length < MAX_PATH && PathNamesItem(m_szFolderBuffer, pidl);
        m_bFolderPathTooLong = !whole && length >= MAX_PATH - 2;
        if (whole)
            result = IDOK;
        else
            m_szFolderBuffer[0] = '\0';
    }
    pMalloc->Free(pidl);
    return result;
}

BOOL CPathPicker::IsFolderPathTooLong() const
{
    return m_bFolderPathTooLong;
}

CString CPathPicker::GetSelectedFolder() const
{
    return TextUpToNul(m_szFolderBuffer, MAX_PATH);
}

int CALLBACK CPathPicker::BrowseCallback(HWND hwnd, UINT uMsg, LPARAM /*lParam*/, LPARAM lpData)
{
    if (uMsg == BFFM_INITIALIZED && lpData != 0)
        SendMessage(hwnd, BFFM_SETSELECTION, TRUE, lpData);
    return 0;
}
