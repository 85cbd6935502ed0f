// Guid: parsing, printing and random generation.
#include "platform/json/Guid.h"

#include "platform/text/HexDigit.h"

#include <random>
#include <stdexcept>

namespace Platform::Json {

namespace {

bool IsBlank(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

// Trims blanks, removes at most one enclosing pair, then lets the remaining length choose between
// the plain and the hyphenated form. Blanks inside the braces are not trimmed and make the parse
// fail.
std::optional<Guid> Guid::TryParse(std::string_view text) noexcept
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    // Both ends must match; a mixed pair such as "{" with ")" stays in the text and is rejected
    // further down.
    if (text.size() >= 2 && ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
        text = text.substr(1, text.size() - 2);
    bool const hyphenated = text.size() == 36;
    if (!hyphenated && text.size() != 32)
        return std::nullopt;
    Bytes bytes {};
    std::size_t digit = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Hyphens are required at exactly these places and do not advance `digit`, so both forms
        // supply 32 digits for the 16 bytes.
        if (hyphenated && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (text[i] != '-')
                return std::nullopt;
            continue;
        }
        int const v = Platform::Text::HexDigit(text[i]);
        if (v < 0)
            return std::nullopt;
        // Even digits fill the high half and odd ones the low half: "a7" gives 0xa0, then 0xa7.
        // This relies on the bytes starting at zero.
        bytes[digit / 2] = static_cast<std::uint8_t>(bytes[digit / 2] | (digit % 2 == 0 ? v << 4 : v));
        ++digit;
    }
    return Guid(bytes);
}

Guid Guid::Parse(std::string_view text)
{
    if (auto guid = TryParse(text))
        return *guid;
    throw std::invalid_argument("'" + std::string(text) + "' is not a GUID");
}

std::string Guid::ToString() const
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < _bytes.size(); ++i) {
        // A hyphen before these bytes yields the 8-4-4-4-12 grouping that TryParse reads back.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(Hex[_bytes[i] >> 4]);
        text.push_back(Hex[_bytes[i] & 0xF]);
    }
    return text;
}

Guid Guid::NewGuid()
{
    // One device per thread, so concurrent callers share no state here.
    static thread_local std::random_device device;
    Bytes bytes;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        auto const word = device();
        for (std::size_t k = 0; k < 4; ++k)
            bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    // Marks version 4: 0xAB becomes 0x4B, so the third group starts with 4.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    // Sets the top two bits to binary 10, so the fourth group starts with 8, 9, a or b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

} // namespace Platform::Json
