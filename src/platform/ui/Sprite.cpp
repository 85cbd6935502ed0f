// Sprite: the name table behind sprite handles.
#include "platform/ui/Sprite.h"

#include <deque>
#include <unordered_map>

namespace Platform::Ui {

namespace {
// Interns sprite names, with a name's index in byId as its id. The keys of ids are views into the
// strings of byId, so entries must not be removed or changed; appending to a deque leaves them in
// place.
struct Names {
    std::deque<std::string> byId { std::string() };
    std::unordered_map<std::string_view, std::uint32_t> ids;
};
Names& Table()
{
    static Names names;
    return names;
}
} // namespace

Sprite Sprite::Named(std::string_view name)
{
    if (name.empty())
        return {};
    auto& table = Table();
    if (auto it = table.ids.find(name); it != table.ids.end())
        return Sprite(it->second);
    auto const id = static_cast<std::uint32_t>(table.byId.size());
    table.byId.emplace_back(name);
    // The key views the stored copy, since the caller's buffer may not outlive the call.
    table.ids.emplace(table.byId.back(), id);
    return Sprite(id);
}

std::string const& Sprite::Name() const
{
    return NameOf(_id);
}

std::string const& Sprite::NameOf(std::uint32_t id)
{
    auto& table = Table();
    return id < table.byId.size() ? table.byId[id] : table.byId[0];
}

} // namespace Platform::Ui
