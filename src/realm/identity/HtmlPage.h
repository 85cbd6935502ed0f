// HtmlPage: the identity service's small HTML pages (sign-in, registration, errors), escaped.
#pragma once

#include <string>
#include <string_view>

namespace Realm::Identity {

class HtmlPage {
public:
    static std::string Escape(std::string_view text);
    // A whole page around an already escaped body.
    static std::string Wrap(std::string_view title, std::string_view body);
    static std::string Error(std::string_view message);
    // The sign-in form posting to action (an escaped URL), with its anti-forgery field; error and
    // username may be empty.
    static std::string SignIn(std::string_view action, std::string_view registerLink, std::string_view antiForgery,
        std::string_view username, std::string_view error);
    static std::string Register(std::string_view action, std::string_view signInLink, std::string_view antiForgery,
        std::string_view username, std::string_view error);
    static std::string GoogleSignIn(std::string_view action, std::string_view redirectUri, std::string_view state, std::string_view error);
};

} // namespace Realm::Identity
