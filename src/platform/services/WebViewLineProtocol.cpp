// WebViewLineProtocol: escaping and splitting of the helper's lines.
#include "platform/services/WebViewLineProtocol.h"

namespace Platform::Services {

namespace {

void AppendEscaped(std::string& out, std::string const& field)
{
    for (char c : field) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

} // namespace

std::string WebViewLineProtocol::Encode(WebViewMessage const& message)
{
    std::string line;
    AppendEscaped(line, message.verb);
    for (auto const& field : message.fields) {
        line += '\t';
        AppendEscaped(line, field);
    }
    return line;
}

std::optional<WebViewMessage> WebViewLineProtocol::Decode(std::string const& line)
{
    std::string text = line;
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    if (text.empty())
        return std::nullopt;

    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        if (c == '\t') {
            parts.emplace_back();
        } else if (c == '\\' && i + 1 < text.size()) {
            char const next = text[++i];
            switch (next) {
            case 't': parts.back() += '\t'; break;
            case 'n': parts.back() += '\n'; break;
            case 'r': parts.back() += '\r'; break;
            default: parts.back() += next;
            }
        } else {
            parts.back() += c;
        }
    }
    WebViewMessage message;
    message.verb = std::move(parts.front());
    message.fields.assign(std::make_move_iterator(parts.begin() + 1), std::make_move_iterator(parts.end()));
    return message;
}

} // namespace Platform::Services
