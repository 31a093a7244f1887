// selection-limit.exe LENGTH [FIRST [LAST]]: all of a folder of N files, each name LENGTH
// characters long, chosen at once in the Open dialog of a CPathPicker that brings no buffer of
// its own, as a user chooses them: the list typed into the name box. Prints how many paths
// came back naming the files, or that the picker told the selection too large, for N = FIRST
// (default 500) and doubling, until told too large, until a run takes over two minutes, or
// past LAST (default 64,000). Once told too large, it halves the gap to the last size that came
// back whole, choosing the first names of the too-large folder, to find the largest. Exits
// non-zero when the picker handed out a choice that is not the selection: a path lost, cut or
// naming no chosen file.
#include <pathpicker/picker/CPathPicker.h>

#include "tests/win/support/ModalSteps.h"
#include "tests/win/support/SystemDialogs.h"
#include "tests/win/support/TestText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace pp::test;

namespace
{
const TCHAR kFilter[] = _T("All files\0*.*\0");
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT;
constexpr DWORD kLongRunMs = 120000;
// A run that has not come back by then is cancelled and reported so.
constexpr DWORD kGiveUpMs = 600000;

// "n00042_" padded with x to `length` characters, ".txt" included.
std::vector<std::string> Names(int count, int length)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
    {
        char head[16];
        std::snprintf(head, sizeof head, "n%05d_", i);
        std::string name = head;
        name.resize(static_cast<std::size_t>(length) - 4, 'x');
        names.push_back(name + ".txt");
    }
    return names;
}

std::string Lower(std::string text)
{
    CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

struct Outcome
{
    int result = IDCANCEL;
    bool tooLarge = false;
    bool answered = false;
    std::size_t paths = 0;
    // Paths that name one of the chosen files, each counted once.
    std::size_t whole = 0;
    bool inOrder = false;
    DWORD ms = 0;

    bool AllWhole(std::size_t count) const
    {
        return result == IDOK && paths == count && whole == count;
    }
};

// The folder's first `count` names chosen at once.
Outcome Choose(const TempFolder& folder, const std::vector<std::string>& names, int count)
{
    const std::vector<std::string> chosen(names.begin(), names.begin() + count);
    // The dialog makes the chosen folder current, and a current folder cannot be removed.
    WCHAR current[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, current);
    Outcome outcome;
    CPathPicker picker(TRUE, nullptr, nullptr, kOpenFlags, kFilter, nullptr);
    const DWORD start = GetTickCount();
    {
        ModalSteps script({TypeAndAccept(folder.Path()), TypeAndAccept(QuotedList(chosen))},
                          kGiveUpMs);
        outcome.result = picker.DoModal();
        outcome.answered = script.Finished() && !script.TimedOut();
    }
    outcome.tooLarge = picker.IsSelectionTooLarge() != FALSE;
    std::vector<std::string> paths;
    for (POSITION pos = picker.GetStartPosition(); pos != nullptr;)
        paths.push_back(Lower(FromText(picker.GetNextPathName(pos))));
    outcome.ms = GetTickCount() - start;
    SetCurrentDirectoryW(current);

    std::vector<std::string> expected;
    for (const std::string& name : chosen)
        expected.push_back(Lower(folder.PathOf(name)));
    outcome.paths = paths.size();
    outcome.inOrder = paths == expected;
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> named;
    std::set_intersection(paths.begin(), paths.end(), expected.begin(), expected.end(),
                          std::back_inserter(named));
    outcome.whole = named.size();
    return outcome;
}

void Print(int count, int inFolder, const Outcome& o)
{
    std::printf("%6d names", count);
    if (inFolder != count)
        std::printf(" of %d", inFolder);
    std::printf(": ");
    if (!o.answered)
        std::printf("the dialog was not answered in time, ");
    if (o.result == IDOK)
        std::printf("%zu paths, %zu of them name the files%s%s", o.paths, o.whole,
                    o.inOrder ? ", all in order" : "",
                    o.AllWhole(static_cast<std::size_t>(count)) ? ""
                                                                : " (FAIL: not the selection)");
    else if (o.tooLarge)
        std::printf("told too large, %zu paths handed out", o.paths);
    else
        std::printf("cancelled, not told too large, %zu paths handed out", o.paths);
    std::printf(", %lu ms\n", static_cast<unsigned long>(o.ms));
}

std::unique_ptr<TempFolder> MakeFolder(const std::vector<std::string>& names, int length)
{
    return std::make_unique<TempFolder>(
        "pp_limit_" + std::to_string(length) + "_" + std::to_string(names.size()), names);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: selection-limit.exe LENGTH [FIRST [LAST]]\n");
        return 2;
    }
    const int length = std::atoi(argv[1]);
    const int first = argc > 2 ? std::atoi(argv[2]) : 500;
    const int last = argc > 3 ? std::atoi(argv[3]) : 64000;
    if (length < 12 || length > 200 || first < 1)
    {
        std::fprintf(stderr, "selection-limit: LENGTH from 12 to 200, FIRST at least 1\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("selection-limit: %s form, %d-bit, names of %d characters, a buffer of %lu "
                "characters\n",
                sizeof(TCHAR) == 1 ? "8-bit" : "wide", static_cast<int>(sizeof(void*) * 8), length,
                static_cast<unsigned long>(CPathPicker::kMultiSelectBufferSize));
    int whole = 0;
    int tooLarge = 0;
    std::vector<std::string> names;
    std::unique_ptr<TempFolder> folder;
    for (int count = first; count <= last; count *= 2)
    {
        folder.reset();
        names = Names(count, length);
        folder = MakeFolder(names, length);
        const Outcome o = Choose(*folder, names, count);
        Print(count, count, o);
        if (!o.AllWhole(count))
        {
            if (o.result == IDOK)
                return 1;
            tooLarge = o.tooLarge ? count : 0;
            break;
        }
        whole = count;
        if (o.ms > kLongRunMs)
            break;
    }
    if (whole == 0 || tooLarge == 0)
        return 0;
    while (tooLarge - whole > 1)
    {
        const int count = whole + (tooLarge - whole) / 2;
        const Outcome o = Choose(*folder, names, count);
        Print(count, static_cast<int>(names.size()), o);
        if (o.AllWhole(count))
            whole = count;
        else if (o.tooLarge)
            tooLarge = count;
        else
            return o.result == IDOK ? 1 : 0;
    }
    std::printf("largest selection that came back whole: %d names; %d told too large\n", whole,
                tooLarge);
    return 0;
}
