#pragma once

#include <cstddef>
#include <string_view>

namespace pathpicker::picker
{
// How many characters, every NUL counted, the Open dialog writes into its file buffer when it
// accepts `nameBox`, the text of its name box, in a folder whose path is `folderLength`
// characters long. Several names in double quotes give the explorer-style list: the folder, a
// NUL, each name and a NUL, a final NUL. One name, quoted or not, gives the folder, a
// backslash, the name and a NUL. When any quote is in the text only quoted names count (a
// quote left open runs to the end), else the whole text is one name. `defExtLength` is the
// length of the default extension, which the dialog may add with its dot to a name without
// one; 0 when there is none. Never less than what the dialog writes; exactly that for names
// relative to the folder and no default extension. 0 for an empty text, which writes nothing.
std::size_t SelectionListLength(std::size_t folderLength, std::wstring_view nameBox,
                                std::size_t defExtLength);
// How many names SelectionListLength counts in the name box's text.
std::size_t SelectionNameCount(std::wstring_view nameBox);
} // namespace pathpicker::picker
