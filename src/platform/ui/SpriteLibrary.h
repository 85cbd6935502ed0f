// SpriteLibrary: the pixels behind sprite names: pictures registered at run time, else painted.
#pragma once

#include "platform/ui/Bitmap.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Vector2.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace Platform::Ui {

// Main thread only. A name first resolves to a registered picture (hero portraits from the image
// bundle, for instance), then to the procedural art; an unknown name has no pixels and draws as
// a plain rectangle.
class SpriteLibrary {
public:
    static SpriteLibrary& Instance();

    Bitmap const* Find(Sprite sprite);
    void Register(std::string_view name, Bitmap bitmap);
    // Pictures from files (the packaged art set), asked for a name before the procedural art is;
    // each name is asked once, when first drawn. Nothing: the procedural picture stays.
    using PictureSource = std::function<std::optional<Bitmap>(std::string const& name)>;
    void SetPictureSource(PictureSource source);
    // Size of the picture in pixels (zero for an unknown name).
    Vector2 NativeSize(Sprite sprite);
    // Registration changes pictures behind existing names; renderers drop textures older than this.
    unsigned Generation() const { return _generation; }

private:
    std::unordered_map<std::uint32_t, std::unique_ptr<Bitmap>> _bitmaps;
    unsigned _generation = 0;
    PictureSource _source;
    std::unordered_set<std::uint32_t> _registered;
};

} // namespace Platform::Ui
