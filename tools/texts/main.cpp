// language-files SETTINGS TEXTS OUT: encrypts each plain language file TEXTS/CODE.json (one JSON object of
// key -> text) into OUT/CODE, the document the game reads its texts from. A file that is not such an object,
// or repeats a key, stops the build with a line naming the file and the key.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "core/store/save_helper.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The texts of one file, in file order, refusing repeated keys and texts that are not strings.
json LanguageDocument(const fs::path& file) {
  std::set<std::string> seen;
  std::string repeated;
  const json texts = json::parse(ReadWhole(file), [&](int depth, json::parse_event_t event, json& parsed) {
    if (depth == 1 && event == json::parse_event_t::key && !seen.insert(parsed.get<std::string>()).second &&
        repeated.empty()) {
      repeated = parsed.get<std::string>();
    }
    return true;
  });
  if (!repeated.empty()) throw std::runtime_error("repeats the key \"" + repeated + "\"");
  if (!texts.is_object()) throw std::runtime_error("is not an object of key -> text");
  json keys = json::array();
  json values = json::array();
  for (const auto& [key, text] : texts.items()) {
    if (!text.is_string()) throw std::runtime_error("has a text that is not a string at \"" + key + "\"");
    keys.push_back(key);
    values.push_back(text);
  }
  return {{"type", file.stem().string()}, {"dataKeys", keys}, {"dataValues", values}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: language-files SETTINGS TEXTS OUT\n");
    return 2;
  }
  const fs::path settings = argv[1];
  const fs::path sources = argv[2];
  const fs::path out = argv[3];
  fs::path current;
  try {
    current = settings;
    const std::string key =
        json::parse(ReadWhole(settings)).at("crypto").at("documentKey").get<std::string>();
    fs::create_directories(out);
    for (const auto& entry : fs::directory_iterator(sources)) {
      if (entry.path().extension() != ".json") continue;
      current = entry.path();
      const json document = LanguageDocument(current);
      const std::string sealed = tarnbury::SaveHelper::RijndaelEncrypt(document.dump(), key);
      if (!tarnbury::SaveHelper::CreateFile(out / current.stem(), sealed)) {
        throw std::runtime_error("cannot be written to " + (out / current.stem()).string());
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", current.string().c_str(), error.what());
    return 1;
  }
  return 0;
}
