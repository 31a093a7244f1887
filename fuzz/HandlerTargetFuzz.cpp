// The target as the shell and the fallback are given it. Input: lead-byte set, then the target.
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

// The scheme's length, or 0 when the text does not start with one of two characters or more
// and a colon.
std::size_t SchemeLength(std::string_view text)
{
    std::size_t i = 0;
    for (; i < text.size() && text[i] != ':'; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool letter = (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && (i == 0 || !other))
            return 0;
    }
    return i < text.size() && i >= 2 ? i : 0;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The bytes a URL stands for, as a browser reads its percent escapes.
std::string Decoded(std::string_view url)
{
    std::string out;
    for (std::size_t i = 0; i < url.size(); ++i)
    {
        if (url[i] == '%' && i + 2 < url.size() && HexValue(url[i + 1]) >= 0 &&
            HexValue(url[i + 2]) >= 0)
        {
            out += static_cast<char>(HexValue(url[i + 1]) * 16 + HexValue(url[i + 2]));
            i += 2;
        }
        else
            out += url[i];
    }
    return out;
}

// Whether the text's last character is a backslash or a lead byte with nothing after it.
bool EndsBadly(std::string_view text)
{
    if (text.empty())
        return false;
    const std::vector<bool> starts = fuzz::CharacterStarts(text);
    const bool partial =
        starts[text.size() - 1] && fuzz::IsLeadByte(static_cast<unsigned char>(text.back()));
    return text.back() == '\\' || partial;
}

void CheckTarget(std::string_view target)
{
    const std::optional<std::string> handed = link_label::HandlerTarget(target, fuzz::IsLeadByte);
    const std::size_t scheme = SchemeLength(target);
    const bool hasQuote = target.find('"') != std::string_view::npos;
    const bool refusable = (!target.empty() && target[0] == '-') || (scheme == 0 && hasQuote);
    const std::string what = " for \"" + fuzz::Escaped(target) + "\"";
    Require(handed.has_value() != refusable,
            "refused exactly when it begins with '-' or, no URL, holds a quote" + what);
    if (!handed)
        return;
    const std::string_view out = *handed;
    Require(out.find('"') == std::string_view::npos, "no quote is handed on" + what);
    Require(out.empty() || out.back() != '\\', "nothing handed on ends in a backslash" + what);
    Require(out.empty() || out[0] != '-', "nothing handed on begins with '-'" + what);
    if (scheme > 0)
    {
        RequireEqual(out.substr(0, scheme + 1), target.substr(0, scheme + 1),
                     "the scheme stays" + what);
        RequireEqual(Decoded(out), Decoded(target), "the URL stands for the same bytes" + what);
        if (!hasQuote && !EndsBadly(target))
            RequireEqual(out, target, "a plain URL passes unchanged" + what);
    }
    else if (!target.empty() && target.back() == '\\')
        RequireEqual(out, std::string(target) + ".", "a folder path names itself with '.'" + what);
    else
        RequireEqual(out, target, "any other target passes unchanged" + what);

    // The fallback refuses what it is handed only when the line would not fit, or when a file
    // name is cut inside a character (its closing quote would become the second byte).
    const auto line = link_label::BuildFallbackCommand("b.exe \"%1\"", out, fuzz::IsLeadByte);
    const std::size_t shortest = std::string_view("b.exe  \"\"").size() + out.size();
    Require(line.has_value() || shortest + 1 > link_label::kCommandLineBytes ||
                (scheme == 0 && EndsBadly(out)),
            "the fallback takes a handed target that fits" + what);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    fuzz::ChooseLeadBytes(in);
    CheckTarget(in.Bytes(in.Remaining()));
    return 0;
}
