// PhraseTable: parsing and the translation rules.
#include "shell/PhraseTable.h"

#include "platform/ui/Utf8.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace UI {

namespace {

// Cuts the table text into rows and cells and keeps a lowered copy beside the originals under the
// same indices. A look-up lowers the phrase, scans the lowered cells for an equal one, and answers
// with the original cell of that row in the wanted language. Numbers and empty phrases are
// answered before the scan, and a miss gives the phrase back.
std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        auto const at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    return parts;
}

// The search goes on behind each match, so inserted text is not scanned again. `from` must not be
// empty, or the loop would match at the same place for ever.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        auto const at = text.find(from, start);
        if (at == std::string_view::npos) {
            out.append(text.substr(start));
            return out;
        }
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
}

char32_t LowerCodepoint(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    // The two excluded code points lie inside the ranges but are not capital letters: U+00D7 is
    // the multiplication sign and U+03A2 is unassigned. Example: U+0410 becomes U+0430.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 32;
    // This Cyrillic block has its small letters 80 places on: U+0401 becomes U+0451.
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    return c;
}

} // namespace

std::string PhraseTable::ToLower(std::string_view text)
{
    bool ascii = true;
    for (char ch : text)
        if (static_cast<unsigned char>(ch) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        std::string out(text);
        for (char& ch : out)
            if (ch >= 'A' && ch <= 'Z')
                ch = static_cast<char>(ch + 32);
        return out;
    }
    std::u32string wide = Platform::Ui::Utf8::Decode(text);
    for (char32_t& c : wide)
        c = LowerCodepoint(c);
    return Platform::Ui::Utf8::Encode(wide);
}

// True only for the exact text that printing the number would give: "-5" passes, while "007",
// "-0", "+5" and an empty text do not. Parsing in 64 bits lets 2147483648 be read and then refused
// by the range check.
bool PhraseTable::IsCanonicalInt32(std::string_view text)
{
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return false;
    return std::to_string(value) == text;
}

PhraseTable PhraseTable::Parse(std::string_view text)
{
    PhraseTable table;
    for (auto& line : Split(text, '\n')) {
        auto cells = Split(line, '|');
        std::vector<std::string> lowered;
        lowered.reserve(cells.size());
        for (auto const& cell : cells)
            lowered.push_back(ToLower(cell));
        table._rows.push_back(std::move(cells));
        table._lowered.push_back(std::move(lowered));
    }
    return table;
}

std::string PhraseTable::Translate(std::string_view phrase, int language, bool addHashtag) const
{
    // A marked phrase (an earlier miss) loses its marker; an inner "#" is part of the text.
    if (phrase.starts_with('#'))
        phrase.remove_prefix(1);
    if (IsCanonicalInt32(phrase))
        return std::string(phrase);
    // Blank lines and blank cells are stored as empty strings, so an empty key would match one of
    // them.
    if (phrase.empty())
        return {};
    std::string const key = ToLower(ReplaceAll(phrase, "\n", "\\n"));
    for (std::size_t r = 0; r < _lowered.size(); ++r) {
        // Any cell may match, not just the key, so a text already shown in one language can be
        // translated into another. The first matching row decides.
        for (auto const& cell : _lowered[r]) {
            if (cell != key)
                continue;
            // Column 0 is the key, so language 1 reads column 2. A matching row too short for the
            // language gives an empty text and ends the search.
            auto const column = static_cast<std::size_t>(language) + 1;
            if (language < 0 || column >= _rows[r].size())
                return {};
            return ReplaceAll(_rows[r][column], "\\n", "\n");
        }
    }
    std::string missing = addHashtag ? "#" : "";
    missing.append(phrase);
    return missing;
}

} // namespace UI
