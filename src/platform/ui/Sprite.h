// Sprite: a handle to a named picture; the renderer paints or loads the pixels behind the name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform::Ui {

// Names are interned once, so a draw command carries a small integer and the renderer caches its
// texture by it. Id 0 is "no sprite" (a plain coloured rectangle).
class Sprite {
public:
    Sprite() = default;
    static Sprite Named(std::string_view name);
    static Sprite FromId(std::uint32_t id) { return Sprite(id); }

    std::uint32_t Id() const { return _id; }
    bool IsSet() const { return _id != 0; }
    std::string const& Name() const;
    static std::string const& NameOf(std::uint32_t id);

    friend bool operator==(Sprite, Sprite) = default;

private:
    explicit Sprite(std::uint32_t id)
        : _id(id)
    {
    }
    std::uint32_t _id = 0;
};

} // namespace Platform::Ui
