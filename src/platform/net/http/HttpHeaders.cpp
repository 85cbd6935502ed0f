// HttpHeaders: lookup and editing.
#include "platform/net/http/HttpHeaders.h"

#include "platform/text/Ascii.h"

namespace Platform::Net {

bool HeaderNameEquals(std::string_view a, std::string_view b) noexcept
{
    return Text::EqualsIgnoreAsciiCase(a, b);
}

bool IsSafeHeaderText(std::string_view text) noexcept
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::optional<std::string> FindUnsafeHeader(HttpHeaders const& headers)
{
    for (auto const& entry : headers.Entries()) {
        bool safe = IsSafeHeaderText(entry.Name);
        for (auto const& value : entry.Values)
            safe = safe && IsSafeHeaderText(value);
        if (safe)
            continue;
        std::string name;
        for (char const c : entry.Name) {
            if (c == '\r')
                name += "\\r";
            else if (c == '\n')
                name += "\\n";
            else if (c == '\0')
                name += "\\0";
            else
                name += c;
        }
        return name;
    }
    return std::nullopt;
}

HttpHeaders::Entry* HttpHeaders::FindEntry(std::string_view name)
{
    for (auto& entry : _entries)
        if (HeaderNameEquals(entry.Name, name))
            return &entry;
    return nullptr;
}

HttpHeaders::Entry const* HttpHeaders::FindEntry(std::string_view name) const
{
    for (auto const& entry : _entries)
        if (HeaderNameEquals(entry.Name, name))
            return &entry;
    return nullptr;
}

void HttpHeaders::Add(std::string_view name, std::string value)
{
    if (auto* entry = FindEntry(name)) {
        entry->Values.push_back(std::move(value));
        return;
    }
    _entries.push_back({ std::string(name), { std::move(value) } });
}

void HttpHeaders::Set(std::string_view name, std::string value)
{
    if (auto* entry = FindEntry(name)) {
        entry->Values.assign(1, std::move(value));
        return;
    }
    _entries.push_back({ std::string(name), { std::move(value) } });
}

bool HttpHeaders::Remove(std::string_view name)
{
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
        if (HeaderNameEquals(it->Name, name)) {
            _entries.erase(it);
            return true;
        }
    return false;
}

bool HttpHeaders::Contains(std::string_view name) const
{
    return FindEntry(name) != nullptr;
}

std::vector<std::string> HttpHeaders::GetValues(std::string_view name) const
{
    if (auto const* entry = FindEntry(name))
        return entry->Values;
    return {};
}

std::optional<std::string> HttpHeaders::GetFirst(std::string_view name) const
{
    if (auto const* entry = FindEntry(name); entry && !entry->Values.empty())
        return entry->Values.front();
    return std::nullopt;
}

void AppendHeaderText(std::string& text, HttpHeaders const& headers, std::string const* contentType)
{
    text += "Headers:\n{\n";
    for (auto const& entry : headers.Entries()) {
        text += "  ";
        text += entry.Name;
        text += ": ";
        if (HeaderNameEquals(entry.Name, "Authorization") || HeaderNameEquals(entry.Name, "Proxy-Authorization")) {
            text += "(hidden)";
        } else {
            for (std::size_t i = 0; i < entry.Values.size(); ++i) {
                if (i)
                    text += ", ";
                text += entry.Values[i];
            }
        }
        text += '\n';
    }
    if (contentType && !contentType->empty()) {
        text += "  Content-Type: ";
        text += *contentType;
        text += '\n';
    }
    text += '}';
}

} // namespace Platform::Net
