// The addresses the game's online services reach, from the "net" block of the settings. The game ships with
// every one empty, so that it opens no connection; an empty address fails at once.
#pragma once

#include <string>
#include <string_view>

namespace tarnbury {

// "timeUrl", "webTimeUrl", "ntpServer", "remoteConfigUrl"; empty when unset.
std::string Endpoint(std::string_view name);

}  // namespace tarnbury
