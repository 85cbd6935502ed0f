// HttpRequest and HttpResponse: the realm's own view of an HTTP exchange, free of any network library.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Realm::Http {

// Header names are kept in lower case, so look-ups need no folding.
using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method; // "GET", "POST", ...
    std::string target; // as sent: path and query
    std::string path; // percent-decoded path without the query
    std::string query; // raw query, without "?"
    HeaderList headers;
    std::string body;
    std::string remoteAddress; // the client's IP address, as text; empty when unknown

    // The first value of a header, or null.
    std::string const* Header(std::string_view lowerCaseName) const;
};

struct HttpResponse {
    int status = 200;
    HeaderList headers;
    std::string body;

    void SetHeader(std::string lowerCaseName, std::string value);
    std::string const* Header(std::string_view lowerCaseName) const;
};

// Lower-cases an ASCII header name.
std::string LowerCase(std::string_view text);

} // namespace Realm::Http
