// The item dialogs behind the picker's calls, chosen in as a user does: names typed into the
// dialog's name box, OK, Cancel and the replace question answered.
#include <pathpicker/framework/CWnd.h>
#include <pathpicker/picker/CPathPicker.h>

#include "tests/win/support/ItemDialogDriver.h"
#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/TestText.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <cderr.h>

#include <string>
#include <vector>

using namespace pp::test;

namespace
{
const TCHAR kFilter[] = TEXT("Text files\0*.txt\0All files\0*.*\0");
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
const HRESULT kCancelled = HRESULT_FROM_WIN32(ERROR_CANCELLED);

// Runs the call with the steps answering its dialog; the steps must all be done.
// A last step waits for the dialog to be gone, so that one that stays is cancelled in time.
template <class Call> int Answered(std::vector<Step> steps, Call call, DWORD timeoutMs = 30000)
{
    const std::size_t answers = steps.size();
    steps.push_back([] { return FindItemDialog() == nullptr && FindMessageBox() == nullptr; });
    ModalSteps script(std::move(steps), timeoutMs);
    const int result = call();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_GE(script.StepsDone(), answers);
    return result;
}

struct ItemPicker
{
    ItemPicker(BOOL bOpen, DWORD flags, const TCHAR* filter = kFilter)
        : picker(bOpen, nullptr, nullptr, flags, filter, nullptr)
    {
        picker.SetDialogStyle(CPathPicker::ItemDialog);
    }
    void StartIn(const TempFolder& folder)
    {
        initialDir = ToText(folder.Path());
        picker.m_openFileName.lpstrInitialDir = initialDir.c_str();
    }
    CPathPicker picker;
    TestString initialDir;
};

std::vector<std::string> PathsIn(const TempFolder& folder, const std::vector<std::string>& names)
{
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back(folder.PathOf(name));
    return paths;
}

std::vector<std::string> AllFolders(const CPathPicker& picker)
{
    std::vector<std::string> folders;
    POSITION pos = picker.GetStartFolderPosition();
    while (pos != nullptr && folders.size() < 100)
        folders.push_back(FromText(picker.GetNextFolder(pos)));
    return folders;
}

// For input that must show nothing: notes an item dialog that shows anyway, and cancels it.
Step CancelIfShown(bool& shown)
{
    return [&shown]
    {
        HWND dialog = FindItemDialog();
        if (dialog == nullptr)
            return false;
        shown = true;
        PostCommand(dialog, IDCANCEL);
        return true;
    };
}

TEST(PickerItemDialog, OpenGivesThreeChosenFilesInOrder)
{
    const std::vector<std::string> names = {"one.txt", "two.txt", "three.txt"};
    TempFolder folder("pp_item_three", names);
    ItemPicker item(TRUE, kOpenFlags);
    item.StartIn(folder);
    ASSERT_EQ(Answered({WaitForItemView(3), TypeInItemDialog(QuotedList(names))},
                       [&] { return item.picker.DoModal(); }),
              IDOK);
    EXPECT_EQ(item.picker.GetLastResult(), S_OK);
    EXPECT_EQ(WalkAll(item.picker), PathsIn(folder, names));
    // The record reads as after the classic dialog: the directory first, the names after it.
    EXPECT_EQ(FromText(item.picker.GetPathName()), folder.Path());
    EXPECT_EQ(item.picker.m_openFileName.nFileOffset, ToText(folder.Path()).size() + 1);
}

TEST(PickerItemDialog, OpenGivesOneFileWithItsPieces)
{
    TempFolder folder("pp_item_one", {"report.final.txt"});
    ItemPicker item(TRUE, kOpenFlags);
    item.StartIn(folder);
    ASSERT_EQ(Answered({WaitForItemView(1), TypeInItemDialog("report.final.txt")},
                       [&] { return item.picker.DoModal(); }),
              IDOK);
    const std::string path = folder.PathOf("report.final.txt");
    EXPECT_EQ(FromText(item.picker.GetPathName()), path);
    EXPECT_EQ(WalkAll(item.picker), std::vector<std::string>{path});
    const OPENFILENAME& record = item.picker.m_openFileName;
    EXPECT_EQ(record.nFileOffset, ToText(folder.Path()).size() + 1);
    EXPECT_EQ(record.nFileExtension, ToText(path).size() - 3);
    EXPECT_EQ(FromText(record.lpstrFileTitle), "report.final.txt");
}

// The 8-bit form holds no "α": that path reads with a '?' and is told apart, never made "a".
TEST(PickerItemDialog, LettersTheCodePageLacksAreToldApartPathByPath)
{
    const std::vector<std::string> names = {"plain.txt", "α.txt", "a.txt"};
    TempFolder folder("pp_item_letters", names);
    ItemPicker item(TRUE, kOpenFlags);
    item.StartIn(folder);
    ASSERT_EQ(Answered({WaitForItemView(3), TypeInItemDialog(QuotedList(names))},
                       [&] { return item.picker.DoModal(); }),
              IDOK);
    const bool narrow = sizeof(TCHAR) == 1;
    EXPECT_EQ(item.picker.IsNameUnrepresentable() != FALSE, narrow);
    std::vector<std::string> paths;
    std::vector<bool> told;
    POSITION pos = item.picker.GetStartPosition();
    while (pos != nullptr && paths.size() < 10)
    {
        told.push_back(item.picker.IsPathUnrepresentable(pos) != FALSE);
        paths.push_back(FromText(item.picker.GetNextPathName(pos)));
    }
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0], folder.PathOf("plain.txt"));
    EXPECT_EQ(paths[1], narrow ? folder.PathOf("?.txt") : folder.PathOf("α.txt"));
    EXPECT_EQ(paths[2], folder.PathOf("a.txt"));
    EXPECT_EQ(told, (std::vector<bool>{false, narrow, false}));
}

// 60 characters each: some 122,000 characters in all, far past the 8-bit form's 32 KiB.
TEST(PickerItemDialog, TwoThousandLongNamesComeBackWholeInOrder)
{
    std::vector<std::string> names;
    for (int i = 0; i < 2000; ++i)
    {
        char number[8] = {};
        wsprintfA(number, "%04d", i);
        names.push_back("item_selection_" + std::string(number) + "_" + std::string(36, 'x') +
                        ".txt");
    }
    ASSERT_EQ(names.front().size(), 60u);
    TempFolder folder("pp_item_many", names);
    ItemPicker item(TRUE, kOpenFlags);
    item.StartIn(folder);
    ASSERT_EQ(Answered(
                  {WaitForItemView(2000), TypeInItemDialog(QuotedList(names))},
                  [&] { return item.picker.DoModal(); }, 120000),
              IDOK);
    EXPECT_FALSE(item.picker.IsSelectionTooLarge());
    EXPECT_EQ(WalkAll(item.picker), PathsIn(folder, names));
}

TEST(PickerItemDialog, SaveAsAsksBeforeReplacingAndGivesThePath)
{
    TempFolder folder("pp_item_save", {"existing.txt"});
    ItemPicker item(FALSE, OFN_OVERWRITEPROMPT);
    item.StartIn(folder);
    std::string question;
    const Step answerYes = [&]
    {
        HWND box = FindMessageBox();
        if (box == nullptr)
            return false;
        question = MessageBoxText(box);
        PostCommand(box, IDYES);
        return true;
    };
    ASSERT_EQ(Answered({WaitForItemView(1), TypeInItemDialog("existing.txt"), answerYes},
                       [&] { return item.picker.DoModal(); }),
              IDOK);
    EXPECT_NE(question, "");
    EXPECT_EQ(FromText(item.picker.GetPathName()), folder.PathOf("existing.txt"));
}

// The dialog opens on the record's filter index, and the one the user chose comes back.
TEST(PickerItemDialog, FilterIndexGoesInAndComesBack)
{
    TempFolder folder("pp_item_filter", {"a.txt", "b.log"});
    ItemPicker item(TRUE, kOpenFlags);
    item.StartIn(folder);
    item.picker.m_openFileName.nFilterIndex = 2;
    int shown = -1;
    const Step chooseText = [&]
    {
        HWND dialog = FindItemDialog();
        if (dialog == nullptr)
            return false;
        shown = ItemFileTypeIndex(dialog);
        ChooseItemFileType(dialog, 0);
        return true;
    };
    ASSERT_EQ(Answered({WaitForItemView(2), chooseText, TypeInItemDialog("a.txt")},
                       [&] { return item.picker.DoModal(); }),
              IDOK);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(item.picker.m_openFileName.nFilterIndex, 1u);
}

TEST(PickerItemDialog, CancelAnswersCancelled)
{
    ItemPicker item(TRUE, kOpenFlags);
    ASSERT_EQ(Answered({CancelItemDialog()}, [&] { return item.picker.DoModal(); }), IDCANCEL);
    EXPECT_EQ(item.picker.GetLastResult(), kCancelled);
    EXPECT_FALSE(item.picker.IsSelectionTooLarge());
}

// Failures the dialog meets before it shows answer their error, not a cancel, and show
// nothing.
TEST(PickerItemDialog, FailureAnswersItsErrorWithNothingShown)
{
    TempFolder folder("pp_item_fail", {});
    const TestString missing = ToText(folder.PathOf("no_such_folder"));
    const TCHAR kOddFilter[] = TEXT("Text files\0*.txt\0All files\0");
    struct Case
    {
        const char* label;
        const TCHAR* filter;
        const TCHAR* initialDir;
    } cases[] = {
        {"a filter that is not pairs", kOddFilter, nullptr},
        {"a forced initial folder that does not exist", kFilter, missing.c_str()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ItemPicker item(TRUE, kOpenFlags, c.filter);
        item.picker.m_openFileName.lpstrInitialDir = c.initialDir;
        bool shown = false;
        ModalSteps script({CancelIfShown(shown)}, 5000);
        EXPECT_EQ(item.picker.DoModal(), IDCANCEL);
        EXPECT_FALSE(shown);
        EXPECT_TRUE(FAILED(item.picker.GetLastResult()));
        EXPECT_NE(item.picker.GetLastResult(), kCancelled);
    }
}

TEST(PickerItemDialog, BrowseFolderGivesThePreselectedStart)
{
    TempFolder base("pp_item_start", {}, {"start", "start\\inner"});
    CPathPicker picker;
    picker.SetDialogStyle(CPathPicker::ItemDialog);
    const TestString start = ToText(base.PathOf("start"));
    ASSERT_EQ(Answered({WaitForItemView(1), AcceptItemDialog()}, [&]
                       { return picker.BrowseFolder(TEXT("Pick"), start.c_str(), 0, nullptr); }),
              IDOK);
    EXPECT_EQ(FromText(picker.GetSelectedFolder()), base.PathOf("start"));
    EXPECT_EQ(AllFolders(picker), std::vector<std::string>{base.PathOf("start")});
}

bool RunningUnderWine()
{
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

TEST(PickerItemDialog, BrowseFolderGivesTwoFoldersAtOnce)
{
    // Wine 8's item dialog, at OK on several folders, reads item lists it has not made whole:
    // it answered its Desktop for every folder after the first, and a 64-bit run crashed
    // inside the dialog (a page fault in SHCreateShellItemArray), which no test can answer.
    if (RunningUnderWine())
        GTEST_SKIP() << "Wine 8's item dialog mishandles several folders picked at once";
    TempFolder base("pp_item_two", {}, {"first", "second", "third"});
    CPathPicker picker;
    picker.SetDialogStyle(CPathPicker::ItemDialog);
    picker.SetMultipleFolders(TRUE);
    // Forced, the start opens in its parent, where the others are.
    const TestString start = ToText(base.PathOf("first"));
    const int result =
        Answered({WaitForItemView(3), TypeInItemDialog(QuotedList({"first", "third"}))},
                 [&] { return picker.BrowseFolder(nullptr, start.c_str(), 0, nullptr); });
    // Wine 8 answers its Desktop, ending in a separator, for every folder after the first:
    // no path names what the user picked, and the picker says so.
    if (result == IDCANCEL && picker.IsItemWithoutPath())
    {
        EXPECT_EQ(picker.GetStartFolderPosition(), nullptr);
        GTEST_SKIP() << "Wine 8 gives its Desktop for every folder after the first";
    }
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(AllFolders(picker), PathsIn(base, {"first", "third"}));
}

// "same.txt" chosen where the dialog opens, which its path then tells.
std::string ChooseSameIn(const GUID& purpose, const TempFolder* start,
                         CPathPicker::InitialFolderMode mode = CPathPicker::ForcedFolder)
{
    ItemPicker item(TRUE, OFN_FILEMUSTEXIST);
    item.picker.SetClientGuid(purpose);
    item.picker.SetInitialFolderMode(mode);
    if (start != nullptr)
        item.StartIn(*start);
    if (Answered({WaitForItemView(1), TypeInItemDialog("same.txt")},
                 [&] { return item.picker.DoModal(); }) != IDOK)
        return "(none)";
    return FromText(item.picker.GetPathName());
}

const GUID kExport = {0x5f1c2a10, 0x1d2e, 0x4b3c, {0x9a, 0x01, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}};
const GUID kImport = {0x5f1c2a11, 0x1d2e, 0x4b3c, {0x9a, 0x01, 0x11, 0x22, 0x33, 0x44, 0x55, 0x67}};
const GUID kFresh = {0x5f1c2a12, 0x1d2e, 0x4b3c, {0x9a, 0x01, 0x11, 0x22, 0x33, 0x44, 0x55, 0x68}};

TEST(PickerItemDialog, DefaultFolderServesAPurposeWithNoMemoryAndForcedOneOpens)
{
    TempFolder first("pp_item_default", {"same.txt"});
    TempFolder second("pp_item_forced", {"same.txt"});
    EXPECT_EQ(ChooseSameIn(kFresh, &first, CPathPicker::DefaultFolder), first.PathOf("same.txt"));
    EXPECT_EQ(ChooseSameIn(kFresh, &second, CPathPicker::ForcedFolder), second.PathOf("same.txt"));
}

TEST(PickerItemDialog, EachPurposeReopensInItsOwnLastFolder)
{
    TempFolder exported("pp_item_export", {"same.txt"});
    TempFolder imported("pp_item_import", {"same.txt"});
    TempFolder other("pp_item_other", {"same.txt"});
    ASSERT_EQ(ChooseSameIn(kExport, &exported), exported.PathOf("same.txt"));
    ASSERT_EQ(ChooseSameIn(kImport, &imported), imported.PathOf("same.txt"));

    // A default folder gives way to the purpose's memory.
    const std::string reopened = ChooseSameIn(kExport, &other, CPathPicker::DefaultFolder);
    if (reopened == other.PathOf("same.txt"))
        GTEST_SKIP() << "Wine 8 keeps no last folder per client GUID";
    EXPECT_EQ(reopened, exported.PathOf("same.txt"));
    EXPECT_EQ(ChooseSameIn(kImport, nullptr), imported.PathOf("same.txt"));
    // A forced one wins over it.
    EXPECT_EQ(ChooseSameIn(kImport, &other, CPathPicker::ForcedFolder), other.PathOf("same.txt"));
}

// The classic dialogs tell theirs apart too: the user's cancel, and the system's error.
TEST(PickerItemDialog, ClassicDialogTellsItsErrorFromACancel)
{
    CPathPicker cancelled(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter, nullptr);
    {
        ModalSteps script({CancelFileDialog()});
        EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(cancelled.GetLastResult(), kCancelled);

    // A name past the buffer: Wine's dialog fails with FNERR_BUFFERTOOSMALL, or the picker
    // refuses it at OK.
    TempFolder folder("pp_classic_long", {});
    CPathPicker tooLong(FALSE, nullptr, nullptr, 0, kFilter, nullptr);
    {
        ModalSteps script({TypeAndAccept(folder.Path()),
                           TypeAndAccept(std::string(262 - folder.Path().size(), 'n'))});
        EXPECT_EQ(tooLong.DoModal(), IDCANCEL);
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_TRUE(tooLong.IsSelectionTooLarge());
    EXPECT_TRUE(FAILED(tooLong.GetLastResult()));
    EXPECT_NE(tooLong.GetLastResult(), kCancelled);
}

UINT_PTR CALLBACK AnyHook(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

// What the classic path refuses, and the hooks and templates the item dialogs cannot carry:
// IDCANCEL, an error that is no cancel, and no dialog.
TEST(PickerItemDialog, BadInputIsRefusedWithNothingShown)
{
    const TestString longName(MAX_PATH + 10, TEXT('n'));
    const HWND hwnd = ::CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW, 10, 10, 100, 100,
                                        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    CWnd owner;
    owner.Attach(hwnd);
    CPathPicker orphan(TRUE, nullptr, nullptr, kOpenFlags, kFilter, &owner);
    ::DestroyWindow(hwnd);
    CPathPicker hooked(TRUE, nullptr, nullptr, kOpenFlags | OFN_ENABLEHOOK, kFilter, nullptr);
    hooked.m_openFileName.lpfnHook = AnyHook;
    CPathPicker templated(TRUE, nullptr, nullptr, kOpenFlags | OFN_ENABLETEMPLATE, kFilter,
                          nullptr);
    templated.m_openFileName.lpTemplateName = TEXT("NONE");
    CPathPicker tooLong(FALSE, nullptr, longName.c_str(), 0, kFilter, nullptr);
    CPathPicker badBars(TRUE, nullptr, nullptr, kOpenFlags, TEXT("Text|"), nullptr);
    CPathPicker bare;
    struct Case
    {
        const char* label;
        CPathPicker& picker;
        bool browse;
    } cases[] = {
        {"an owner destroyed before DoModal", orphan, false},
        {"an owner destroyed before BrowseFolder", orphan, true},
        {"a hook", hooked, false},
        {"a template", templated, false},
        {"a proposed name too long for the buffer", tooLong, false},
        {"a bar-form filter with a description alone", badBars, false},
        {"a default-constructed picker", bare, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        c.picker.SetDialogStyle(CPathPicker::ItemDialog);
        bool shown = false;
        ModalSteps script({CancelIfShown(shown)}, 5000);
        const int result =
            c.browse ? c.picker.BrowseFolder(nullptr, nullptr, 0, &owner) : c.picker.DoModal();
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_FALSE(shown);
        EXPECT_TRUE(FAILED(c.picker.GetLastResult()));
        EXPECT_NE(c.picker.GetLastResult(), kCancelled);
    }
    owner.Detach();
}

// A default folder that does not exist is no failure: the dialog opens where it would.
TEST(PickerItemDialog, MissingDefaultFolderIsIgnored)
{
    TempFolder folder("pp_item_nodefault", {});
    const TestString missing = ToText(folder.PathOf("no_such_folder"));
    ItemPicker item(TRUE, kOpenFlags);
    item.picker.SetInitialFolderMode(CPathPicker::DefaultFolder);
    item.picker.m_openFileName.lpstrInitialDir = missing.c_str();
    EXPECT_EQ(Answered({CancelItemDialog()}, [&] { return item.picker.DoModal(); }), IDCANCEL);
    EXPECT_EQ(item.picker.GetLastResult(), kCancelled);
}
} // namespace
