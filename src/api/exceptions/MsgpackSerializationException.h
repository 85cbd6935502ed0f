// MsgpackSerializationException: a hub message that could not be decoded.
#pragma once

#include "api/exceptions/ExceptionWithInner.h"

namespace Data::Exceptions {

class MsgpackSerializationException : public ExceptionWithInner {
public:
    // `inner` is the error met while decoding.
    explicit MsgpackSerializationException(std::exception_ptr inner = nullptr)
        : ExceptionWithInner("Msgpack serialization exception", std::move(inner))
    {
    }
};

} // namespace Data::Exceptions
