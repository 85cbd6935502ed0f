// IImagesRepository: the hero picture bundle, kept on the device and revalidated by its entity tag.
#pragma once

#include "platform/async/Task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Data::Repositories {

class IImagesRepository {
public:
    virtual ~IImagesRepository() = default;
    virtual Platform::Async::Task<std::vector<std::uint8_t>> GetHeroImagesAssetBundle() = 0;
    virtual Platform::Async::Task<std::vector<std::uint8_t>> GetAssetBundle(
        std::string assetBundleFilename, std::string apiPath, std::string cachedFilepath)
        = 0;
};

} // namespace Data::Repositories
