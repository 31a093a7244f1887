#include <pathpicker/picker/SelectionBound.h>

#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace pathpicker;

namespace
{
using picker::SelectionListLength;

struct ListCase
{
    const char* label;
    std::size_t folder;
    std::wstring nameBox;
    std::size_t defExt;
    std::size_t expected;
};

// The folder C:\d is 4 characters; the list C:\d NUL a.txt NUL bb.txt NUL NUL is 19.
TEST(SelectionListLength, CountsWhatTheDialogWritesForTheNameBox)
{
    const ListCase cases[] = {
        {"two quoted names: the explorer-style list", 4, L"\"a.txt\" \"bb.txt\"", 0, 19},
        {"no space between the quotes", 4, L"\"a.txt\"\"bb.txt\"", 0, 19},
        {"three names, any spaces between", 4, L"  \"a\"   \"b\" \"c\"  ", 0, 12},
        {"one unquoted name: folder, backslash, name, NUL", 4, L"a.txt", 0, 11},
        {"one quoted name: the same single path", 4, L"\"a.txt\"", 0, 11},
        {"an unquoted name with spaces is one name", 4, L"my file.txt", 0, 17},
        {"text outside the quotes is no name", 4, L"x \"a.txt\" y \"bb.txt\" z", 0, 19},
        {"a quote left open runs to the end", 4, L"\"a.txt\" \"bb.txt", 0, 19},
        {"an empty quoted name still ends with its NUL", 4, L"\"\" \"a\"", 0, 9},
        {"an empty name box writes nothing", 4, L"", 0, 0},
        {"a full path in the list counts as typed", 4, L"\"a\" \"C:\\o\\b\"", 0, 15},
        {"names without a dot may gain the default extension", 4, L"\"a\" \"b.c\" \"d\"", 3, 22},
        {"a dot in the folder part is no extension", 4, L"\"x.y\\a\"", 3, 15},
        {"a single name gains it too", 4, L"readme", 3, 16},
        {"a root folder", 3, L"\"a\" \"b\"", 0, 9},
    };
    ForEachRow(cases, [](const ListCase& c)
               { EXPECT_EQ(SelectionListLength(c.folder, c.nameBox, c.defExt), c.expected); });
}

// The names a refused selection is said to hold: those the length above counts.
TEST(SelectionNameCount, CountsTheNamesTheListWouldHold)
{
    const Row<std::wstring, std::size_t> rows[] = {
        {"two quoted names", L"\"a.txt\" \"bb.txt\"", 2},
        {"one unquoted name with spaces", L"my file.txt", 1},
        {"text outside the quotes is no name", L"x \"a\" y \"b\" z", 2},
        {"a quote left open is one more name", L"\"a\" \"b", 2},
        {"an empty quoted name counts", L"\"\" \"a\"", 2},
        {"an empty name box holds none", L"", 0},
    };
    ExpectRows(rows, [](const std::wstring& box) { return picker::SelectionNameCount(box); });
}

// The case the guard exists for: 5,000 names of 220 characters, quoted and spaced, in a
// folder of 20 characters need 1,105,022 characters, more than the million the picker gives.
TEST(SelectionListLength, CountsEveryNameOfALargeSelection)
{
    std::wstring nameBox;
    for (int i = 0; i < 5000; ++i)
        nameBox += L"\"" + std::wstring(220, L'n') + L"\" ";
    ASSERT_EQ(nameBox.size(), 1'115'000u);
    EXPECT_EQ(SelectionListLength(20, nameBox, 0), 1'105'022u);
    // Never more than the name box's own text and the folder with its NULs.
    EXPECT_LE(SelectionListLength(20, nameBox, 0), 20 + nameBox.size() + 2);
}
} // namespace
