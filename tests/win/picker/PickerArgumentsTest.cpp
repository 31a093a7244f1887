/*
 * Shows the system's file dialogs for real and compares what they display, a proposed name and a
 * list of file types, with what the picker was constructed with. DoModal blocks, so each case sets
 * up a ModalSteps scope first; its step finds the dialog, copies what it shows into captured
 * locals and posts IDOK or IDCANCEL to end it. The step returns false as long as there is no
 * dialog. The captured values are compared after the scope has closed.
 */
#include <pathpicker/picker/CPathPicker.h>

#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <dlgs.h>
#include <tchar.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace pp::test;

namespace
{
// The literal's own terminator follows the last written NUL, and the two together end the list.
const TCHAR kAllFiles[] = _T("All files\0*.*\0");

// The caller's name and the bytes after it, which the picker must leave as they are.
struct GuardedName
{
    // Exactly notes and its NUL. The canary needs no alignment, so it starts right behind, and one
    // character written too many lands in it.
    TCHAR name[6];
    unsigned char canary[64];
};
constexpr unsigned char kCanary = 0xA5;

TEST(PathPickerProposedName, IsProposedAndNothingOfTheCallersIsWritten)
{
    TempFolder folder("pp_proposed", {});
    GuardedName guarded{_T("notes"), {}};
    // Filled before the pickers exist, so a write by a constructor is caught as well as one by
    // DoModal.
    std::fill(std::begin(guarded.canary), std::end(guarded.canary), kCanary);
    struct Case
    {
        const char* label;
        std::unique_ptr<CPathPicker> picker;
    } cases[] = {
        {"a literal", std::make_unique<CPathPicker>(FALSE, nullptr, _T("notes"), OFN_PATHMUSTEXIST,
                                                    kAllFiles, nullptr)},
        {"a const array with bytes after it",
         std::make_unique<CPathPicker>(FALSE, nullptr, std::as_const(guarded.name),
                                       OFN_PATHMUSTEXIST, kAllFiles, nullptr)},
    };
    const std::string chosen = folder.PathOf("notes.txt");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        std::string proposed;
        int result = 0;
        {
            ModalSteps script({[&]
                               {
                                   HWND dialog = FindFileDialog();
                                   if (dialog == nullptr)
                                       return false;
                                   proposed = FileNameText(dialog);
                                   SetFileNameText(dialog, chosen);
                                   PostCommand(dialog, IDOK);
                                   return true;
                               }});
            result = c.picker->DoModal();
            EXPECT_TRUE(script.Finished());
        }
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(proposed, "notes");
        EXPECT_STRCASEEQ(FromText(c.picker->GetPathName()).c_str(), chosen.c_str());
        EXPECT_EQ(FromText(guarded.name), "notes");
        EXPECT_TRUE(std::all_of(std::begin(guarded.canary), std::end(guarded.canary),
                                [](unsigned char b) { return b == kCanary; }))
            << "the bytes after the caller's name were written";
    }
}

// The Open dialog's file-type list as it shows it.
std::vector<std::string> FileTypes(HWND dialog)
{
    HWND combo = GetDlgItem(dialog, cmb1);
    std::vector<std::string> types;
    // A missing combo box gives a null handle, for which SendMessageW returns 0; the list is then
    // empty and the caller's comparison fails.
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
    {
        // The length leaves out the terminator that CB_GETLBTEXT also writes; it falls on the
        // string's own closing NUL. For Logs the length is 4 and five characters are written.
        std::wstring text(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)),
                          L'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        types.push_back(FromWide(text));
    }
    return types;
}

TEST(PathPickerFilter, DialogListsExactlyTheGivenFileTypes)
{
    struct Case
    {
        const char* label;
        // Only a pointer is kept, so in the system's form nothing but the double NUL marks where
        // the list ends.
        LPCTSTR filter;
        std::vector<std::string> types;
    } cases[] = {
        {"bar form ended by two bars",
         _T("Text files (*.txt)|*.txt|All files (*.*)|*.*||"),
         {"Text files (*.txt)", "All files (*.*)"}},
        {"bar form ended by one bar", _T("Logs|*.log|"), {"Logs"}},
        {"the system's form",
         _T("Text files\0*.txt\0All files\0*.*\0"),
         {"Text files", "All files"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CPathPicker picker(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, c.filter, nullptr);
        std::vector<std::string> shown;
        {
            ModalSteps script({[&]
                               {
                                   HWND dialog = FindFileDialog();
                                   if (dialog == nullptr)
                                       return false;
                                   shown = FileTypes(dialog);
                                   PostCommand(dialog, IDCANCEL);
                                   return true;
                               }});
            EXPECT_EQ(picker.DoModal(), IDCANCEL);
            EXPECT_TRUE(script.Finished());
        }
        // Order and count matter too: an empty entry made from a closing bar would fail here.
        EXPECT_EQ(shown, c.types);
    }
}
} // namespace
