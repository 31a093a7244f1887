/*
 * Gives the picker made-up positions, unterminated or small buffers, flags without their data,
 * dead windows and odd folder names, and checks that each call still ends in a defined result such
 * as a null position, an empty path or IDCANCEL. The overrun tests put the caller's buffer between
 * guard bytes: a write outside shows as damage, a read outside as the guard character in a path.
 * Tests that may open a dialog set up their steps in a ModalSteps scope before the blocking call.
 * Walks over the chosen paths are capped, so one that does not end fails an assertion instead of
 * hanging the run.
 */
#include "tests/win/support/BadInputHarness.h"

#include <pathpicker/framework/CWnd.h>
#include <pathpicker/picker/CPathPicker.h>
#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <cderr.h>
#include <shlobj.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace bad_input;
using namespace pp::test;

namespace
{
const TCHAR kFilter[] = _T("All files\0*.*\0");
// OFN_EXPLORER is not listed here; the old-style case clears that bit in the open record after
// construction.
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT;
constexpr UINT kBrowseFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
// More calls than any list in these tests has names: a walk still going after this many
// does not end.
constexpr int kWalkLimit = 50;

// Carries no expected values: each run holds its own assertions, and the label only names the case
// in a failure's trace.
struct Case
{
    const char* label;
    std::function<void()> run;
};

// Walks from pos until it is null; the number of calls, or kWalkLimit when it never ended.
int CallsUntilNull(const CPathPicker& picker, POSITION pos, std::vector<std::string>* paths)
{
    // pos is this function's own copy, which GetNextPathName advances by reference; the caller's
    // position stays put. A null start gives 0 calls. A result equal to kWalkLimit means the walk
    // was cut off, so callers assert that it is less.
    int calls = 0;
    while (pos != nullptr && calls < kWalkLimit)
    {
        const std::string path = FromText(picker.GetNextPathName(pos));
        if (paths != nullptr)
            paths->push_back(path);
        ++calls;
    }
    return calls;
}

// Cancels or answers every dialog of the thread until none is left; true once none is.
Step CloseEverything(HWND* seen = nullptr)
{
    // The lambda keeps the pointer, so what seen points to must outlive the script. Finding no
    // dialog counts as done, which also lets a call that fails before showing anything pass this
    // step.
    return [seen]
    {
        const std::vector<HWND> dialogs = ThreadDialogs();
        if (dialogs.empty())
            return true;
        for (HWND dialog : dialogs)
        {
            // Only the first dialog found is recorded; later ones leave it alone.
            if (seen != nullptr && *seen == nullptr)
                *seen = dialog;
            // A message box may have no Cancel button, so it is answered with OK; other dialogs
            // are cancelled.
            PostCommand(dialog, dialog == FindMessageBox() ? IDOK : IDCANCEL);
        }
        // Not done yet even though all were answered: the next look decides, since a closing
        // message box can leave the dialog beneath it open.
        return false;
    };
}

// A caller's buffer of characters of the build's form between guard bytes.
class GuardedText
{
public:
    // count is in characters while the guarded buffer counts bytes: MAX_PATH gives 260 bytes in a
    // narrow build and 520 in a wide one. The fill is per byte too, so 'x' becomes 0x7878 in a
    // wide character, which is still not NUL.
    explicit GuardedText(std::size_t count, char fill = '\0') : m_bytes(count * sizeof(TCHAR), fill)
    {
    }
    LPTSTR Data() { return reinterpret_cast<LPTSTR>(m_bytes.Data()); }
    std::string GuardDamage() const { return m_bytes.GuardDamage(); }

private:
    GuardedBuffer m_bytes;
};

// A path that read on into the guard bytes holds their character.
bool HoldsGuard(const std::string& path)
{
    // One character as it would be read from the guard bytes: a wide one spans two of them.
    const TCHAR guard = static_cast<TCHAR>(sizeof(TCHAR) == 1 ? 0x5A : 0x5A5A);
    // The guard goes through FromText like the path did, so both are compared in the same
    // encoding.
    return path.find(FromText(TestString(1, guard))) != std::string::npos;
}

Step CancelBrowser(bool* shown, HWND* owner)
{
    return [shown, owner]
    {
        HWND browser = FindFolderBrowser();
        if (browser == nullptr)
            return false;
        *shown = true;
        *owner = GetWindow(browser, GW_OWNER);
        // The owner has to be read before this, as the window handle is of no use once the browser
        // has closed.
        PostCommand(browser, IDCANCEL);
        return true;
    };
}

} // namespace

TEST(PathPickerBadInput, WalkEndsWithADefinedPathFromAnyPosition)
{
    const Case cases[] = {
        {"null position, full picker",
         []
         {
             CPathPicker picker(TRUE, nullptr, nullptr, kOpenFlags, kFilter, nullptr);
             POSITION pos = nullptr;
             EXPECT_EQ(FromText(picker.GetNextPathName(pos)), "");
             EXPECT_EQ(pos, nullptr);
         }},
        {"null position, default picker",
         []
         {
             CPathPicker picker;
             POSITION pos = nullptr;
             EXPECT_EQ(FromText(picker.GetNextPathName(pos)), "");
             EXPECT_EQ(pos, nullptr);
         }},
        {"a position on a default picker, which has no file buffer",
         []
         {
             CPathPicker picker;
             EXPECT_EQ(picker.GetStartPosition(), nullptr);
             // A readable string, so a picker that followed the position would return its text and
             // fail the comparison below.
             TCHAR elsewhere[] = _T("C:\\x");
             POSITION pos = reinterpret_cast<POSITION>(elsewhere);
             EXPECT_EQ(FromText(picker.GetNextPathName(pos)), "");
             EXPECT_EQ(pos, nullptr);
         }},
        {"the file buffer taken away through the open record",
         []
         {
             CPathPicker picker(TRUE, nullptr, nullptr, kOpenFlags, kFilter, nullptr);
             // Taken while the record still has its buffer, so it is left over once lpstrFile is
             // null.
             POSITION stale = picker.GetStartPosition();
             picker.m_openFileName.lpstrFile = nullptr;
             EXPECT_EQ(FromText(picker.GetPathName()), "");
             EXPECT_EQ(picker.GetStartPosition(), nullptr);
             EXPECT_EQ(FromText(picker.GetNextPathName(stale)), "");
             EXPECT_EQ(stale, nullptr);
         }},
        {"positions before, inside and far past a caller's list",
         []
         {
             TCHAR list[MAX_PATH] = {};
             // Twenty characters: the directory (7), two names (5 each) and a NUL after each of
             // the three. The zeroed rest of the array supplies the second NUL that ends the list.
             std::copy_n(_T("C:\\Docs\0a.txt\0b.txt\0"), 20, list);
             CPathPicker picker(TRUE, nullptr, list, kOpenFlags, kFilter, nullptr);
             // Positions the caller made up: not all of them point into any object. Outside
             // the buffer the walk reads nothing and gives the directory with an empty name;
             // inside, it reads on from there.
             const struct
             {
                 // Counted in characters from the start of list. Offset 3 lands on the D of Docs,
                 // so the directory's tail is taken for a first name; 9 lands on the dot of a.txt;
                 // MAX_PATH - 1 is the last NUL inside the array and MAX_PATH the first place
                 // outside it.
                 std::intptr_t offset;
                 std::vector<std::string> paths;
             } positions[] = {
                 {-1, {"C:\\Docs\\"}},
                 {-4096, {"C:\\Docs\\"}},
                 {3, {"C:\\Docs\\Docs", "C:\\Docs\\a.txt", "C:\\Docs\\b.txt"}},
                 {9, {"C:\\Docs\\.txt", "C:\\Docs\\b.txt"}},
                 {MAX_PATH - 1, {"C:\\Docs\\"}},
                 {MAX_PATH, {"C:\\Docs\\"}},
                 {MAX_PATH + 100000, {"C:\\Docs\\"}},
             };
             for (const auto& p : positions)
             {
                 SCOPED_TRACE("offset " + std::to_string(p.offset));
                 // Computed on integers because pointer arithmetic that leaves the array is
                 // undefined; the character size must therefore be multiplied in by hand.
                 const POSITION start = reinterpret_cast<POSITION>(
                     reinterpret_cast<std::intptr_t>(static_cast<TCHAR*>(list)) +
                     p.offset * static_cast<std::intptr_t>(sizeof(TCHAR)));
                 std::vector<std::string> paths;
                 EXPECT_LT(CallsUntilNull(picker, start, &paths), kWalkLimit);
                 EXPECT_EQ(paths, p.paths);
             }
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        c.run();
    }
}

TEST(PathPickerBadInput, UnterminatedCallerBufferIsReadOnlyToItsEnd)
{
    const struct
    {
        const char* label;
        DWORD flags;
        bool oldStyle;
    } cases[] = {
        {"single selection", OFN_HIDEREADONLY, false},
        {"multiple selection", kOpenFlags, false},
        {"multiple selection, old style", kOpenFlags, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The guard bytes are not NUL either: a read past the buffer would lengthen the path.
        GuardedText buffer(MAX_PATH, 'x');
        CPathPicker picker(TRUE, nullptr, buffer.Data(), c.flags, kFilter, nullptr);
        // Without this bit a multiple selection is read in the old list form, which separates
        // names with spaces instead of NULs.
        if (c.oldStyle)
            picker.m_openFileName.Flags &= ~OFN_EXPLORER;
        // With no NUL anywhere, the buffer's size is the only thing that can stop the read, at
        // exactly 260 characters.
        EXPECT_EQ(picker.GetPathName().GetLength(), MAX_PATH);
        std::vector<std::string> paths;
        EXPECT_LT(CallsUntilNull(picker, picker.GetStartPosition(), &paths), kWalkLimit);
        for (const std::string& path : paths)
            EXPECT_FALSE(HoldsGuard(path)) << "read past the buffer: " << path;
        EXPECT_EQ(buffer.GuardDamage(), "");
    }
}

TEST(PathPickerBadInput, FolderBrowserShowsAndCancelsWithOddArguments)
{
    // The case table stores only c_str(), so this string has to outlive it; the callback check at
    // the end uses it again.
    const TestString longFolder = ToText("C:\\" + std::string(10000, 'f'));
    CWnd noWindow;
    struct BrowseCase
    {
        const char* label;
        LPCTSTR title;
        LPCTSTR initialFolder;
        CWnd* parent;
    } cases[] = {
        {"null title", nullptr, _T("C:\\"), nullptr},
        {"initial folder that does not exist", _T("Pick"), _T("C:\\no\\such\\folder\\at\\all"),
         nullptr},
        {"initial folder of 10,000 characters", _T("Pick"), longFolder.c_str(), nullptr},
        {"empty initial folder", _T("Pick"), _T(""), nullptr},
        {"parent object without a window", _T("Pick"), nullptr, &noWindow},
    };
    for (const BrowseCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CPathPicker picker;
        bool shown = false;
        // Starts as a value that is not null, so the null check below passes only if the step
        // really stored the browser's owner.
        HWND owner = reinterpret_cast<HWND>(1);
        int result = 0;
        {
            ModalSteps script({CancelBrowser(&shown, &owner)});
            result = picker.BrowseFolder(c.title, c.initialFolder, kBrowseFlags, c.parent);
            EXPECT_TRUE(script.Finished()) << "the browser did not show";
        }
        EXPECT_TRUE(shown);
        // Holds for noWindow as well: a parent object without a window must leave the browser
        // unowned.
        EXPECT_EQ(owner, nullptr);
        EXPECT_EQ(result, IDCANCEL);
        // Wine's browser leaves stray bytes in the display-name buffer on cancel: only their
        // bound is the picker's.
        EXPECT_LE(picker.GetSelectedFolder().GetLength(), MAX_PATH);
    }
    // Calls the callback directly with the message that normally sets the initial folder, but with
    // no browser window to set it in. It must still return 0.
    EXPECT_EQ(CPathPicker::BrowseCallback(nullptr, BFFM_INITIALIZED, 0,
                                          reinterpret_cast<LPARAM>(longFolder.c_str())),
              0);
}

TEST(PathPickerBadInput, FileDialogWithoutWhatItsFlagsNameGivesIdCancel)
{
    struct FlagCase
    {
        const char* label;
        DWORD flags;
        // When true, the bare picker is used and flags has no effect on the outcome.
        bool defaultConstructed;
    } cases[] = {
        {"default-constructed picker: no file buffer", 0, true},
        {"hook flag without a hook", OFN_ENABLEHOOK, false},
        {"template flag without a template", OFN_ENABLETEMPLATE, false},
        {"template handle flag without a handle", OFN_ENABLETEMPLATEHANDLE, false},
    };
    for (const FlagCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        CPathPicker full(TRUE, nullptr, nullptr, c.flags, kFilter, nullptr);
        CPathPicker bare;
        CPathPicker& picker = c.defaultConstructed ? bare : full;
        int result = 0;
        {
            // Closes whatever might show, so DoModal cannot block the run. Whether a dialog came
            // up is not checked; the result has to be IDCANCEL either way.
            ModalSteps script({CloseEverything()});
            result = picker.DoModal();
        }
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(FromText(picker.GetPathName()), "");
    }
}

TEST(PathPickerBadInput, OwnerDestroyedBeforeTheDialogGivesIdCancel)
{
    // STATIC is a system window class, so no class has to be registered.
    const HWND hwnd = ::CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW, 10, 10, 100, 100,
                                        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    CWnd owner;
    owner.Attach(hwnd);
    // Built while the window is alive and destroyed right after, so the picker and owner both hold
    // a handle that was valid once and now names nothing.
    CPathPicker picker(TRUE, nullptr, nullptr, kOpenFlags, kFilter, &owner);
    ::DestroyWindow(hwnd);
    const Case cases[] = {
        {"DoModal with the owner read at construction",
         [&]
         {
             ModalSteps script({CloseEverything()});
             EXPECT_EQ(picker.DoModal(), IDCANCEL);
         }},
        {"BrowseFolder with a parent whose window is gone",
         [&]
         {
             ModalSteps script({CloseEverything()});
             EXPECT_EQ(picker.BrowseFolder(_T("Pick"), _T("C:\\"), kBrowseFlags, &owner), IDCANCEL);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        c.run();
        // Nothing may stay open, or the next case would find this one's dialog.
        EXPECT_TRUE(ThreadDialogs().empty());
    }
    // Lets go of the dead handle before owner is destroyed.
    owner.Detach();
}

// A user's path longer than 260 characters typed into Save As is left out: Wine 8's own dialog
// overruns a stack buffer with it and the process dies inside comdlg32.
TEST(PathPickerBadInput, ChoiceLongerThanTheCallersBufferStaysWithinIt)
{
    // With 1.txt added, a name has 125 characters: one fits in 260, but three come to 375 even
    // before the directory and separators are counted.
    const std::string longName(120, 'n');
    TempFolder folder("pp_bad_long", {longName + "1.txt", longName + "2.txt", longName + "3.txt"});
    // Longer than the whole buffer by itself, so the short name plain becomes too long only
    // through the added extension.
    const TestString longExt(300, 'e');
    struct LongCase
    {
        const char* label;
        BOOL bOpen;
        DWORD flags;
        LPCTSTR defExt;
        // Typed and accepted one after another. The Open case goes to the folder first, so the
        // quoted names need no directory.
        std::vector<std::string> typed;
        bool tooLarge;
    } cases[] = {
        {"Open, three names that together pass 260 bytes",
         TRUE,
         kOpenFlags,
         nullptr,
         {folder.Path(), QuotedList({longName + "1.txt", longName + "2.txt", longName + "3.txt"})},
         true},
        {"Save As, a default extension of 300 characters",
         FALSE,
         OFN_OVERWRITEPROMPT,
         longExt.c_str(),
         {folder.Path() + "\\plain"},
         true},
    };
    for (const LongCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        GuardedText buffer(MAX_PATH);
        CPathPicker picker(c.bOpen, c.defExt, buffer.Data(), c.flags, kFilter, nullptr);
        std::vector<Step> steps;
        for (const std::string& text : c.typed)
            steps.push_back(TypeAndAccept(text));
        // Last, for a file dialog or message box that is still up after the typed texts.
        steps.push_back(CloseEverything());
        int result = 0;
        {
            ModalSteps script(steps);
            result = picker.DoModal();
        }
        // The list goes to the wide dialog's own room, never straight into the caller's
        // buffer, and what does not fit there is no choice: no cut name.
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(picker.IsSelectionTooLarge() != FALSE, c.tooLarge);
        // Without a start position the walk below makes no calls and paths stays empty; the guard
        // check matters for a case whose choice does fit.
        EXPECT_EQ(picker.GetStartPosition() == nullptr, c.tooLarge);
        EXPECT_EQ(buffer.GuardDamage(), "");
        std::vector<std::string> paths;
        EXPECT_LT(CallsUntilNull(picker, picker.GetStartPosition(), &paths), kWalkLimit);
        for (const std::string& path : paths)
            EXPECT_FALSE(HoldsGuard(path)) << "read past the buffer: " << path;
    }
}
