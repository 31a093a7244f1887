/*
 * Tests how an ampersand in a caption is read: dropped from the visible text and, if it marks a
 * character, turned into an Alt shortcut.
 */
#include <pathpicker/framework/MnemonicText.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

using namespace pathpicker;

namespace
{
struct MnemonicCase
{
    const char* label;
    std::string caption;
    std::string text;
    std::string shortcut;
};

TEST(MnemonicText, CaptionReadsWithoutItsMarkAndTheMarkGivesTheShortcut)
{
    // "表" is 0x95 0x5C in code page 932.
    const std::string hyou = "\x95\x5C";
    // Reading runs left to right: in &&&x the first two give a plain ampersand and the third marks
    // x. Shortcut letters come out in upper case, and a marked two-byte character is taken with
    // both its bytes.
    const MnemonicCase cases[] = {
        {"mark first", "&Open", "Open", "Alt+O"},
        {"mark inside, lower case", "Save &as", "Save as", "Alt+A"},
        {"no mark", "Velbrook Email", "Velbrook Email", ""},
        {"empty", "", "", ""},
        {"doubled ampersand is no mark", "Tom && Jerry", "Tom & Jerry", ""},
        {"doubled, then a mark", "&&&x", "&x", "Alt+X"},
        {"the first of two marks counts", "&a&b", "ab", "Alt+A"},
        {"lone ampersand at the end", "end&", "end", ""},
        {"a digit", "Item &1", "Item 1", "Alt+1"},
        {"a double-byte character marked", "&" + hyou + "x", hyou + "x", "Alt+" + hyou},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   EXPECT_EQ(TextWithoutMnemonic(c.caption, lead_bytes::Japanese), c.text);
                   EXPECT_EQ(MnemonicShortcut(c.caption, lead_bytes::Japanese), c.shortcut);
               });
}
} // namespace
