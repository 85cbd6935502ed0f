// SignInSite: a small identity page for the web view tests, served by the scripted HTTP server.
#pragma once

#include "support/ScriptedHttpServer.h"

#include "platform/async/MainThreadDispatcher.h"

#include <chrono>
#include <map>
#include <string>

namespace ServicesTests {

inline std::map<std::string, std::string> FormFields(std::string const& body)
{
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t const end = std::min(body.find('&', start), body.size());
        std::string const pair = body.substr(start, end - start);
        std::size_t const equals = pair.find('=');
        if (equals != std::string::npos)
            fields[pair.substr(0, equals)] = pair.substr(equals + 1);
        start = end + 1;
    }
    return fields;
}

// GET /connect/authorize: the sign-in page (sets a session cookie). POST to it: 302 to the game's
// redirect with a code when the credentials, the hidden field and the cookie are right, else the
// page again. /plain is a page; /hop redirects to it; /away redirects to the game's scheme.
using Request = TestSupport::ScriptedHttpServer::Request;
using Reply = TestSupport::ScriptedHttpServer::Reply;

inline Reply Page(std::string body, int status = 200)
{
    return Reply::Text(std::move(body), status, "text/html");
}

inline Reply Redirect(std::string location)
{
    Reply reply = Reply::Text("", 302);
    reply.With("Location", std::move(location));
    return reply;
}

inline Reply SignInSite(Request const& request)
{
    static std::string const page = "<html><body><h1>Sign in</h1>"
                                    "<form method=\"post\" action=\"/connect/authorize?client_id=runeholm-mobile&amp;state=1\">"
                                    "<input type=\"hidden\" name=\"csrf\" value=\"t0k\">"
                                    "<input type=\"text\" name=\"username\" value=\"\">"
                                    "<input type=\"password\" name=\"password\">"
                                    "<input type=\"submit\" name=\"go\" value=\"Sign in\">"
                                    "</form></body></html>";
    std::string const path = request.Target.substr(0, request.Target.find('?'));
    if (path == "/connect/authorize" && request.Method == "GET")
        return Page(page).With("Set-Cookie", "sid=s1; Path=/");
    if (path == "/connect/authorize" && request.Method == "POST") {
        auto const fields = FormFields(request.Body);
        std::string const cookie = request.Header("cookie");
        bool const ok = fields.contains("username") && fields.at("username") == "demo" && fields.contains("password")
            && fields.at("password") == "d%26mo" && fields.contains("csrf") && fields.at("csrf") == "t0k"
            && cookie.find("sid=s1") != std::string::npos;
        if (ok)
            return Redirect("runeholm://oauthredirect/signin-oidc?code=abc123&scope=runeholm&session_state=q");
        return Page(page);
    }
    if (path == "/plain")
        return Page("<html><body>plain</body></html>");
    if (path == "/hop")
        return Redirect("/plain");
    if (path == "/away")
        return Redirect("runeholm://oauthredirect/signin-oidc?code=zz&state=1");
    return Page("<html>missing</html>", 404);
}

// Runs the dispatcher's posted work until `done` holds or the wall-clock bound passes.
template<typename Predicate>
bool PumpUntil(Platform::Async::MainThreadDispatcher& dispatcher, Predicate done, std::chrono::seconds bound = std::chrono::seconds(20))
{
    auto const deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        dispatcher.WaitForWork(std::chrono::milliseconds(100));
        dispatcher.Drain();
    }
    return true;
}

} // namespace ServicesTests
