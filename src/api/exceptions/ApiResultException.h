// ApiResultException: an envelope that carries an error.
#pragma once

#include "api/models/ApiError.h"

#include <stdexcept>
#include <string>

namespace Data::Exceptions {

class ApiResultException : public std::runtime_error {
public:
    // Message: code, ": ", the error text (the message when there is none), ".\n CorrelationID: ", id.
    ApiResultException(Models::ApiError apiError, std::string const& correlationId)
        : std::runtime_error(apiError.Code + ": " + apiError.Error.value_or(apiError.Message) + ".\n CorrelationID: " + correlationId)
        , _apiError(std::move(apiError))
    {
    }

    Models::ApiError const& ApiError() const noexcept { return _apiError; }

private:
    Models::ApiError _apiError;
};

} // namespace Data::Exceptions
