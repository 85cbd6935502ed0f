// FontLibrary: the UI's TrueType faces (DejaVu Sans, then a CJK fallback), their metrics and glyphs.
#pragma once

#include "platform/ui/IFontMetrics.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct _TTF_Font;
struct SDL_Surface;

namespace Platform::Sdl {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Faces: 0 regular, 1 bold, 2 oblique, 3 bold oblique, then the fallbacks. A glyph missing from
// the styled face is looked up in the regular face, then in each fallback (a fallback drawn bold
// or oblique by the font engine). Metrics are read at one reference size and scaled, so layout is
// independent of the window's size. Main thread only.
class FontLibrary final : public Ui::IFontMetrics {
public:
    FontLibrary();
    // The process's one set of faces, opened on first use.
    static FontLibrary& Shared();
    ~FontLibrary() override;
    FontLibrary(FontLibrary const&) = delete;
    FontLibrary& operator=(FontLibrary const&) = delete;

    Ui::GlyphMetrics Glyph(char32_t codepoint, Ui::FontStyle style) override;
    float LineHeight() const override { return _lineHeight; }
    float Ascent() const override { return _ascent; }

    // A white glyph at the given pixel size (owned by the caller), and how far below the line's top
    // its cell starts so that every face shares the primary face's baseline.
    struct RenderedGlyph {
        SDL_Surface* Surface = nullptr;
        int OffsetY = 0;
    };
    RenderedGlyph Render(std::uint8_t face, char32_t codepoint, int pixels);

    // Where the faces were found (for the log and for tests).
    std::vector<std::string> const& Paths() const { return _paths; }
    static std::string FindFontFile(std::string const& fileName);

private:
    struct Face {
        std::string path;
        int style; // the font engine's style bits for synthetic bold/oblique
        _TTF_Font* reference = nullptr;
    };
    _TTF_Font* Sized(std::uint8_t face, int pixels);

    std::vector<Face> _faces;
    std::vector<std::string> _paths;
    std::size_t _fallbackStart = 4;
    float _lineHeight = 1.2f;
    float _ascent = 0.9f;
    std::unordered_map<std::uint64_t, Ui::GlyphMetrics> _metrics;
    std::map<std::pair<std::uint8_t, int>, _TTF_Font*> _sized;
};

} // namespace Platform::Sdl
