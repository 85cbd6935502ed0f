// Guid: a 16-byte identifier with the lower-case hyphenated text form.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Json {

// Bytes are kept in text order: the first byte is the first two hex digits.
class Guid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr Guid() noexcept = default;
    constexpr explicit Guid(Bytes bytes) noexcept
        : _bytes(bytes)
    {
    }

    // A random (version 4) identifier from the system's secure source.
    static Guid NewGuid();
    // Accepts 32 hex digits plain, hyphenated (8-4-4-4-12), or either in braces or parentheses, in any
    // letter case, with surrounding blanks; throws std::invalid_argument otherwise.
    static Guid Parse(std::string_view text);
    static std::optional<Guid> TryParse(std::string_view text) noexcept;

    std::string ToString() const;
    Bytes const& GetBytes() const noexcept { return _bytes; }
    bool IsEmpty() const noexcept { return *this == Guid {}; }

    friend auto operator<=>(Guid const&, Guid const&) = default;

private:
    Bytes _bytes {};
};

} // namespace Platform::Json

template<> struct std::hash<Platform::Json::Guid> {
    std::size_t operator()(Platform::Json::Guid const& guid) const noexcept
    {
        std::size_t h = 1469598103934665603ull;
        for (auto b : guid.GetBytes())
            h = (h ^ b) * 1099511628211ull;
        return h;
    }
};
