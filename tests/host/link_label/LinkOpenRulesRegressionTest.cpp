#include <pathpicker/controls/link_label/LinkOpenRules.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace pathpicker;

namespace
{
using link_label::BuildFallbackCommand;

// Found by fuzzing: a target ending in backslashes escaped its own closing quote for the
// started program, which then got the quote in its argument, and any further text too.
TEST(BuildFallbackCommandRegression, TargetStaysOneArgumentWhateverItEndsIn)
{
    const TextCase cases[] = {
        {"one trailing backslash doubled", "C:\\Docs\\", lead_bytes::None,
         "b.exe  \"C:\\Docs\\\\\""},
        {"two trailing backslashes doubled", "\\\\srv\\\\", lead_bytes::None,
         "b.exe  \"\\\\srv\\\\\\\\\""},
        {"backslashes inside kept as they are", "C:\\a\\b", lead_bytes::None,
         "b.exe  \"C:\\a\\b\""},
        {"only backslashes", "\\", lead_bytes::None, "b.exe  \"\\\\\""},
        {"a second byte 0x5C is no backslash", "C:\\\x95\x5C", lead_bytes::Japanese,
         "b.exe  \"C:\\\x95\x5C\""},
        {"a backslash after a two-byte character doubled", "C:\\\x95\x5C\\", lead_bytes::Japanese,
         "b.exe  \"C:\\\x95\x5C\\\\\""},
        {"a lead byte without its second byte is refused", "C:\\x\x81", lead_bytes::Japanese,
         std::nullopt},
    };
    ForEachRow(cases, [&](const auto& c)
               { EXPECT_EQ(BuildFallbackCommand("b.exe \"%1\"", c.text, c.lead), c.expected); });
}

TEST(BuildFallbackCommandRegression, DoubledBackslashesCountTowardsTheBuffer)
{
    // 511 characters for the target after "b.exe", a space and two quotes in a buffer of 520
    // bytes; a final backslash takes two.
    const std::size_t room = 511;
    EXPECT_TRUE(BuildFallbackCommand("b.exe", std::string(room - 2, 'a') + "\\", lead_bytes::None));
    EXPECT_FALSE(
        BuildFallbackCommand("b.exe", std::string(room - 1, 'a') + "\\", lead_bytes::None));
}
} // namespace
