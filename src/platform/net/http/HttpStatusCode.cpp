// HttpStatusCode: names and reason phrases.
#include "platform/net/http/HttpStatusCode.h"

#include <string_view>

namespace Platform::Net {

namespace {

// Maps numeric status codes to text through one constant table. Both public functions take a plain
// int, look it up with Find and copy one of the two texts out of the row. They differ for a code
// that has no row: StatusCodeName falls back to the digits, ReasonPhrase to an empty string.
// Nothing here changes at run time, so there is no state to set up and no order of calls to keep.
struct Known {
    int code;
    // Spelled like the enumerator of HttpStatusCode with the same value. The views point at string
    // literals, which live as long as the program.
    std::string_view name;
    // Stored apart because it can't be derived from the name by splitting words: 414 has
    // "Request-URI Too Long" and 505 "HTTP Version Not Supported".
    std::string_view phrase;
};

// A new code needs a row here and an enumerator in HttpStatusCode; the compiler does not check
// that the two lists agree.
constexpr Known Codes[] = {
    { 100, "Continue", "Continue" },
    { 101, "SwitchingProtocols", "Switching Protocols" },
    { 102, "Processing", "Processing" },
    { 103, "EarlyHints", "Early Hints" },
    { 200, "OK", "OK" },
    { 201, "Created", "Created" },
    { 202, "Accepted", "Accepted" },
    { 203, "NonAuthoritativeInformation", "Non-Authoritative Information" },
    { 204, "NoContent", "No Content" },
    { 205, "ResetContent", "Reset Content" },
    { 206, "PartialContent", "Partial Content" },
    { 207, "MultiStatus", "Multi-Status" },
    { 208, "AlreadyReported", "Already Reported" },
    { 226, "IMUsed", "IM Used" },
    { 300, "MultipleChoices", "Multiple Choices" },
    { 301, "MovedPermanently", "Moved Permanently" },
    { 302, "Found", "Found" },
    { 303, "SeeOther", "See Other" },
    { 304, "NotModified", "Not Modified" },
    { 305, "UseProxy", "Use Proxy" },
    { 306, "Unused", "Unused" },
    { 307, "TemporaryRedirect", "Temporary Redirect" },
    { 308, "PermanentRedirect", "Permanent Redirect" },
    { 400, "BadRequest", "Bad Request" },
    { 401, "Unauthorized", "Unauthorized" },
    { 402, "PaymentRequired", "Payment Required" },
    { 403, "Forbidden", "Forbidden" },
    { 404, "NotFound", "Not Found" },
    { 405, "MethodNotAllowed", "Method Not Allowed" },
    { 406, "NotAcceptable", "Not Acceptable" },
    { 407, "ProxyAuthenticationRequired", "Proxy Authentication Required" },
    { 408, "RequestTimeout", "Request Timeout" },
    { 409, "Conflict", "Conflict" },
    { 410, "Gone", "Gone" },
    { 411, "LengthRequired", "Length Required" },
    { 412, "PreconditionFailed", "Precondition Failed" },
    { 413, "RequestEntityTooLarge", "Request Entity Too Large" },
    { 414, "RequestUriTooLong", "Request-URI Too Long" },
    { 415, "UnsupportedMediaType", "Unsupported Media Type" },
    { 416, "RequestedRangeNotSatisfiable", "Requested Range Not Satisfiable" },
    { 417, "ExpectationFailed", "Expectation Failed" },
    { 421, "MisdirectedRequest", "Misdirected Request" },
    { 422, "UnprocessableEntity", "Unprocessable Entity" },
    { 423, "Locked", "Locked" },
    { 424, "FailedDependency", "Failed Dependency" },
    { 426, "UpgradeRequired", "Upgrade Required" },
    { 428, "PreconditionRequired", "Precondition Required" },
    { 429, "TooManyRequests", "Too Many Requests" },
    { 431, "RequestHeaderFieldsTooLarge", "Request Header Fields Too Large" },
    { 451, "UnavailableForLegalReasons", "Unavailable For Legal Reasons" },
    { 500, "InternalServerError", "Internal Server Error" },
    { 501, "NotImplemented", "Not Implemented" },
    { 502, "BadGateway", "Bad Gateway" },
    { 503, "ServiceUnavailable", "Service Unavailable" },
    { 504, "GatewayTimeout", "Gateway Timeout" },
    { 505, "HttpVersionNotSupported", "HTTP Version Not Supported" },
    { 506, "VariantAlsoNegotiates", "Variant Also Negotiates" },
    { 507, "InsufficientStorage", "Insufficient Storage" },
    { 508, "LoopDetected", "Loop Detected" },
    { 510, "NotExtended", "Not Extended" },
    { 511, "NetworkAuthenticationRequired", "Network Authentication Required" },
};

// Scans from the top, so the rows need no sorting, and the first match would win over a duplicate.
// The pointer stays valid for good, as it refers to the static table.
Known const* Find(int code)
{
    for (auto const& known : Codes)
        if (known.code == code)
            return &known;
    // Codes in the gaps end here, such as 418 or 509, and so do values outside the HTTP range,
    // such as 0.
    return nullptr;
}

} // namespace

std::string StatusCodeName(int statusCode)
{
    if (auto const* known = Find(statusCode))
        return std::string(known->name);
    // So 418 gives "418", and the result is never empty.
    return std::to_string(statusCode);
}

std::string ReasonPhrase(int statusCode)
{
    if (auto const* known = Find(statusCode))
        return std::string(known->phrase);
    // Callers have to cope with an empty phrase, for instance for 418.
    return {};
}

} // namespace Platform::Net
