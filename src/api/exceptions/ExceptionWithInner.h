// ExceptionWithInner: an error of the data layer that keeps the error that caused it.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Data::Exceptions {

class ExceptionWithInner : public std::runtime_error {
public:
    ExceptionWithInner(std::string const& message, std::exception_ptr inner)
        : std::runtime_error(message)
        , _inner(std::move(inner))
    {
    }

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
