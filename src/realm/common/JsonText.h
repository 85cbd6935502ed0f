// JsonText: appending JSON values to a string directly, for answers too hot to build as trees.
#pragma once

#include "realm/common/Amount.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Realm {

class JsonText {
public:
    // A quoted, escaped JSON string.
    static void String(std::string& out, std::string_view text);
    // Shortest round-trip form; integers without a fraction.
    static void Number(std::string& out, double value);
    static void Integer(std::string& out, std::int64_t value);
    // The amount's exact decimal ("12", "0.5"), never through a binary fraction.
    static void Decimal(std::string& out, Amount value);
};

} // namespace Realm
