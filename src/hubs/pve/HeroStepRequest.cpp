// HeroStepRequest: its text and array forms.
#include "hubs/pve/HeroStepRequest.h"

#include "hubs/pve/PositionalBinder.h"

namespace Data::Models::PveHub {

// Writes an ability request as short text and as a positional array in JsonMembers order.
std::string HeroStepRequest::ToString() const
{
    // The parentheses are needed, since + binds tighter than ?:.
    return std::to_string(Index) + ":" + (Activate ? "True" : "False");
}

Platform::Net::MsgpackValue::List HeroStepRequest::toMsgpack() const
{
    return PositionalBinder<HeroStepRequest>::WriteList(*this);
}

} // namespace Data::Models::PveHub
