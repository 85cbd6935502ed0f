// HttpContent: a message body with its media type.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Net {

class HttpContent {
public:
    HttpContent() = default;
    HttpContent(std::string bytes, std::string contentType)
        : _bytes(std::move(bytes))
        , _contentType(std::move(contentType))
    {
    }

    // Text sent as UTF-8, e.g. ("{...}", "application/json") gives "application/json; charset=utf-8".
    static HttpContent FromString(std::string text, std::string_view mediaType);
    // Fields in the given order, percent-encoded as application/x-www-form-urlencoded.
    static HttpContent FromForm(std::vector<std::pair<std::string, std::string>> const& fields);

    std::string const& Bytes() const noexcept { return _bytes; }
    std::string ReadAsString() const { return _bytes; }
    std::string const& ContentType() const noexcept { return _contentType; }
    bool Empty() const noexcept { return _bytes.empty(); }

private:
    std::string _bytes;
    std::string _contentType;
};

std::string FormUrlEncode(std::string_view text);

} // namespace Platform::Net
