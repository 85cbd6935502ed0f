// ReadPath: where a positional read is (member names, positions, list indices), for its error messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Data::Models::PveHub {

// One frame per enclosing member or list element, each living on the reader's stack and pointing to
// its parent; nothing is formatted unless a read fails, so the happy path pays a few stores.
class ReadPath {
public:
    // The message itself.
    constexpr ReadPath() noexcept = default;
    // The member at `position` of the enclosing array; an empty name shows the position alone.
    constexpr ReadPath(ReadPath const& parent, std::string_view member, std::size_t position) noexcept
        : _parent(&parent)
        , _member(member)
        , _index(position)
        , _isMember(true)
    {
    }
    // Element `index` of the enclosing list.
    constexpr ReadPath(ReadPath const& parent, std::size_t index) noexcept
        : _parent(&parent)
        , _index(index)
    {
    }

    ReadPath(ReadPath const&) = delete;
    ReadPath& operator=(ReadPath const&) = delete;

    // "Changes[0].Field.Items[2][3]", "Timeout (position 8)"; empty for the message itself.
    std::string ToString() const;

    // Throws Error (an exception built from a text) as "<path>: <reason>".
    template<typename Error> [[noreturn]] void Fail(std::string_view reason) const { throw Error(Describe(reason)); }

private:
    std::string Describe(std::string_view reason) const;

    ReadPath const* _parent = nullptr;
    std::string_view _member;
    std::size_t _index = 0;
    bool _isMember = false;
};

} // namespace Data::Models::PveHub
