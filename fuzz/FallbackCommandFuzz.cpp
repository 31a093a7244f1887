// The browser command built from a registered open command and a link target, and the
// character-aware search under it. Input: lead-byte set, command length (2 bytes), the
// command, a pattern length (1 byte), the pattern, then the target.
#include "controls/link_label/LinkOpenRules.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzLeadBytes.h"

#include <string>
#include <string_view>
#include <vector>

namespace
{
using fuzz::Require;
using fuzz::RequireEqual;

constexpr std::string_view kQuotedPlaceholder = "\"%1\"";
constexpr std::string_view kPlaceholder = "%1";

// Where characters begin: a lead byte with a byte after it makes one character of two.
std::vector<bool> CharacterStarts(std::string_view text)
{
    std::vector<bool> starts(text.size() + 1, false);
    std::size_t i = 0;
    while (i < text.size())
    {
        starts[i] = true;
        i += fuzz::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
    starts[text.size()] = true;
    return starts;
}

std::size_t FirstOnBoundary(std::string_view text, std::string_view pattern,
                            const std::vector<bool>& starts)
{
    for (std::size_t i = 0; i + pattern.size() <= text.size(); ++i)
        if (starts[i] && text.substr(i, pattern.size()) == pattern)
            return i;
    return std::string_view::npos;
}

void CheckSearch(std::string_view text, std::string_view pattern, const std::vector<bool>& starts)
{
    const std::size_t found = link_label::FindOnCharBoundary(text, pattern, fuzz::IsLeadByte);
    const std::size_t expected = FirstOnBoundary(text, pattern, starts);
    RequireEqual(found == std::string_view::npos ? -1 : std::int64_t(found),
                 expected == std::string_view::npos ? -1 : std::int64_t(expected),
                 "first match on a character boundary of \"" + fuzz::Escaped(pattern) + "\" in \"" +
                     fuzz::Escaped(text) + "\"");
}

void CheckCommand(std::string_view command, std::string_view target,
                  const std::vector<bool>& starts)
{
    const std::optional<std::string> line =
        link_label::BuildFallbackCommand(command, target, fuzz::IsLeadByte);
    if (target.find('"') != std::string_view::npos)
    {
        Require(!line, "a target with a double quote is refused");
        return;
    }
    std::size_t cut = FirstOnBoundary(command, kQuotedPlaceholder, starts);
    if (cut == std::string_view::npos)
        cut = FirstOnBoundary(command, kPlaceholder, starts);
    const std::string expected =
        std::string(command.substr(0, cut)) + " \"" + std::string(target) + "\"";
    if (expected.size() + 1 > link_label::kCommandLineBytes)
    {
        Require(!line, "a line longer than its buffer is refused");
        return;
    }
    Require(line.has_value(), "a line that fits is built");
    Require(line->size() + 1 <= link_label::kCommandLineBytes, "the line fits its buffer");
    RequireEqual(*line, expected, "command cut before its placeholder, then the quoted target");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    fuzz::ChooseLeadBytes(in);
    const std::string_view command = in.Bytes(in.U16());
    const std::string_view pattern = in.Bytes(in.U8() % 8);
    const std::string_view target = in.Bytes(in.Remaining());

    const std::vector<bool> starts = CharacterStarts(command);
    CheckSearch(command, pattern, starts);
    CheckSearch(command, kQuotedPlaceholder, starts);
    CheckCommand(command, target, starts);
    return 0;
}
