// FirebaseConfigurationException: the Firebase dependency check itself failed.
#pragma once

#include <exception>
#include <stdexcept>

namespace Runeholm::UI::MainMenu {

// Carries the error that stopped the Firebase dependency check behind a fixed message; the
// original stays available as an exception_ptr, so a handler can rethrow it to learn its type.
class FirebaseConfigurationException : public std::runtime_error {
public:
    explicit FirebaseConfigurationException(std::exception_ptr inner)
        : std::runtime_error("Firebase exception")
        , _inner(std::move(inner))
    {
    }

    std::exception_ptr const& InnerException() const noexcept { return _inner; }

private:
    std::exception_ptr _inner;
};

} // namespace Runeholm::UI::MainMenu
