// PhraseTable: the rows of the phrase table and the look-up that translates a phrase.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace UI {

// One row per line, cells separated by "|": the key, then the phrase in language 0, 1, 2 (Russian,
// the default language, Chinese). A line break inside a cell is written as the two characters "\n".
class PhraseTable {
public:
    PhraseTable() = default;
    static PhraseTable Parse(std::string_view text);

    std::vector<std::vector<std::string>> const& Rows() const { return _rows; }

    // The translation of `phrase` into `language` (see the file's notes for numbers and markers).
    std::string Translate(std::string_view phrase, int language, bool addHashtag) const;

    // Lower case for the scripts the table holds (Latin, Latin-1, Greek, Cyrillic); others stay.
    static std::string ToLower(std::string_view text);
    static bool IsCanonicalInt32(std::string_view text);

private:
    std::vector<std::vector<std::string>> _rows;
    std::vector<std::vector<std::string>> _lowered; // the same cells, lowered once at load
};

} // namespace UI
