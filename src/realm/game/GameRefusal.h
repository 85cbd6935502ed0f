// GameRefusal: a rule said no (not enough FUR, a locked team); the call changes nothing.
#pragma once

#include <stdexcept>
#include <string>

namespace Realm::Game {

// Answered as an envelope error: code is a stable name for programs, the message is for people.
class GameRefusal : public std::runtime_error {
public:
    GameRefusal(std::string code, std::string const& message, int status = 200)
        : std::runtime_error(message)
        , _code(std::move(code))
        , _status(status)
    {
    }
    std::string const& Code() const noexcept { return _code; }
    int Status() const noexcept { return _status; }

private:
    std::string _code;
    int _status;
};

} // namespace Realm::Game
