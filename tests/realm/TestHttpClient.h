// TestHttpClient: a small blocking HTTP client (libcurl) for tests that talk to a realm on loopback.
#pragma once

#include <map>
#include <string>
#include <vector>

struct HttpResult {
    long status = 0;
    std::map<std::string, std::string> headers; // lower-case names
    std::string body;
    std::string Header(std::string const& name) const
    {
        auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
};

// One connection reused across calls (keep-alive); one client per thread. A local address (such as
// "127.0.0.2") makes the client's requests come from there.
class TestHttpClient {
public:
    explicit TestHttpClient(std::string localAddress = {});
    ~TestHttpClient();
    TestHttpClient(TestHttpClient const&) = delete;
    TestHttpClient& operator=(TestHttpClient const&) = delete;

    HttpResult Send(std::string const& method, std::string const& url, std::vector<std::string> const& headers = {},
        std::string const& body = {}, bool withBody = false);
    HttpResult Get(std::string const& url, std::vector<std::string> const& headers = {});
    HttpResult Post(std::string const& url, std::string const& body, std::vector<std::string> const& headers = {});
    HttpResult PostEmpty(std::string const& url, std::vector<std::string> const& headers = {});

private:
    void* _curl;
    std::string _localInterface;
};
