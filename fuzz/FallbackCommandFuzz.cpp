// The browser command built from a registered open command and a link target, and the
// character-aware search under it. Input: lead-byte set, command length (2 bytes), the
// command, a pattern length (1 byte), the pattern, then the target.
#include <pathpicker/controls/link_label/LinkOpenRules.h>
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzLeadBytes.h"

#include <string>
#include <string_view>
#include <vector>

using namespace pathpicker;

namespace
{
using fuzz::Require;
using fuzz::RequireEqual;

constexpr std::string_view kQuotedPlaceholder = "\"%1\"";
constexpr std::string_view kPlaceholder = "%1";

// A lead byte with nothing after it: text cut inside a character.
bool EndsInPartialCharacter(std::string_view text, const std::vector<bool>& starts)
{
    return !text.empty() && starts[text.size() - 1] &&
           fuzz::IsLeadByte(static_cast<unsigned char>(text.back()));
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
    const std::size_t found = MbcsFindString(text, pattern, 0, fuzz::IsLeadByte);
    const std::size_t expected = FirstOnBoundary(text, pattern, starts);
    RequireEqual(found == kMbcsNotFound ? -1 : std::int64_t(found),
                 expected == std::string_view::npos ? -1 : std::int64_t(expected),
                 "first match on a character boundary of \"" + fuzz::Escaped(pattern) + "\" in \"" +
                     fuzz::Escaped(text) + "\"");
}

struct Arguments
{
    std::vector<std::string> args;
    bool openQuote = false;
};

// A command line split as the C runtime splits it for the program it starts: 2n backslashes
// before a quote give n and the quote opens or closes; 2n + 1 give n and a quote of the text;
// backslashes elsewhere are themselves. Only the target's argument is read from the result.
Arguments SplitArguments(std::string_view line)
{
    Arguments out;
    std::size_t i = 0;
    for (;;)
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            return out;
        std::string arg;
        while (i < line.size() && (out.openQuote || (line[i] != ' ' && line[i] != '\t')))
        {
            std::size_t backslashes = 0;
            while (i < line.size() && line[i] == '\\')
                ++backslashes, ++i;
            if (i < line.size() && line[i] == '"')
            {
                arg.append(backslashes / 2, '\\');
                if (backslashes % 2)
                    arg += '"';
                else
                    out.openQuote = !out.openQuote;
                ++i;
            }
            else
            {
                arg.append(backslashes, '\\');
                if (i >= line.size() || (!out.openQuote && (line[i] == ' ' || line[i] == '\t')))
                    continue;
                // The 8-bit runtime copies a two-byte character whole, whatever its second byte.
                if (fuzz::IsLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size())
                    arg += line[i++];
                arg += line[i++];
            }
        }
        out.args.push_back(arg);
    }
}

// Whatever the registered command holds before the placeholder, as long as it leaves no quote
// open, the started program gets the target as its last argument, exactly.
void CheckTargetIsOneArgument(std::string_view line, std::string_view prefix,
                              std::string_view target)
{
    // A command cut inside a character glues the space to it: its own text is broken, but the
    // target still cannot become more than one argument. Not looked at further.
    if (target.find('\0') != std::string_view::npos || SplitArguments(prefix).openQuote ||
        EndsInPartialCharacter(prefix, fuzz::CharacterStarts(prefix)))
        return;
    const Arguments parsed = SplitArguments(line);
    const std::string what = "in \"" + fuzz::Escaped(line) + "\"";
    Require(!parsed.openQuote && !parsed.args.empty(), "no quote left open " + what);
    RequireEqual(parsed.args.back(), target, "the program's last argument is the target " + what);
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
    const std::vector<bool> targetStarts = fuzz::CharacterStarts(target);
    if (EndsInPartialCharacter(target, targetStarts))
    {
        Require(!line, "a target that ends inside a character is refused");
        return;
    }
    std::size_t cut = FirstOnBoundary(command, kQuotedPlaceholder, starts);
    if (cut == std::string_view::npos)
        cut = FirstOnBoundary(command, kPlaceholder, starts);
    const std::string_view prefix = command.substr(0, cut);
    // The shortest line that passes the target on: the prefix, a space, the target in quotes,
    // and its trailing backslashes doubled so that they do not escape the closing quote.
    std::size_t trailingBackslashes = 0;
    for (std::size_t k = target.size(); k > 0 && target[k - 1] == '\\' && targetStarts[k - 1]; --k)
        ++trailingBackslashes;
    const std::size_t shortest = prefix.size() + 3 + target.size() + trailingBackslashes;
    if (!line)
    {
        Require(shortest + 1 > link_label::kCommandLineBytes, "a line that fits is built");
        return;
    }
    Require(line->size() + 1 <= link_label::kCommandLineBytes, "the line fits its buffer");
    RequireEqual(std::string_view(*line).substr(0, prefix.size()), prefix,
                 "the command is cut before its placeholder");
    RequireEqual(std::string_view(*line).substr(prefix.size(), 2), " \"",
                 "a space and a quote follow the command");
    CheckTargetIsOneArgument(*line, prefix, target);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    fuzz::ChooseLeadBytes(in);
    // The registry gives the command as a C string: it ends at its first NUL.
    const std::string_view value = in.Bytes(in.U16());
    const std::string_view command = value.substr(0, value.find('\0'));
    const std::string_view pattern = in.Bytes(in.U8() % 8);
    const std::string_view target = in.Bytes(in.Remaining());

    const std::vector<bool> starts = fuzz::CharacterStarts(command);
    CheckSearch(command, pattern, starts);
    CheckSearch(command, kQuotedPlaceholder, starts);
    CheckCommand(command, target, starts);
    return 0;
}
