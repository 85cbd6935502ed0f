// HeroBundleBuilder: decoding the mapped portraits, framing them per level and multiplier, keeping the result.
#include "realm/assets/HeroBundleBuilder.h"

#include "realm/assets/ArtMap.h"
#include "realm/assets/AssetBundle.h"
#include "realm/assets/HeroArt.h"
#include "realm/assets/PngDecoder.h"
#include "realm/rules/Catalogue.h"
#include "realm/rules/GameRules.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <iterator>
#include <system_error>

namespace Realm::Assets {

namespace {
// Raised when the card's drawing changes, so kept bundles of older drawings are not served.
constexpr int DrawingVersion = 4;

// Produces the hero picture bundle by one of three routes: a file kept from an earlier build,
// cards drawn now from the art set, or procedural portraits throughout. Build checks the art
// folder and the mapping first, then looks for the kept file that CacheKey names, and only then
// decodes and draws. A missing folder or a bad mapping makes the whole bundle procedural, while a
// bad portrait affects just its own hero. These fallbacks go to the log and do not stop the build.
std::uint64_t Fnv(std::string const& text)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// No value means the file could not be opened. An empty file still gives an empty vector, which is
// left to the parser of the bytes to judge.
std::optional<std::vector<std::uint8_t>> ReadFile(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes a ".part" file beside the target and renames it, so a half-written bundle does not appear
// under the final name. Failure is only logged, as the caller still holds the bytes to serve.
void WriteFileAtomically(std::filesystem::path const& path, std::vector<std::uint8_t> const& bytes, HeroBundleBuilder::LogSink const& log)
{
    auto temporary = path;
    temporary += ".part";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Also catches a file that could not be opened, since writing to it leaves the stream
        // failed.
        if (!out) {
            log("hero pictures: cannot keep the bundle at " + path.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
        log("hero pictures: cannot keep the bundle at " + path.string() + ": " + error.message());
}
} // namespace

// Hashes the inputs that shape the cards, so a change to one of them leads to another file name
// and thus a new build.
std::string HeroBundleBuilder::CacheKey(HeroBundleOptions const& options)
{
    std::string material = std::to_string(DrawingVersion) + "|" + options.artDir.string() + "|" + std::to_string(options.cardWidth) + "x"
        + std::to_string(options.cardHeight) + "|" + options.artMapText;
    // Race and rarity choose a card's colours, so a change in the catalogue must change the key
    // too.
    for (auto const& hero : Rules::HeroNames())
        material += std::string("|") + hero.name + "/" + hero.race + "/" + hero.rarity;
    // Sixteen hex digits, padded with zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Fnv(material)));
    return text;
}

HeroBundle HeroBundleBuilder::Build(HeroBundleOptions const& options, LogSink const& log)
{
    HeroBundle bundle;
    std::error_code error;
    // Leaves painted and fromDisk false, which tells the caller that the art set was not used.
    auto procedural = [&] {
        bundle.bytes = AssetBundle::BuildHeroBundle(options.fallbackSize);
        return bundle;
    };
    // With the error argument, a folder that cannot be examined counts as missing instead of
    // throwing.
    if (options.artDir.empty() || !std::filesystem::is_directory(options.artDir, error)) {
        log("hero pictures: no art set at " + options.artDir.string() + " (install wesnoth-1.16-data); serving procedural portraits");
        return procedural();
    }
    ArtMap map;
    try {
        map = ArtMap::Parse(options.artMapText);
    } catch (std::exception const& e) {
        log(std::string("hero pictures: ") + e.what() + "; serving procedural portraits");
        return procedural();
    }

    std::filesystem::path kept;
    // Looked up only after the mapping has parsed, so a bad mapping is reported even when a kept
    // bundle exists.
    if (!options.cachePrefix.empty()) {
        kept = options.cachePrefix + ".heroes-" + CacheKey(options) + ".bundle";
        if (auto bytes = ReadFile(kept)) {
            try {
                // Called for its check alone. The bytes are moved into the bundle only once it has
                // passed; if it throws, the empty handler lets the build below go on.
                AssetBundle::Read(*bytes); // a damaged file is built again
                bundle.bytes = std::move(*bytes);
                bundle.painted = true;
                bundle.fromDisk = true;
                return bundle;
            } catch (std::exception const&) {
            }
        }
    }

    std::vector<AssetBundle::Entry> entries;
    for (auto const& hero : Rules::HeroNames()) {
        // Stays empty when the mapping, the file or the decoding fails, and that alone selects the
        // procedural portrait below. It is decoded once per hero and reused for each level and
        // multiplier.
        std::optional<Image> painting;
        auto found = map.heroes.find(hero.name);
        if (found == map.heroes.end()) {
            log(std::string("hero pictures: the art map has no portrait for ") + hero.name + "; a procedural one stands in");
        } else if (auto bytes = ReadFile(options.artDir / found->second); !bytes) {
            log("hero pictures: cannot read " + (options.artDir / found->second).string() + "; a procedural one stands in");
        } else {
            try {
                painting = PngDecoder::Decode(*bytes);
            } catch (std::exception const& e) {
                log("hero pictures: " + (options.artDir / found->second).string() + ": " + e.what() + "; a procedural one stands in");
            }
        }
        for (int evo = 0; evo < Rules::EvolutionLevels; ++evo)
            for (double multiplier : { 1.0, Rules::BirthBonusMultiplier }) {
                Image card = painting
                    ? HeroArt::PaintedCard(*painting, hero.race, hero.rarity, evo, multiplier, options.cardWidth, options.cardHeight)
                    : HeroArt::Portrait(hero.name, hero.race, hero.rarity, evo, multiplier, options.fallbackSize);
                entries.emplace_back(AssetBundle::IconName(hero.name, evo, multiplier),
                    painting ? PngEncoder::EncodeFiltered(card) : PngEncoder::Encode(card));
            }
    }
    bundle.bytes = AssetBundle::Write(entries);
    // Set even if some heroes fell back: it marks the art set's route, not each picture.
    bundle.painted = true;
    if (!kept.empty()) {
        WriteFileAtomically(kept, bundle.bytes, log);
        // Bundles of an earlier mapping or drawing are not served again.
        auto const stem = kept.filename().string().substr(0, std::filesystem::path(options.cachePrefix).filename().string().size() + 8);
        // A prefix without a folder has an empty parent path, so the current directory is
        // searched.
        auto const folder = kept.has_parent_path() ? kept.parent_path() : std::filesystem::path(".");
        // The stem is the prefix's file name plus the 8 characters of ".heroes-": "realm.db" gives
        // "realm.db.heroes-". Bundles of other prefixes in the folder are therefore kept.
        for (auto const& entry : std::filesystem::directory_iterator(folder, error))
            if (auto name = entry.path().filename().string();
                name != kept.filename() && name.starts_with(stem) && name.ends_with(".bundle"))
                std::filesystem::remove(entry.path(), error);
    }
    return bundle;
}

} // namespace Realm::Assets
