#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <pathpicker/framework/MbcsText.h>
#include <pathpicker/framework/ShellTarget.h>

namespace pathpicker::link_label
{
// The command line is run from a buffer of this size, terminator included.
inline constexpr std::size_t kCommandLineBytes = 520;

// The registered open command cut before its "%1" placeholder (quoted or not), a space and
// the target in double quotes, so that the target stays one argument (backslashes that end it
// are doubled, so they do not escape the closing quote). Empty when the target holds a double
// quote (no valid URL does) or ends inside a two-byte character (whose second byte the closing
// quote would become), or when the line would not fit its buffer.
// The wide form has no lead bytes; its bound is in characters, CreateProcessW's line buffer.
std::optional<std::string> BuildFallbackCommand(std::string_view command, std::string_view target,
                                                LeadByteTest isLeadByte);
std::optional<std::wstring> BuildFallbackCommand(std::wstring_view command,
                                                 std::wstring_view target, LeadByteTest isLeadByte);

// Whether a name the registered command gives its program is an existing file.
using ProgramExists = std::function<bool(std::string_view)>;
using WideProgramExists = std::function<bool(std::wstring_view)>;

// The program part of a registered open command, read as the shell reads it.
template <class C> struct ProgramPart
{
    // The name to start: ".exe" added where its last part has no extension.
    std::basic_string<C> name;
    // Where the arguments begin in the command.
    std::size_t end = 0;

    bool operator==(const ProgramPart&) const = default;
};

// A quoted program is the text up to the closing quote, and must exist. An unquoted one is the
// longest run of leading words, before the placeholder or a quoted argument, that names an
// existing file: a program path with spaces is never cut to a shorter name that happens to
// exist beside it. Candidates are asked longest first. Empty when there is no such file, no
// closing quote, or a quote inside the unquoted words (which no file name holds).
std::optional<ProgramPart<char>>
FindProgramPart(std::string_view command, const ProgramExists& exists, LeadByteTest isLeadByte);
std::optional<ProgramPart<wchar_t>> FindProgramPart(std::wstring_view command,
                                                    const WideProgramExists& exists,
                                                    LeadByteTest isLeadByte);

// The fallback's line for a program found in the command: the program in quotes, so that the
// system starts that file and no shorter name, then the arguments as BuildFallbackCommand
// makes them. Empty as BuildFallbackCommand is, or when the program holds a quote.
std::optional<std::string> BuildProgramCommand(std::string_view program, std::string_view arguments,
                                               std::string_view target, LeadByteTest isLeadByte);
std::optional<std::wstring> BuildProgramCommand(std::wstring_view program,
                                                std::wstring_view arguments,
                                                std::wstring_view target, LeadByteTest isLeadByte);

// What a click reports, without asking any program, for a target that must not be handed to
// one (see HandlerTarget). Its text says so: no other code's text would be true of it.
inline constexpr int kUnsafeTargetCode = 13;

// IsUrl and HandlerTarget: the shell's rules, shared with the image button's link target.
using pathpicker::HandlerTarget;
using pathpicker::IsUrl;

// Wine's shell joins a name to each folder of the search path in 1024 characters and overruns
// its stack beyond that: on such a platform a target that leaves no room for a folder of 260
// characters is refused. Elsewhere the shell takes any length.
inline constexpr std::size_t kOverrunTargetLength = 1024 - 260;
bool TargetTooLongForShell(std::size_t length, bool shellOverrunsLongNames);

// The reason for an open result of 32 or below, as the failure message names it.
std::string OpenErrorText(int code);
// The whole failure message.
std::string OpenErrorMessage(int code);

// The help viewer's path in the Windows directory, or empty when it would not fit a buffer
// of bufferBytes (terminator included).
std::optional<std::string> HelpViewerPath(std::string_view windowsDirectory,
                                          std::size_t bufferBytes);
std::optional<std::wstring> HelpViewerPath(std::wstring_view windowsDirectory,
                                           std::size_t bufferUnits);
} // namespace pathpicker::link_label
