// Writer: appends compact JSON tokens to a string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform::Json {

// The caller writes separators itself (the binders know when a comma is due); the writer only
// formats scalars the way the servers' own serializer does.
class Writer {
public:
    void Null() { _out += "null"; }
    void Bool(bool value) { _out += value ? "true" : "false"; }
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    // Shortest text that reads back to the same double, with ".0" on whole numbers.
    void Double(double value);
    // Text that is already JSON (a decimal's digits, a kept document fragment).
    void Raw(std::string_view text) { _out += text; }
    void String(std::string_view value);
    void Char(char c) { _out.push_back(c); }
    void Name(std::string_view name)
    {
        String(name);
        _out.push_back(':');
    }

    std::string& Output() noexcept { return _out; }
    std::string Take() noexcept { return std::move(_out); }

private:
    std::string _out;
};

} // namespace Platform::Json
