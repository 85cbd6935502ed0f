// JsonSerializationException: an answer that could not be read as JSON of the expected shape.
#pragma once

#include "api/exceptions/ExceptionWithInner.h"

namespace Data::Exceptions {

class JsonSerializationException : public ExceptionWithInner {
public:
    // `inner` is the first error met while reading, or none.
    explicit JsonSerializationException(std::exception_ptr inner = nullptr)
        : ExceptionWithInner("Json serialization exception", std::move(inner))
    {
    }
};

} // namespace Data::Exceptions
