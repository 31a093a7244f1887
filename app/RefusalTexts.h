#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The texts of the demo's boxes for a choice the picker refused, made from what the picker
// measured. Sizes are in the program's characters: bytes in the 8-bit form, where a letter of
// a double-byte code page takes two, UTF-16 units in the wide form. A size of 0 is one that
// was not measured, and the text then says nothing of it.
namespace pathpicker::demo
{
enum class TextUnit
{
    Bytes,
    Characters,
};

enum class PathKind
{
    File,
    Folder,
};

// "1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st" ...
std::string Ordinal(std::size_t n);

// A multiple selection that did not fit its buffer of `room` characters: `names` is how many
// names were chosen, `needed` how much room their list takes, every NUL counted.
std::string SelectionTooLargeText(std::size_t room, std::size_t names, std::size_t needed,
                                  TextUnit unit);

// One path that did not fit its buffer of `room` characters, its NUL counted, so that the
// longest path taken is one shorter; `needed` counts the NUL as well. `path` is the path as
// far as the code page shows it, empty where it was cut before the program saw it whole.
template <typename Char>
std::basic_string<Char> PathTooLongText(PathKind kind, std::size_t room, std::size_t needed,
                                        std::basic_string_view<Char> path, TextUnit unit);

// A chosen path holding letters the code page lacks, `shown` as it reads there (each such
// letter a '?'), which is the `place`-th (from 1) of `count` chosen files; a choice of one
// names no place.
template <typename Char>
std::basic_string<Char> UnrepresentableText(std::basic_string_view<Char> shown, std::size_t place,
                                            std::size_t count);
} // namespace pathpicker::demo
