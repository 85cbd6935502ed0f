// Constants: the Google web client id and the two store pages (deployment settings).
#pragma once

#include <string>

namespace Data {

class Constants {
public:
    static std::string const& GoogleWebClientId();
    static std::string const& AndroidAppPageUrl();
    static std::string const& IOSAppPageUrl();
};

} // namespace Data
