// MsgpackSerializationException: a hub message that could not be decoded.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Data::Exceptions {

class MsgpackSerializationException : public std::runtime_error {
public:
    // `inner` is the error met while decoding.
    explicit MsgpackSerializationException(std::exception_ptr inner = nullptr)
        : std::runtime_error("Msgpack serialization exception"), _inner(std::move(inner)) { }

    std::exception_ptr InnerException() const noexcept { return _inner; }
    // The inner error's message, empty when there is none.
    std::string InnerMessage() const
    {
        if (!_inner)
            return {};
        try {
            std::rethrow_exception(_inner);
        } catch (std::exception const& error) {
            return error.what();
        } catch (...) {
            return "unknown error";
        }
    }

private:
    std::exception_ptr _inner;
};

} // namespace Data::Exceptions
