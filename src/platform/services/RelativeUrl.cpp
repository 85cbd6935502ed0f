// RelativeUrl: the common cases of reference resolution (absolute, network-path, absolute-path,
// query-only and path-relative references).
#include "platform/services/RelativeUrl.h"

#include <algorithm>
#include <cctype>

namespace Platform::Services {

// Turns a reference found in a page into an absolute address by cutting strings. Scheme separates
// absolute references from relative ones: it is empty when the text before the first colon is no
// valid scheme, as in "/a:b". Resolve tests that first, then splits the base into origin and path
// and joins the reference to the part it keeps.
std::string RelativeUrl::Scheme(std::string const& url)
{
    std::size_t const colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return {};
    for (std::size_t i = 0; i < colon; ++i) {
        unsigned char const c = static_cast<unsigned char>(url[i]);
        if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.') || (i == 0 && !std::isalpha(c)))
            return {};
    }
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

std::string RelativeUrl::Resolve(std::string const& base, std::string const& reference)
{
    if (reference.empty())
        return base.substr(0, base.find('#'));
    if (!Scheme(reference).empty())
        return reference;

    std::string const scheme = Scheme(base);
    std::size_t const authorityStart = scheme.size() + 3; // "scheme://"
    if (reference.rfind("//", 0) == 0)
        return scheme + ":" + reference;

    std::size_t pathStart = base.find('/', authorityStart);
    std::size_t const queryStart = base.find_first_of("?#", authorityStart);
    if (pathStart == std::string::npos || (queryStart != std::string::npos && queryStart < pathStart))
        pathStart = queryStart == std::string::npos ? base.size() : queryStart;
    std::string const origin = base.substr(0, pathStart);
    std::string path = base.substr(pathStart, (queryStart == std::string::npos ? base.size() : queryStart) - pathStart);
    if (path.empty())
        path = "/";

    if (reference[0] == '/')
        return origin + reference;
    if (reference[0] == '?')
        return origin + path + reference;
    if (reference[0] == '#')
        return base.substr(0, base.find('#')) + reference;
    return origin + path.substr(0, path.rfind('/') + 1) + reference;
}

} // namespace Platform::Services
