// Array: a MessagePack array from its elements, for the hubs' positional payloads.
#pragma once

#include "platform/net/signalr/MsgpackValue.h"

#include <utility>

namespace Realm::Hubs {

// Built element by element: brace lists of the value variant trip GCC's uninitialised-use
// warning at -O1.
template<typename... T> Platform::Net::MsgpackValue Array(T&&... items)
{
    Platform::Net::MsgpackValue::List list;
    list.reserve(sizeof...(T));
    (list.emplace_back(std::forward<T>(items)), ...);
    return Platform::Net::MsgpackValue(std::move(list));
}

} // namespace Realm::Hubs
