// GameVersion: the build numbers of the phone builds (nothing reads them at run time).
#pragma once

namespace UI {

class GameVersion {
public:
    static constexpr int iOS_BuildNumber = 6;
    static constexpr int Android_BuildNumber = 7;
};

} // namespace UI
