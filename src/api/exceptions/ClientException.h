// ClientException: a rule the client checks itself before calling the server.
#pragma once

#include <stdexcept>
#include <string>

namespace Data::Exceptions {

// Callers show Body with Header as the dialog's title.
class ClientException : public std::runtime_error {
public:
    ClientException()
        : ClientException(std::string(), std::string())
    {
    }
    explicit ClientException(std::string body)
        : ClientException(std::move(body), std::string())
    {
    }
    ClientException(std::string body, std::string header)
        : std::runtime_error(body)
        , Header(std::move(header))
        , Body(std::move(body))
    {
    }

    std::string Header;
    std::string Body;
};

} // namespace Data::Exceptions
