#include "controls/link_label/LinkOpenRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
using link_label::BuildFallbackCommand;
using link_label::kCommandLineBytes;

bool NoLeadBytes(unsigned char)
{
    return false;
}

// The lead ranges of code page 932, where 0x95 0x5C is one character.
bool Japanese(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Found by fuzzing: a target ending in backslashes escaped its own closing quote for the
// started program, which then got the quote in its argument, and any further text too.
TEST(BuildFallbackCommandRegression, TargetStaysOneArgumentWhateverItEndsIn)
{
    const struct
    {
        const char* label;
        std::string target;
        bool (*lead)(unsigned char);
        std::optional<std::string> expected;
    } cases[] = {
        {"one trailing backslash doubled", "C:\\Docs\\", NoLeadBytes, "b.exe  \"C:\\Docs\\\\\""},
        {"two trailing backslashes doubled", "\\\\srv\\\\", NoLeadBytes,
         "b.exe  \"\\\\srv\\\\\\\\\""},
        {"backslashes inside kept as they are", "C:\\a\\b", NoLeadBytes, "b.exe  \"C:\\a\\b\""},
        {"only backslashes", "\\", NoLeadBytes, "b.exe  \"\\\\\""},
        {"a second byte 0x5C is no backslash", "C:\\\x95\x5C", Japanese, "b.exe  \"C:\\\x95\x5C\""},
        {"a backslash after a two-byte character doubled", "C:\\\x95\x5C\\", Japanese,
         "b.exe  \"C:\\\x95\x5C\\\\\""},
        {"a lead byte without its second byte is refused", "C:\\x\x81", Japanese, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(BuildFallbackCommand("b.exe \"%1\"", c.target, c.lead), c.expected);
    }
}

TEST(BuildFallbackCommandRegression, DoubledBackslashesCountTowardsTheBuffer)
{
    // Room for the target after "b.exe", a space and two quotes; a final backslash takes two.
    const std::size_t room = kCommandLineBytes - 1 - std::string("b.exe \"\"").size();
    EXPECT_TRUE(BuildFallbackCommand("b.exe", std::string(room - 2, 'a') + "\\", NoLeadBytes));
    EXPECT_FALSE(BuildFallbackCommand("b.exe", std::string(room - 1, 'a') + "\\", NoLeadBytes));
}
} // namespace
