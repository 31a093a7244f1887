/*
 * Checks word for word the messages that tell a user why a selection or a path is refused. The
 * table tests run each row through one demo function and compare the whole text, so a change of
 * wording, number or unit shows up here. A measure of zero stands for something not known, and the
 * words that need it are left out. The last test repeats two of the functions with wide
 * characters.
 */
#include <pathpicker/app/RefusalTexts.h>

#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace pathpicker;

namespace
{
using demo::PathKind;
using demo::TextUnit;

// Opens every expected text of the selection test; the rows add only the part that depends on what
// was measured.
const std::string kTooLarge = "The selection is too large. Please choose fewer files.";
const std::string kCannotShow =
    "The chosen name has letters this program cannot show in its character set.";

// The last two digits decide before the last one does: 21 ends in 1 and gets st, but 11 and 111
// end in 11 and get th. 102 ends in 02 and gets nd.
TEST(RefusalTexts, OrdinalsTakeTheSuffixOfTheirLastTwoDigits)
{
    const Row<std::size_t, std::string> rows[] = {
        {"first", 1, "1st"},        {"second", 2, "2nd"},
        {"third", 3, "3rd"},        {"fourth", 4, "4th"},
        {"eleventh", 11, "11th"},   {"twelfth", 12, "12th"},
        {"thirteenth", 13, "13th"}, {"twenty-first", 21, "21st"},
        {"102nd", 102, "102nd"},    {"111th, not 111st", 111, "111th"},
        {"113th", 113, "113th"},
    };
    ExpectRows(rows, demo::Ordinal);
}

struct SelectionCase
{
    const char* label;
    // room is the limit and needed the size the list takes, both in unit; zero in names or needed
    // means it was not measured.
    std::size_t room, names, needed;
    TextUnit unit;
    std::string expected;
};

// Covers the four combinations of known and unknown names and needed, and the singular for one
// file. The unit is written once: after needed when that is known (80002 bytes, then a bare
// 32768), else after the limit.
TEST(RefusalTexts, SelectionTooLargeSaysWhatWasMeasured)
{
    const SelectionCase cases[] = {
        {"the names and their list measured", 32768, 2000, 80002, TextUnit::Bytes,
         kTooLarge + " You chose 2000 files, whose list takes 80002 bytes; this program has "
                     "room for 32768."},
        {"the names counted, the list not measured", 1048576, 5000, 0, TextUnit::Characters,
         kTooLarge + " You chose 5000 files; this program has room for a list of 1048576 "
                     "characters."},
        {"one name", 260, 1, 0, TextUnit::Characters,
         kTooLarge + " You chose 1 file; this program has room for a list of 260 characters."},
        {"nothing measured: the limit alone", 32768, 0, 0, TextUnit::Bytes,
         kTooLarge + " This program has room for a list of 32768 bytes."},
        {"the list measured, the names not", 32768, 0, 40000, TextUnit::Bytes,
         kTooLarge + " The list takes 40000 bytes; this program has room for 32768."},
    };
    ForEachRow(
        cases, [](const SelectionCase& c)
        { EXPECT_EQ(demo::SelectionTooLargeText(c.room, c.names, c.needed, c.unit), c.expected); });
}

struct PathCase
{
    const char* label;
    PathKind kind;
    std::size_t room, needed;
    std::string path;
    TextUnit unit;
    std::string expected;
};

// The sizes count the NUL; the lengths the user reads do not.
TEST(RefusalTexts, PathTooLongGivesTheLengthsAUserCountsAndThePath)
{
    // A room of 260 reads as at most 259 and a needed size of 295 as 294. A needed size of 1
    // leaves a length of 0, which is dropped just as an unmeasured 0 is; the unit then moves to
    // the limit.
    const PathCase cases[] = {
        {"a Save As path measured", PathKind::File, 260, 295, "C:\\d\\long.txt", TextUnit::Bytes,
         "The chosen path is too long. It is 294 bytes long; this program takes paths of at "
         "most 259.\n\nC:\\d\\long.txt"},
        {"a folder the shell cut: neither length nor path", PathKind::Folder, 260, 0, "",
         TextUnit::Characters,
         "The chosen folder's path is too long. This program takes paths of at most 259 "
         "characters."},
        {"a folder read whole, too long in bytes", PathKind::Folder, 260, 301, "C:\\f",
         TextUnit::Bytes,
         "The chosen folder's path is too long. It is 300 bytes long; this program takes paths "
         "of at most 259.\n\nC:\\f"},
        {"a length only the NUL's is no length", PathKind::File, 260, 1, "", TextUnit::Bytes,
         "The chosen path is too long. This program takes paths of at most 259 bytes."},
    };
    ForEachRow(cases,
               [](const PathCase& c) {
                   EXPECT_EQ(demo::PathTooLongText<char>(c.kind, c.room, c.needed, c.path, c.unit),
                             c.expected);
               });
}

struct NameCase
{
    const char* label;
    std::string shown;
    // place counts from 1; 0 means it is not known.
    std::size_t place, count;
    std::string expected;
};

// The place is told only when it is known and there is more than one file, so 1 of 1 and 0 of 4
// both leave it out. An empty shown drops the path sentence and keeps the place.
TEST(RefusalTexts, UnrepresentableNamesItsPlaceAndShowsThePathAsItReads)
{
    const NameCase cases[] = {
        {"the 3rd of 6 files", "C:\\d\\???.txt", 3, 6,
         kCannotShow + " It is the 3rd of 6 chosen files. As far as the character set shows it, "
                       "the path reads:\n\nC:\\d\\???.txt"},
        {"one file: no place", "C:\\d\\?.txt", 1, 1,
         kCannotShow + " As far as the character set shows it, the path reads:\n\nC:\\d\\?.txt"},
        {"no place given", "C:\\?", 0, 4,
         kCannotShow + " As far as the character set shows it, the path reads:\n\nC:\\?"},
        {"nothing to show: the place alone", "", 2, 2,
         kCannotShow + " It is the 2nd of 2 chosen files."},
    };
    ForEachRow(
        cases, [](const NameCase& c)
        { EXPECT_EQ(demo::UnrepresentableText<char>(c.shown, c.place, c.count), c.expected); });
}

// The wide form carries the path's letters through unchanged, beyond the BMP too.
TEST(RefusalTexts, WideTextsKeepThePathsLetters)
{
    const std::wstring path = L"C:\\\u65E5\u672C\\\U0001F600.txt";
    // The 299 comes from the 300 passed in, less the NUL, not from the path, which is far shorter.
    EXPECT_EQ(demo::PathTooLongText<wchar_t>(PathKind::File, 260, 300, path, TextUnit::Characters),
              L"The chosen path is too long. It is 299 characters long; this program takes "
              L"paths of at most 259.\n\n" +
                  path);
    EXPECT_EQ(demo::UnrepresentableText<wchar_t>(path, 2, 3),
              L"The chosen name has letters this program cannot show in its character set. It "
              L"is the 2nd of 3 chosen files. As far as the character set shows it, the path "
              L"reads:\n\n" +
                  path);
}
} // namespace
