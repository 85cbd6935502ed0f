// StaticFiles: the hero bundle and the generated pictures, with strong ETags and 304 answers.
#pragma once

#include "realm/http/HttpMessage.h"
#include "realm/storage/Database.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Realm::Api {

// Pictures are generated on first request and kept; generation is deterministic, so every realm
// serves the same bytes and the same ETag for the same catalogue.
class StaticFiles {
public:
    using BundleSource = std::function<std::vector<std::uint8_t>()>;

    // Procedural portraits of portraitSize.
    explicit StaticFiles(Storage::Database& db, int portraitSize = 128);
    // The hero bundle from bundleSource, called once, on the bundle's first request.
    StaticFiles(Storage::Database& db, BundleSource bundleSource);

    // Nothing when the path is not a static file's; GET and HEAD only.
    std::optional<Http::HttpResponse> Handle(Http::HttpRequest const& request);

    static constexpr char const* BundlePath = "/static/game/cardsassetbundle-android";

private:
    struct File {
        std::string body;
        std::string etag;
        std::string contentType;
    };

    File const* Produce(std::string const& path);
    static File Make(std::vector<std::uint8_t> const& bytes, std::string contentType);
    static bool Matches(std::string const& ifNoneMatch, std::string const& etag);

    Storage::Database& _db;
    BundleSource _bundleSource;
    std::mutex _mutex;
    std::map<std::string, File> _files;
};

} // namespace Realm::Api
