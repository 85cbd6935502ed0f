// IRaceFilter: a race filter that a refresher can set back to all races.
#pragma once

namespace UI {

// The collection's filters implement it (SetFilter(None)).
class IRaceFilter {
public:
    virtual ~IRaceFilter() = default;
    virtual void ShowAllRaces() = 0;
};

} // namespace UI
