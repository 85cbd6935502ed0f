// WebViewLineProtocol: escaping and splitting of the helper's lines.
#include "platform/services/WebViewLineProtocol.h"

#include "platform/text/LineEscape.h"

namespace Platform::Services {

// Encode escapes the verb and each field separately, then joins them with raw tabs. Decode goes
// the other way, splitting at raw tabs before it unescapes, so a tab inside a field is not taken
// for a separator. One broken escape rejects the whole line.
std::string WebViewLineProtocol::Encode(WebViewMessage const& message)
{
    std::string line;
    Platform::Text::AppendEscapedLine(line, message.verb);
    for (auto const& field : message.fields) {
        line += '\t';
        Platform::Text::AppendEscapedLine(line, field);
    }
    return line;
}

std::optional<WebViewMessage> WebViewLineProtocol::Decode(std::string const& line)
{
    std::string text = line;
    // A line that ended in CR LF still carries the carriage return after being cut at the newline.
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    if (text.empty())
        return std::nullopt;

    // Escaped fields hold no raw tab, so the line splits at every one.
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        std::size_t const tab = text.find('\t', start);
        auto field = Platform::Text::UnescapeLine(std::string_view(text).substr(start, tab == std::string::npos ? tab : tab - start));
        if (!field)
            return std::nullopt;
        parts.push_back(std::move(*field));
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    WebViewMessage message;
    // The loop stores at least one part, so front is valid; neighbouring tabs give empty fields.
    message.verb = std::move(parts.front());
    message.fields.assign(std::make_move_iterator(parts.begin() + 1), std::make_move_iterator(parts.end()));
    return message;
}

} // namespace Platform::Services
