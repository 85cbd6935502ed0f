// VersionNumber: a dotted version (major.minor[.build[.revision]]) compared part by part.
#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string>

namespace Runeholm::UI::MainMenu {

// A missing part counts lower than 0, so 1.0 is older than 1.0.0.
class VersionNumber {
public:
    // Two to four parts of non-negative decimal integers separated by dots; surrounding blanks
    // allowed; anything else is no version.
    static std::optional<VersionNumber> Parse(std::string const& text);

    auto operator<=>(VersionNumber const&) const = default;
    std::string ToString() const;

private:
    std::array<long long, 4> _parts = { 0, 0, -1, -1 };
};

} // namespace Runeholm::UI::MainMenu
