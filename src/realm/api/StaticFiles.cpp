// StaticFiles: routing, generation cache and conditional answers.
#include "realm/api/StaticFiles.h"

#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "realm/assets/AssetBundle.h"
#include "realm/assets/HeroArt.h"
#include "realm/common/Ids.h"
#include "realm/rules/GameRules.h"

namespace Realm::Api {

using Http::HttpRequest;
using Http::HttpResponse;

namespace {
// Answers requests for the hero bundle, the PvE emblems and the package images. Handle claims the
// path, checks the method and asks Produce for the file, which builds it on a miss and stores it
// in _files under the request path. Make pairs the bytes with an ETag cut from their hash, and
// Handle compares that tag with If-None-Match to choose between 304 and a full answer. Stored
// entries are never changed or removed; _mutex guards the map itself.
constexpr std::string_view PvePrefix = "/static/img/pve/";
constexpr std::string_view PackagePrefix = "/api/v1/packages/";
constexpr std::string_view PackageSuffix = "/images/image.png";
} // namespace

StaticFiles::StaticFiles(Storage::Database& db, int portraitSize)
    : StaticFiles(db, [portraitSize] { return Assets::AssetBundle::BuildHeroBundle(portraitSize); })
{
}

StaticFiles::StaticFiles(Storage::Database& db, BundleSource bundleSource)
    : _db(db)
    , _bundleSource(std::move(bundleSource))
{
}

StaticFiles::File StaticFiles::Make(std::vector<std::uint8_t> const& bytes, std::string contentType)
{
    File file;
    file.body.assign(bytes.begin(), bytes.end());
    std::string digest = Platform::Crypto::ToHex(Platform::Crypto::Sha256(bytes));
    // 34 is 32 hex digits plus two quotes: the tag keeps the first 128 bits of the SHA-256 digest.
    file.etag.reserve(34);
    file.etag.push_back('"');
    file.etag.append(digest, 0, 32);
    file.etag.push_back('"');
    file.contentType = std::move(contentType);
    return file;
}

StaticFiles::File const* StaticFiles::Produce(std::string const& path)
{
    {
        // The lock covers just the lookup, so a slow build or database read does not hold up
        // requests for files already stored.
        std::lock_guard lock(_mutex);
        auto found = _files.find(path);
        if (found != _files.end())
            return &found->second;
    }
    std::optional<File> made;
    if (path == BundlePath) {
        made = Make(_bundleSource(), "application/octet-stream");
    } else if (path.rfind(PvePrefix, 0) == 0 && path.ends_with(".png")) {
        // The 4 is the length of ".png": "/static/img/pve/x.png" has 21 characters, and 21 - 16 -
        // 4 leaves "x".
        std::string name = path.substr(PvePrefix.size(), path.size() - PvePrefix.size() - 4);
        auto const& difficulties = Rules::PveDifficulties();
        for (size_t i = 0; i < difficulties.size(); ++i)
            if (name == difficulties[i].name)
                made = Make(
                    Assets::PngEncoder::Encode(Assets::HeroArt::Emblem(name, static_cast<double>(i) / (difficulties.size() - 1), 128)),
                    "image/png");
    } else if (path.rfind(PackagePrefix, 0) == 0 && path.ends_with(PackageSuffix)) {
        // Prefix and suffix may share a slash: for "/api/v1/packages/images/image.png" the length
        // is 33 - 17 - 17, which wraps to npos, and the id becomes "images/image.png", which is no
        // GUID.
        std::string id = path.substr(PackagePrefix.size(), path.size() - PackagePrefix.size() - PackageSuffix.size());
        if (Ids::IsGuid(id)) {
            // The query and the picture use the normalized id, while the cache key stays the path
            // as requested.
            id = Ids::NormalizeGuid(id);
            auto category = _db.Read([&](Storage::Transaction& tx) -> std::optional<std::string> {
                auto rows = tx.Query("SELECT category FROM packages WHERE id = ?1", id);
                if (!rows.Next())
                    return std::nullopt;
                return rows->Text(0);
            });
            if (category)
                made = Make(
                    Assets::PngEncoder::Encode(Assets::HeroArt::Emblem(*category + "/" + id, *category == "buy-energy" ? 0.2 : 0.8, 128)),
                    "image/png");
        }
    }
    if (!made)
        return nullptr;
    std::lock_guard lock(_mutex);
    // If another thread stored this path meanwhile, emplace keeps that entry and drops this one.
    // The pointer stays valid after the lock is released, since std::map nodes do not move and
    // nothing erases them.
    return &_files.emplace(path, std::move(*made)).first->second;
}

bool StaticFiles::Matches(std::string const& ifNoneMatch, std::string const& etag)
{
    // A list of tags or "*"; If-None-Match compares weakly, so "W/" prefixes are ignored.
    size_t at = 0;
    while (at < ifNoneMatch.size()) {
        size_t end = ifNoneMatch.find(',', at);
        if (end == std::string::npos)
            end = ifNoneMatch.size();
        std::string tag = ifNoneMatch.substr(at, end - at);
        size_t first = tag.find_first_not_of(' ');
        tag = first == std::string::npos ? std::string() : tag.substr(first, tag.find_last_not_of(' ') - first + 1);
        if (tag.rfind("W/", 0) == 0)
            tag = tag.substr(2);
        if (tag == "*" || tag == etag)
            return true;
        at = end + 1;
    }
    return false;
}

std::optional<HttpResponse> StaticFiles::Handle(HttpRequest const& request)
{
    // Claiming all of "/static/" means an unknown name there ends in this 404 and does not fall
    // through to REST.
    bool isStatic
        = request.path.rfind("/static/", 0) == 0 || (request.path.rfind(PackagePrefix, 0) == 0 && request.path.ends_with(PackageSuffix));
    if (!isStatic)
        return std::nullopt;
    HttpResponse response;
    if (request.method != "GET" && request.method != "HEAD") {
        response.status = 405;
        response.SetHeader("allow", "GET, HEAD");
        return response;
    }
    File const* file = Produce(request.path);
    if (!file) {
        response.status = 404;
        response.SetHeader("content-type", "text/plain");
        response.body = "Not found";
        return response;
    }
    // Set before the 304 check, so both answers carry the tag; "no-cache" lets clients keep a copy
    // but makes them revalidate it.
    response.SetHeader("etag", file->etag);
    response.SetHeader("cache-control", "no-cache");
    std::string const* ifNoneMatch = request.Header("if-none-match");
    if (ifNoneMatch && Matches(*ifNoneMatch, file->etag)) {
        response.status = 304;
        return response;
    }
    response.SetHeader("content-type", file->contentType);
    // HEAD leaves the body empty, so the length GET would send is given explicitly.
    if (request.method == "GET")
        response.body = file->body;
    else
        response.SetHeader("content-length", std::to_string(file->body.size()));
    return response;
}

} // namespace Realm::Api
