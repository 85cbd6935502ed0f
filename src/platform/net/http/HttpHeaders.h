// HttpHeaders: header fields with case-insensitive names, each possibly holding several values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Net {

class HttpHeaders {
public:
    struct Entry {
        std::string Name;
        std::vector<std::string> Values;
    };

    // Appends a value to the field, creating the field after the existing ones.
    void Add(std::string_view name, std::string value);
    // Replaces every value of the field.
    void Set(std::string_view name, std::string value);
    bool Remove(std::string_view name);
    bool Contains(std::string_view name) const;
    // All values of the field, empty when absent.
    std::vector<std::string> GetValues(std::string_view name) const;
    std::optional<std::string> GetFirst(std::string_view name) const;

    std::vector<Entry> const& Entries() const noexcept { return _entries; }
    bool Empty() const noexcept { return _entries.empty(); }

private:
    Entry* FindEntry(std::string_view name);
    Entry const* FindEntry(std::string_view name) const;
    std::vector<Entry> _entries;
};

bool HeaderNameEquals(std::string_view a, std::string_view b) noexcept;
// The name (control characters written as escapes) of the first field whose name or one of
// whose values is not safe header text; nothing when every field is. Values never appear in it:
// they may be credentials.
std::optional<std::string> FindUnsafeHeader(HttpHeaders const& headers);
// Appends "Headers:\n{\n  Name: value\n}" (credentials hidden), with the body's type when given.
void AppendHeaderText(std::string& text, HttpHeaders const& headers, std::string const* contentType);

} // namespace Platform::Net
