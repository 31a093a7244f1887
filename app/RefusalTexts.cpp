#include <pathpicker/app/RefusalTexts.h>

namespace pathpicker::demo
{
namespace
{
// The fixed words are ASCII, the same in either character form.
template <typename Char> std::basic_string<Char> InForm(std::string_view ascii)
{
    return std::basic_string<Char>(ascii.begin(), ascii.end());
}

std::string UnitWord(TextUnit unit)
{
    return unit == TextUnit::Bytes ? "bytes" : "characters";
}

std::string Count(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
} // namespace

std::string Ordinal(std::size_t n)
{
    const std::size_t lastTwo = n % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13)
    {
        switch (n % 10)
        {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return std::to_string(n) + suffix;
}

std::string SelectionTooLargeText(std::size_t room, std::size_t names, std::size_t needed,
                                  TextUnit unit)
{
    std::string text = "The selection is too large. Please choose fewer files.";
    const std::string roomText = std::to_string(room);
    const std::string unitText = " " + UnitWord(unit);
    if (names > 0)
        text += " You chose " + Count(names, "file", "files");
    if (needed > 0)
    {
        text += names > 0 ? ", whose list takes " : " The list takes ";
        text += std::to_string(needed) + unitText + "; this program has room for " + roomText + ".";
    }
    else
    {
        text += names > 0 ? "; this program" : " This program";
        text += " has room for a list of " + roomText + unitText + ".";
    }
    return text;
}

template <typename Char>
std::basic_string<Char> PathTooLongText(PathKind kind, std::size_t room, std::size_t needed,
                                        std::basic_string_view<Char> path, TextUnit unit)
{
    std::string text = kind == PathKind::Folder ? "The chosen folder's path is too long."
                                                : "The chosen path is too long.";
    // The NUL is the program's, not the user's: the lengths a user counts are one shorter.
    const std::string longest = std::to_string(room > 0 ? room - 1 : 0);
    if (needed > 1)
        text += " It is " + std::to_string(needed - 1) + " " + UnitWord(unit) +
                " long; this program takes paths of at most " + longest + ".";
    else
        text += " This program takes paths of at most " + longest + " " + UnitWord(unit) + ".";
    std::basic_string<Char> result = InForm<Char>(text);
    if (!path.empty())
    {
        result += InForm<Char>("\n\n");
        result += path;
    }
    return result;
}

template <typename Char>
std::basic_string<Char> UnrepresentableText(std::basic_string_view<Char> shown, std::size_t place,
                                            std::size_t count)
{
    std::string text = "The chosen name has letters this program cannot show in its character set.";
    if (count > 1 && place > 0)
        text += " It is the " + Ordinal(place) + " of " + std::to_string(count) + " chosen files.";
    if (!shown.empty())
        text += " As far as the character set shows it, the path reads:\n\n";
    std::basic_string<Char> result = InForm<Char>(text);
    result += shown;
    return result;
}

template std::string PathTooLongText(PathKind, std::size_t, std::size_t, std::string_view,
                                     TextUnit);
template std::wstring PathTooLongText(PathKind, std::size_t, std::size_t, std::wstring_view,
                                      TextUnit);
template std::string UnrepresentableText(std::string_view, std::size_t, std::size_t);
template std::wstring UnrepresentableText(std::wstring_view, std::size_t, std::size_t);
} // namespace pathpicker::demo
