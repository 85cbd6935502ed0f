// HttpHeaders: lookup and editing.
#include "platform/net/http/HttpHeaders.h"

#include "platform/text/Ascii.h"
#include "platform/text/HeaderLine.h"

namespace Platform::Net {

// Keeps header fields in a vector, in order of first insertion, and finds them by a linear scan
// that ignores ASCII case. Add and Set look a name up before appending, so a name has one entry,
// which the other lookups and Remove rely on. The free functions walk the same entries to check
// their text before use or to print them.
bool HeaderNameEquals(std::string_view a, std::string_view b) noexcept
{
    return Text::EqualsIgnoreAsciiCase(a, b);
}

std::optional<std::string> FindUnsafeHeader(HttpHeaders const& headers)
{
    for (auto const& entry : headers.Entries()) {
        bool safe = Text::IsSafeHeaderText(entry.Name);
        for (auto const& value : entry.Values)
            safe = safe && Text::IsSafeHeaderText(value);
        // Stops at the first bad field and gives only its name, with line breaks made visible.
        if (!safe)
            return Text::ShowLineBreaks(entry.Name);
    }
    return std::nullopt;
}

// The pointer goes into _entries, so it holds only until a field is added or removed.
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
        // The spelling of the name that came first is kept: adding "accept" to "Accept" only adds
        // a value.
        entry->Values.push_back(std::move(value));
        return;
    }
    _entries.push_back({ std::string(name), { std::move(value) } });
}

void HttpHeaders::Set(std::string_view name, std::string value)
{
    if (auto* entry = FindEntry(name)) {
        // Shrinks the list to this one value; the field keeps its place and spelling.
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
            // Returns at once, as erase has invalidated the iterator.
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
    // front() on an empty list would be undefined, hence the second test.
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
        // Compared without case, so "authorization" is hidden too.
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
    // The body's type is kept in HttpContent, not among the fields, so it gets its own line; null
    // or empty leaves it out.
    if (contentType && !contentType->empty()) {
        text += "  Content-Type: ";
        text += *contentType;
        text += '\n';
    }
    text += '}';
}

} // namespace Platform::Net
