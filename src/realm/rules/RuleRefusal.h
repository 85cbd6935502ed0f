// RuleRefusal: a game rule said no (too low a level, heroes that do not match); nothing changes.
#pragma once

#include <stdexcept>
#include <string>

namespace Realm::Rules {

// Answered as an envelope error: code is a stable name for programs, the message is for people.
class RuleRefusal : public std::runtime_error {
public:
    RuleRefusal(std::string code, std::string const& message)
        : std::runtime_error(message)
        , _code(std::move(code))
    {
    }
    std::string const& Code() const noexcept { return _code; }

private:
    std::string _code;
};

} // namespace Realm::Rules
