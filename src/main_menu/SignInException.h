// SignInException: a sign-in failed; names the provider and the step, keeps the cause.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Runeholm::UI::MainMenu {

class SignInException : public std::runtime_error {
public:
    SignInException(std::string const& provider, std::string const& message, std::exception_ptr inner = nullptr)
        : std::runtime_error("Sign In exception.\nProvider: " + provider + ".\n" + message)
        , _provider(provider)
        , _inner(std::move(inner))
    {
    }

    std::string const& Provider() const noexcept { return _provider; }
    std::exception_ptr const& InnerException() const noexcept { return _inner; }

private:
    std::string _provider;
    std::exception_ptr _inner;
};

} // namespace Runeholm::UI::MainMenu
