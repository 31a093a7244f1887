#include "controls/link_label/LinkOpenRules.h"

#include <vector>

namespace link_label
{
std::size_t FindOnCharBoundary(std::string_view text, std::string_view pattern,
                               LeadByteTest isLeadByte)
{
    std::size_t i = 0;
    while (i + pattern.size() <= text.size())
    {
        if (text.compare(i, pattern.size(), pattern) == 0)
            return i;
        const bool twoBytes =
            isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
        i += twoBytes ? 2 : 1;
    }
    return std::string_view::npos;
}

namespace
{
struct TextEnd
{
    // Backslashes before a quote escape it for the started program's argument parsing, so a
    // target ending in them (a folder path) would leave its quote open unless they are
    // doubled. A second byte 0x5C is part of its character and escapes nothing.
    std::size_t backslashes = 0;
    // A lead byte without its second byte would take the closing quote as that byte.
    bool partialCharacter = false;
};

TextEnd ReadEnd(std::string_view text, LeadByteTest isLeadByte)
{
    TextEnd end;
    for (std::size_t i = 0; i < text.size();)
    {
        const bool lead = isLeadByte(static_cast<unsigned char>(text[i]));
        end.partialCharacter = lead && i + 1 == text.size();
        end.backslashes = !lead && text[i] == '\\' ? end.backslashes + 1 : 0;
        i += lead ? 2 : 1;
    }
    return end;
}
} // namespace

std::optional<std::string> BuildFallbackCommand(std::string_view command, std::string_view target,
                                                LeadByteTest isLeadByte)
{
    const TextEnd targetEnd = ReadEnd(target, isLeadByte);
    if (target.find('"') != std::string_view::npos || targetEnd.partialCharacter)
        return std::nullopt;

    std::size_t cut = FindOnCharBoundary(command, "\"%1\"", isLeadByte);
    if (cut == std::string_view::npos)
        cut = FindOnCharBoundary(command, "%1", isLeadByte);
    std::string line(command.substr(0, cut));
    line += " \"";
    line += target;
    line.append(targetEnd.backslashes, '\\');
    line += '"';
    if (line.size() + 1 > kCommandLineBytes)
        return std::nullopt;
    return line;
}

bool IsUrl(std::string_view target)
{
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t colon = target.find(':');
    if (colon == std::string_view::npos || colon < 2 || !isLetter(target[0]))
        return false;
    for (std::size_t i = 1; i < colon; ++i)
    {
        const char c = target[i];
        if (!isLetter(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

namespace
{
void AppendPercentEncoded(std::string& out, std::string_view bytes)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : bytes)
    {
        const auto b = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
}

std::string EncodeUrl(std::string_view url, LeadByteTest isLeadByte)
{
    std::vector<std::string_view> characters;
    for (std::size_t i = 0; i < url.size();)
    {
        const bool twoBytes = isLeadByte(static_cast<unsigned char>(url[i])) && i + 1 < url.size();
        const std::size_t n = twoBytes ? 2 : 1;
        characters.push_back(url.substr(i, n));
        i += n;
    }
    // Backslashes before the handler's closing quote would escape it.
    std::size_t tail = characters.size();
    while (tail > 0)
    {
        const std::string_view c = characters[tail - 1];
        const bool partial = tail == characters.size() && c.size() == 1 &&
                             isLeadByte(static_cast<unsigned char>(c[0]));
        if (c.back() != '\\' && !partial)
            break;
        --tail;
    }
    std::string out;
    for (std::size_t k = 0; k < characters.size(); ++k)
    {
        const std::string_view c = characters[k];
        if (k >= tail || c.find('"') != std::string_view::npos)
            AppendPercentEncoded(out, c);
        else
            out += c;
    }
    return out;
}
} // namespace

std::optional<std::string> HandlerTarget(std::string_view target, LeadByteTest isLeadByte)
{
    if (!target.empty() && target.front() == '-')
        return std::nullopt;
    if (IsUrl(target))
        return EncodeUrl(target, isLeadByte);
    if (target.find('"') != std::string_view::npos)
        return std::nullopt;
    std::string out(target);
    if (!out.empty() && out.back() == '\\')
        out += '.';
    return out;
}

bool TargetTooLongForShell(std::size_t length, bool shellOverrunsLongNames)
{
    return shellOverrunsLongNames && length >= kOverrunTargetLength;
}

std::string OpenErrorText(int code)
{
    switch (code)
    {
    case 0:
        return "The operating system is out\nof memory or resources.";
    case 2:
        return "The specified file was not found.";
    case 3:
        return "The specified path was not found.";
    case 5:
        return "The operating system denied\naccess to the specified file.";
    case 8:
        return "There was not enough memory to complete the operation.";
    case 11:
        return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case kUnsafeTargetCode:
        return "The link target cannot be passed to a program:\nit begins with a hyphen or "
               "holds a quotation mark.";
    case 26:
        return "A sharing violation occurred. ";
    case 27:
        return "The filename association is\nincomplete or invalid.";
    case 28:
        return "The DDE transaction could not\nbe completed because the request timed out.";
    case 29:
        return "The DDE transaction failed.";
    case 30:
        return "The DDE transaction could not\nbe completed because other DDE "
               "transactions\nwere being processed.";
    case 31:
        return "There is no application associated\nwith the given filename extension.";
    case 32:
        return "The specified dynamic-link library was not found.";
    default:
        return "Unknown Error (" + std::to_string(code) + ") occurred.";
    }
}

std::string OpenErrorMessage(int code)
{
    return "Unable to open hyperlink:\n\n" + OpenErrorText(code);
}

std::optional<std::string> HelpViewerPath(std::string_view windowsDirectory,
                                          std::size_t bufferBytes)
{
    std::string path(windowsDirectory);
    path += "\\winhlp32.exe";
    if (path.size() + 1 > bufferBytes)
        return std::nullopt;
    return path;
}
} // namespace link_label
