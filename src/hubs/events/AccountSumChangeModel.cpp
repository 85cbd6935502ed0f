// AccountSumChangeModel: reading by position, the amount's lenient number styles, the JSON text form.
#include "hubs/events/AccountSumChangeModel.h"

#include "api/exceptions/MsgpackSerializationException.h"
#include "hubs/pve/PositionalReader.h"
#include "platform/json/JsonSerializer.h"

#include <cctype>
#include <stdexcept>

namespace Data::Models::EventsHub {

AccountSumChangeModel::AccountSumChangeModel(Platform::Net::MsgpackValue const& msgpackObject)
{
    try {
        PveHub::PositionalReader const reader(msgpackObject);
        AccountId = reader.Guid(0);
        Currency = reader.Text(1);
        AvailableAfter = ParseAmount(reader.Text(2));
    } catch (...) {
        throw Exceptions::MsgpackSerializationException(std::current_exception());
    }
}

std::string AccountSumChangeModel::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

Platform::Json::Decimal AccountSumChangeModel::ParseAmount(std::string_view text)
{
    // Keep sign, digits, the point and an exponent; drop blanks (also no-break spaces), group
    // commas and currency signs. Anything else is not a number.
    std::string kept;
    bool negative = false;
    bool digits = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char const c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c)) {
            kept += static_cast<char>(c);
            digits = true;
        } else if (c == '.' || c == 'e' || c == 'E') {
            kept += static_cast<char>(c);
        } else if ((c == '+' || c == '-') && (kept.empty() || kept.back() == 'e' || kept.back() == 'E')) {
            if (kept.empty())
                negative = negative || c == '-';
            else
                kept += static_cast<char>(c);
        } else if (c == '(' && kept.empty() && text.back() == ')') {
            negative = true;
        } else if (c == ')' && i + 1 == text.size()) {
        } else if (c == ',' || std::isspace(c) || c == '$' || c >= 0x80) {
            // Group separators, blanks and multi-byte signs (no-break space, ₽, €).
        } else {
            throw std::invalid_argument("'" + std::string(text) + "' is not a number");
        }
    }
    if (!digits)
        throw std::invalid_argument("'" + std::string(text) + "' is not a number");
    auto const value = Platform::Json::Decimal::Parse(kept);
    return negative ? -value : value;
}

} // namespace Data::Models::EventsHub
