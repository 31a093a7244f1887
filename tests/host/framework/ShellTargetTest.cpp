/*
 * Tests HandlerTarget, which prepares a URL or a path for use as a quoted command-line argument.
 * It returns the text, changed where its end could upset the closing quote, or nullopt to refuse
 * it. A quote inside a URL can be percent-encoded; in a path it cannot, so the path is refused.
 */
#include <pathpicker/framework/ShellTarget.h>
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace pathpicker;

namespace
{
// A URL needs a scheme of at least two characters, a letter first, and then a colon; one letter is
// a drive. A leading hyphen is refused whatever follows it, since a program could take it for an
// option.
TEST(HandlerTarget, NothingAHandlerGetsCanEndItsQuotedArgumentOrBeAnOption)
{
    const TextCase cases[] = {
        {"plain URL unchanged", "http://example.org/a?b=c d%20e", lead_bytes::None,
         "http://example.org/a?b=c d%20e"},
        {"mailto unchanged", "mailto:someone@example.org", lead_bytes::None,
         "mailto:someone@example.org"},
        {"quote in a URL encoded", "scheme:a\" \"--evil", lead_bytes::None,
         "scheme:a%22 %22--evil"},
        {"trailing backslash of a URL encoded", "scheme:x\\", lead_bytes::None, "scheme:x%5C"},
        {"every trailing backslash, inner ones kept", "s+1.-:a\\b\\\\", lead_bytes::None,
         "s+1.-:a\\b%5C%5C"},
        {"a two-byte character ending in 0x5C encoded whole", "ab:\x95\x5C", lead_bytes::Japanese,
         "ab:%95%5C"},
        {"a lead byte left alone at the end encoded", "ab:x\x81", lead_bytes::Japanese, "ab:x%81"},
        {"a two-byte character inside kept", "ab:\x95\x5Cx", lead_bytes::Japanese, "ab:\x95\x5Cx"},
        {"file path unchanged", "C:\\Docs\\a.txt", lead_bytes::None, "C:\\Docs\\a.txt"},
        {"folder path ends in the folder itself", "C:\\Docs\\", lead_bytes::None, "C:\\Docs\\."},
        {"empty target unchanged", "", lead_bytes::None, ""},
        {"a file name cut inside a character as it is, for the fallback to refuse", "C:\\x\x81",
         lead_bytes::Japanese, "C:\\x\x81"},
        {"hyphen refused", "-evil", lead_bytes::None, std::nullopt},
        {"hyphen before a colon refused", "-a:b", lead_bytes::None, std::nullopt},
        {"quote in a file path refused", "C:\\a\" --evil", lead_bytes::None, std::nullopt},
        {"one letter and a colon is a drive", "C:\"x", lead_bytes::None, std::nullopt},
        {"a scheme starting with a digit is no URL", "1a:\"x", lead_bytes::None, std::nullopt},
        {"a scheme holding a space is no URL", "a b:\"x", lead_bytes::None, std::nullopt},
    };
    // The results are compared as optionals, so the empty target, which gives an empty string,
    // differs from a refusal.
    ForEachRow(cases, [&](const auto& c) { EXPECT_EQ(HandlerTarget(c.text, c.lead), c.expected); });
}

// Wide text has no lead bytes: a unit that would lead in code page 932 is a character of its
// own, so a backslash after it ends the URL and is encoded, and nothing is left partial.
TEST(HandlerTarget, WideTextEncodesTheSameAndHasNoPartialCharacters)
{
    const struct
    {
        const char* label;
        std::wstring text;
        std::optional<std::wstring> expected;
    } cases[] = {
        {"Greek and an emoji kept", L"ab:\u03b1\U0001F600", L"ab:\u03b1\U0001F600"},
        {"quote and trailing backslash encoded", L"ab:\u03b1\"\\", L"ab:\u03b1%22%5C"},
        {"0x95 then a backslash: two characters", L"ab:\x95\\", L"ab:\x95%5C"},
        {"0x81 at the end is no partial character", L"ab:x\x81", L"ab:x\x81"},
        {"folder path ends in the folder itself", L"C:\\\u0416\\", L"C:\\\u0416\\."},
        {"hyphen refused", L"-\u03b1", std::nullopt},
        {"quote in a file path refused", L"C:\\\u65e5\"", std::nullopt},
    };
    // Japanese is passed although it must change nothing here: 0x95 stays and only the backslash
    // is encoded.
    ForEachRow(cases, [&](const auto& c)
               { EXPECT_EQ(HandlerTarget(c.text, lead_bytes::Japanese), c.expected); });
}
} // namespace
