// HeroStats: the positional form of the battle hub.
#include "api/models/HeroStats.h"

#include "api/exceptions/MsgpackSerializationException.h"

#include <charconv>
#include <stdexcept>

namespace Data::Models {

// Turns the first four texts into numbers and reports every failure as one exception type, with
// the cause kept inside. Elements past the fourth are ignored.
HeroStats HeroStats::FromPositional(std::vector<std::string> const& elements)
{
    try {
        auto element = [&](std::size_t index) {
            if (index >= elements.size())
                throw std::out_of_range("hero stats: element " + std::to_string(index) + " is missing");
            auto const& text = elements[index];
            std::int32_t value = 0;
            // Parsing must consume the whole text: "12x" stops at the x and is refused, as are
            // "+5", " 5" and 2147483648, which overflows.
            auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size() || text.empty())
                throw std::invalid_argument("hero stats: element " + std::to_string(index) + " ('" + text + "') is not a 32-bit integer");
            return value;
        };
        // Braces evaluate left to right, so the lowest bad index is the one reported.
        return HeroStats { element(0), element(1), element(2), element(3) };
    } catch (...) {
        throw Exceptions::MsgpackSerializationException(std::current_exception());
    }
}

} // namespace Data::Models
