// HtmlForm: the sign-in form of a page, read well enough to fill and submit it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Services {

// Not an HTML parser: it reads the first form that holds a field named "password", its action,
// method and named input fields (hidden ones with their values), which is what a sign-in page
// of ours has. Character references in attribute values are decoded.
struct HtmlForm {
    std::string action; // as written; empty means the page's own address
    std::string method = "get";
    std::vector<std::pair<std::string, std::string>> fields;

    void Set(std::string const& name, std::string const& value);
    static std::optional<HtmlForm> FindSignInForm(std::string const& html);
    static std::string DecodeEntities(std::string const& text);
};

} // namespace Platform::Services
