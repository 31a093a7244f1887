// The demo's refusal texts for any sizes, places and path, in both character forms. Input: the
// room, the count of names and the room needed (4 bytes each), the place and the count of
// files (2 bytes each), the kind and the unit (1 byte each), then the path.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include <pathpicker/app/RefusalTexts.h>

#include <string>
#include <string_view>

using namespace pathpicker;

namespace
{
using fuzz::Require;

const std::string kTooLarge = "The selection is too large. Please choose fewer files.";
// Kept to plain ASCII, because CheckUnrepresentable makes the wide form by converting it one char
// at a time.
const std::string kCannotShow =
    "The chosen name has letters this program cannot show in its character set.";

// Looks for n as a whole number, with a space before it and a space, full stop or comma after it.
// So 12 is not found in "holds 512 files" or "holds 120 files", and a number that opens the text
// does not count.
bool Mentions(const std::string& text, std::size_t n)
{
    const std::string number = " " + std::to_string(n);
    return text.find(number + " ") != std::string::npos ||
           text.find(number + ".") != std::string::npos ||
           text.find(number + ",") != std::string::npos;
}

void CheckOrdinal(std::size_t n)
{
    const std::string ordinal = demo::Ordinal(n);
    const std::string digits = std::to_string(n);
    // The length is settled before substr below, which throws when its start lies beyond the end
    // of the string.
    Require(ordinal.starts_with(digits) && ordinal.size() == digits.size() + 2,
            "an ordinal is the number and two letters");
    const std::string suffix = ordinal.substr(digits.size());
    // 11, 12 and 13 take "th" in every hundred although they end in 1, 2 and 3: 111 % 100 is 11,
    // so 111th, while 121 % 100 is 21 and its last digit gives 121st.
    const bool teen = n % 100 >= 11 && n % 100 <= 13;
    const char* expected[] = {"th", "st", "nd", "rd"};
    const std::size_t last = n % 10;
    // Testing for more than 3 first keeps the index inside the four entries.
    Require(suffix == (teen || last > 3 ? "th" : expected[last]), "the suffix of the last digits");
}

// A count or size of 0 means there is none to give, and then nothing is asked of the text about
// it. The room must be given even when it is 0. The unit is only passed on; its wording is not
// checked.
void CheckSelection(std::size_t room, std::size_t names, std::size_t needed, demo::TextUnit unit)
{
    const std::string text = demo::SelectionTooLargeText(room, names, needed, unit);
    Require(text.starts_with(kTooLarge), "the first sentence stays");
    Require(Mentions(text, room), "the room is given");
    if (names > 0)
        Require(Mentions(text, names), "a counted selection gives its count");
    if (needed > 0)
        Require(Mentions(text, needed), "a measured list gives its size");
    Require(text.ends_with("."), "a sentence ends it");
}

template <typename Char>
void CheckPath(demo::PathKind kind, std::size_t room, std::size_t needed,
               std::basic_string_view<Char> path, demo::TextUnit unit)
{
    const std::basic_string<Char> text = demo::PathTooLongText(kind, room, needed, path, unit);
    const std::string first = kind == demo::PathKind::Folder
                                  ? "The chosen folder's path is too long."
                                  : "The chosen path is too long.";
    Require(text.starts_with(std::basic_string<Char>(first.begin(), first.end())),
            "it says what was too long first");
    if (!path.empty())
    {
        // No NUL ends this array, so its length of 2 is passed along with it.
        const Char gap[] = {Char('\n'), Char('\n')};
        Require(text.ends_with(std::basic_string<Char>(gap, 2) + std::basic_string<Char>(path)),
                "the path ends it, whole, after a blank line");
    }
}

template <typename Char>
void CheckUnrepresentable(std::basic_string_view<Char> shown, std::size_t place, std::size_t count)
{
    const std::basic_string<Char> text = demo::UnrepresentableText(shown, place, count);
    Require(text.starts_with(std::basic_string<Char>(kCannotShow.begin(), kCannotShow.end())),
            "the first sentence stays");
    // This has to hold before the path's length is taken off below: with a text shorter than the
    // path the unsigned subtraction would wrap.
    Require(text.ends_with(shown), "the path as it reads ends it");
    const std::string placeText = " the " + demo::Ordinal(place) + " of " + std::to_string(count);
    const std::basic_string<Char> wanted(placeText.begin(), placeText.end());
    // Before the path, which may hold any words.
    const std::basic_string_view<Char> said(text.data(), text.size() - shown.size());
    // Checked both ways: a lone file or a place of 0 must not be named. A place beyond the count
    // still is, so place 5 with count 2 expects " the 5th of 2".
    Require((said.find(wanted) != said.npos) == (count > 1 && place > 0),
            "the place is named exactly for one of several files");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::size_t room = in.U32();
    const std::size_t names = in.U32();
    const std::size_t needed = in.U32();
    const std::size_t place = in.U16();
    const std::size_t count = in.U16();
    const auto kind = in.U8() % 2 == 0 ? demo::PathKind::File : demo::PathKind::Folder;
    const auto unit = in.U8() % 2 == 0 ? demo::TextUnit::Bytes : demo::TextUnit::Characters;
    const std::string_view path = in.Bytes(in.Remaining());

    CheckOrdinal(place);
    CheckOrdinal(names);
    CheckSelection(room, names, needed, unit);
    CheckPath(kind, room, needed, path, unit);
    CheckUnrepresentable(path, place, count);
    // Two bytes make one wide character, low byte first: 0x41 0x30 gives 0x3041. An odd last byte
    // is left out, and lone surrogates can occur.
    std::wstring wide;
    for (std::size_t i = 0; i + 1 < path.size(); i += 2)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(path[i]) |
                                     static_cast<unsigned char>(path[i + 1]) << 8);
    // A wstring does not let Char be deduced for a string_view parameter, so it is spelled out.
    CheckPath<wchar_t>(kind, room, needed, wide, unit);
    CheckUnrepresentable<wchar_t>(wide, place, count);
    return 0;
}
