// RealmFixture: a realm on 127.0.0.1 (port 0) with a temporary database and a hand-driven clock.
#pragma once

#include "realm/TestHttpClient.h"
#include "realm/common/Clock.h"
#include "realm/host/RealmHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

struct ApiAnswer {
    long status = 0;
    nlohmann::json body;
    std::string correlation;
    // A copy: answers are often temporaries.
    nlohmann::json Data() const { return body.contains("data") ? body["data"] : nlohmann::json(); }
    std::string ErrorCode() const { return body.contains("error") && body["error"].is_object() ? body["error"].value("code", "") : ""; }
};

struct Tokens {
    std::string access;
    std::string refresh;
};

struct Pkce {
    std::string verifier;
    std::string challenge;
    static Pkce Make();
};

class RealmFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs before the realm is made (settings of a fixture's own).
    virtual void Configure(Realm::RealmSettings&) { }
    // Runs between the realm's construction and its start (hubs register here).
    virtual void BeforeStart() { }
    // Stops the realm and starts it again on the same database and settings.
    void Restart();

    std::string Url(std::string const& path) const { return realm->BaseUrl() + path; }
    static std::string AuthorizeQuery(std::string const& challenge, std::string const& method = "S256",
        std::string const& clientId = "runeholm-mobile", std::string const& redirect = "runeholm://oauthredirect/signin-oidc");
    // What a browser holds after loading a sign-in or registration page: its anti-forgery cookie
    // (as a "Cookie:" header) and the form's hidden field.
    struct FormTicket {
        std::string cookieHeader;
        std::string field;
    };
    FormTicket LoadForm(std::string const& pageUrl, TestHttpClient* client = nullptr);
    // Loads the form, then posts `fields` (and the ticket's field) to it with its cookie; through
    // `client` when given, else `http`.
    HttpResult PostForm(
        std::string const& pageUrl, std::string const& fields, std::vector<std::string> headers = {}, TestHttpClient* client = nullptr);
    // Signs in through the authorize page; returns the code from the redirect, or "" when none.
    std::string Authorize(std::string const& username, std::string const& password, Pkce const& pkce);
    HttpResult TokenRequest(std::string const& form);
    Tokens SignIn(std::string const& username = "demo", std::string const& password = "demo");

    ApiAnswer Call(std::string const& path, nlohmann::json const& body, std::string const& token);
    ApiAnswer Call(std::string const& path, std::string const& token) { return Call(path, nlohmann::json(), token); }
    // Registers a new player through the sign-in pages and signs it in.
    std::string NewPlayer(std::string const& username);
    // The demo player's token, signed in once per test.
    std::string const& Demo();
    std::string DemoUserId();
    double Balance(std::string const& currency, std::string const& token);

    Realm::ManualClock clock;
    std::filesystem::path databasePath;
    std::unique_ptr<Realm::RealmHost> realm;
    TestHttpClient http;

private:
    Realm::RealmSettings _settings;
    std::string _demoToken;
};
