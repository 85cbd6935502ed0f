// TestHttpClient: libcurl easy interface, no redirects followed (tests read them).
#include "realm/TestHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <stdexcept>

namespace {
size_t WriteBody(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

size_t WriteHeader(char* data, size_t size, size_t count, void* target)
{
    std::string line(data, size * count);
    auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of("\r\n \t") + 1);
        (*static_cast<std::map<std::string, std::string>*>(target))[name] = value;
    }
    return size * count;
}
} // namespace

TestHttpClient::TestHttpClient(std::string localAddress)
    : _curl(curl_easy_init())
    , _localInterface(localAddress.empty() ? std::string() : "host!" + localAddress)
{
    if (!_curl)
        throw std::runtime_error("curl_easy_init failed");
}

TestHttpClient::~TestHttpClient()
{
    curl_easy_cleanup(static_cast<CURL*>(_curl));
}

HttpResult TestHttpClient::Send(
    std::string const& method, std::string const& url, std::vector<std::string> const& headers, std::string const& body, bool withBody)
{
    CURL* curl = static_cast<CURL*>(_curl);
    curl_easy_reset(curl);
    HttpResult result;
    curl_slist* list = nullptr;
    for (auto const& header : headers)
        list = curl_slist_append(list, header.c_str());
    if (withBody) {
        bool hasType = std::any_of(headers.begin(), headers.end(), [](auto const& h) { return h.rfind("Content-Type", 0) == 0; });
        if (!hasType)
            list = curl_slist_append(list, "Content-Type: application/json");
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    if (!_localInterface.empty())
        curl_easy_setopt(curl, CURLOPT_INTERFACE, _localInterface.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, withBody ? body.c_str() : "");
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, withBody ? static_cast<long>(body.size()) : 0L);
    } else if (method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &result.headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(list);
    if (code != CURLE_OK)
        throw std::runtime_error(std::string("curl: ") + curl_easy_strerror(code));
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    return result;
}

HttpResult TestHttpClient::Get(std::string const& url, std::vector<std::string> const& headers)
{
    return Send("GET", url, headers);
}

HttpResult TestHttpClient::Post(std::string const& url, std::string const& body, std::vector<std::string> const& headers)
{
    return Send("POST", url, headers, body, true);
}

HttpResult TestHttpClient::PostEmpty(std::string const& url, std::vector<std::string> const& headers)
{
    return Send("POST", url, headers, {}, false);
}
