// The failure texts for any open result, and the help viewer's path for any Windows directory
// and buffer size. Input: the code (4 bytes), the buffer size (2 bytes), then the directory.
#include <pathpicker/controls/link_label/LinkOpenRules.h>
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"

#include <string>

using namespace pathpicker;

namespace
{
using fuzz::Require;
using fuzz::RequireEqual;

// These codes are listed apart from the rule under test, so giving a new code its own text there
// fails the check until it is added here.
bool HasOwnText(int code)
{
    switch (code)
    {
    case 0:
    case 2:
    case 3:
    case 5:
    case 8:
    case 11:
    case 13:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
        return true;
    default:
        return false;
    }
}

void CheckTexts(int code)
{
    const std::string text = link_label::OpenErrorText(code);
    // Code 7 expects "Unknown Error (7) occurred."; a negative code keeps its sign.
    const std::string unknown = "Unknown Error (" + std::to_string(code) + ") occurred.";
    if (HasOwnText(code))
        Require(!text.empty() && text.find("Unknown Error") == std::string::npos,
                "a listed code has its own text");
    else
        RequireEqual(text, unknown, "an unlisted code names its number");
    RequireEqual(link_label::OpenErrorMessage(code), "Unable to open hyperlink:\n\n" + text,
                 "the message is the prefix and the text");
}

void CheckHelpViewerPath(std::string_view directory, std::size_t bufferBytes)
{
    // The directory is joined as it stands, so an empty one gives just the backslash and file
    // name, and one that ends in a backslash gets a second.
    const std::string expected = std::string(directory) + "\\winhlp32.exe";
    const std::optional<std::string> path = link_label::HelpViewerPath(directory, bufferBytes);
    // The extra byte is the terminating NUL: a directory of 10 characters makes a path of 23,
    // refused at 23 bytes and given at 24. A buffer of 0 bytes refuses everything.
    if (expected.size() + 1 > bufferBytes)
    {
        Require(!path, "a path longer than its buffer is refused");
        return;
    }
    Require(path.has_value(), "a path that fits is given");
    RequireEqual(*path, expected, "the help viewer in the Windows directory");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    CheckTexts(in.I32());
    const std::size_t bufferBytes = in.U16();
    // The directory takes all that is left, so it must be read last; it may be empty or hold any
    // bytes.
    CheckHelpViewerPath(in.Bytes(in.Remaining()), bufferBytes);
    return 0;
}
