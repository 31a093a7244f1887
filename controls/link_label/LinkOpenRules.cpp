#include <pathpicker/controls/link_label/LinkOpenRules.h>

#include <vector>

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

// Walks from the start because whether a byte is a lead byte or a second byte depends on the bytes
// before it. Both fields are rewritten for each character, so what remains at the end describes
// only the end of the text.
template <class C> TextEnd ReadEnd(std::basic_string_view<C> text, LeadByteTest isLeadByte)
{
    TextEnd end;
    for (std::size_t i = 0; i < text.size();)
    {
        // Wide text has no lead bytes, so the test is compiled for one-byte units only.
        bool lead = false;
        if constexpr (sizeof(C) == 1)
            lead = isLeadByte(static_cast<unsigned char>(text[i]));
        end.partialCharacter = lead && i + 1 == text.size();
        end.backslashes = !lead && text[i] == '\\' ? end.backslashes + 1 : 0;
        // A lead byte at the very end steps one past the size, which the loop's less-than test
        // tolerates.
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
    // A quote inside the target would close the argument early and turn the rest into further
    // arguments.
    if (target.find('"') != std::basic_string_view<C>::npos || targetEnd.partialCharacter)
        return std::nullopt;

    const C quoted[] = {'"', '%', '1', '"', '\0'};
    const C bare[] = {'%', '1', '\0'};
    // The quoted form is sought first; finding the bare one inside it would leave the opening
    // quote in the part that is kept.
    std::size_t cut = MbcsFindString(command, quoted, 0, isLeadByte);
    if (cut == kMbcsNotFound)
        cut = MbcsFindString(command, bare, 0, isLeadByte);
    std::basic_string<C> line(command.substr(0, cut));
    line += ' ';
    line += '"';
    line += target;
    line.append(targetEnd.backslashes, '\\');
    line += '"';
    // The terminator is counted, so a line of 519 units passes and one of 520 is refused.
    if (line.size() + 1 > kCommandLineBytes)
        return std::nullopt;
    return line;
}

template <class C> bool IsBlank(C c)
{
    return c == ' ' || c == '\t';
}

template <class C> bool StartsWith(std::basic_string_view<C> text, std::size_t pos, const C* what)
{
    return text.substr(pos).starts_with(what);
}

// The name the system starts for a candidate: ".exe" is added where the last part of the name
// has no extension.
template <class C>
std::basic_string<C> WithExtension(std::basic_string_view<C> name, LeadByteTest isLeadByte)
{
    bool hasExtension = false;
    for (std::size_t i = 0; i < name.size(); i += MbcsCharLength(name, i, isLeadByte))
    {
        if (name[i] == '\\' || name[i] == '/')
            hasExtension = false;
        else if (name[i] == '.')
            hasExtension = true;
    }
    std::basic_string<C> out(name);
    if (!hasExtension)
    {
        constexpr std::string_view kExe = ".exe";
        out.append(kExe.begin(), kExe.end());
    }
    return out;
}

template <class C, class Exists>
std::optional<ProgramPart<C>> FindPart(std::basic_string_view<C> command, const Exists& exists,
                                       LeadByteTest isLeadByte)
{
    const C placeholder[] = {'%', '1', '\0'};
    const C quotedPlaceholder[] = {'"', '%', '1', '"', '\0'};

    std::size_t start = 0;
    while (start < command.size() && IsBlank(command[start]))
        ++start;
    if (start == command.size())
        return std::nullopt;

    if (command[start] == '"')
    {
        const std::size_t close = MbcsFindChar(command, C('"'), start + 1, isLeadByte);
        if (close == kMbcsNotFound || close == start + 1)
            return std::nullopt;
        std::basic_string<C> name =
            WithExtension(command.substr(start + 1, close - start - 1), isLeadByte);
        if (!exists(name))
            return std::nullopt;
        return ProgramPart<C>{std::move(name), close + 1};
    }

    // Each word's end is a candidate's end, up to the placeholder or a quoted argument.
    std::vector<std::size_t> ends;
    bool afterBlank = false;
    std::size_t i = start;
    while (i < command.size() && !StartsWith(command, i, placeholder))
    {
        const C c = command[i];
        if (c == '"')
        {
            if (afterBlank || StartsWith(command, i, quotedPlaceholder))
                break;
            return std::nullopt;
        }
        if (IsBlank(c) && !afterBlank)
            ends.push_back(i);
        afterBlank = IsBlank(c);
        i += MbcsCharLength(command, i, isLeadByte);
    }
    if (!afterBlank && i > start)
        ends.push_back(i);

    for (auto end = ends.rbegin(); end != ends.rend(); ++end)
    {
        std::basic_string<C> name = WithExtension(command.substr(start, *end - start), isLeadByte);
        if (exists(name))
            return ProgramPart<C>{std::move(name), *end};
    }
    return std::nullopt;
}

template <class C>
std::optional<std::basic_string<C>>
ProgramCommand(std::basic_string_view<C> program, std::basic_string_view<C> arguments,
               std::basic_string_view<C> target, LeadByteTest isLeadByte)
{
    if (program.empty() || program.find('"') != std::basic_string_view<C>::npos ||
        ReadEnd(program, isLeadByte).partialCharacter)
        return std::nullopt;
    const auto rest = FallbackCommand(arguments, target, isLeadByte);
    if (!rest)
        return std::nullopt;
    std::basic_string<C> line;
    line += '"';
    line += program;
    line += '"';
    line += *rest;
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
    // Copying by iterators converts each char to C, which works for the wide form because the name
    // is plain ASCII.
    path.append(kViewer.begin(), kViewer.end());
    // C:\Windows has 10 characters and the name adds 13, so that path needs a buffer of 24 units.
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

std::optional<ProgramPart<char>>
FindProgramPart(std::string_view command, const ProgramExists& exists, LeadByteTest isLeadByte)
{
    return FindPart(command, exists, isLeadByte);
}

std::optional<ProgramPart<wchar_t>>
FindProgramPart(std::wstring_view command, const WideProgramExists& exists, LeadByteTest isLeadByte)
{
    return FindPart(command, exists, isLeadByte);
}

std::optional<std::string> BuildProgramCommand(std::string_view program, std::string_view arguments,
                                               std::string_view target, LeadByteTest isLeadByte)
{
    return ProgramCommand(program, arguments, target, isLeadByte);
}

std::optional<std::wstring> BuildProgramCommand(std::wstring_view program,
                                                std::wstring_view arguments,
                                                std::wstring_view target, LeadByteTest isLeadByte)
{
    return ProgramCommand(program, arguments, target, isLeadByte);
}

bool TargetTooLongForShell(std::size_t length, bool shellOverrunsLongNames)
{
    // The limit itself is refused: 763 passes, 764 does not.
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
    // The value 13 must stay distinct from the other cases, or the switch would not compile.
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
