// Utf8: a small strict decoder and encoder.
#include "platform/ui/Utf8.h"

namespace Platform::Ui {

// Converts between UTF-8 bytes and code points, and removes the last code point from a byte
// string. Decode reads a lead byte, checks the bytes it calls for and replaces what it cannot read
// with U+FFFD. Encode is Append applied to each code point in turn, and no state is kept between
// calls.
std::u32string Utf8::Decode(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto const c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the number of bytes that follow: 0xE2 >> 4 is 14, so
        // two. A stray continuation byte gives -1.
        int const extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The sequence's last byte, i + extra, must lie inside the text; the added 1 lets single
        // bytes pass.
        if (extra < 0 || i + extra >= text.size() + (extra == 0)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto const d = static_cast<unsigned char>(text[i + k]);
            if ((d >> 6) != 2) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skips only the lead byte, so a valid character after it survives: C3 41 gives U+FFFD
            // and then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text)
        Append(out, cp);
    return out;
}

// Drops continuation bytes up to and including the first byte that is not one. Empty text stays
// empty.
void Utf8::PopBack(std::string& text)
{
    while (!text.empty()) {
        auto const c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c >> 6) != 2)
            break;
    }
}

} // namespace Platform::Ui
