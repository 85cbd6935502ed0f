// ReadContext: building the path text of a failure.
#include "platform/json/ReadContext.h"

namespace Platform::Json {

// Must be called before the failing segment is popped, since the path is taken from the current
// stack.
void ReadContext::Fail(std::string const& message)
{
    _errors.emplace_back(message, Path());
}

// Names are joined with points and indexes are bracketed, as in "items[2].sum"; at the root it is
// empty.
std::string ReadContext::Path() const
{
    std::string path;
    for (auto const& segment : _path) {
        if (segment.isIndex) {
            path += '[';
            path += std::to_string(segment.index);
            path += ']';
        } else {
            if (!path.empty())
                path += '.';
            path += segment.name;
        }
    }
    return path;
}

} // namespace Platform::Json
