// A filter in the bar form turned into the system's form, in both character forms. Input:
// lead-byte set, the bars that end a built list (1 byte), then the text, read twice: as it
// stands, and as pieces split at byte 0xFF from which a well-formed list is built.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzLeadBytes.h"
#include <pathpicker/picker/FilterList.h>

#include <string>
#include <string_view>
#include <vector>

using namespace pathpicker;

namespace
{
using fuzz::Require;
using fuzz::RequireEqual;

bool NoLeadBytes(unsigned char)
{
    return false;
}

std::wstring Widen(std::string_view bytes)
{
    std::wstring wide;
    for (const unsigned char byte : bytes)
        wide += static_cast<wchar_t>(byte);
    return wide;
}

// The strings the system dialog reads from a list: pairs until an empty description. The
// list must end with that empty string exactly at its end, every piece in it filled.
std::vector<std::string> ReadAsTheDialogDoes(const std::string& list)
{
    std::vector<std::string> pieces;
    std::size_t at = 0;
    for (;;)
    {
        Require(at < list.size(), "the list ends inside itself");
        const std::size_t nul = list.find('\0', at);
        Require(nul != std::string::npos, "every piece ends with a NUL");
        if (nul == at)
            break;
        pieces.emplace_back(list.substr(at, nul - at));
        at = nul + 1;
    }
    Require(at + 1 == list.size(), "nothing after the list's end");
    RequireEqual(static_cast<std::int64_t>(pieces.size() % 2), 0, "descriptions come in pairs");
    for (const std::string& piece : pieces)
        Require(!piece.empty(), "no piece is empty");
    return pieces;
}

// A list accepted stands for the text: its pieces joined with bars, then the end as written.
void CheckAgainstText(std::string_view text, LeadByteTest lead)
{
    const std::optional<std::string> list = picker::NulFormFilter(text, lead);
    const std::optional<std::wstring> wide = picker::NulFormFilter(std::wstring_view(Widen(text)));
    if (lead == NoLeadBytes)
    {
        Require(list.has_value() == wide.has_value(), "both forms accept the same text");
        if (list)
            Require(*wide == Widen(*list), "the wide list is the single-byte list");
    }
    if (!list)
        return;
    Require(picker::HoldsFilterBar(text, lead) || text.find('|') == std::string_view::npos,
            "a bar is found when one is there");
    std::string joined;
    for (const std::string& piece : ReadAsTheDialogDoes(*list))
        joined += (joined.empty() ? "" : "|") + piece;
    const std::string_view end = text.substr(std::min(joined.size(), text.size()));
    Require(text.substr(0, joined.size()) == joined, "the pieces are the text's");
    Require(end.empty() || end == "|" || end == "||", "only the end follows the last pattern");
}

// Pieces without a bar or a NUL, filled, in pairs, give back exactly those pairs.
void CheckBuiltList(std::vector<std::string> pieces, std::uint8_t ending)
{
    for (std::string& piece : pieces)
        std::erase_if(piece, [](char c) { return c == '|' || c == '\0'; });
    std::erase_if(pieces, [](const std::string& piece) { return piece.empty(); });
    if (pieces.size() % 2 != 0)
        pieces.pop_back();
    if (pieces.empty())
        return;
    std::string text;
    std::string expected;
    for (const std::string& piece : pieces)
    {
        text += (text.empty() ? "" : "|") + piece;
        expected += piece + '\0';
    }
    expected += '\0';
    text += std::string(ending % 3, '|');
    const std::optional<std::string> list = picker::NulFormFilter(text, NoLeadBytes);
    Require(list.has_value(), "a well-formed list is accepted");
    RequireEqual(*list, expected, "a well-formed list keeps its pairs");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const fuzz::LeadBytes set = fuzz::ChooseLeadBytes(in);
    const LeadByteTest lead = set == fuzz::LeadBytes::None ? NoLeadBytes : fuzz::IsLeadByte;
    const std::uint8_t ending = in.U8();
    const std::string_view rest = in.Bytes(in.Remaining());
    // What the picker hands the rule: the filter's first string, up to its NUL.
    CheckAgainstText(rest.substr(0, rest.find('\0')), lead);

    std::vector<std::string> pieces;
    fuzz::FuzzInput fields(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
    while (fields.Remaining() > 0)
        pieces.emplace_back(fields.Field());
    CheckBuiltList(std::move(pieces), ending);
    return 0;
}
