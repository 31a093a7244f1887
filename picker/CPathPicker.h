#pragma once

#include <windows.h>
#include <commdlg.h>

#include <pathpicker/framework/AfxTypes.h>
#include <pathpicker/framework/CString.h>

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class CWnd;

// Runs the system Open and Save As dialogs and the shell's folder browser for a caller that
// constructs it on the stack, and hands out the chosen paths.
//
// With SetDialogStyle(CPathPicker::ItemDialog) the same calls run the system's item dialogs:
//     CPathPicker picker(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, filter, this);
//     picker.SetDialogStyle(CPathPicker::ItemDialog);
//     picker.SetClientGuid(kImportGuid);
//     if (picker.DoModal() == IDOK) { POSITION pos = picker.GetStartPosition(); ... }
//     else if (picker.GetLastResult() != HRESULT_FROM_WIN32(ERROR_CANCELLED)) { ...failed }
class CPathPicker
{
public:
    // Which system dialogs DoModal and BrowseFolder run. ClassicDialog, the default: the Open
    // and Save As dialogs of the record and the shell's folder tree. ItemDialog: the item
    // dialogs, which carry over the record's filter (with nFilterIndex both ways), default
    // extension, initial folder (lpstrInitialDir), proposed name, title, owner and the flags
    // they have (OFN_ALLOWMULTISELECT, OFN_OVERWRITEPROMPT, OFN_FILEMUSTEXIST,
    // OFN_PATHMUSTEXIST, OFN_NOCHANGEDIR, OFN_NOVALIDATE, OFN_CREATEPROMPT, OFN_SHAREAWARE,
    // OFN_NOREADONLYRETURN, OFN_NOTESTFILECREATE, OFN_NODEREFERENCELINKS, OFN_DONTADDTORECENT,
    // OFN_FORCESHOWHIDDEN); they have no read-only box, so OFN_HIDEREADONLY holds by itself.
    // A hook or a template they cannot carry: the flags that ask for one show nothing
    // (IDCANCEL, E_INVALIDARG). A choice has no fixed room: the picker's own buffer grows to
    // hold it; a caller's buffer that cannot hold it gives a selection too large, as before.
    // BrowseFolder picks folders in the Open dialog; its BIF_ flags are not read.
    enum DialogStyle
    {
        ClassicDialog,
        ItemDialog
    };
    void SetDialogStyle(DialogStyle style);
    DialogStyle GetDialogStyle() const;

    // With the item dialogs, whether the initial folder (the record's lpstrInitialDir, or
    // BrowseFolder's) is forced, the default: the dialog opens there whatever it remembers,
    // and a folder that does not exist shows nothing and is an error. DefaultFolder: only
    // where the dialog remembers no folder of its own, and a missing one is ignored.
    enum InitialFolderMode
    {
        ForcedFolder,
        DefaultFolder
    };
    void SetInitialFolderMode(InitialFolderMode mode);
    // With the item dialogs, the purpose whose last folder the dialog remembers: two GUIDs
    // ("import", "export") each reopen in their own last folder. Without one, the dialogs
    // share the program's memory.
    void SetClientGuid(const GUID& guid);
    // With the item dialogs, whether BrowseFolder lets the user pick several folders at once;
    // GetStartFolderPosition and GetNextFolder walk them.
    void SetMultipleFolders(BOOL bMultiple);

    // Why the last DoModal or BrowseFolder answered as it did: S_OK for IDOK;
    // HRESULT_FROM_WIN32(ERROR_CANCELLED) for the user's cancel; for a failure, the error:
    // E_INVALIDARG for input refused before any dialog is shown (a filter or a proposed name
    // the dialog cannot be given, hook or template flags), HRESULT_FROM_WIN32
    // (ERROR_INVALID_WINDOW_HANDLE) for a destroyed owner, HRESULT_FROM_WIN32
    // (ERROR_INSUFFICIENT_BUFFER) for a selection too large or a folder path too long,
    // ResultFromCommDlgError's value for a classic dialog that failed, the item dialog's own
    // error (a forced initial folder that does not exist, say) otherwise.
    HRESULT GetLastResult() const;
    // The classic dialogs' CommDlgExtendedError code as an HRESULT:
    // MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, code), so FNERR_BUFFERTOOSMALL (0x3003) is
    // 0x80043003; no code (the user's cancel) is HRESULT_FROM_WIN32(ERROR_CANCELLED).
    static HRESULT ResultFromCommDlgError(DWORD dwCode);
    // TRUE after an item dialog whose choice held an item without a file-system path (a
    // library, a device, a virtual folder), or with a path that cannot name it (a folder's
    // ending in a separator, as Wine 8 gives for the later folders of a multiple pick): no
    // path stands for it, so the whole choice gives IDCANCEL and GetLastResult an error.
    BOOL IsItemWithoutPath() const;

    // lpszFileName: null, or the proposed name as a string (a literal, an LPCTSTR), which the
    // picker copies into its own buffer; GetPathName then gives the chosen path. A name too
    // long for that buffer shows no dialog: DoModal gives IDCANCEL.
    // lpszFilter: null, the system's form ("Text\0*.txt\0All\0*.*\0", pairs each ended by
    // a NUL, one more NUL after them), or the bar form ("Text|*.txt|All|*.*||", ended by "||",
    // a final "|" or the string's end), which the picker copies in the system's form. A filter
    // whose first string holds a '|' is read in the bar form, so a description of the system's
    // form holds none. A bar-form filter with a description and no pattern, an empty piece or
    // text after its end shows no dialog: DoModal gives IDCANCEL.
    CPathPicker(BOOL bOpenDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                LPCTSTR lpszFilter, CWnd* pParentWnd);
    // lpszFileName: the caller's own writable buffer of at least MAX_PATH characters, which
    // holds the proposed name and receives the answer: up to MAX_PATH characters with the NUL.
    template <std::same_as<LPTSTR> Buffer>
    CPathPicker(BOOL bOpenDialog, LPCTSTR lpszDefExt, Buffer lpszFileName, DWORD dwFlags,
                LPCTSTR lpszFilter, CWnd* pParentWnd)
        : CPathPicker(bOpenDialog, lpszDefExt, lpszFileName, nullptr, dwFlags, lpszFilter,
                      pParentWnd)
    {
    }
    // An array the compiler knows the size of: one shorter than MAX_PATH does not compile, as
    // the dialog would write past its end.
    template <std::size_t N>
    CPathPicker(BOOL bOpenDialog, LPCTSTR lpszDefExt, TCHAR (&szFileName)[N], DWORD dwFlags,
                LPCTSTR lpszFilter, CWnd* pParentWnd)
        : CPathPicker(bOpenDialog, lpszDefExt, static_cast<LPTSTR>(szFileName), nullptr, dwFlags,
                      lpszFilter, pParentWnd)
    {
        static_assert(N >= MAX_PATH,
                      "CPathPicker: the dialog writes up to MAX_PATH characters into a writable "
                      "file-name buffer; pass a larger array, or a proposed name as a const "
                      "string, which the picker copies");
    }
    CPathPicker();
    virtual ~CPathPicker();

    // The record points into the object's own buffers.
    CPathPicker(const CPathPicker&) = delete;
    CPathPicker& operator=(const CPathPicker&) = delete;

    // IDOK only for a choice that came back whole. IDCANCEL also for a default-constructed
    // picker, which has no file buffer, for flags that ask for a hook or a template the record
    // does not carry, and once the owner is destroyed; in those cases no system dialog is
    // called. A selection too large for the file buffer gives IDCANCEL too, and
    // IsSelectionTooLarge tells it apart.
    virtual int DoModal();
    // TRUE after a DoModal whose selection did not fit in the file buffer, whether the system
    // failed the call (FNERR_BUFFERTOOSMALL), returned success with the list cut at the
    // buffer's end, or the picker cancelled the dialog at OK because the list would not fit.
    // No cut name is handed out: GetStartPosition then gives null.
    BOOL IsSelectionTooLarge() const;
    // What is known of a selection too large, to tell the user; the room it had is
    // m_openFileName.nMaxFile. The number of paths chosen: those the dialog's whole answer
    // held, or the names in the name box when the picker cancelled at OK. The room the answer
    // needed in this program's characters (bytes in the 8-bit form), every NUL counted: known
    // only when the dialog's answer came whole. Each is 0 where nothing told it: the system
    // failed the call, or cut the list.
    DWORD GetRefusedPathCount() const;
    DWORD GetRefusedLength() const;
    // Empty without a file buffer; reads no further than nMaxFile bytes.
    CString GetPathName() const;

    // Null for a default-constructed picker, and after a selection too large for the buffer.
    POSITION GetStartPosition() const;
    // A null position, or a picker without a file buffer, gives an empty path and a null
    // position. Reads no further than nMaxFile bytes, so from any position the walk ends.
    CString GetNextPathName(POSITION& pos) const;

    // A null title, or an initial folder that names no folder, still shows the browser; a
    // parent whose window is destroyed gives IDCANCEL without one. IDOK for every folder the
    // browser lets the user choose that has a file-system path, the shell's own folders (the
    // Desktop, Documents) among them, and paths of any length: past MAX_PATH the picker builds
    // the path from the folder's parent and its name in it, where the shell's path calls cut
    // it. A chosen folder whose whole path the shell cannot give, so that the path it gives
    // names another folder or none, is no choice: IDCANCEL, with an empty folder.
    // Works whatever COM state the calling thread is in, and leaves it as it was: a
    // multithreaded caller gets the browser on a thread of its own, with the owner disabled
    // and the caller's windows painted meanwhile.
    int BrowseFolder(LPCTSTR lpszTitle, LPCTSTR lpszInitialFolder, UINT ulFlags, CWnd* pParentWnd);
    // TRUE after a BrowseFolder whose chosen folder's path the shell cut at MAX_PATH and the
    // picker could not rebuild whole (on a shell without item objects, before Vista, for one).
    // Nothing of the path is known then: GetRefusedLength gives 0, GetRefusedPath an empty text.
    BOOL IsFolderPathTooLong() const;
    // A single path the picker read whole and refused, as far as the code page shows it (a
    // letter it lacks reads as '?'): a Save As or Open answer too long for the file buffer, a
    // folder holding such a letter. Empty after any other result.
    CString GetRefusedPath() const;

    // TRUE after a DoModal or BrowseFolder whose choice holds a letter this program's code
    // page cannot hold. Such a letter is never swapped for a look-alike, which could name
    // another file: it reads as '?', which no file name holds. The browser gives no such
    // folder: IDCANCEL, with an empty folder buffer.
    BOOL IsNameUnrepresentable() const;
    // Whether the path GetNextPathName gives from this position holds such a letter, so that a
    // caller walking a multiple selection can tell which paths name no file.
    BOOL IsPathUnrepresentable(POSITION pos) const;
    // The whole path of the folder chosen in the last BrowseFolder that gave IDOK, of any
    // length. A cancel leaves it as it was; a choice refused (IDCANCEL: no file-system path,
    // cut by the shell, a letter the code page lacks) empties it.
    CString GetSelectedFolder() const;
    // Every folder the last BrowseFolder that gave IDOK chose, in the order the dialog gave
    // them: the one GetSelectedFolder gives, or each of several picked at once. A null
    // position ends the walk; after a cancel the folders stay as they were.
    POSITION GetStartFolderPosition() const;
    CString GetNextFolder(POSITION& pos) const;
    static int CALLBACK BrowseCallback(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

    // The wide dialog behind a multiple selection gets this many characters, whatever the
    // caller's buffer, so that a selection far past the 8-bit dialogs' 32 KiB comes back: a
    // million characters hold some 17,000 names of 60 characters. Wine writes a whole list
    // without heeding the buffer's size, so a list that would not fit is refused at OK,
    // before it is written; what does not fit the caller's buffer in the end is a selection
    // too large, as before.
    static constexpr DWORD kWideMultiSelectBufferSize = 1 << 20;
    // A multiple selection gets this much room when the caller brings no buffer: 260
    // characters hold only a few names once the directory is counted. The picker runs the
    // wide dialog in both forms, so both get its room: characters in the wide form, bytes in
    // the 8-bit one, where a list of double-byte letters that fits the dialog may still be
    // too large for the buffer (IsSelectionTooLarge, with the bytes it needed).
    static constexpr DWORD kMultiSelectBufferSize = kWideMultiSelectBufferSize;

    // Open to callers, as a file dialog class traditionally keeps its record, so that they can
    // read what the system dialog wrote back.
    OPENFILENAME m_openFileName;

protected:
    // Clears what the last call refused, before each DoModal and BrowseFolder.
    void ForgetRefusal();

    BOOL m_bOpenDialog;
    TCHAR m_szFileBuffer[MAX_PATH];
    TCHAR m_szTitleBuffer[MAX_PATH];
    // The chosen folder's path, of any length.
    CString m_strFolder;
    std::vector<TCHAR> m_multiSelectBuffer;
    BOOL m_bSelectionTooLarge;
    BOOL m_bFolderPathTooLong;
    DWORD m_nRefusedPaths;
    DWORD m_nRefusedLength;
    CString m_strRefusedPath;
    // Where, in the file buffer's characters, the answer's pieces that hold such letters
    // begin; 0 is the single path or the directory of a multiple selection.
    std::vector<std::size_t> m_unrepresentablePieces;

    DialogStyle m_dialogStyle;
    InitialFolderMode m_initialFolderMode;
    std::optional<GUID> m_clientGuid;
    BOOL m_bMultipleFolders;
    std::vector<CString> m_selectedFolders;
    HRESULT m_hrLastResult;
    BOOL m_bItemWithoutPath;

private:
    CPathPicker(BOOL bOpenDialog, LPCTSTR lpszDefExt, LPTSTR lpszBuffer, LPCTSTR lpszProposedName,
                DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd);
    int RunItemDialog();
    int BrowseItemFolder(LPCTSTR lpszTitle, LPCTSTR lpszInitialFolder, HWND hwndOwner);
    // The picker's own room for an answer, grown to what the item dialogs give.
    std::vector<TCHAR> m_answerRoom;

    // A bar-form filter in the system's form, which the record points into.
    std::basic_string<TCHAR> m_filterList;
    // A proposed name or a filter the dialog cannot be given: DoModal shows nothing.
    BOOL m_bArgumentRefused;
};
