// HeroStepRequest: its text and array forms.
#include "hubs/pve/HeroStepRequest.h"

namespace Data::Models::PveHub {

std::string HeroStepRequest::ToString() const
{
    return std::to_string(Index) + ":" + (Activate ? "True" : "False");
}

Platform::Net::MsgpackValue::List HeroStepRequest::toMsgpack() const
{
    return { Index, Activate };
}

} // namespace Data::Models::PveHub
