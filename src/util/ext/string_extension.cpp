/*
 * Parses text into numbers, flags, dates, colours, vectors and enumeration indices, and formats
 * amounts as text. The ConvertTo overloads hand the text to ParseNumber, ParseFloats or a type's
 * own Parse, and assign the target only once the whole text is accepted, so a failure leaves the
 * earlier value in place. Numbers are read by from_chars, which ignores the locale. The parsing
 * helpers pass views into the caller's text and own no characters.
 */
#include "util/ext/string_extension.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "util/digit.h"

namespace tarnbury {

namespace {

std::string_view Trim(std::string_view text) {
  // The cast is needed because isspace is undefined for a negative char, which a byte above 127
  // can be.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view TrimChars(std::string_view text, std::string_view chars) {
  while (!text.empty() && chars.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
  while (!text.empty() && chars.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
  return text;
}

// The whole text must be the number; a leading '+' is allowed as the usual parsers allow it.
template <class T>
bool ParseNumber(std::string_view from, T& to) {
  from = Trim(from);
  // from_chars refuses a leading '+', so one is dropped here; a second, as in "++5", fails below.
  if (!from.empty() && from.front() == '+') from.remove_prefix(1);
  if (from.empty() || from.front() == '+') return false;
  T value{};
  const auto [end, error] = std::from_chars(from.data(), from.data() + from.size(), value);
  // Both checks are needed: from_chars stops at the first foreign character, so "12px" gives 12
  // without an error but ends short of the text. For an int, "3000000000" fails by range.
  if (error != std::errc() || end != from.data() + from.size()) return false;
  to = value;
  return true;
}

// Empty parts are kept, so "1,,2" gives three parts and ParseFloats then fails on the middle one.
// The parts point into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

template <std::size_t N>
bool ParseFloats(std::string_view text, float (&out)[N]) {
  const auto parts = Split(text, ',');
  if (parts.size() != N) return false;
  float values[N];
  for (std::size_t i = 0; i < N; ++i) {
    if (!ParseNumber(parts[i], values[i])) return false;
  }
  std::copy(values, values + N, out);
  return true;
}

}  // namespace

bool StringExtension::ConvertTo(std::string_view from, bool& to) {
  from = Trim(from);
  const auto equals = [&](std::string_view word) {
    // The sizes are compared first because std::equal reads as many characters of the input as the
    // word has. The words must be lower case, since only the input is lowered.
    return from.size() == word.size() &&
           std::equal(word.begin(), word.end(), from.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  };
  if (equals("true")) {
    to = true;
    return true;
  }
  if (equals("false")) {
    to = false;
    return true;
  }
  return false;
}

bool StringExtension::ConvertTo(std::string_view from, int& to) { return ParseNumber(from, to); }
bool StringExtension::ConvertTo(std::string_view from, std::int64_t& to) { return ParseNumber(from, to); }
bool StringExtension::ConvertTo(std::string_view from, float& to) { return ParseNumber(from, to); }
bool StringExtension::ConvertTo(std::string_view from, double& to) { return ParseNumber(from, to); }

bool StringExtension::ConvertTo(std::string_view from, DateTime& to) {
  auto parsed = DateTime::Parse(Trim(from));
  if (parsed) to = *parsed;
  return parsed.has_value();
}

bool StringExtension::ConvertTo(std::string_view from, TimeSpan& to) {
  auto parsed = TimeSpan::Parse(Trim(from));
  if (parsed) to = *parsed;
  return parsed.has_value();
}

bool StringExtension::ConvertTo(std::string_view from, Color& to) {
  if (!from.starts_with("RGBA")) return HexConvertTo(from, to);
  float values[4];
  // For "RGBA(1, 0.5, 0, 1)" the brackets go here, and ParseNumber trims the blank after each
  // comma.
  if (!ParseFloats(TrimChars(from.substr(4), "()"), values)) return false;
  to = {values[0], values[1], values[2], values[3]};
  return true;
}

bool StringExtension::HexConvertTo(std::string_view, Color&) { return false; }

bool StringExtension::ConvertTo(std::string_view from, Vec2& to) {
  float values[2];
  if (!ParseFloats(TrimChars(Trim(from), "()"), values)) return false;
  to = {values[0], values[1]};
  return true;
}

bool StringExtension::ConvertTo(std::string_view from, Vec3& to) {
  float values[3];
  if (!ParseFloats(TrimChars(Trim(from), "()"), values)) return false;
  to = {values[0], values[1], values[2]};
  return true;
}

int StringExtension::FindEnumMember(std::span<const std::string_view> names, std::string_view from,
                                    bool ignoreCase) {
  const std::string_view text = Trim(from);
  const auto same = [ignoreCase](char a, char b) {
    return ignoreCase
               ? std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b))
               : a == b;
  };
  // Names come before numbers. With three names, "2" gives 2 if no name matches it, while "3" is
  // out of range, is logged and gives -1.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (std::ranges::equal(names[i], text, same)) return static_cast<int>(i);
  }
  long long number = -1;
  if (ParseNumber(text, number) && number >= 0 && number < static_cast<long long>(names.size()))
    return static_cast<int>(number);
  LogError("Requested value '{}' was not found.", from);
  return -1;
}

std::string StringExtension::RemoveGameObjectCloneString(std::string_view from) {
  constexpr std::string_view kClone = "(Clone)";
  std::string result;
  // The view shrinks to what follows each match, so "Tree(Clone)(Clone)" gives "Tree".
  for (auto at = from.find(kClone); at != std::string_view::npos; at = from.find(kClone)) {
    result += from.substr(0, at);
    from.remove_prefix(at + kClone.size());
  }
  result += from;
  return result;
}

std::string DoubleExtension::ToBigNumber(double self) { return Digit::Format(self, Digit::DIGITS_EN(), 3); }

std::string DoubleExtension::ToBigNumber(double self, const std::vector<Digit>& digits) {
  return Digit::Format(self, digits, 3);
}

std::string DoubleExtension::ToSeparated(double self) {
  // Amounts are never negative; below zero and NaN read as 0 rather than wrapping round.
  const double whole = std::trunc(self);
  // Casting a double beyond the range of uint64_t is undefined, so amounts from 1.8e19, a little
  // under 2^64, are shown as the largest value.
  const auto value = whole > 0 ? (whole >= 1.8e19 ? UINT64_MAX : static_cast<std::uint64_t>(whole)) : 0;
  const std::string digits = std::to_string(value);
  std::string result;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the digits left, itself included, are a multiple of three:
    // for 1234567 at i = 1 (6 left) and i = 4 (3 left), giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) result += ',';
    result += digits[i];
  }
  return result;
}

}  // namespace tarnbury
