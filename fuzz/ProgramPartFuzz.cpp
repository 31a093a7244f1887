// The program part of a registered open command, and the line that starts it. Input: lead-byte
// set, 4 bytes of answers (bit k: the k-th name asked exists), command length (2 bytes), the
// command, then the target.
#include <pathpicker/controls/link_label/LinkOpenRules.h>
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzLeadBytes.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace pathpicker;

namespace
{
using fuzz::Require;
using fuzz::RequireEqual;

constexpr std::string_view kExe = ".exe";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Whether a placeholder begins on a character boundary of text before its end.
bool HoldsPlaceholder(std::string_view text, const std::vector<bool>& starts)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (starts[i] && text[i] == '%' && text[i + 1] == '1')
            return true;
    return false;
}

// The candidate a name was made of: the name itself, or the name less the ".exe" added to it.
std::vector<std::string_view> MadeOf(std::string_view name)
{
    std::vector<std::string_view> out{name};
    if (name.ends_with(kExe))
        out.push_back(name.substr(0, name.size() - kExe.size()));
    return out;
}

// Whether a character ch begins on a character boundary of text before its end.
bool HoldsCharacter(std::string_view text, char ch, const std::vector<bool>& starts)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (starts[i] && text[i] == ch)
            return true;
    return false;
}

// A quoted program is the whole text up to the closing quote.
bool IsCandidateInQuotes(std::string_view inside, std::size_t length,
                         const std::vector<bool>& starts)
{
    return length < inside.size() && starts[length] && inside[length] == '"' &&
           !HoldsCharacter(inside.substr(0, length), '"', starts);
}

// An unquoted candidate is whole words, up to a blank, a quote or the placeholder: it holds
// neither of these two, nor ends with a blank or inside a character.
bool IsCandidateWord(std::string_view words, std::size_t length, const std::vector<bool>& starts)
{
    const std::string_view candidate = words.substr(0, length);
    return !HoldsCharacter(candidate, '"', starts) && !HoldsPlaceholder(candidate, starts) &&
           !(starts[length - 1] && IsBlank(candidate.back())) && starts[length] &&
           (length == words.size() || IsBlank(words[length]) || words[length] == '"' ||
            words.substr(length).starts_with("%1"));
}

void CheckPart(std::string_view command, std::uint32_t answers, std::string_view target)
{
    std::vector<std::string> asked;
    std::vector<bool> said;
    const link_label::ProgramExists exists = [&](std::string_view name)
    {
        const bool yes = asked.size() < 32 && ((answers >> asked.size()) & 1) != 0;
        asked.emplace_back(name);
        said.push_back(yes);
        return yes;
    };
    const auto part = link_label::FindProgramPart(command, exists, fuzz::IsLeadByte);
    const std::string what = "for \"" + fuzz::Escaped(command) + "\"";

    std::size_t start = 0;
    while (start < command.size() && IsBlank(command[start]))
        ++start;
    const bool quoted = start < command.size() && command[start] == '"';
    const std::string_view words = command.substr(start);
    const std::string_view named = quoted ? words.substr(1) : words;
    const std::vector<bool> starts = fuzz::CharacterStarts(named);

    std::size_t previous = std::string_view::npos;
    for (std::size_t k = 0; k < asked.size(); ++k)
    {
        const std::string_view name = asked[k];
        Require(!name.empty(), "no empty name is asked " + what);
        Require(k + 1 == asked.size() || !said[k],
                "asking stops at the first name that exists " + what);
        // Each name is a leading part of the command's words (inside the quotes of a quoted
        // program) that ends where a word does, maybe with ".exe" added: "b.exe" may be either.
        std::size_t length = std::string_view::npos;
        for (const std::string_view candidate : MadeOf(name))
            if (!candidate.empty() && named.starts_with(candidate) &&
                (quoted ? IsCandidateInQuotes(named, candidate.size(), starts)
                        : IsCandidateWord(named, candidate.size(), starts)))
                length = length == std::string_view::npos ? candidate.size()
                                                          : std::max(length, candidate.size());
        Require(length != std::string_view::npos,
                "\"" + fuzz::Escaped(name) + "\" is a leading part of the command " + what);
        Require(previous == std::string_view::npos || length < previous,
                "longer candidates are asked first " + what);
        Require(!quoted || asked.size() == 1, "a quoted program is asked once " + what);
        previous = length;
    }

    if (!part)
    {
        Require(asked.empty() || !said.back(), "a program that exists is found " + what);
        return;
    }
    Require(!asked.empty() && said.back(), "only a name said to exist is found " + what);
    RequireEqual(part->name, asked.back(), "the program is the name that exists " + what);
    Require(part->end > start && part->end <= command.size(),
            "the program ends in the command " + what);
    if (quoted)
        RequireEqual(std::int64_t(command[part->end - 1]), '"',
                     "a quoted program ends after its closing quote " + what);

    const std::optional<std::string> line = link_label::BuildProgramCommand(
        part->name, command.substr(part->end), target, fuzz::IsLeadByte);
    const std::optional<std::string> rest =
        link_label::BuildFallbackCommand(command.substr(part->end), target, fuzz::IsLeadByte);
    const std::string quotedName = "\"" + part->name + "\"";
    const bool partial = !part->name.empty() &&
                         fuzz::CharacterStarts(part->name)[part->name.size() - 1] &&
                         fuzz::IsLeadByte(static_cast<unsigned char>(part->name.back()));
    // A quote byte, even one that ends a two-byte character, would end the program's quotes.
    const bool holdsQuote = part->name.find('"') != std::string::npos;
    if (!rest || partial || holdsQuote ||
        quotedName.size() + rest->size() + 1 > link_label::kCommandLineBytes)
    {
        Require(!line, "a line that cannot be read back is refused " + what);
        return;
    }
    Require(line.has_value(), "a line that fits is built " + what);
    RequireEqual(*line, quotedName + *rest,
                 "the line is the quoted program and the arguments as the fallback makes them " +
                     what);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    fuzz::ChooseLeadBytes(in);
    const std::uint32_t answers = in.U32();
    // The registry gives the command as a C string: it ends at its first NUL.
    const std::string_view value = in.Bytes(in.U16());
    const std::string_view command = value.substr(0, value.find('\0'));
    const std::string_view target = in.Bytes(in.Remaining());
    CheckPart(command, answers, target);
    return 0;
}
