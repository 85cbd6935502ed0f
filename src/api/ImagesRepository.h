// ImagesRepository: downloads asset bundles from the static file area and caches them by ETag.
#pragma once

#include "api/BaseHttpRepository.h"
#include "api/IImagesRepository.h"
#include "core/IFileIO.h"
#include "core/IPlayerPrefs.h"

namespace Data::Repositories {

// The cache never pairs a tag with a missing or partial file: the old tag is removed before the
// file is replaced, the new file is written under a temporary name and renamed into place, and the
// new tag is stored last. Only a 200 answer replaces the cache; 304 reads it; any other status
// returns the cached bytes when there are some (else raises), so an error page never replaces a
// good bundle.
class ImagesRepository final : public BaseHttpRepository, public IImagesRepository {
public:
    static inline constexpr char const* HeroBundleFile = "cardsassetbundle-android";
    static inline constexpr char const* HeroBundleServerPath = "/static/game/";
    static inline constexpr char const* HeroBundleCachePath = "/img/heroes/";

    ImagesRepository(Platform::Net::HttpClient& httpClient, IPlayerPrefs& playerPrefs, IFileIO& fileIO,
        Runeholm::Data::IHttpResponseHandler& responseHandler)
        : BaseHttpRepository(httpClient, responseHandler)
        , _playerPrefs(playerPrefs)
        , _fileIO(fileIO)
    {
    }

    Platform::Async::Task<std::vector<std::uint8_t>> GetHeroImagesAssetBundle() override;
    Platform::Async::Task<std::vector<std::uint8_t>> GetAssetBundle(
        std::string assetBundleFilename, std::string apiPath, std::string cachedFilepath) override;

    // Whether the text is an entity tag as HTTP spells it ("…" or W/"…").
    static bool IsEntityTag(std::string const& tag);

private:
    Platform::Async::Task<void> ReplaceCache(
        std::string folder, std::string file, std::string tagKey, std::string tag, std::vector<std::uint8_t> bytes);

    IPlayerPrefs& _playerPrefs;
    IFileIO& _fileIO;
};

} // namespace Data::Repositories
