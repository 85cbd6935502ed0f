// RichText: splits marked-up text into styled runs (<b>, <i>, <color=#RRGGBB[AA]>, <size=n>).
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/IFontMetrics.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Ui {

struct TextRun {
    std::u32string Text;
    FontStyle Style = FontStyle::Normal;
    std::optional<Color> Tint; // none: the text's own colour
    std::optional<float> Size; // none: the text's own size
};

class RichText {
public:
    // A tag that is not one of the four (or is malformed) stays in the text as written; closing
    // tags pop their own kind only.
    static std::vector<TextRun> Parse(std::string_view text, bool rich);
    static std::optional<Color> ParseHexColor(std::string_view hex);
};

} // namespace Platform::Ui
