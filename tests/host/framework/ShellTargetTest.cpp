#include "framework/ShellTarget.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
bool NoLeadBytes(unsigned char)
{
    return false;
}

// The lead ranges of code page 932, where 0x95 0x5C is one character.
bool Japanese(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

TEST(HandlerTarget, NothingAHandlerGetsCanEndItsQuotedArgumentOrBeAnOption)
{
    struct Case
    {
        const char* label;
        std::string target;
        LeadByteTest lead;
        std::optional<std::string> expected;
    } cases[] = {
        {"plain URL unchanged", "http://example.org/a?b=c d%20e", NoLeadBytes,
         "http://example.org/a?b=c d%20e"},
        {"mailto unchanged", "mailto:someone@example.org", NoLeadBytes,
         "mailto:someone@example.org"},
        {"quote in a URL encoded", "scheme:a\" \"--evil", NoLeadBytes, "scheme:a%22 %22--evil"},
        {"trailing backslash of a URL encoded", "scheme:x\\", NoLeadBytes, "scheme:x%5C"},
        {"every trailing backslash, inner ones kept", "s+1.-:a\\b\\\\", NoLeadBytes,
         "s+1.-:a\\b%5C%5C"},
        {"a two-byte character ending in 0x5C encoded whole", "ab:\x95\x5C", Japanese, "ab:%95%5C"},
        {"a lead byte left alone at the end encoded", "ab:x\x81", Japanese, "ab:x%81"},
        {"a two-byte character inside kept", "ab:\x95\x5Cx", Japanese, "ab:\x95\x5Cx"},
        {"file path unchanged", "C:\\Docs\\a.txt", NoLeadBytes, "C:\\Docs\\a.txt"},
        {"folder path ends in the folder itself", "C:\\Docs\\", NoLeadBytes, "C:\\Docs\\."},
        {"empty target unchanged", "", NoLeadBytes, ""},
        {"a file name cut inside a character as it is, for the fallback to refuse", "C:\\x\x81",
         Japanese, "C:\\x\x81"},
        {"hyphen refused", "-evil", NoLeadBytes, std::nullopt},
        {"hyphen before a colon refused", "-a:b", NoLeadBytes, std::nullopt},
        {"quote in a file path refused", "C:\\a\" --evil", NoLeadBytes, std::nullopt},
        {"one letter and a colon is a drive", "C:\"x", NoLeadBytes, std::nullopt},
        {"a scheme starting with a digit is no URL", "1a:\"x", NoLeadBytes, std::nullopt},
        {"a scheme holding a space is no URL", "a b:\"x", NoLeadBytes, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(HandlerTarget(c.target, c.lead), c.expected);
    }
}
} // namespace
