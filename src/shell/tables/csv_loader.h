// Reading of comma-separated sheets, in UTF-8 or the GBK code page, into a table of text fields, with the
// row and column look-ups the table tools ask of it.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarnbury {

class CSVLoader {
 public:
  using Row = std::vector<std::string>;

  // Each reads every record of the file into the table; false when the file cannot be opened or decoded.
  bool ReadUTF8File(const std::filesystem::path& fileName) { return ReadFile(fileName, "UTF-8"); }
  bool ReadGBKFile(const std::filesystem::path& fileName) { return ReadFile(fileName, "GBK"); }
  bool ReadFile(const std::filesystem::path& fileName, std::string_view encoding);
  // Reads records from text already in UTF-8.
  void ReadText(std::string_view text);

  // The fields of the next record; nullopt at the end of the text.
  std::optional<Row> getLineContentVector();
  const Row& getVContent() const { return vContent_; }

  // The queries throw std::runtime_error with the table's fixed messages when there is no table, it is
  // empty, or the row or column lies outside it.
  int GetRows() const;
  int GetCols() const;
  int GetFirstIndexAtCol(std::string_view str, int col) const;
  std::vector<int> GetIndexsAtCol(std::string_view str, int col) const;
  int GetFirstIndexAtRow(std::string_view str, int row) const;
  std::vector<int> GetIndexsAtRow(std::string_view str, int row) const;
  const std::string& GetValueAt(int col, int row) const;
  const std::vector<Row>& table() const { return *table_; }

  static int containsNumber(std::string_view text, std::string_view part);
  static bool isQuoteContained(std::string_view text);
  static bool isQuoteAdjacent(std::string_view text);

 private:
  void CheckTable() const;
  void CheckCol(int col) const;
  void CheckRow(int row) const;

  std::unique_ptr<std::istringstream> inStream_;
  Row vContent_;
  std::optional<std::vector<Row>> table_;
};

// Text in `encoding` as UTF-8; nullopt when it does not decode.
std::optional<std::string> DecodeToUtf8(std::string_view bytes, std::string_view encoding);

}  // namespace tarnbury
