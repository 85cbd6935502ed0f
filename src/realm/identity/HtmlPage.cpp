// HtmlPage: page templates; every value that came from a request is escaped.
#include "realm/identity/HtmlPage.h"

#include "realm/http/UrlCodec.h"

namespace Realm::Identity {

namespace {

// Builds whole HTML pages as strings: a page method fills in a body, and Wrap adds the head, the
// style and the title. Messages, user names, states and anti-forgery tokens go through Escape on
// their way into text or attributes. Form actions and the links between sign-in and registration
// are inserted as given, so the caller has to escape them. A page shown again after an error is
// the same method called with an error text.
std::string WithQuery(std::string_view address, std::string_view query)
{
    // An address that already has a query gets "&", so an address ending in "?x=1" goes on with
    // "&error=..." and its first parameter survives.
    return std::string(address) + (address.find('?') == std::string_view::npos ? "?" : "&") + std::string(query);
}

} // namespace

std::string HtmlPage::Escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the ampersand of an entity just written is not escaped again.
    // Text that was escaped before does change, which is why each value may pass through here only
    // once.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        // Both kinds of quote are replaced, so the result can stand inside an attribute as well as
        // in text.
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string HtmlPage::Wrap(std::string_view title, std::string_view body)
{
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>";
    // The title is escaped here, unlike the body, so callers pass it as plain text.
    page += Escape(title);
    page += "</title><style>body{font-family:sans-serif;background:#1d1a26;color:#eee;max-width:28em;margin:2em auto;padding:0 1em}"
            "input{display:block;width:100%;margin:.3em 0 1em;padding:.6em;font-size:1em}"
            "button{padding:.7em 2em;font-size:1em}.error{color:#ff8080}a{color:#9cf}</style></head><body>";
    page += body;
    page += "</body></html>\n";
    return page;
}

std::string HtmlPage::Error(std::string_view message)
{
    return Wrap("Runeholm sign-in", "<h1>Sign-in request refused</h1><p class=\"error\">" + Escape(message) + "</p>");
}

namespace {
std::string ErrorLine(std::string_view error)
{
    // No error gives no paragraph at all, so a first visit shows the bare form.
    return error.empty() ? std::string() : "<p class=\"error\">" + HtmlPage::Escape(error) + "</p>";
}
} // namespace

std::string HtmlPage::SignIn(
    std::string_view action, std::string_view registerLink, std::string_view antiForgery, std::string_view username, std::string_view error)
{
    // The address in action is already escaped; a second Escape would turn its "&amp;" into
    // "&amp;amp;" and break the query. After an error the user name is filled in again, the
    // password is not.
    std::string body = "<h1>Runeholm</h1>" + ErrorLine(error) + "<form method=\"post\" action=\"" + std::string(action) + "\">"
        + "<input type=\"hidden\" name=\"antiforgery\" value=\"" + Escape(antiForgery) + "\">"
        + "<label>User name<input name=\"username\" autocomplete=\"username\" value=\"" + Escape(username) + "\"></label>"
        + "<label>Password<input name=\"password\" type=\"password\" autocomplete=\"current-password\"></label>"
        + "<button type=\"submit\">Sign in</button></form>" + "<p><a href=\"" + std::string(registerLink) + "\">Create an account</a></p>";
    return Wrap("Sign in", body);
}

std::string HtmlPage::Register(
    std::string_view action, std::string_view signInLink, std::string_view antiForgery, std::string_view username, std::string_view error)
{
    // Only the user name returns after an error; e-mail and password have to be typed again.
    std::string body = "<h1>Create an account</h1>" + ErrorLine(error) + "<form method=\"post\" action=\"" + std::string(action) + "\">"
        + "<input type=\"hidden\" name=\"antiforgery\" value=\"" + Escape(antiForgery) + "\">"
        + "<label>User name<input name=\"username\" autocomplete=\"username\" value=\"" + Escape(username) + "\"></label>"
        + "<label>E-mail<input name=\"email\" type=\"email\"></label>"
        + "<label>Password<input name=\"password\" type=\"password\" autocomplete=\"new-password\"></label>"
        + "<button type=\"submit\">Create and sign in</button></form>" + "<p><a href=\"" + std::string(signInLink)
        + "\">Back to sign-in</a></p>";
    return Wrap("Create an account", body);
}

// The redirect address and the state travel as hidden fields, because the post is answered from
// the form and not from the page's query. In the cancel link the state is encoded for the query
// first, and then the whole address is escaped for the attribute.
std::string HtmlPage::GoogleSignIn(std::string_view action, std::string_view redirectUri, std::string_view state, std::string_view error)
{
    std::string body = "<h1>Google (development)</h1>" + ErrorLine(error) + "<form method=\"post\" action=\"" + std::string(action) + "\">"
        + "<input type=\"hidden\" name=\"redirect_uri\" value=\"" + Escape(redirectUri) + "\">"
        + "<input type=\"hidden\" name=\"state\" value=\"" + Escape(state) + "\">"
        + "<label>E-mail<input name=\"email\" type=\"email\"></label>"
        + "<button type=\"submit\">Continue</button></form>"
        // Back to the app with the standard refusal, so the game knows the player changed their mind.
        + "<p><a href=\"" + Escape(WithQuery(redirectUri, "error=access_denied&state=" + Http::UrlCodec::Encode(state)))
        + "\">Cancel</a></p>";
    return Wrap("Google sign-in", body);
}

} // namespace Realm::Identity
