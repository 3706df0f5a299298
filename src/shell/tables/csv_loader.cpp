/*
 * Decodes a file to UTF-8, cuts the text into records and the records into fields, and answers
 * lookups on the resulting table. ReadFile hands its text to ReadText, which refills the stream
 * and calls getLineContentVector until that answers nothing. The lookups check the table and their
 * indices first and throw a std::runtime_error when a check fails. The first row sets the table's
 * width, but other rows may be shorter, so each lookup of a cell also minds the row's own length.
 */
#include "shell/tables/csv_loader.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "engine/base/assets.h"

namespace tarnbury {
namespace {

std::string RemoveAll(std::string text, std::string_view part) {
  // The search goes on from the place of the cut, so matches are taken left to right: removing
  // doubled quotes from three in a row leaves one.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
    text.erase(at, part.size());
  return text;
}

int Quotes(std::string_view text) { return static_cast<int>(std::count(text.begin(), text.end(), '"')); }

// Whether a record's text holds a whole record, or its quoted field goes on on the next line.
bool RecordComplete(const std::string& text) {
  // With a comma present, the last quote left after pairs are removed decides. In `1,"a` it stands
  // right after a comma and so opens a field, and the record goes on; once the next line `b"` is
  // joined, the last quote follows the b and the record is whole.
  if (text.find(',') != std::string::npos) {
    const std::string unpaired = RemoveAll(text, "\"\"");
    std::size_t last = unpaired.rfind('"');
    if (last == std::string::npos) return true;
    if (last == 0) return false;
    const std::string separated = RemoveAll(unpaired, "\",\"");
    last = separated.rfind('"');
    if (last == std::string::npos) return true;
    return last != 0 && separated[last - 1] != ',';
  }
  if (Quotes(text) % 2 == 0) return true;
  return text.size() > 1 && text.front() == '"' && Quotes(RemoveAll(text.substr(1), "\"\"")) == 1;
}

bool FieldComplete(const std::string& text) {
  if (text.empty() || text.front() != '"') return true;
  const int quotes = Quotes(text);
  // An even number of quotes means that the opening one has been closed: `"a` has one and goes on,
  // `"a,b"` has two and is whole.
  if (quotes % 2 == 0) return true;
  return text.size() > 1 && Quotes(RemoveAll(text.substr(1), "\"\"")) == 1;
}

// A quoted field loses its quotes, and a doubled quote inside stands for one.
std::string FieldValue(const std::string& text) {
  if (text.empty() || text.front() != '"') return text;
  std::string value;
  std::size_t i = 1;
  for (; i < text.size(); ++i) {
    if (text[i] != '"') {
      value += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '"') {
      value += '"';
      ++i;
    } else {
      ++i;
      break;
    }
  }
  // Text after the closing quote is kept as it stands, so `"a""b"c` gives `a"bc`.
  value.append(text, std::min(i, text.size()), std::string::npos);
  return value;
}

std::vector<std::string> SplitRecord(const std::string& record) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = record.find(',', start);
    pieces.push_back(record.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  std::vector<std::string> fields;
  std::size_t used = 0;
  // A record that ends in a comma leaves an empty last piece, which is no field.
  const std::size_t count = !record.empty() && record.back() == ',' ? pieces.size() - 1 : pieces.size();
  // A blank line is a record without fields, and still takes up a row in the table.
  if (record.empty()) return fields;
  // The record was cut at every comma, including those inside quotes, so pieces are joined again
  // until the field is whole: `1,"a,b",2` makes four pieces and the three fields 1, `a,b` and 2.
  while (used < count) {
    std::string field = pieces[used++];
    while (!FieldComplete(field) && used < count) field += "," + pieces[used++];
    fields.push_back(FieldValue(field));
  }
  return fields;
}

std::runtime_error Fault(const std::string& message) { return std::runtime_error(message); }

}  // namespace

// Answers nullopt when the encoding is unknown to iconv or the bytes do not convert. Text named as
// "UTF-8" is copied without being checked.
std::optional<std::string> DecodeToUtf8(std::string_view bytes, std::string_view encoding) {
  if (encoding == "UTF-8") return std::string(bytes);
  const iconv_t converter = iconv_open("UTF-8", std::string(encoding).c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(bytes);
  // A UTF-8 character takes at most four bytes, so ten bytes of input get 44 of room, enough for a
  // character each.
  std::string out(in.size() * 4 + 4, '\0');
  char* inPointer = in.data();
  std::size_t inLeft = in.size();
  char* outPointer = out.data();
  std::size_t outLeft = out.size();
  const std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) return std::nullopt;
  // iconv has lowered outLeft by what it wrote, so the difference is the length of the result.
  out.resize(out.size() - outLeft);
  return out;
}

bool CSVLoader::ReadFile(const std::filesystem::path& fileName, std::string_view encoding) {
  // The qualified name picks the free function; a bare ReadFile would find this member.
  const std::optional<std::string> bytes = tarnbury::ReadFile(fileName);
  if (!bytes) return false;
  const std::optional<std::string> text = DecodeToUtf8(*bytes, encoding);
  // On either failure ReadText is not reached, and a table read earlier stays in place.
  if (!text) return false;
  ReadText(*text);
  return true;
}

void CSVLoader::ReadText(std::string_view text) {
  inStream_ = std::make_unique<std::istringstream>(std::string(text));
  // The old table goes even when the text holds no record; the table then exists but is empty,
  // which CheckTable reports apart from one never read.
  table_.emplace();
  while (std::optional<Row> row = getLineContentVector()) table_->push_back(std::move(*row));
}

std::optional<CSVLoader::Row> CSVLoader::getLineContentVector() {
  vContent_.clear();
  if (!inStream_) return std::nullopt;
  std::string record;
  bool started = false;
  std::string line;
  while (std::getline(*inStream_, line)) {
    // The carriage return is dropped here and lines of one record are joined with "\r\n" below, so
    // a break inside a quoted field comes out the same whichever line ending the file uses.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("#")) continue;
    if (started) record += "\r\n";
    record += line;
    started = true;
    if (RecordComplete(record)) {
      vContent_ = SplitRecord(record);
      return vContent_;
    }
  }
  // Reached at the end of the text, which also ends the loop in ReadText. A record whose quotes
  // are still open at that point is not returned.
  return std::nullopt;
}

void CSVLoader::CheckTable() const {
  if (!table_) throw Fault("table尚未初始化,请检查是否成功读取");
  if (table_->empty()) throw Fault("table内容为空");
}

void CSVLoader::CheckCol(int col) const {
  CheckTable();
  if (col < 0 || col >= GetCols()) throw Fault("参数错误：col大于最大行");
}

void CSVLoader::CheckRow(int row) const {
  CheckTable();
  if (row < 0 || row >= GetRows()) throw Fault("参数错误：cow大于最大列");
}

int CSVLoader::GetRows() const {
  CheckTable();
  return static_cast<int>(table_->size());
}

int CSVLoader::GetCols() const {
  CheckTable();
  return static_cast<int>(table_->front().size());
}

std::vector<int> CSVLoader::GetIndexsAtCol(std::string_view str, int col) const {
  CheckCol(col);
  std::vector<int> rows;
  for (std::size_t r = 0; r < table_->size(); ++r) {
    const Row& row = (*table_)[r];
    // A row too short to have this column is passed over, not read beyond its end.
    if (static_cast<std::size_t>(col) < row.size() && row[static_cast<std::size_t>(col)] == str)
      rows.push_back(static_cast<int>(r));
  }
  return rows;
}

// Answers -1 when no row matches, but a column out of range throws.
int CSVLoader::GetFirstIndexAtCol(std::string_view str, int col) const {
  const std::vector<int> rows = GetIndexsAtCol(str, col);
  return rows.empty() ? -1 : rows.front();
}

std::vector<int> CSVLoader::GetIndexsAtRow(std::string_view str, int row) const {
  CheckRow(row);
  const Row& fields = (*table_)[static_cast<std::size_t>(row)];
  std::vector<int> cols;
  // Stops at the table's width or the row's own end, whichever comes first, so fields beyond the
  // first row's width are not searched.
  for (int c = 0; c < GetCols() && static_cast<std::size_t>(c) < fields.size(); ++c) {
    if (fields[static_cast<std::size_t>(c)] == str) cols.push_back(c);
  }
  return cols;
}

int CSVLoader::GetFirstIndexAtRow(std::string_view str, int row) const {
  const std::vector<int> cols = GetIndexsAtRow(str, row);
  return cols.empty() ? -1 : cols.front();
}

// The column comes first, then the row. The reference points into the table and must not be used
// after the next ReadText, which replaces it.
const std::string& CSVLoader::GetValueAt(int col, int row) const {
  CheckTable();
  if (row < 0 || row >= GetRows()) throw Fault("参数错误：row大于最大列" + std::to_string(row));
  const Row& fields = (*table_)[static_cast<std::size_t>(row)];
  if (col < 0 || col >= GetCols() || static_cast<std::size_t>(col) >= fields.size()) {
    throw Fault("参数错误：col大于最大行" + std::to_string(row) + "+++" + std::to_string(col) + "+++" +
                std::to_string(fields.size()));
  }
  return fields[static_cast<std::size_t>(col)];
}

int CSVLoader::containsNumber(std::string_view text, std::string_view part) {
  // An empty part would match at the same place forever, so it counts as 0.
  if (text.empty() || part.empty()) return 0;
  int count = 0;
  // The search resumes behind each match, so matches do not overlap: "aa" is found twice in
  // "aaaa".
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
    ++count;
  return count;
}

bool CSVLoader::isQuoteContained(std::string_view text) {
  return !text.empty() && text.find('"') != std::string_view::npos;
}

bool CSVLoader::isQuoteAdjacent(std::string_view text) {
  // True when no quote is left once the doubled ones are gone: `a""b` passes, `a"b` does not, and
  // text without quotes passes as well.
  return RemoveAll(std::string(text), "\"\"").find('"') == std::string::npos;
}

}  // namespace tarnbury
