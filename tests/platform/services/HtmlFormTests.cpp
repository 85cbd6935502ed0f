// Tests of reading a sign-in form and resolving the addresses a page writes.
#include "platform/services/HtmlForm.h"
#include "platform/services/RelativeUrl.h"

#include <gtest/gtest.h>

using Platform::Services::HtmlForm;
using Platform::Services::RelativeUrl;

// Feeds literal HTML and address pairs to the form reader and the address resolver and compares
// the results. Together the tests cover what turning a sign-in page into a request needs: picking
// the right form, decoding its attributes and resolving its action against the page's address.
TEST(HtmlForm, FindsTheFormWithAPasswordFieldAndKeepsHiddenValues)
{
    // The search form comes first and must be passed over for lack of a password field. The markup
    // mixes letter case and quoting styles on purpose of coverage: single, double and none.
    std::string const html = "<form action='/search'><input name='q'></form>"
                             "<FORM Method=POST action=\"/connect/authorize?client_id=c&amp;redirect_uri=runeholm%3A%2F%2Fx\">"
                             "<input type=hidden name=__token value=\"a&quot;b\">"
                             "<input name=\"username\"><input type=\"password\" name=\"password\">"
                             "<input type=\"checkbox\" name=\"remember\"><input type=\"checkbox\" name=\"terms\" checked>"
                             "<input type=\"submit\" value=\"Go\" name=\"go\"></form>";
    auto const form = HtmlForm::FindSignInForm(html);
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(form->method, "post");
    EXPECT_EQ(form->action, "/connect/authorize?client_id=c&redirect_uri=runeholm%3A%2F%2Fx");
    // Fields keep page order. The unchecked box and the submit button are left out, and a checked
    // box without a value counts as "on".
    std::vector<std::pair<std::string, std::string>> const expected
        = { { "__token", "a\"b" }, { "username", "" }, { "password", "" }, { "terms", "on" } };
    EXPECT_EQ(form->fields, expected);
}

TEST(HtmlForm, APageWithoutAPasswordFieldHasNoSignInForm)
{
    EXPECT_FALSE(HtmlForm::FindSignInForm("<form><input name=user></form>").has_value());
    // A name of password is not enough: this input has no password type and stands outside a form.
    EXPECT_FALSE(HtmlForm::FindSignInForm("<html>no forms <input name=password></html>").has_value());
    EXPECT_FALSE(HtmlForm::FindSignInForm("<form action='x'").has_value());
}

TEST(HtmlForm, DecodesCharacterReferences)
{
    // Number 1046 is U+0416, two bytes in UTF-8: D0 96. An unknown name and a lone ampersand pass
    // through unchanged.
    EXPECT_EQ(HtmlForm::DecodeEntities("a&amp;b&lt;&gt;&#39;&#x41;&#1046;&unknown;&"), "a&b<>'A\xD0\x96&unknown;&");
}

TEST(RelativeUrl, ResolvesTheReferencesPagesWrite)
{
    struct Case {
        char const* base;
        char const* reference;
        char const* expected;
    };
    // "?y=2" keeps the path and replaces the query, "c" replaces the last segment b, and an empty
    // reference keeps the base whole. A base without a path resolves as if it ended in "/", and a
    // "?" also ends the host.
    Case const cases[] = {
        { "http://h:1/a/b?x=1", "https://o/p", "https://o/p" },
        { "http://h:1/a/b?x=1", "runeholm://oauthredirect/signin-oidc?code=1", "runeholm://oauthredirect/signin-oidc?code=1" },
        { "http://h:1/a/b?x=1", "//o/p", "http://o/p" },
        { "http://h:1/a/b?x=1", "/c?d=2", "http://h:1/c?d=2" },
        { "http://h:1/a/b?x=1", "?y=2", "http://h:1/a/b?y=2" },
        { "http://h:1/a/b?x=1", "c", "http://h:1/a/c" },
        { "http://h:1/a/b?x=1", "", "http://h:1/a/b?x=1" },
        { "http://h:1", "c", "http://h:1/c" },
        { "http://h:1?q", "/c", "http://h:1/c" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(RelativeUrl::Resolve(c.base, c.reference), c.expected) << c.base << " + " << c.reference;
    EXPECT_EQ(RelativeUrl::Scheme("HTTPS://x"), "https");
    // The colon comes after a slash, so it does not mark a scheme.
    EXPECT_EQ(RelativeUrl::Scheme("/no/scheme:here"), "");
}
