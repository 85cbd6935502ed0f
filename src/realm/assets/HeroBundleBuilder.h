// HeroBundleBuilder: the hero picture bundle from the packaged art set, kept on disk, or procedural.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Realm::Assets {

struct HeroBundleOptions {
    std::filesystem::path artDir; // the art set's images folder; missing: procedural pictures
    std::string artMapText; // the mapping file's text
    // Prefix of the kept bundle's file ("<database>" gives "<database>.heroes-<key>.bundle");
    // empty: nothing is kept on disk.
    std::string cachePrefix;
    int cardWidth = 360; // sharp on a 1080-wide canvas three cards across
    int cardHeight = 480;
    int fallbackSize = 128; // procedural portraits' side
};

struct HeroBundle {
    std::vector<std::uint8_t> bytes;
    bool painted = false; // from the art set (else procedural)
    bool fromDisk = false;
};

class HeroBundleBuilder {
public:
    using LogSink = std::function<void(std::string const&)>;

    // Painted when the art folder exists; heroes without a readable portrait there fall back one by
    // one. Each fallback is logged once per build. A kept bundle whose key (mapping, folder, sizes)
    // matches is read instead of building.
    static HeroBundle Build(HeroBundleOptions const& options, LogSink const& log);
    static std::string CacheKey(HeroBundleOptions const& options);
};

} // namespace Realm::Assets
