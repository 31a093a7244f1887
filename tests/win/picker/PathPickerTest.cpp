/*
 * Drives CPathPicker through the real system file dialogs and folder browser, then checks return
 * codes, the OPENFILENAME record, its buffers and the paths. A dialog call blocks its thread, so a
 * test first builds a ModalSteps script whose steps find the dialog, read it and press a button,
 * then makes the call and checks what the steps noted in its locals. Where calls are counted or
 * results recorded, ImportHook swaps a system function for a local one that reports through
 * file-level globals, which have to start each case fresh. Tests that depend on COM state use a
 * thread of their own.
 */
#include <pathpicker/picker/CPathPicker.h>

#include <pathpicker/framework/CWnd.h>
#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/RemoteTree.h"
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/WindowDriver.h"
#include "tests/win/support/ApartmentCountSpy.h"
#include "tests/win/support/ImportHook.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace pp::test;

namespace
{
// Pairs of description and pattern, each ended by a null. The literal's own terminator follows the
// last written one and gives the double null that ends the list.
const TCHAR kFilter[] = _T("All files\0*.*\0");
// OFN_ALLOWMULTISELECT without a caller's buffer is what makes the constructor provide the larger
// buffer of kMultiSelectBufferSize characters.
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT;
// OFN_OVERWRITEPROMPT brings up the message box that the Save As test answers in its second step.
constexpr DWORD kSaveFlags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
// BIF_RETURNONLYFSDIRS keeps OK disabled on folders outside the file system, so the tests that
// choose a virtual folder pass BIF_NEWDIALOGSTYLE alone.
constexpr UINT kBrowseFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_NEWDIALOGSTYLE;

// Gives the tests read access to members a derived class can reach. The buffers are handed out by
// address, not copied, so a test can tell whether the record points into the picker or at some
// other buffer.
class ExposedPicker : public CPathPicker
{
public:
    using CPathPicker::CPathPicker;
    const TCHAR* OwnFileBuffer() const { return m_szFileBuffer; }
    const TCHAR* TitleBuffer() const { return m_szTitleBuffer; }
    const CString& Folder() const { return m_strFolder; }
    BOOL IsOpenDialog() const { return m_bOpenDialog; }
};

// The size is in bytes, so callers multiply a character count by sizeof(TCHAR). It looks past the
// first terminator, which a string comparison would not: text left further along a buffer is found
// too. A size of 0 gives true.
bool AllZero(const void* p, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < size; ++i)
    {
        if (bytes[i] != 0)
            return false;
    }
    return true;
}

// The names of the fields in which two records differ.
std::string RecordDifferences(const OPENFILENAME& got, const OPENFILENAME& want)
{
    std::string diff;
    // Pointer fields are compared by address, not by the text they point at: two equal filters in
    // different places count as a difference. Names are collected with a space after each, so a
    // wrong size and wrong flags read "nMaxFile Flags " and equal records give an empty string.
    auto field = [&diff](const char* name, auto a, auto b)
    {
        if (a != b)
            diff += std::string(name) + " ";
    };
    field("lStructSize", got.lStructSize, want.lStructSize);
    field("hwndOwner", got.hwndOwner, want.hwndOwner);
    field("hInstance", got.hInstance, want.hInstance);
    field("lpstrFilter", got.lpstrFilter, want.lpstrFilter);
    field("lpstrCustomFilter", got.lpstrCustomFilter, want.lpstrCustomFilter);
    field("nMaxCustFilter", got.nMaxCustFilter, want.nMaxCustFilter);
    field("nFilterIndex", got.nFilterIndex, want.nFilterIndex);
    field("lpstrFile", got.lpstrFile, want.lpstrFile);
    field("nMaxFile", got.nMaxFile, want.nMaxFile);
    field("lpstrFileTitle", got.lpstrFileTitle, want.lpstrFileTitle);
    field("nMaxFileTitle", got.nMaxFileTitle, want.nMaxFileTitle);
    field("lpstrInitialDir", got.lpstrInitialDir, want.lpstrInitialDir);
    field("lpstrTitle", got.lpstrTitle, want.lpstrTitle);
    field("Flags", got.Flags, want.Flags);
    field("nFileOffset", got.nFileOffset, want.nFileOffset);
    field("nFileExtension", got.nFileExtension, want.nFileExtension);
    field("lpstrDefExt", got.lpstrDefExt, want.lpstrDefExt);
    field("lCustData", got.lCustData, want.lCustData);
    field("lpfnHook", got.lpfnHook, want.lpfnHook);
    field("lpTemplateName", got.lpTemplateName, want.lpTemplateName);
    field("pvReserved", got.pvReserved, want.pvReserved);
    field("dwReserved", got.dwReserved, want.dwReserved);
    field("FlagsEx", got.FlagsEx, want.FlagsEx);
    return diff;
}

// A shown top-level window, attached to a CWnd for the picker's parent argument.
class OwnerWindow
{
public:
    OwnerWindow()
    {
        HWND hwnd =
            CreateWindowExA(0, "STATIC", "picker owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                            300, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        // From here the CWnd carries the handle, which is what the picker's constructor reads for
        // hwndOwner.
        m_wnd.Attach(hwnd);
    }
    // Detach gives the handle back first, so the CWnd no longer refers to the window when it is
    // destroyed or when the member's own destructor runs.
    ~OwnerWindow() { DestroyWindow(m_wnd.Detach()); }
    CWnd* Wnd() { return &m_wnd; }
    HWND Handle() const { return m_wnd.m_hWnd; }

private:
    CWnd m_wnd;
};

// Works out by rule what each set of arguments should give and compares the whole record with it,
// so a field the constructor sets without being asked to fails the test as well.
TEST(PathPickerRecord, FullConstructorFillsTheRecordFromItsArguments)
{
    OwnerWindow owner;
    // Shared by the cases and compared again after the loop: constructing a picker on it must
    // leave the proposed name as it was.
    TCHAR callerBuffer[MAX_PATH] = _T("proposed.txt");
    struct Case
    {
        const char* label;
        BOOL open;
        LPCTSTR defExt;
        LPTSTR fileName;
        DWORD flags;
        LPCTSTR filter;
        bool withParent;
    } cases[] = {
        {"Open, multiple selection, own buffer", TRUE, nullptr, nullptr, kOpenFlags, kFilter, true},
        {"Save As, own buffer", FALSE, _T("txt"), nullptr, kSaveFlags, kFilter, true},
        {"caller's buffer, multiple selection", TRUE, nullptr, callerBuffer, kOpenFlags, nullptr,
         false},
        {"OFN_EXPLORER already given", FALSE, nullptr, nullptr, OFN_EXPLORER | OFN_READONLY,
         kFilter, false},
        {"no flags, no filter, no parent", TRUE, nullptr, nullptr, 0, nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ExposedPicker picker(c.open, c.defExt, c.fileName, c.flags, c.filter,
                             c.withParent ? owner.Wnd() : nullptr);
        // Starts from zero, so fields not set below are expected to be zero. That includes
        // lStructSize, which is filled in by DoModal and not by the constructor.
        OPENFILENAME want{};
        want.hwndOwner = c.withParent ? owner.Handle() : nullptr;
        want.lpstrFilter = c.filter;
        // The record's field is not const, hence the cast; the address is only compared, never
        // written through.
        want.lpstrFileTitle = const_cast<LPTSTR>(picker.TitleBuffer());
        want.nMaxFileTitle = MAX_PATH;
        // OFN_EXPLORER is added to whatever the caller gives. Using OR leaves the case that
        // already has it with the same flags.
        want.Flags = c.flags | OFN_EXPLORER;
        want.lpstrDefExt = c.defExt;
        // The size goes with the buffer chosen below. A caller's buffer wins even with multiple
        // selection and stays at MAX_PATH, 260 characters; without one, single selection uses the
        // picker's own 260-character array, and multiple selection takes kMultiSelectBufferSize,
        // with the address still null because it cannot be known beforehand.
        want.nMaxFile = MAX_PATH;
        if (c.fileName != nullptr)
            want.lpstrFile = c.fileName;
        else if ((c.flags & OFN_ALLOWMULTISELECT) == 0)
            want.lpstrFile = const_cast<LPTSTR>(picker.OwnFileBuffer());
        else
            want.nMaxFile = CPathPicker::kMultiSelectBufferSize;
        // Null here means the multiple-selection branch was taken. The buffer is checked on its
        // own terms, then its address is copied into the expected record so that the full
        // comparison below does not report lpstrFile.
        if (want.lpstrFile == nullptr)
        {
            // The larger buffer of a multiple selection: the picker's own, zeroed, not the
            // 260-byte one.
            ASSERT_NE(picker.m_openFileName.lpstrFile, nullptr);
            EXPECT_NE(picker.m_openFileName.lpstrFile, picker.OwnFileBuffer());
            EXPECT_TRUE(AllZero(picker.m_openFileName.lpstrFile, want.nMaxFile * sizeof(TCHAR)));
            want.lpstrFile = picker.m_openFileName.lpstrFile;
        }
        EXPECT_EQ(RecordDifferences(picker.m_openFileName, want), "");
        EXPECT_EQ(picker.IsOpenDialog(), c.open);
        EXPECT_TRUE(AllZero(picker.OwnFileBuffer(), sizeof(TCHAR[MAX_PATH])));
        EXPECT_TRUE(AllZero(picker.TitleBuffer(), sizeof(TCHAR[MAX_PATH])));
        EXPECT_TRUE(picker.Folder().IsEmpty());
        // The start position is simply the file buffer's address, so it is non-null even while the
        // buffer is empty. A walk from it then yields one empty path rather than none.
        EXPECT_EQ(picker.GetStartPosition(),
                  reinterpret_cast<POSITION>(picker.m_openFileName.lpstrFile));
    }
    EXPECT_EQ(FromText(callerBuffer), "proposed.txt");
}

// A picker made this way is meant for BrowseFolder: it has no file buffer, hence a null start
// position, and DoModal on it gives IDCANCEL without showing a dialog. Open mode is the one
// setting that is not zero.
TEST(PathPickerRecord, DefaultConstructorLeavesEverythingZero)
{
    ExposedPicker picker;
    EXPECT_TRUE(AllZero(&picker.m_openFileName, sizeof picker.m_openFileName));
    EXPECT_TRUE(picker.IsOpenDialog());
    EXPECT_TRUE(AllZero(picker.OwnFileBuffer(), sizeof(TCHAR[MAX_PATH])));
    EXPECT_TRUE(picker.Folder().IsEmpty());
    EXPECT_EQ(picker.GetStartPosition(), nullptr);
    EXPECT_EQ(FromText(picker.GetPathName()), "");
    EXPECT_EQ(FromText(picker.GetSelectedFolder()), "");
}

// Runs both dialogs, since DoModal picks Open or Save As from the constructor's first argument,
// and each starts with a different buffer: the large one for Open, the picker's own array for Save
// As.
TEST(PathPickerDoModal, CancelGivesIdCancelAndChangesOnlyTheRecordSize)
{
    OwnerWindow owner;
    for (BOOL open : {TRUE, FALSE})
    {
        SCOPED_TRACE(open ? "Open" : "Save As");
        ExposedPicker picker(open, nullptr, nullptr, open ? kOpenFlags : kSaveFlags, kFilter,
                             owner.Wnd());
        // A plain copy of the record, so its pointers are the picker's own. The comparison after
        // the call therefore shows a swapped buffer, while the contents of the buffers need the
        // separate checks below.
        OPENFILENAME before = picker.m_openFileName;
        HWND seenOwner = nullptr;
        int result = 0;
        {
            // The script has to exist before DoModal, which does not return until the dialog is
            // closed. The inner scope ends it before the results are looked at.
            ModalSteps script({CancelFileDialog(&seenOwner)});
            result = picker.DoModal();
            EXPECT_TRUE(script.Finished());
        }
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(seenOwner, owner.Handle());
        // Wine's dialog writes the filter index and flags of its own (OFN_ENABLESIZING) back
        // into the record, as the system may; the caller's flags stay.
        EXPECT_EQ(picker.m_openFileName.Flags & before.Flags, before.Flags);
        // The copy takes over the fields that are allowed to change: the size goes from 0 to that
        // of the structure, and the filter index and flags take the dialog's values. Every other
        // field has to match exactly.
        before.lStructSize = sizeof(OPENFILENAME);
        before.nFilterIndex = picker.m_openFileName.nFilterIndex;
        before.Flags = picker.m_openFileName.Flags;
        EXPECT_EQ(RecordDifferences(picker.m_openFileName, before), "");
        // nMaxFile counts characters, so it is scaled to bytes. In the Open case this covers the
        // whole larger buffer.
        EXPECT_TRUE(AllZero(picker.m_openFileName.lpstrFile,
                            picker.m_openFileName.nMaxFile * sizeof(TCHAR)));
        EXPECT_TRUE(AllZero(picker.TitleBuffer(), sizeof(TCHAR[MAX_PATH])));
        EXPECT_EQ(FromText(picker.GetPathName()), "");
        // A walk after a cancel yields the empty buffer's one empty path.
        EXPECT_EQ(WalkAll(picker), std::vector<std::string>{""});
    }
}

// Follows a caller's buffer both ways: its text has to appear in the dialog's name box, and the
// chosen path has to come back in that same memory while the picker's own array stays unused.
TEST(PathPickerDoModal, CallersBufferIsProposedAndReceivesThePath)
{
    TempFolder folder("pp_single", {"chosen.txt"});
    TCHAR callerBuffer[MAX_PATH] = _T("proposed.txt");
    ExposedPicker picker(TRUE, nullptr, callerBuffer, OFN_HIDEREADONLY, kFilter, nullptr);
    std::string proposed;
    HWND seenOwner = GetDesktopWindow(); // never an owner here
    int result = 0;
    {
        ModalSteps script({[&]
                           {
                               // The step may be tried before the dialog is up. Returning false
                               // has it tried again, so nothing is read or typed until there is a
                               // window to act on.
                               HWND dialog = FindFileDialog();
                               if (dialog == nullptr)
                                   return false;
                               seenOwner = GetWindow(dialog, GW_OWNER);
                               // Read before the next line replaces the text: afterwards the box
                               // holds the typed path and the proposal is lost.
                               proposed = FileNameText(dialog);
                               SetFileNameText(dialog, folder.PathOf("chosen.txt"));
                               PostCommand(dialog, IDOK);
                               return true;
                           }});
        result = picker.DoModal();
    }
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(proposed, "proposed.txt");
    EXPECT_EQ(seenOwner, nullptr);
    EXPECT_STRCASEEQ(FromText(picker.GetPathName()).c_str(), folder.PathOf("chosen.txt").c_str());
    EXPECT_STRCASEEQ(FromText(callerBuffer).c_str(), folder.PathOf("chosen.txt").c_str());
    EXPECT_TRUE(AllZero(picker.OwnFileBuffer(), sizeof(TCHAR[MAX_PATH])));
    EXPECT_EQ(FromText(picker.TitleBuffer()), "chosen.txt");
    EXPECT_EQ(picker.m_openFileName.lStructSize, sizeof(OPENFILENAME));
    // Without OFN_ALLOWMULTISELECT the buffer holds one full path, so the walk gives just that and
    // agrees with GetPathName.
    EXPECT_EQ(WalkAll(picker), std::vector<std::string>{FromText(picker.GetPathName())});
}

std::vector<std::string> NumberedNames(int count, const std::string& stem)
{
    std::vector<std::string> names;
    // Numbers below 10 get a leading zero, so 7 gives "07" and 12 gives "12": up to 100 names have
    // the same length and no two are alike. A count of 0 gives an empty list.
    for (int i = 0; i < count; ++i)
        names.push_back(stem + (i < 10 ? "0" : "") + std::to_string(i) + ".txt");
    return names;
}

// The three names are given out of alphabetical order, so a sorted result would fail. In the last
// case each name has 30 characters, 24 of stem, 2 digits and ".txt"; forty of them with their
// terminators take 1,240 characters, which only the larger buffer can hold.
TEST(PathPickerDoModal, MultipleSelectionWalksEveryChosenFileInListOrder)
{
    struct Case
    {
        const char* label;
        std::vector<std::string> names;
    } cases[] = {
        {"one file", {"only.txt"}},
        {"three files", {"c.txt", "a.txt", "b.txt"}},
        {"forty files, list far past 260 characters",
         NumberedNames(40, "a_rather_long_file_name_")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        TempFolder folder("pp_multi", c.names);
        CPathPicker picker(TRUE, nullptr, nullptr, kOpenFlags, kFilter, nullptr);
        int result = 0;
        {
            // Names in the box are taken from the dialog's current folder: go there first.
            ModalSteps script({TypeAndAccept(folder.Path()), TypeAndAccept(QuotedList(c.names))});
            result = picker.DoModal();
            EXPECT_TRUE(script.Finished());
        }
        ASSERT_EQ(result, IDOK);
        // The dialog returns the folder once and then bare names, so the walk has to join them.
        // What is expected is built the same way, in the order in which the names were typed.
        std::vector<std::string> expected;
        for (const std::string& name : c.names)
            expected.push_back(folder.PathOf(name));
        const std::vector<std::string> paths = WalkAll(picker);
        // Asserted, not just expected, because the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(paths.size(), expected.size());
        for (std::size_t i = 0; i < paths.size(); ++i)
            EXPECT_STRCASEEQ(paths[i].c_str(), expected[i].c_str()) << "path " << i;
        // With several files the first string in the buffer is the folder, and GetPathName returns
        // that. A single file comes back as one full path instead, so the check would be wrong for
        // it.
        if (c.names.size() > 1)
        {
            EXPECT_STRCASEEQ(FromText(picker.GetPathName()).c_str(), folder.Path().c_str());
        }
        // The walk only reads: a second one gives the same paths.
        EXPECT_EQ(WalkAll(picker), paths);
    }
}

// The prompt is a second dialog inside the first, so the script has two steps: one accepts the
// name of an existing file, the other waits for the message box and answers Yes. If no prompt
// came, the second step would never be done and promptText would stay empty.
TEST(PathPickerDoModal, SaveAsAsksBeforeReplacingAnExistingFile)
{
    TempFolder folder("pp_save", {"existing.txt"});
    OwnerWindow owner;
    CPathPicker picker(FALSE, nullptr, nullptr, kSaveFlags, kFilter, owner.Wnd());
    std::string promptText;
    HWND seenOwner = nullptr;
    int result = 0;
    {
        ModalSteps script({TypeAndAccept(folder.PathOf("existing.txt"), &seenOwner), [&]
                           {
                               HWND box = FindMessageBox();
                               if (box == nullptr)
                                   return false;
                               promptText = MessageBoxText(box);
                               PostCommand(box, IDYES);
                               return true;
                           }});
        result = picker.DoModal();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(result, IDOK);
    // The wording is the system's and varies with its language, so it is only required not to be
    // empty.
    EXPECT_NE(promptText, "");
    EXPECT_STRCASEEQ(FromText(picker.GetPathName()).c_str(), folder.PathOf("existing.txt").c_str());
    EXPECT_EQ(seenOwner, owner.Handle());
}

// What a caller's hook is handed by the real dialog: WM_INITDIALOG's record and the record of
// the dialog's notifications, with what it reads there in the build's text.
struct HookSeen
{
    // The records are kept as bare addresses, since the test asks whether the hook got the
    // caller's record itself and not a copy. The texts are copied as they are read, because the
    // dialog goes on to change the buffer.
    LPARAM initRecord = 0;
    LPARAM custData = 0;
    std::string proposed;
    const void* initDoneRecord = nullptr;
    const void* fileOkRecord = nullptr;
    std::string fileOkPath;
};
// A hook is a plain function pointer without room for a test's locals, so what it sees goes
// through this global. The test clears it before the dialog runs.
HookSeen g_hookSeen;

UINT_PTR CALLBACK RecordingHook(HWND, UINT msg, WPARAM, LPARAM lParam)
{
    if (msg == WM_INITDIALOG)
    {
        // For WM_INITDIALOG, lParam is the address of the record. It is read as the build's
        // OPENFILENAME, which is right only if the picker hands its hook the caller's record.
        const auto* record = reinterpret_cast<const OPENFILENAME*>(lParam);
        g_hookSeen.initRecord = lParam;
        g_hookSeen.custData = record->lCustData;
        g_hookSeen.proposed = FromText(record->lpstrFile);
    }
    else if (msg == WM_NOTIFY)
    {
        const auto* notify = reinterpret_cast<const OFNOTIFY*>(lParam);
        if (notify->hdr.code == CDN_INITDONE)
            g_hookSeen.initDoneRecord = notify->lpOFN;
        // The dialog sends this before it closes, when the path has been accepted but DoModal has
        // not returned. The path must already be readable in the caller's buffer at this point.
        if (notify->hdr.code == CDN_FILEOK)
        {
            g_hookSeen.fileOkRecord = notify->lpOFN;
            g_hookSeen.fileOkPath = FromText(notify->lpOFN->lpstrFile);
        }
    }
    // Zero leaves the message to the dialog's own handling. For CDN_FILEOK it also means the
    // choice is accepted and the dialog may close.
    return 0;
}

// The picker calls the wide dialog functions, so in the 8-bit build the system cannot work on the
// caller's record directly. The hook must still be given the caller's address and 8-bit text, at
// the start and in each notification checked here.
TEST(PathPickerHook, CallersHookIsHandedTheCallersRecord)
{
    TempFolder folder("pp_hook", {"chosen.txt"});
    TCHAR callerBuffer[MAX_PATH] = _T("proposed.txt");
    CPathPicker picker(TRUE, nullptr, callerBuffer, OFN_HIDEREADONLY | OFN_ENABLEHOOK, kFilter,
                       nullptr);
    // The constructor has no argument for the hook, only the flag. It has to be set before
    // DoModal, which gives IDCANCEL without a dialog when OFN_ENABLEHOOK comes with a null hook.
    picker.m_openFileName.lpfnHook = RecordingHook;
    picker.m_openFileName.lCustData = 0x5EED;
    g_hookSeen = {};
    int result = 0;
    {
        ModalSteps script({TypeAndAccept(folder.PathOf("chosen.txt"))});
        result = picker.DoModal();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(result, IDOK);
    const auto* own = &picker.m_openFileName;
    EXPECT_EQ(g_hookSeen.initRecord, reinterpret_cast<LPARAM>(own));
    EXPECT_EQ(g_hookSeen.custData, 0x5EED);
    EXPECT_EQ(g_hookSeen.proposed, "proposed.txt");
    EXPECT_EQ(g_hookSeen.initDoneRecord, own);
    EXPECT_EQ(g_hookSeen.fileOkRecord, own);
    EXPECT_STRCASEEQ(g_hookSeen.fileOkPath.c_str(), folder.PathOf("chosen.txt").c_str());
    EXPECT_STRCASEEQ(FromText(picker.GetPathName()).c_str(), folder.PathOf("chosen.txt").c_str());
}

// The record passed to the browser's callback is the picker's own: call it directly on a window
// that records what it is sent.
std::vector<MSG> g_received;

// The browser's messages to a dialog begin above WM_USER, so window creation and other system
// traffic falls through to the default procedure and does not enter the list.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg >= WM_USER)
    {
        g_received.push_back(MSG{hwnd, msg, wParam, lParam, 0, {}});
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// No browser is opened. The callback sends to a window of this same thread, so RecordingProc runs
// inside the call and the list is complete when it returns, without a message loop.
TEST(PathPickerBrowseCallback, SelectsTheInitialFolderOnlyWhenInitialisedWithOne)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "PickerRecorder";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "PickerRecorder", "", 0, 0, 0, 10, 10, nullptr, nullptr,
                                wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    static const TCHAR kPath[] = _T("c:\\");
    const LPARAM path = reinterpret_cast<LPARAM>(kPath);
    struct Case
    {
        const char* label;
        UINT msg;
        LPARAM data;
        bool sends;
    } cases[] = {
        {"initialised with a path", BFFM_INITIALIZED, path, true},
        {"initialised without a path", BFFM_INITIALIZED, 0, false},
        {"selection changed", BFFM_SELCHANGED, path, false},
        {"validation failed", BFFM_VALIDATEFAILEDA, path, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        g_received.clear();
        // The callback returns 0 for all four messages. After a failed validation, 0 is what lets
        // the browser close.
        EXPECT_EQ(CPathPicker::BrowseCallback(hwnd, c.msg, 0, c.data), 0);
        if (!c.sends)
        {
            // The streamed text is evaluated only when the check fails, and then the list has at
            // least one entry, so front() is valid.
            EXPECT_TRUE(g_received.empty()) << "sent message " << g_received.front().message;
            continue;
        }
        ASSERT_EQ(g_received.size(), 1u);
        // BFFM_SETSELECTIONA, or BFFM_SETSELECTIONW in the wide form.
        EXPECT_EQ(g_received[0].message, sizeof(TCHAR) == 1 ? 1126u : 1127u);
        // TRUE tells the browser that lParam is a path string; FALSE would mean an item list.
        EXPECT_EQ(g_received[0].wParam, static_cast<WPARAM>(TRUE));
        EXPECT_EQ(g_received[0].lParam, path);
    }
    DestroyWindow(hwnd);
}

bool ThreadHasCom()
{
    // The return value answers the question: S_OK means the thread had no COM until now, S_FALSE
    // that it was already apartment-threaded. A multithreaded thread gives RPC_E_CHANGED_MODE and
    // so false.
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE counts as success and raises the thread's count just as S_OK does, so both need the
    // matching call to leave the thread as it was.
    if (SUCCEEDED(hr))
        CoUninitialize();
    return hr == S_FALSE;
}

TEST(PathPickerBrowseFolder, PreselectsTheInitialFolderAndReturnsItsFullPath)
{
    // A folder that has long been there: Wine's browser rebuilds its tree, losing the
    // selection, when the shell reports a change made shortly before it opened, such as a
    // folder the test would have just created.
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    const std::string target = system;
    // The tree shows only the last part of a path: "C:\windows\system32" gives "system32".
    const std::string leaf = target.substr(target.find_last_of('\\') + 1);
    OwnerWindow owner;
    ExposedPicker picker;
    HWND seenOwner = nullptr;
    std::string selected;
    int result = 0;
    {
        ModalSteps script({[&]
                           {
                               HWND browser = FindFolderBrowser();
                               if (browser == nullptr)
                                   return false;
                               selected = SelectedFolderText(browser);
                               // The browser may show its tree before it has moved to the initial
                               // folder. OK is held back until the right item is selected, as an
                               // earlier press would return another folder; the text last seen is
                               // kept outside the step for the failure message.
                               if (lstrcmpiA(selected.c_str(), leaf.c_str()) != 0)
                                   return false;
                               seenOwner = GetWindow(browser, GW_OWNER);
                               PostCommand(browser, IDOK);
                               return true;
                           }});
        result =
            picker.BrowseFolder(_T("Pick one"), ToText(target).c_str(), kBrowseFlags, owner.Wnd());
        EXPECT_TRUE(script.Finished()) << "selection seen: " << selected;
    }
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(seenOwner, owner.Handle());
    EXPECT_STRCASEEQ(FromText(picker.GetSelectedFolder()).c_str(), target.c_str());
}

TEST(PathPickerBrowseFolder, CancelWithoutInitialFolderGivesIdCancel)
{
    ExposedPicker picker;
    HWND seenOwner = GetDesktopWindow(); // never an owner here
    bool titleShown = false;
    int result = 0;
    {
        ModalSteps script({[&]
                           {
                               HWND browser = FindFolderBrowser();
                               if (browser == nullptr)
                                   return false;
                               seenOwner = GetWindow(browser, GW_OWNER);
                               // The title argument is shown as text above the tree, not as the
                               // window's caption, so it is looked for among the browser's
                               // children. This has to happen before Cancel closes the window.
                               titleShown =
                                   ChildWithText(browser, "Please select a destination folder") !=
                                   nullptr;
                               PostCommand(browser, IDCANCEL);
                               return true;
                           }});
        result = picker.BrowseFolder(_T("Please select a destination folder"), nullptr,
                                     kBrowseFlags, nullptr);
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(seenOwner, nullptr);
    EXPECT_TRUE(titleShown);
    // Wine 8's browser fills the display-name buffer with stray bytes even on cancel, so its
    // content is not checked here; the file-dialog record is the picker's and stays zero.
    EXPECT_TRUE(AllZero(&picker.m_openFileName, sizeof picker.m_openFileName));
}

std::string DisplayNameOfShellFolder(int csidl)
{
    // Asks the shell for the name, which depends on the system's language, so that it can be
    // matched with the text in the browser's tree. If the folder cannot be located the result is
    // empty, which no caller should search for.
    LPITEMIDLIST pidl = nullptr;
    if (SHGetFolderLocation(nullptr, csidl, nullptr, 0, &pidl) != S_OK)
        return {};
    SHFILEINFOA info{};
    // With SHGFI_PIDL the first argument is an item list, although its type is a string pointer,
    // hence the cast.
    SHGetFileInfoA(reinterpret_cast<const char*>(pidl), 0, &info, sizeof info,
                   SHGFI_PIDL | SHGFI_DISPLAYNAME);
    CoTaskMemFree(pidl);
    return info.szDisplayName;
}

// Selects the child of the tree's root that has this text; false while there is none.
bool SelectRootChild(HWND browser, const std::string& text)
{
    const RemoteTree tree(ChildOfClass(browser, WC_TREEVIEWA));
    const std::vector<HTREEITEM> roots = tree.Children(nullptr);
    if (roots.empty())
        return false;
    // A tree may fill in an item's children only when it is expanded, so this comes before they
    // are listed. If they are not there yet, the function returns false and the step is tried
    // again.
    tree.Expand(roots.front());
    for (HTREEITEM item : tree.Children(roots.front()))
        if (tree.Text(item) == text)
        {
            tree.Select(item);
            return true;
        }
    return false;
}

// Steps: the root's child of this name chosen in the folder browser and OK pressed once the
// browser shows it selected.
std::vector<Step> ChooseRootChild(const std::string& name, bool* chosen = nullptr)
{
    // Selecting and pressing OK are separate steps, so the browser can handle the new selection in
    // between. The name is captured by value because the steps run after this function has
    // returned; chosen is a pointer and must outlive the script.
    return {[name]
            {
                HWND browser = FindFolderBrowser();
                return browser != nullptr && SelectRootChild(browser, name);
            },
            [name, chosen]
            {
                HWND browser = FindFolderBrowser();
                if (browser == nullptr || SelectedFolderText(browser) != name)
                    return false;
                if (chosen != nullptr)
                    *chosen = true;
                PostCommand(browser, IDOK);
                return true;
            }};
}

// The browser returns an item list here, but one for which no path exists, and the picker has to
// report that as no choice.
TEST(PathPickerBrowseFolder, FolderWithoutFileSystemPathGivesIdCancel)
{
    const std::string computer = DisplayNameOfShellFolder(CSIDL_DRIVES);
    ASSERT_NE(computer, "");
    CPathPicker picker;
    int result = 0;
    bool chosen = false;
    {
        // Without BIF_RETURNONLYFSDIRS the browser lets a virtual folder be chosen.
        ModalSteps script(ChooseRootChild(computer, &chosen));
        result = picker.BrowseFolder(_T("t"), nullptr, BIF_NEWDIALOGSTYLE, nullptr);
    }
    // A script that ran out of time would also end in IDCANCEL. This flag, set just before OK is
    // pressed, shows that the result comes from the refused folder.
    EXPECT_TRUE(chosen) << "could not choose " << computer;
    EXPECT_EQ(result, IDCANCEL);
}

// The shell's own folders that have a file-system path: the browser's root, which is also its
// selection when it opens without an initial folder, and a child of the root.
std::vector<Step> ChooseRoot(bool* chosen)
{
    return {[]
            {
                HWND browser = FindFolderBrowser();
                if (browser == nullptr)
                    return false;
                const RemoteTree tree(ChildOfClass(browser, WC_TREEVIEWA));
                const std::vector<HTREEITEM> roots = tree.Children(nullptr);
                if (roots.empty())
                    return false;
                // The root is selected explicitly, so the steps do not depend on what the browser
                // selects when it opens.
                tree.Select(roots.front());
                return true;
            },
            [chosen]
            {
                HWND browser = FindFolderBrowser();
                if (browser == nullptr)
                    return false;
                // The tree is read anew instead of carrying item handles over from the first step.
                // If the selection has moved off the root, OK is not pressed and the step is tried
                // again.
                const RemoteTree tree(ChildOfClass(browser, WC_TREEVIEWA));
                const std::vector<HTREEITEM> roots = tree.Children(nullptr);
                if (roots.empty() || tree.Selected() != roots.front())
                    return false;
                *chosen = true;
                PostCommand(browser, IDOK);
                return true;
            }};
}

std::string ShellFolderPath(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK)
        return {};
    std::string text = FromWide(path);
    // Trailing backslashes go, but "C:\" has 3 characters and keeps its own, since "C:" alone does
    // not name the root folder.
    while (text.size() > 3 && text.back() == '\\')
        text.pop_back();
    return text;
}

bool IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so the directory bit alone would make a missing
    // path look like a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The tree's root is the shell's Desktop, a virtual folder, yet the picker must return the
// directory behind it. That is why the expected path is that of CSIDL_DESKTOPDIRECTORY, while
// Documents is found in the tree by its display name.
TEST(PathPickerBrowseFolder, ShellFolderWithAFileSystemPathGivesItsPath)
{
    struct Case
    {
        const char* label;
        int csidl;
        bool root;
    } cases[] = {
        {"the root, the Desktop", CSIDL_DESKTOPDIRECTORY, true},
        {"Documents, a child of the root", CSIDL_PERSONAL, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string expected = ShellFolderPath(c.csidl);
        ASSERT_TRUE(IsFolder(expected)) << expected;
        CPathPicker picker;
        bool chosen = false;
        int result = 0;
        {
            ModalSteps script(c.root ? ChooseRoot(&chosen)
                                     : ChooseRootChild(DisplayNameOfShellFolder(c.csidl), &chosen));
            result = picker.BrowseFolder(_T("Please select a destination folder"), nullptr,
                                         kBrowseFlags, nullptr);
        }
        // Without this, a script that never found the folder would show up below as a wrong path
        // and hide the real cause.
        ASSERT_TRUE(chosen);
        EXPECT_EQ(result, IDOK);
        std::string folder = FromText(picker.GetSelectedFolder());
        EXPECT_TRUE(IsFolder(folder)) << folder;
        while (folder.size() > 3 && folder.back() == '\\')
            folder.pop_back();
        EXPECT_STRCASEEQ(folder.c_str(), expected.c_str());
    }
}

// Uses one picker for both calls. The second opens on "c:\" and is cancelled, so a picker that
// stored the initial folder, or cleared its result before the browser returned, would no longer
// give "C:\windows".
TEST(PathPickerBrowseFolder, CancelAfterAChoiceKeepsTheChosenFolder)
{
    CPathPicker picker;
    {
        ModalSteps script({ChooseFolderAndAccept("C:\\windows")});
        ASSERT_EQ(picker.BrowseFolder(_T("t"), _T("c:\\windows"), kBrowseFlags, nullptr), IDOK);
    }
    const std::string chosen = FromText(picker.GetSelectedFolder());
    ASSERT_STRCASEEQ(chosen.c_str(), "C:\\windows");
    bool cancelled = false;
    {
        // The browser opens on another folder, so that the shell has something else to leave.
        ModalSteps script({[&]
                           {
                               HWND browser = FindFolderBrowser();
                               // Cancel waits until some item is selected, that is, until the
                               // browser has a current folder other than the one chosen before.
                               if (browser == nullptr || SelectedFolderText(browser).empty())
                                   return false;
                               cancelled = true;
                               PostCommand(browser, IDCANCEL);
                               return true;
                           }});
        EXPECT_EQ(picker.BrowseFolder(_T("t"), _T("c:\\"), kBrowseFlags, nullptr), IDCANCEL);
    }
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(FromText(picker.GetSelectedFolder()), chosen);
}

using pp::test::ApartmentCountSpy;

// The thread's COM count while the browser is up, which is then cancelled.
Step CountRefsAndCancel(ApartmentCountSpy& spy, DWORD* refs)
{
    return [&spy, refs]
    {
        // The count is read while the browser is still up, since the initialisation to be seen is
        // undone when the call returns. The spy and the target of refs must outlive the script.
        HWND browser = FindFolderBrowser();
        if (browser == nullptr)
            return false;
        *refs = spy.RefsNow();
        PostCommand(browser, IDCANCEL);
        return true;
    };
}

// A thread of its own for a test that needs one without COM: an item dialog shown earlier on
// the test's thread leaves a COM initialisation of Wine's there.
void OnFreshThread(const std::function<void()>& body)
{
    // Joined before returning, so the body may use the caller's locals by reference. An ASSERT
    // inside the body leaves only the body, not the test that called this.
    std::thread(body).join();
}

// The shell may initialise COM for its browser by itself (Wine's does): the picker's own
// initialisation shows as one reference more than the shell holds for a bare call.
TEST(PathPickerBrowseFolder, HoldsComForTheCallOnTopOfWhatTheShellHolds)
{
    OnFreshThread(
        [&]
        {
            // Checked before the spy is registered, so that the probe's own initialisation is not
            // among what it sees.
            ASSERT_FALSE(ThreadHasCom());
            ApartmentCountSpy spy;
            ULARGE_INTEGER cookie{};
            ASSERT_EQ(CoRegisterInitializeSpy(&spy, &cookie), S_OK);

            // The baseline: the same flags passed straight to the shell. If the shell holds 1
            // reference by itself, the picker's call has to show 2; if it holds none, 1.
            DWORD shellRefs = 0;
            {
                ModalSteps script({CountRefsAndCancel(spy, &shellRefs)});
                BROWSEINFOA info{};
                info.ulFlags = kBrowseFlags;
                // The step cancels, so null is expected; should an item list come back all the
                // same, it is freed.
                if (LPITEMIDLIST pidl = SHBrowseForFolderA(&info))
                    CoTaskMemFree(pidl);
                EXPECT_TRUE(script.Finished());
            }
            DWORD pickerRefs = 0;
            {
                ModalSteps script({CountRefsAndCancel(spy, &pickerRefs)});
                CPathPicker picker;
                EXPECT_EQ(picker.BrowseFolder(_T("t"), nullptr, kBrowseFlags, nullptr), IDCANCEL);
                EXPECT_TRUE(script.Finished());
            }
            // The spy is a local object, so COM has to let go of it before this body ends, and on
            // the thread that registered it.
            CoRevokeInitializeSpy(cookie);
            EXPECT_EQ(pickerRefs, shellRefs + 1);
            EXPECT_FALSE(ThreadHasCom()) << "COM left initialised after the call";
        });
}

TEST(PathPickerBrowseFolder, ThreadThatHasComKeepsItsApartment)
{
    OnFreshThread(
        [&]
        {
            struct Case
            {
                const char* label;
                DWORD model;
            } cases[] = {
                {"single-threaded apartment", COINIT_APARTMENTTHREADED},
                {"multithreaded apartment", COINIT_MULTITHREADED},
            };
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.label);
                // S_OK, and not S_FALSE, shows that the thread had no COM left over from the case
                // before.
                ASSERT_EQ(CoInitializeEx(nullptr, c.model), S_OK);
                CPathPicker picker;
                int result = 0;
                {
                    ModalSteps script({[&]
                                       {
                                           // Searches the whole process, because the browser of a
                                           // multithreaded caller may belong to a thread other
                                           // than this one.
                                           HWND browser = FindProcessFolderBrowser();
                                           if (browser == nullptr ||
                                               SelectedFolderText(browser).empty())
                                               return false;
                                           PostCommand(browser, IDOK);
                                           return true;
                                       }});
                    result = picker.BrowseFolder(_T("t"), _T("c:\\"), kBrowseFlags, nullptr);
                }
                EXPECT_EQ(result, IDOK);
                EXPECT_STRCASEEQ(FromText(picker.GetSelectedFolder()).c_str(), "C:\\");
                // Still initialised, and in the same model: asking for it again only counts up.
                EXPECT_EQ(CoInitializeEx(nullptr, c.model), S_FALSE);
                // One call for the initialisation at the top of the case and one for the check
                // just above. Both are needed: with COM still initialised, the next case could not
                // enter the other model.
                CoUninitialize();
                CoUninitialize();
            }
        });
}

// 0x95 0x5C is one character of code page 932, whose second byte is a backslash's value. The
// test also runs under a Japanese locale (see CMakeLists.txt), which sets PP_EXPECT_ACP. The
// wide form holds that character, U+8868, in one unit whatever the code page.
TEST(PathPickerLeadBytes, WalkUsesTheActiveCodePage)
{
    // Without the variable the test takes the code page as it finds it. With it, a run that did
    // not get the intended locale fails here instead of passing on another case.
    if (const char* expected = std::getenv("PP_EXPECT_ACP"))
    {
        ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
    }
    constexpr bool kWide = sizeof(TCHAR) > 1;
    struct Case
    {
        bool wide;
        UINT codePage;
        // In code page 932 the byte 0x5C is the second half of a character, so the walk has to add
        // a separator before "a.txt". In 1252 it is a real backslash that already ends the folder,
        // and none is added. The literals for 1252 are split because 'a' and 'b' are hex digits
        // and would be taken into the escape.
        std::vector<std::string> paths;
    } cases[] = {
        {false, 932, {"C:\\\x95\x5C\\a.txt", "C:\\\x95\x5C\\b.txt"}},
        {false,
         1252,
         {"C:\\\x95\x5C"
          "a.txt",
          "C:\\\x95\x5C"
          "b.txt"}},
        {true, 0, {"C:\\\xE8\xA1\xA8\\a.txt", "C:\\\xE8\xA1\xA8\\b.txt"}},
    };
    for (const Case& c : cases)
    {
        // Picks the one case that fits the build and, in the 8-bit build, the active code page;
        // the loop returns after running it. A code page without a case ends in the skip below.
        if (c.wide != kWide || (!c.wide && c.codePage != GetACP()))
            continue;
        static const char kBytes[] = "C:\\\x95\x5C\0a.txt\0b.txt\0";
        static const char kUtf8[] = "C:\\\xE8\xA1\xA8\0a.txt\0b.txt\0";
        // The size is passed explicitly, because a view made from the pointer alone would stop at
        // the null after the folder. It includes the literal's own terminator, which is the second
        // null that ends the list.
        const TestString list = kWide ? ToText(std::string_view(kUtf8, sizeof kUtf8))
                                      : ToText(std::string_view(kBytes, sizeof kBytes));
        TCHAR buffer[MAX_PATH] = {};
        std::copy(list.begin(), list.end(), buffer);
        CPathPicker picker(TRUE, nullptr, buffer, OFN_ALLOWMULTISELECT, kFilter, nullptr);
        EXPECT_EQ(WalkAll(picker), c.paths);
        return;
    }
    GTEST_SKIP() << "no case for code page " << GetACP();
}

// Stand-ins for the system dialogs that only count their calls: a picker that must not show a
// dialog is caught calling one, and nothing shows when it does.
int g_nDialogCalls = 0;

BOOL WINAPI CountOpenFileName(LPOPENFILENAMEW)
{
    ++g_nDialogCalls;
    return FALSE;
}

PIDLIST_ABSOLUTE WINAPI CountBrowseForFolder(LPBROWSEINFOW)
{
    ++g_nDialogCalls;
    return nullptr;
}

TEST(PathPickerDoModal, WithoutWhatTheDialogNeedsGivesIdCancelAndShowsNothing)
{
    ImportHook open("comdlg32.dll", "GetOpenFileNameW",
                    reinterpret_cast<const void*>(&CountOpenFileName));
    ImportHook save("comdlg32.dll", "GetSaveFileNameW",
                    reinterpret_cast<const void*>(&CountOpenFileName));
    ImportHook browse("shell32.dll", "SHBrowseForFolderW",
                      reinterpret_cast<const void*>(&CountBrowseForFolder));
    ASSERT_TRUE(open.Installed() && save.Installed() && browse.Installed());

    OwnerWindow live;
    CWnd gone;
    gone.Attach(CreateWindowExA(0, "STATIC", "gone", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr,
                                nullptr, nullptr, nullptr));
    ASSERT_NE(gone.m_hWnd, nullptr);
    // Built while the window still exists, so the record receives a handle that was valid at
    // construction. The window is destroyed on the next line, before DoModal is called.
    CPathPicker ownedByGone(FALSE, nullptr, nullptr, kSaveFlags, kFilter, &gone);
    DestroyWindow(gone.m_hWnd);

    auto modal = [](CPathPicker&& picker) { return picker.DoModal(); };
    // With its terminator this takes 261 characters, one more than the 260 of the file buffer. The
    // case that fits drops one letter: 259 and the terminator fill the buffer exactly.
    const TestString tooLong(MAX_PATH, _T('n'));
    struct Case
    {
        const char* label;
        std::function<int()> run;
        int calls;
    } cases[] = {
        {"default-constructed picker: no file buffer", [&] { return modal(CPathPicker()); }, 0},
        {"hook flag without a hook",
         [&]
         { return modal(CPathPicker(TRUE, nullptr, nullptr, OFN_ENABLEHOOK, kFilter, nullptr)); },
         0},
        {"template flag without a template",
         [&] {
             return modal(
                 CPathPicker(TRUE, nullptr, nullptr, OFN_ENABLETEMPLATE, kFilter, nullptr));
         },
         0},
        {"template handle flag without a handle",
         [&] {
             return modal(
                 CPathPicker(FALSE, nullptr, nullptr, OFN_ENABLETEMPLATEHANDLE, kFilter, nullptr));
         },
         0},
        {"owner destroyed after construction", [&] { return ownedByGone.DoModal(); }, 0},
        {"proposed name too long for the file buffer",
         [&] {
             return modal(
                 CPathPicker(FALSE, nullptr, tooLong.c_str(), kSaveFlags, kFilter, nullptr));
         },
         0},
        {"bar filter with a description and no pattern",
         [&]
         {
             // The bars split this into "Text", "*.txt", "All files" and an empty pattern, so the
             // second pair is incomplete. "Text|*.txt||" further down is one complete pair and is
             // accepted.
             return modal(CPathPicker(TRUE, nullptr, nullptr, kOpenFlags,
                                      _T("Text|*.txt|All files||"), nullptr));
         },
         0},
        {"browser with a parent whose window is destroyed",
         [&] { return CPathPicker().BrowseFolder(_T("t"), _T("c:\\"), kBrowseFlags, &gone); }, 0},
        // The stand-ins are reached when nothing is missing.
        {"Open with a live owner",
         [&]
         { return modal(CPathPicker(TRUE, nullptr, nullptr, kOpenFlags, kFilter, live.Wnd())); },
         1},
        {"proposed name and bar filter that fit",
         [&]
         {
             // The string made by substr lives until the end of this full expression, which
             // includes the DoModal call, so the pointer stays valid throughout.
             return modal(CPathPicker(FALSE, nullptr, tooLong.substr(1).c_str(), kSaveFlags,
                                      _T("Text|*.txt||"), nullptr));
         },
         1},
        {"browser with a live parent",
         [&] { return CPathPicker().BrowseFolder(_T("t"), _T("c:\\"), kBrowseFlags, live.Wnd()); },
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        g_nDialogCalls = 0;
        EXPECT_EQ(c.run(), IDCANCEL);
        EXPECT_EQ(g_nDialogCalls, c.calls);
    }
    // The CWnd still holds the handle of a destroyed window; it is taken away before the CWnd's
    // destructor runs.
    gone.Detach();
}

// The shell's allocator handed out in place of the real one, which it forwards to: it records
// what it is asked to free and how far its references fall.
class RecordingMalloc : public IMalloc
{
public:
    // Takes over the reference that came with the real allocator. The count starts at 1 for the
    // pointer about to be handed out, and the list of frees is emptied, so the record covers only
    // the latest hand-out.
    void Wrap(IMalloc* real)
    {
        m_pReal = real;
        m_nRefs = 1;
        freed.clear();
    }

    std::vector<void*> freed;
    // Signed and kept after the last release, so one release too many shows as -1 and one too few
    // as 1.
    LONG Refs() const { return m_nRefs; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IMalloc)
        {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_nRefs); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The last release passes on the one reference held on the real allocator and forgets the
        // pointer. From then on Free still records but forwards nothing, while the other
        // forwarding methods need a live reference.
        if (--m_nRefs == 0 && m_pReal != nullptr)
        {
            m_pReal->Release();
            m_pReal = nullptr;
        }
        return static_cast<ULONG>(m_nRefs);
    }
    void* STDMETHODCALLTYPE Alloc(SIZE_T cb) override { return m_pReal->Alloc(cb); }
    void* STDMETHODCALLTYPE Realloc(void* pv, SIZE_T cb) override
    {
        return m_pReal->Realloc(pv, cb);
    }
    void STDMETHODCALLTYPE Free(void* pv) override
    {
        // A second free of the same block is recorded, not passed on to corrupt the heap.
        const bool again = std::find(freed.begin(), freed.end(), pv) != freed.end();
        // Added only after the search above; in the other order each block would find itself in
        // the list and would never reach the real allocator.
        freed.push_back(pv);
        if (!again && m_pReal != nullptr)
            m_pReal->Free(pv);
    }
    SIZE_T STDMETHODCALLTYPE GetSize(void* pv) override { return m_pReal->GetSize(pv); }
    int STDMETHODCALLTYPE DidAlloc(void* pv) override { return m_pReal->DidAlloc(pv); }
    void STDMETHODCALLTYPE HeapMinimize() override { m_pReal->HeapMinimize(); }

private:
    IMalloc* m_pReal = nullptr;
    LONG m_nRefs = 0;
};

RecordingMalloc g_malloc;
ImportHook* g_pGetMallocHook = nullptr;
ImportHook* g_pBrowseHook = nullptr;
std::vector<void*> g_browserResults;

HRESULT WINAPI HandOutRecordingMalloc(IMalloc** ppMalloc)
{
    IMalloc* real = nullptr;
    // Original reaches the function that the hook replaced, so g_pGetMallocHook must be set before
    // the picker first asks for an allocator. On failure the caller's pointer is left alone and
    // the error is passed on.
    const HRESULT hr = g_pGetMallocHook->Original<decltype(&SHGetMalloc)>()(&real);
    if (hr != S_OK)
        return hr;
    g_malloc.Wrap(real);
    *ppMalloc = &g_malloc;
    return S_OK;
}

PIDLIST_ABSOLUTE WINAPI RecordBrowserResult(LPBROWSEINFOW info)
{
    PIDLIST_ABSOLUTE pidl = g_pBrowseHook->Original<decltype(&SHBrowseForFolderW)>()(info);
    // A null from a cancel is recorded too, so the length of the list is the number of times the
    // browser was shown.
    g_browserResults.push_back(pidl);
    return pidl;
}

TEST(PathPickerBrowseFolder, FreesTheItemListOnceAndReleasesTheAllocator)
{
    ImportHook getMalloc("shell32.dll", "SHGetMalloc",
                         reinterpret_cast<const void*>(&HandOutRecordingMalloc));
    ImportHook browse("shell32.dll", "SHBrowseForFolderW",
                      reinterpret_cast<const void*>(&RecordBrowserResult));
    ASSERT_TRUE(getMalloc.Installed() && browse.Installed());
    // The two replacements call through these pointers, so they are set before the first browser
    // opens. They are cleared at the end because the hooks are locals of this test.
    g_pGetMallocHook = &getMalloc;
    g_pBrowseHook = &browse;

    const std::string computer = DisplayNameOfShellFolder(CSIDL_DRIVES);
    struct Case
    {
        const char* label;
        LPCTSTR initialFolder;
        std::vector<Step> steps;
        int result;
        bool itemList;
    } cases[] = {
        {"a folder with a path chosen",
         _T("c:\\"),
         {[]
          {
              HWND browser = FindFolderBrowser();
              if (browser == nullptr || SelectedFolderText(browser).empty())
                  return false;
              PostCommand(browser, IDOK);
              return true;
          }},
         IDOK,
         true},
        {"a folder without a file-system path chosen", nullptr, ChooseRootChild(computer), IDCANCEL,
         true},
        {"cancelled",
         nullptr,
         {[]
          {
              HWND browser = FindFolderBrowser();
              if (browser == nullptr)
                  return false;
              PostCommand(browser, IDCANCEL);
              return true;
          }},
         IDCANCEL,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        g_browserResults.clear();
        CPathPicker picker;
        int result = 0;
        {
            ModalSteps script(c.steps);
            // Without BIF_RETURNONLYFSDIRS, so that a virtual folder can be chosen.
            result = picker.BrowseFolder(_T("t"), c.initialFolder, BIF_NEWDIALOGSTYLE, nullptr);
            EXPECT_TRUE(script.Finished());
        }
        EXPECT_EQ(result, c.result);
        // Exactly one browser per call, which also makes the first entry below valid to read.
        ASSERT_EQ(g_browserResults.size(), 1u);
        EXPECT_EQ(g_browserResults[0] != nullptr, c.itemList);
        const std::vector<void*> expectedFrees =
            c.itemList ? std::vector<void*>{g_browserResults[0]} : std::vector<void*>{};
        // A block freed twice would be listed twice and a leaked one not at all, so both fail. The
        // list is emptied only when an allocator is handed out: after a case that freed something,
        // the cancelled one matches its empty list only if the picker asked for the allocator
        // there too.
        EXPECT_EQ(g_malloc.freed, expectedFrees);
        EXPECT_EQ(g_malloc.Refs(), 0) << "allocator references left held";
    }
    g_pGetMallocHook = nullptr;
    g_pBrowseHook = nullptr;
}
} // namespace
