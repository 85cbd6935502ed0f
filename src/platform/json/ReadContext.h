// ReadContext: where the reader is in the document, and the errors it has collected.
#pragma once

#include "platform/json/JsonError.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Json {

// Path segments are pushed and popped as the reader walks; the text of a path is only built when
// something fails, so a clean read pays for a few vector writes and nothing else.
class ReadContext {
public:
    explicit ReadContext(std::vector<JsonError>& errors)
        : _errors(errors)
    {
    }

    void PushName(std::string_view name) { _path.push_back({ name, 0, false }); }
    void PushIndex(std::size_t index) { _path.push_back({ {}, index, true }); }
    void Pop() { _path.pop_back(); }

    void Fail(std::string const& message);
    std::string Path() const;

private:
    struct Segment {
        std::string_view name;
        std::size_t index;
        bool isIndex;
    };
    std::vector<JsonError>& _errors;
    std::vector<Segment> _path;
};

} // namespace Platform::Json
