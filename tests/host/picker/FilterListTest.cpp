/*
 * Converts filter texts such as Text|*.txt|| into the form with NULs between the strings, and
 * looks for bars in a text. Both functions take 8-bit text with a set of lead bytes, or wide text
 * without one, and the tests run the two forms side by side. A bar's value in the second byte of a
 * double-byte character must not count as a bar.
 */
#include <pathpicker/picker/FilterList.h>

#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace pathpicker;
using namespace std::string_literals;

namespace
{
using picker::HoldsFilterBar;
using picker::NulFormFilter;

// Each byte as the wide unit of the same value: no unit of the wide form is a lead byte.
std::wstring Widen(const std::string& bytes)
{
    std::wstring wide;
    // The step through unsigned char matters where char is signed: 0x83 would otherwise be
    // extended to a negative value and not become the unit 0x0083.
    for (const char c : bytes)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

TEST(NulFormFilter, TurnsTheBarFormIntoTheSystemsForm)
{
    // However the input ends, a good result ends in two NULs. In the last row the bars split the
    // text into 0x83, a and *.a, which leaves the third string without a pattern, hence nullopt.
    const TextCase cases[] = {
        {"one pair ended by two bars", "Text files (*.txt)|*.txt||", lead_bytes::None,
         "Text files (*.txt)\0*.txt\0\0"s},
        {"two pairs ended by two bars", "Text|*.txt|All files|*.*||", lead_bytes::None,
         "Text\0*.txt\0All files\0*.*\0\0"s},
        {"ended by one bar", "Text|*.txt;*.log|", lead_bytes::None, "Text\0*.txt;*.log\0\0"s},
        {"ended by the text's end", "Text|*.txt", lead_bytes::None, "Text\0*.txt\0\0"s},
        {"spaces are kept as written", " a | *.a ||", lead_bytes::None, " a \0 *.a \0\0"s},
        {"a description without its pattern", "Text|*.txt|All files||", lead_bytes::None,
         std::nullopt},
        {"a description alone", "Text|", lead_bytes::None, std::nullopt},
        {"an empty pattern", "Text||*.txt||", lead_bytes::None, std::nullopt},
        {"no pair at all", "||", lead_bytes::None, std::nullopt},
        {"an empty text", "", lead_bytes::None, std::nullopt},
        {"text after the end", "Text|*.txt||Other|*.o||", lead_bytes::None, std::nullopt},
        {"three bars at the end", "Text|*.txt|||", lead_bytes::None, std::nullopt},
        // 0x83 0x7C is one character of code page 932 whose second byte is a bar's value.
        {"a double-byte character ending in 0x7C splits nothing", "\x83|a|*.a||",
         lead_bytes::Japanese, "\x83|a\0*.a\0\0"s},
        {"the same bytes in a single-byte code page", "\x83|a|*.a||", lead_bytes::None,
         std::nullopt},
    };
    ForEachRow(cases,
               [](const TextCase& c)
               {
                   EXPECT_EQ(NulFormFilter(c.text, c.lead), c.expected);
                   // Rows with lead bytes stop here, because after widening the 0x7C stands alone
                   // as a bar and the expected result would no longer hold.
                   if (c.lead != lead_bytes::None)
                       return;
                   const auto wide = NulFormFilter(std::wstring_view(Widen(c.text)));
                   EXPECT_EQ(wide, c.expected ? std::optional(Widen(*c.expected)) : std::nullopt)
                       << "wide form";
               });
}

TEST(HoldsFilterBar, FindsOnlyAWholeBar)
{
    EXPECT_TRUE(HoldsFilterBar("Text|*.txt||", lead_bytes::None));
    EXPECT_FALSE(HoldsFilterBar("All files", lead_bytes::None));
    EXPECT_FALSE(HoldsFilterBar("\x83|", lead_bytes::Japanese));
    EXPECT_TRUE(HoldsFilterBar("\x83|", lead_bytes::None));
    EXPECT_TRUE(HoldsFilterBar(std::wstring_view(L"a|b")));
    EXPECT_FALSE(HoldsFilterBar(std::wstring_view(L"ab")));
}
} // namespace
