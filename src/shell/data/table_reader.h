// Reading of the game's column tables: one JSON object per file, one array per column, element i of every
// array being row i. Every fault stops the game with a line that names the file and the column.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tarnbury {

using Numbers = std::vector<double>;
using Texts = std::vector<std::string>;

class TableReader {
 public:
  // Throws FatalError when the resource is missing or is not a JSON object.
  static TableReader FromAsset(std::string_view path);
  static TableReader FromText(std::string_view path, std::string_view text);

  // The column `name`, which must be a non-empty array of numbers (or of texts). Throws FatalError otherwise.
  void Read(std::string_view name, Numbers& column) const;
  void Read(std::string_view name, Texts& column) const;
  Numbers NumbersOf(std::string_view name) const;
  Texts TextsOf(std::string_view name) const;
  bool Has(std::string_view name) const { return json_.contains(name); }

  const std::string& path() const { return path_; }
  // A FatalError that names this file and `column`.
  [[noreturn]] void Fail(std::string_view column, std::string_view problem) const;

 private:
  TableReader(std::string path, nlohmann::json json) : path_(std::move(path)), json_(std::move(json)) {}
  const nlohmann::json& Column(std::string_view name) const;

  std::string path_;
  nlohmann::json json_;
};

}  // namespace tarnbury
