/*
 * Looks a name up in the "net" block of the settings; a missing block, an unknown name or a value
 * that is not a string gives an empty address.
 */
#include "services/web/endpoints.h"

#include <nlohmann/json.hpp>

#include "engine/base/assets.h"

namespace tarnbury {

std::string Endpoint(std::string_view name) {
  const nlohmann::json& settings = Settings();
  const auto net = settings.find("net");
  if (net == settings.end() || !net->is_object()) return {};
  const auto value = net->find(std::string(name));
  return value != net->end() && value->is_string() ? value->get<std::string>() : std::string();
}

}  // namespace tarnbury
