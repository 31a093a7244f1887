#include <pathpicker/controls/link_label/LinkOpenRules.h>

namespace pathpicker::link_label
{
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

template <class C> TextEnd ReadEnd(std::basic_string_view<C> text, LeadByteTest isLeadByte)
{
    TextEnd end;
    for (std::size_t i = 0; i < text.size();)
    {
        bool lead = false;
        if constexpr (sizeof(C) == 1)
            lead = isLeadByte(static_cast<unsigned char>(text[i]));
        end.partialCharacter = lead && i + 1 == text.size();
        end.backslashes = !lead && text[i] == '\\' ? end.backslashes + 1 : 0;
        i += lead ? 2 : 1;
    }
    return end;
}

template <class C>
std::optional<std::basic_string<C>> FallbackCommand(std::basic_string_view<C> command,
                                                    std::basic_string_view<C> target,
                                                    LeadByteTest isLeadByte)
{
    const TextEnd targetEnd = ReadEnd(target, isLeadByte);
    if (target.find('"') != std::basic_string_view<C>::npos || targetEnd.partialCharacter)
        return std::nullopt;

    const C quoted[] = {'"', '%', '1', '"', '\0'};
    const C bare[] = {'%', '1', '\0'};
    std::size_t cut = MbcsFindString(command, quoted, 0, isLeadByte);
    if (cut == kMbcsNotFound)
        cut = MbcsFindString(command, bare, 0, isLeadByte);
    std::basic_string<C> line(command.substr(0, cut));
    line += ' ';
    line += '"';
    line += target;
    line.append(targetEnd.backslashes, '\\');
    line += '"';
    if (line.size() + 1 > kCommandLineBytes)
        return std::nullopt;
    return line;
}

template <class C>
std::optional<std::basic_string<C>> ViewerPath(std::basic_string_view<C> windowsDirectory,
                                               std::size_t bufferUnits)
{
    constexpr std::string_view kViewer = "\\winhlp32.exe";
    std::basic_string<C> path(windowsDirectory);
    path.append(kViewer.begin(), kViewer.end());
    if (path.size() + 1 > bufferUnits)
        return std::nullopt;
    return path;
}
} // namespace

std::optional<std::string> BuildFallbackCommand(std::string_view command, std::string_view target,
                                                LeadByteTest isLeadByte)
{
    return FallbackCommand(command, target, isLeadByte);
}

std::optional<std::wstring> BuildFallbackCommand(std::wstring_view command,
                                                 std::wstring_view target, LeadByteTest isLeadByte)
{
    return FallbackCommand(command, target, isLeadByte);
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
    return ViewerPath(windowsDirectory, bufferBytes);
}

std::optional<std::wstring> HelpViewerPath(std::wstring_view windowsDirectory,
                                           std::size_t bufferUnits)
{
    return ViewerPath(windowsDirectory, bufferUnits);
}
} // namespace pathpicker::link_label
