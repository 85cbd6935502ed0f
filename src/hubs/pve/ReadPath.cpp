// ReadPath: spelling the path out, only when a read has failed.
#include "hubs/pve/ReadPath.h"

#include <vector>

namespace Data::Models::PveHub {

std::string ReadPath::ToString() const
{
    std::vector<ReadPath const*> frames;
    for (auto const* frame = this; frame->_parent; frame = frame->_parent)
        frames.push_back(frame);
    std::string text;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        auto const& frame = **it;
        if (!frame._isMember) {
            text.append(1, '[').append(std::to_string(frame._index)).append(1, ']');
            continue;
        }
        if (!text.empty())
            text.append(1, '.');
        if (frame._member.empty())
            text.append("position ").append(std::to_string(frame._index));
        else
            text.append(frame._member);
    }
    // The innermost member also gives its position: the name is ours, the position is the wire's.
    if (_isMember && !_member.empty())
        text.append(" (position ").append(std::to_string(_index)).append(1, ')');
    return text;
}

std::string ReadPath::Describe(std::string_view reason) const
{
    auto text = ToString();
    if (!text.empty())
        text.append(": ");
    return text.append(reason);
}

} // namespace Data::Models::PveHub
