// RichText: a one-pass tag reader with a stack per tag kind.
#include "platform/ui/RichText.h"

#include "platform/text/HexDigit.h"
#include "platform/ui/Utf8.h"

#include <charconv>

namespace Platform::Ui {

namespace {

// Reads marked-up text from left to right and cuts it into runs of one style. Parse gathers plain
// bytes in a pending string; when ApplyTag accepts a tag, the pending bytes become a run in the
// old state before the new state takes over. Bold and italic are counted, while colours and sizes
// are stacked, so closing an inner tag brings back the outer setting. Each kind is tracked on its
// own, so tags of different kinds may overlap without being properly nested.
struct State {
    int bold = 0;
    int italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;

    // Combines two bits, 1 for bold and 2 for italic, so text inside both tags gets 3.
    FontStyle Style() const { return static_cast<FontStyle>((bold > 0 ? 1 : 0) | (italic > 0 ? 2 : 0)); }
};

// Applies a tag to the state; false when the text between the brackets is not a tag of ours.
bool ApplyTag(std::string_view tag, State& state)
{
    if (tag == "b")
        return ++state.bold, true;
    // A closing tag with nothing open is refused, which leaves it in the visible text and keeps
    // the count from going below zero.
    if (tag == "/b")
        return state.bold > 0 ? (--state.bold, true) : false;
    if (tag == "i")
        return ++state.italic, true;
    if (tag == "/i")
        return state.italic > 0 ? (--state.italic, true) : false;
    if (tag == "/color")
        return state.colors.empty() ? false : (state.colors.pop_back(), true);
    if (tag == "/size")
        return state.sizes.empty() ? false : (state.sizes.pop_back(), true);
    if (tag.starts_with("color=")) {
        auto color = RichText::ParseHexColor(tag.substr(6));
        if (!color)
            return false;
        state.colors.push_back(*color);
        return true;
    }
    if (tag.starts_with("size=")) {
        auto const digits = tag.substr(5);
        float size = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
        // The number must use up the whole value: "12px" stops at the p and is refused, as is a
        // size of zero.
        if (ec != std::errc() || end != digits.data() + digits.size() || size <= 0)
            return false;
        state.sizes.push_back(size);
        return true;
    }
    return false;
}

} // namespace

std::optional<Color> RichText::ParseHexColor(std::string_view hex)
{
    if (!hex.starts_with('#'))
        return std::nullopt;
    hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
    // 255.
    int bytes[4] = { 0, 0, 0, 255 };
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int const hi = Platform::Text::HexDigit(hex[i]), lo = Platform::Text::HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes[i / 2] = hi * 16 + lo;
    }
    return Color::Bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::vector<TextRun> RichText::Parse(std::string_view text, bool rich)
{
    std::vector<TextRun> runs;
    if (!rich) {
        runs.push_back({ Utf8::Decode(text) });
        return runs;
    }
    State state;
    std::string pending;
    auto flush = [&] {
        if (pending.empty())
            return;
        // Decoding after the cut is fine for multi-byte characters, since the bytes of < and > do
        // not occur inside a UTF-8 sequence.
        TextRun run { Utf8::Decode(pending), state.Style() };
        if (!state.colors.empty())
            run.Tint = state.colors.back();
        if (!state.sizes.empty())
            run.Size = state.sizes.back();
        runs.push_back(std::move(run));
        pending.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            auto const close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                // The tag is tried on a copy because flush still needs the old state for the text
                // before the tag.
                State next = state;
                if (ApplyTag(text.substr(i + 1, close - i - 1), next)) {
                    flush();
                    state = std::move(next);
                    i = close + 1;
                    continue;
                }
            }
        }
        // A refused tag gives up just its < here and scanning goes on behind it. In "a < b
        // <i>c</i>" the first try reads " b <i" and fails, yet the real <i> is still found.
        pending.push_back(text[i++]);
    }
    // Text after the last tag has no later tag to flush it; tags left open simply last to the end.
    flush();
    return runs;
}

} // namespace Platform::Ui
