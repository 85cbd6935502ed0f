// RelativeUrl: resolving an address written in a page against the page's own address.
#pragma once

#include <string>

namespace Platform::Services {

class RelativeUrl {
public:
    // `reference` as written in a link, form action or Location header; `base` an absolute address.
    static std::string Resolve(std::string const& base, std::string const& reference);
    // "https" of "https://host/…", empty when the address has no scheme.
    static std::string Scheme(std::string const& url);
};

} // namespace Platform::Services
