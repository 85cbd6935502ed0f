// SpriteLibrary: lazily painted and registered sprite pixels.
#include "platform/ui/SpriteLibrary.h"

#include "platform/ui/art/ProceduralArt.h"

namespace Platform::Ui {

// Resolves sprites to pixels on first use and keeps the outcome by sprite id. Find asks the
// picture source, then the procedural art, while Register puts a bitmap straight into the same
// map, ahead of both.
SpriteLibrary& SpriteLibrary::Instance()
{
    static SpriteLibrary library;
    return library;
}

Bitmap const* SpriteLibrary::Find(Sprite sprite)
{
    if (!sprite.IsSet())
        return nullptr;
    auto it = _bitmaps.find(sprite.Id());
    if (it == _bitmaps.end()) {
        std::optional<Bitmap> painted;
        if (_source)
            painted = _source(sprite.Name());
        if (!painted)
            painted = ProceduralArt::Paint(sprite.Name());
        // A failure is stored as null too, so an unknown name is not painted again on each lookup.
        it = _bitmaps.emplace(sprite.Id(), painted ? std::make_unique<Bitmap>(std::move(*painted)) : nullptr).first;
    }
    return it->second.get();
}

void SpriteLibrary::Register(std::string_view name, Bitmap bitmap)
{
    auto const id = Sprite::Named(name).Id();
    _bitmaps[id] = std::make_unique<Bitmap>(std::move(bitmap));
    // Marks the id so that SetPictureSource spares it when it drops the other entries.
    _registered.insert(id);
    ++_generation;
}

void SpriteLibrary::SetPictureSource(PictureSource source)
{
    _source = std::move(source);
    // Names already resolved are asked again; registered pictures stay.
    for (auto it = _bitmaps.begin(); it != _bitmaps.end();)
        it = _registered.count(it->first) ? std::next(it) : _bitmaps.erase(it);
    // Raised even if nothing was erased. Bitmap pointers from earlier Find calls may dangle after
    // this.
    ++_generation;
}

Vector2 SpriteLibrary::NativeSize(Sprite sprite)
{
    auto const* bitmap = Find(sprite);
    return bitmap ? Vector2 { static_cast<float>(bitmap->Width), static_cast<float>(bitmap->Height) } : Vector2 {};
}

} // namespace Platform::Ui
