#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace link_label
{
// True when the byte starts a two-byte character of the active code page.
using LeadByteTest = bool (*)(unsigned char);

// The first occurrence of pattern that begins on a character boundary, or npos.
std::size_t FindOnCharBoundary(std::string_view text, std::string_view pattern,
                               LeadByteTest isLeadByte);

// The command line is run from a buffer of this size, terminator included.
inline constexpr std::size_t kCommandLineBytes = 520;

// The registered open command cut before its "%1" placeholder (quoted or not), a space and
// the target in double quotes, so that the target stays one argument (backslashes that end it
// are doubled, so they do not escape the closing quote). Empty when the target holds a double
// quote (no valid URL does) or ends inside a two-byte character (whose second byte the closing
// quote would become), or when the line would not fit its buffer.
std::optional<std::string> BuildFallbackCommand(std::string_view command, std::string_view target,
                                                LeadByteTest isLeadByte);

// The reason for an open result of 32 or below, as the failure message names it.
std::string OpenErrorText(int code);
// The whole failure message.
std::string OpenErrorMessage(int code);

// The help viewer's path in the Windows directory, or empty when it would not fit a buffer
// of bufferBytes (terminator included).
std::optional<std::string> HelpViewerPath(std::string_view windowsDirectory,
                                          std::size_t bufferBytes);
} // namespace link_label
