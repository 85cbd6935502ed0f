// FontLibrary: SDL_ttf faces found under the system font folders.
#include "platform/sdl/FontLibrary.h"

#include "platform/sdl/SdlRuntime.h"

#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <filesystem>

namespace Platform::Sdl {

namespace {

// Finds font files, opens every face at this reference size for measuring, and opens it again for
// each pixel size that is drawn. The constructor lays the faces out in groups of four, one per
// style, and the index arithmetic in Glyph depends on that layout. Glyph chooses a face and caches
// its advance; the face number it returns is what Render takes to draw the same glyph. Metrics are
// stored as fractions of the reference size, so an advance of 64 becomes 0.5 and can be multiplied
// by any font size.
constexpr int ReferencePixels = 128;

// Throws instead of returning null, so callers store the result unchecked; they also take over
// closing it. The style is set once here, which is why each style has its own handle.
_TTF_Font* Open(std::string const& path, int pixels, int style)
{
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
    if (!font)
        throw FontError("open font " + path + ": " + TTF_GetError());
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontStyle(font, style);
    return font;
}

} // namespace

std::string FontLibrary::FindFontFile(std::string const& fileName)
{
    namespace fs = std::filesystem;
    // Order is precedence: the first exact file name match wins, so the environment's directory
    // overrides the system folders. An empty result means no root had the file.
    std::vector<fs::path> roots;
    if (char const* dir = std::getenv("RUNEHOLM_FONTS_DIR"))
        roots.emplace_back(dir);
    roots.emplace_back("/usr/share/fonts");
    roots.emplace_back("/usr/local/share/fonts");
    if (char const* home = std::getenv("HOME"))
        roots.emplace_back(fs::path(home) / ".local/share/fonts");
    for (auto const& root : roots) {
        // The error_code overloads turn a missing or unreadable root into a skip to the next one
        // instead of an exception.
        std::error_code ec;
        if (!fs::is_directory(root, ec))
            continue;
        for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename() == fileName)
                return it->path().string();
    }
    return {};
}

FontLibrary& FontLibrary::Shared()
{
    // Built on the first call; if the constructor throws, the next call tries again.
    static FontLibrary fonts;
    return fonts;
}

FontLibrary::FontLibrary()
{
    // Has to precede the first Open, since SDL_ttf opens no font before it is initialised.
    SdlRuntime::Instance().RequireFonts();
    struct Wanted {
        char const* file;
        int style;
        bool required;
    };
    // Each styled DejaVu face may be missing (the core package has them all); the regular face and
    // the CJK fallback stand in with synthetic styles.
    Wanted const primary[] = {
        { "DejaVuSans.ttf", TTF_STYLE_NORMAL, true },
        { "DejaVuSans-Bold.ttf", TTF_STYLE_NORMAL, false },
        { "DejaVuSans-Oblique.ttf", TTF_STYLE_NORMAL, false },
        { "DejaVuSans-BoldOblique.ttf", TTF_STYLE_NORMAL, false },
    };
    // Same order as the primary table: index 1 is bold, 2 italic, 3 both.
    int const synthetic[] = { TTF_STYLE_NORMAL, TTF_STYLE_BOLD, TTF_STYLE_ITALIC, TTF_STYLE_BOLD | TTF_STYLE_ITALIC };
    std::string const regular = FindFontFile(primary[0].file);
    if (regular.empty())
        throw FontError("find font: DejaVuSans.ttf is not installed (package fonts-dejavu-core)");
    // Adds exactly four faces even when files are missing, so a style's number is also its face
    // index. Without DejaVuSans-Bold.ttf, face 1 is the regular file with synthetic bold.
    for (int i = 0; i < 4; ++i) {
        std::string path = i == 0 ? regular : FindFontFile(primary[i].file);
        int style = primary[i].style;
        if (path.empty()) {
            path = regular;
            style = synthetic[i];
        }
        _faces.push_back({ path, style, Open(path, ReferencePixels, style) });
        _paths.push_back(path);
    }
    _fallbackStart = _faces.size();
    // Only the first installed fallback is used. With none, _fallbackStart equals the face count
    // and the fallback loop in Glyph does not run.
    for (char const* file : { "wqy-microhei.ttc", "wqy-zenhei.ttc", "NotoSansCJK-Regular.ttc", "DroidSansFallbackFull.ttf" }) {
        std::string const path = FindFontFile(file);
        if (path.empty())
            continue;
        for (int i = 0; i < 4; ++i)
            _faces.push_back({ path, synthetic[i], Open(path, ReferencePixels, synthetic[i]) });
        _paths.push_back(path);
        break;
    }
    TTF_Font* main = _faces[0].reference;
    _lineHeight = static_cast<float>(TTF_FontHeight(main)) / ReferencePixels;
    _ascent = static_cast<float>(TTF_FontAscent(main)) / ReferencePixels;
}

// Reference and sized fonts are separate handles even for the same file, so closing both sets
// closes nothing twice.
FontLibrary::~FontLibrary()
{
    for (auto& [key, font] : _sized)
        TTF_CloseFont(font);
    for (auto& face : _faces)
        TTF_CloseFont(face.reference);
}

Ui::GlyphMetrics FontLibrary::Glyph(char32_t codepoint, Ui::FontStyle style)
{
    auto const s = static_cast<std::uint8_t>(style);
    // The style fills the low byte: 'A' (0x41) in style 1 gives 0x4101.
    std::uint64_t const key = (static_cast<std::uint64_t>(codepoint) << 8) | s;
    if (auto it = _metrics.find(key); it != _metrics.end())
        return it->second;
    std::vector<std::uint8_t> order { s };
    if (s != 0)
        order.push_back(0);
    // Steps through the fallback groups at the same style: with the group at 4 to 7, style 2 picks
    // face 6.
    for (std::size_t f = _fallbackStart + s; f < _faces.size(); f += 4)
        order.push_back(static_cast<std::uint8_t>(f));
    Ui::GlyphMetrics metrics { 0, s };
    bool found = false;
    for (std::uint8_t face : order) {
        if (TTF_GlyphIsProvided32(_faces[face].reference, codepoint)) {
            int advance = 0;
            TTF_GlyphMetrics32(_faces[face].reference, codepoint, nullptr, nullptr, nullptr, nullptr, &advance);
            metrics = { static_cast<float>(advance) / ReferencePixels, face };
            found = true;
            break;
        }
    }
    if (!found) {
        // Drawn as the primary face's missing-glyph box.
        int advance = 0;
        TTF_GlyphMetrics32(_faces[s].reference, codepoint, nullptr, nullptr, nullptr, nullptr, &advance);
        metrics.Advance = static_cast<float>(advance) / ReferencePixels;
    }
    // Misses are cached as well, so an unsupported character is searched for once per style.
    _metrics.emplace(key, metrics);
    return metrics;
}

_TTF_Font* FontLibrary::Sized(std::uint8_t face, int pixels)
{
    auto const key = std::make_pair(face, pixels);
    if (auto it = _sized.find(key); it != _sized.end())
        return it->second;
    TTF_Font* font = Open(_faces.at(face).path, pixels, _faces[face].style);
    _sized.emplace(key, font);
    return font;
}

FontLibrary::RenderedGlyph FontLibrary::Render(std::uint8_t face, char32_t codepoint, int pixels)
{
    pixels = std::max(1, pixels);
    TTF_Font* font = Sized(face, pixels);
    // Drawn in white so that colour modulation can later give the glyph any tint. A null surface
    // on failure is passed on to the caller.
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color { 255, 255, 255, 255 });
    int offset = 0;
    if (face != 0) {
        TTF_Font* primary = Sized(0, pixels);
        // With ascents of 30 for the primary face and 28 here, the glyph moves down 2 pixels and
        // the baselines meet.
        offset = TTF_FontAscent(primary) - TTF_FontAscent(font);
    }
    return { surface, offset };
}

} // namespace Platform::Sdl
