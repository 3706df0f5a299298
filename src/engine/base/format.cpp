/*
 * Turns numbers and composite formats into text by way of one decimal form. An integer or a finite
 * floating value is first read into a Decimal. FormatDecimal then writes that as a standard
 * format, or hands it to Pattern when the format is not a letter with digits. FormatList scans a
 * composite format once from left to right, reads each item with ReadItem and has
 * FormatArg::ToString write the argument. An empty optional means that the format does not suit
 * the value; it travels up to FormatOrWarn or FormatArg::ToString, which fall back to the default
 * text.
 */
#include "engine/base/format.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/base/log.h"

namespace tarnbury {
namespace {

constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;
constexpr int kDefaultDecimals = 2;
constexpr int kDefaultExponentDecimals = 6;

// A number as decimal digits: 0.digits x 10^point. No leading or trailing zeros; no digits is zero.
struct Decimal {
  bool negative = false;
  // 123.45 is held as "12345" with point 3, and 0.004 as "4" with point -2.
  std::string digits;
  int point = 0;
  // Standard formats treat integers apart: D and X take only them, and G shows all their digits.
  bool integer = false;
  // The significant digits that the default G form shows.
  int defaultPrecision = kDoubleDigits;

  bool zero() const { return digits.empty(); }

  void Trim() {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // Zero has one representation only, so code that shifts `point` must leave a zero alone.
    if (digits.empty()) point = 0;
  }

  // Keeps the first `keep` digits, rounding half away from zero.
  void RoundTo(int keep) {
    if (keep >= static_cast<int>(digits.size())) return;
    // The first digit lies at least one place below the rounding digit, so the value is under a
    // tenth of a unit and cannot round up. 0.0006 to two decimals has point -3, so `keep` is -1
    // and the result is zero.
    if (keep < 0) {
      digits.clear();
      point = 0;
      return;
    }
    // With `keep` at 0 this looks at the very first digit: 0.006 to two decimals has no digit left
    // to keep, rounds up, and the carry below makes it 0.01.
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        // The carry ran past the first digit, so the number gains a place: 9.96 to one decimal
        // goes from "99" to "00" to "100" with point 2, which Trim shortens to "1".
        digits.insert(digits.begin(), '1');
        ++point;
      }
    }
    Trim();
  }
  // Counts the kept digits from the first significant one: 123.456 to one decimal keeps 3 + 1
  // digits and gives 123.5.
  void RoundToDecimals(int decimals) { RoundTo(point + decimals); }

  // The digit at `index` counting from the first significant one; zero outside.
  char DigitAt(int index) const {
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
  }
  // The integer part, "0" when there is none.
  std::string IntegerDigits() const {
    if (point <= 0) return "0";
    std::string text;
    // Trimmed zeros come back here through DigitAt: 1200 is stored as "12" with point 4 and reads
    // "1200".
    for (int i = 0; i < point; ++i) text += DigitAt(i);
    return text;
  }
  std::string FractionDigits(int count) const {
    std::string text;
    // A negative `point` gives indexes below zero, which read as the zeros after the decimal
    // point: 0.004 visits -2, -1 and 0 and gives "004".
    for (int i = 0; i < count; ++i) text += DigitAt(point + i);
    return text;
  }
  // The sign the text shows: none for a value that is zero as shown.
  const char* Sign() const { return negative && !zero() ? "-" : ""; }
};

Decimal FromInteger(long long value) {
  Decimal d;
  d.integer = true;
  d.negative = value < 0;
  // Negating as unsigned is defined for the lowest long long too, whose magnitude does not fit in
  // the signed type.
  const unsigned long long magnitude = d.negative ? 0ull - static_cast<unsigned long long>(value) : value;
  if (magnitude != 0) d.digits = std::to_string(magnitude);
  // The point must be taken before Trim removes trailing zeros, or 1200 would become 12.
  d.point = static_cast<int>(d.digits.size());
  // A long long has at most 19 digits, so with this precision the default G form neither rounds an
  // integer nor turns to E form.
  d.defaultPrecision = 20;
  d.Trim();
  return d;
}

// `significant` digits of `value`, or the fewest that read back the same when it is zero or less.
template <class T>
Decimal FromFloating(T value, int significant, int defaultPrecision) {
  Decimal d;
  d.negative = std::signbit(value);
  d.defaultPrecision = defaultPrecision;
  if (value == 0) return d;
  char buffer[64];
  const auto result = significant > 0 ? std::to_chars(buffer, std::end(buffer), std::abs(value),
                                                      std::chars_format::scientific, significant - 1)
                                      : std::to_chars(buffer, std::end(buffer), std::abs(value),
                                                      std::chars_format::scientific);
  const std::string_view text(buffer, result.ptr);
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits += c;
  }
  int exponent = 0;
  // std::from_chars accepts a minus sign but not a plus, so the plus is stepped over.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  // Scientific text has one digit before its point while a Decimal has none, hence the extra one:
  // 1.2345e+03 has point 4.
  d.point = exponent + 1;
  d.Trim();
  return d;
}

void Group(std::string& integerDigits) {
  // Working from the right keeps the positions still to come valid: 1234567 gets a comma at 4,
  // then at 1. Stopping at 0 avoids a leading comma.
  for (int at = static_cast<int>(integerDigits.size()) - 3; at > 0; at -= 3) integerDigits.insert(at, ",");
}

std::string Fixed(Decimal d, int decimals, bool grouped) {
  // Rounding comes first because it can add an integer digit, as when 999.99 becomes 1000.0, or
  // leave zero, which drops the sign.
  d.RoundToDecimals(decimals);
  std::string whole = d.IntegerDigits();
  if (grouped) Group(whole);
  std::string text = d.Sign() + whole;
  if (decimals > 0) text += "." + d.FractionDigits(decimals);
  return text;
}

std::string Exponential(Decimal d, int decimals, int exponentDigits, bool trimmed, char letter) {
  d.RoundTo(decimals + 1);
  // Read after rounding, which can raise it: 9.99 with one decimal becomes 1.0E+001.
  const int exponent = d.zero() ? 0 : d.point - 1;
  std::string mantissa(1, d.DigitAt(0));
  std::string fraction;
  for (int i = 1; i <= decimals; ++i) fraction += d.DigitAt(i);
  if (trimmed) {
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  }
  if (!fraction.empty()) mantissa += "." + fraction;
  return fmt::format("{}{}{}{}{:0{}}", d.Sign(), mantissa, letter, exponent < 0 ? '-' : '+',
                     std::abs(exponent), exponentDigits);
}

std::string General(Decimal d, int precision, char letter) {
  // G0 means the same as G without a number.
  if (precision <= 0) precision = d.defaultPrecision;
  d.RoundTo(precision);
  // The choice of form depends on the rounded value. 1234567 with G3 is rounded to 1230000, whose
  // exponent 6 is not below 3, so it reads 1.23E+06.
  const int exponent = d.zero() ? 0 : d.point - 1;
  if (exponent >= precision || exponent < -4) {
    // Asks for just the decimals that the remaining digits need, so Exponential does not round a
    // second time.
    return Exponential(d, std::max(static_cast<int>(d.digits.size()) - 1, 0), 2, true,
                       letter == 'g' ? 'e' : 'E');
  }
  const int decimals = std::max(static_cast<int>(d.digits.size()) - d.point, 0);
  return Fixed(d, decimals, false);
}

std::string Hexadecimal(long long value, int digits, bool upper) {
  // A negative value shows its 64-bit two's complement, so -1 gives sixteen F digits, whatever
  // integer type the caller began with.
  const auto bits = static_cast<unsigned long long>(value);
  return upper ? fmt::format("{:0{}X}", bits, digits) : fmt::format("{:0{}x}", bits, digits);
}

// A custom pattern, one section of which applies.
class Pattern {
 public:
  static std::string Apply(Decimal value, std::string_view format) {
    const std::vector<std::string_view> sections = Split(format);
    std::string_view section = sections[0];
    bool showSign = true;
    // A missing or empty section falls back to the first one. The negative section gets no
    // automatic minus, as its own literals, such as brackets, mark the sign.
    if (value.negative && !value.zero() && sections.size() > 1 && !sections[1].empty()) {
      section = sections[1];
      showSign = false;
    } else if (value.zero() && sections.size() > 2 && !sections[2].empty()) {
      section = sections[2];
    }
    return Pattern(section).Write(std::move(value), showSign);
  }

 private:
  explicit Pattern(std::string_view text) : text_(text) { Measure(); }

  // Cuts at semicolons outside quotes and escapes. After two cuts the rest stays in the third
  // section, where a further semicolon is a plain literal. There is at least one section, even for
  // an empty format.
  static std::vector<std::string_view> Split(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
      const char c = format[i];
      if (c == '\\') {
        ++i;
      } else if (c == '\'' || c == '"') {
        const std::size_t end = format.find(c, i + 1);
        i = end == std::string_view::npos ? format.size() : end;
      } else if (c == ';' && sections.size() < 2) {
        sections.push_back(format.substr(start, i - start));
        start = i + 1;
      }
    }
    sections.push_back(format.substr(start));
    return sections;
  }

  // Visits the pattern's characters outside quotes and escapes; literals go to `literal`.
  template <class Placeholder, class Literal>
  void Walk(Placeholder&& placeholder, Literal&& literal) const {
    for (std::size_t i = 0; i < text_.size(); ++i) {
      const char c = text_[i];
      if (c == '\\') {
        // A backslash at the very end has nothing to escape and is dropped.
        if (i + 1 < text_.size()) literal(text_.substr(++i, 1));
      } else if (c == '\'' || c == '"') {
        // An unclosed quote runs to the end of the section.
        const std::size_t end = std::min(text_.find(c, i + 1), text_.size());
        literal(text_.substr(i + 1, end - i - 1));
        i = end;
      } else if (c == '0' || c == '#' || c == '.' || c == ',' || c == '%') {
        placeholder(c);
      } else {
        literal(text_.substr(i, 1));
      }
    }
  }

  // Counts the placeholders before Write needs them. A comma's meaning depends on what follows:
  // with a later integer placeholder it groups, while before the point or the end it divides by
  // 1000. In "#,##0," the first comma groups and the last scales, so 1234567 reads 1,235.
  void Measure() {
    bool afterPoint = false;
    int commasSinceDigit = 0;
    Walk(
        [&](char c) {
          if (c == '%') {
            ++percents_;
          } else if (c == '.') {
            if (!afterPoint && integerPlaces_ > 0) scaling_ += commasSinceDigit;
            afterPoint = true;
          } else if (c == ',') {
            if (!afterPoint && integerPlaces_ > 0) ++commasSinceDigit;
          } else if (afterPoint) {
            // Fraction digits up to this place are kept even when zero, and later ones only when
            // needed: "0.0#" shows 2 as 2.0 and 2.25 in full.
            if (c == '0') lastFractionZero_ = fractionPlaces_ + 1;
            ++fractionPlaces_;
          } else {
            if (commasSinceDigit > 0) grouped_ = true;
            commasSinceDigit = 0;
            if (c == '0' && firstIntegerZero_ < 0) firstIntegerZero_ = integerPlaces_;
            ++integerPlaces_;
          }
        },
        [](std::string_view) {});
    if (!afterPoint && integerPlaces_ > 0) scaling_ += commasSinceDigit;
  }

  std::string Write(Decimal value, bool showSign) const {
    // Percent signs and scaling commas only move the decimal point, so no digit is lost before the
    // rounding.
    if (!value.zero()) value.point += 2 * percents_ - 3 * scaling_;
    value.RoundToDecimals(fractionPlaces_);

    // Below one the integer part is empty rather than "0", so that "#.##" shows 0.5 as .5; a '0'
    // placeholder brings the zero back through the padding.
    std::string whole = value.point > 0 ? value.IntegerDigits() : "";
    // Padding starts at the first '0', and any '#' to its right counts as '0' too: "#00" has three
    // places with the first zero at 1, so 5 becomes 05.
    const int leastWhole = firstIntegerZero_ < 0 ? 0 : integerPlaces_ - firstIntegerZero_;
    if (static_cast<int>(whole.size()) < leastWhole) whole.insert(0, leastWhole - whole.size(), '0');
    std::string fraction = value.FractionDigits(fractionPlaces_);
    while (static_cast<int>(fraction.size()) > lastFractionZero_ && fraction.back() == '0')
      fraction.pop_back();

    // The sign is read after rounding and stands before any literal, so "$0" shows -5 as -$5.
    std::string text = showSign ? value.Sign() : "";
    const int wholeCount = static_cast<int>(whole.size());
    int placeholder = 0, fractionAt = 0;
    bool afterPoint = false;
    // Writes the whole-number digits that belong at the placeholder `position` places from the right;
    // the leftmost placeholder takes any digits the pattern has no room for.
    const auto writeWhole = [&](int position, bool leftmost) {
      for (int i = 0; i < wholeCount; ++i) {
        const int p = wholeCount - 1 - i;
        if (p == position || (leftmost && p > position)) {
          text += whole[i];
          // The comma follows a digit that has a multiple of three digits to its right, so its
          // place depends on the number and not on where the pattern has its comma.
          if (grouped_ && p > 0 && p % 3 == 0) text += ',';
        }
      }
    };
    Walk(
        [&](char c) {
          if (c == '%') {
            text += '%';
          } else if (c == '.') {
            if (!afterPoint) {
              // With no integer placeholder to carry them, the whole digits are written at the
              // point: ".00" shows 12.5 as 12.50.
              if (integerPlaces_ == 0) writeWhole(0, true);
              // The point goes when no fraction digit is left, so "0.##" shows 3 as 3.
              if (!fraction.empty()) text += '.';
            }
            afterPoint = true;
          } else if (c == ',') {
          } else if (afterPoint) {
            if (fractionAt < static_cast<int>(fraction.size())) text += fraction[fractionAt];
            ++fractionAt;
          } else {
            // Digits are matched to placeholders from the right, with literals staying between
            // them: "000-0000" shows 5551234 as 555-1234, and 15551234 as 1555-1234.
            writeWhole(integerPlaces_ - 1 - placeholder, placeholder == 0);
            ++placeholder;
          }
        },
        [&](std::string_view literal) { text += literal; });
    return text;
  }

  std::string_view text_;
  int integerPlaces_ = 0;
  int fractionPlaces_ = 0;
  int firstIntegerZero_ = -1;
  int lastFractionZero_ = 0;
  int scaling_ = 0;
  int percents_ = 0;
  bool grouped_ = false;
};

// A letter and up to two digits make a standard format.
bool IsStandard(std::string_view format, char& letter, int& precision) {
  if (format.empty() || format.size() > 3 || !std::isalpha(static_cast<unsigned char>(format[0])))
    return false;
  precision = -1;
  if (format.size() > 1) {
    precision = 0;
    for (char c : format.substr(1)) {
      if (c < '0' || c > '9') return false;
      precision = precision * 10 + (c - '0');
    }
  }
  letter = format[0];
  return true;
}

// `integer` is the raw value for X, which needs its bits; the floating overloads pass 0, since X
// refuses them before reading it.
std::optional<std::string> FormatDecimal(const Decimal& d, long long integer, std::string_view format) {
  char letter = 'G';
  int precision = -1;
  if (!format.empty() && !IsStandard(format, letter, precision)) return Pattern::Apply(d, format);
  switch (letter) {
    case 'D':
    case 'd':
      if (!d.integer) return std::nullopt;
      // The sign is kept out of the padded width, so -5 with D3 reads -005.
      return fmt::format("{}{:0>{}}", d.Sign(), d.IntegerDigits(), std::max(precision, 1));
    case 'X':
    case 'x':
      if (!d.integer) return std::nullopt;
      return Hexadecimal(integer, std::max(precision, 1), letter == 'X');
    case 'F':
    case 'f':
      return Fixed(d, precision < 0 ? kDefaultDecimals : precision, false);
    case 'N':
    case 'n':
      return Fixed(d, precision < 0 ? kDefaultDecimals : precision, true);
    case 'P':
    case 'p': {
      Decimal scaled = d;
      if (!scaled.zero()) scaled.point += 2;
      return Fixed(scaled, precision < 0 ? kDefaultDecimals : precision, true) + " %";
    }
    case 'E':
    case 'e':
      return Exponential(d, precision < 0 ? kDefaultExponentDecimals : precision, 3, false, letter);
    case 'G':
    case 'g':
      return General(d, precision, letter);
    case 'R':
    case 'r':
      // The shortest text of a double can need 17 digits, so the precision grows to the digit
      // count and General rounds nothing away.
      return General(d, std::max(static_cast<int>(d.digits.size()), d.defaultPrecision), 'G');
    default:
      return std::nullopt;
  }
}

std::optional<std::string> NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return std::nullopt;
}

bool ShortestWanted(std::string_view format) { return format == "R" || format == "r"; }

// Enough digits for G with a precision above the usual.
int DigitsFor(std::string_view format, int usual) {
  // Only G can show more than the usual digits. At 17 they tell any two doubles apart, and 0.1
  // with G17 reads 0.10000000000000001.
  char letter;
  int precision;
  if (IsStandard(format, letter, precision) && (letter == 'G' || letter == 'g') && precision > usual) {
    return std::min(precision, 17);
  }
  return usual;
}

std::optional<std::string> TryFormat(long long value, std::string_view format) {
  return FormatDecimal(FromInteger(value), value, format);
}
std::optional<std::string> TryFormat(double value, std::string_view format) {
  // Must come before FromFloating, which needs a finite value. NaN and the infinities thus take
  // any format, even one that is otherwise refused.
  if (auto text = NonFinite(value)) return text;
  const int digits = ShortestWanted(format) ? 0 : DigitsFor(format, kDoubleDigits);
  return FormatDecimal(FromFloating(value, digits, kDoubleDigits), 0, format);
}
std::optional<std::string> TryFormat(float value, std::string_view format) {
  if (auto text = NonFinite(value)) return text;
  const int digits = ShortestWanted(format) ? 0 : DigitsFor(format, kFloatDigits);
  return FormatDecimal(FromFloating(value, digits, kFloatDigits), 0, format);
}

template <class T>
std::string FormatOrWarn(T value, std::string_view format) {
  if (auto text = TryFormat(value, format)) return *std::move(text);
  LogWarning("The number format \"{}\" does not suit {}", format, *TryFormat(value, ""));
  // The empty format selects G, which suits every number, so the optional always holds a text.
  return *TryFormat(value, "");
}

// Characters, not bytes: a UTF-8 continuation byte starts no character.
int CountCharacters(std::string_view text) {
  return static_cast<int>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

// One "{index[,width][:format]}" item, read from just after its "{".
struct Item {
  std::size_t index = 0;
  int width = 0;
  std::string_view format;
  std::size_t end = 0;  // just after its "}"
};

std::optional<Item> ReadItem(std::string_view text, std::size_t at) {
  Item item;
  const auto skipBlanks = [&] {
    while (at < text.size() && text[at] == ' ') ++at;
  };
  const auto readNumber = [&](auto& out) {
    const auto result = std::from_chars(text.data() + at, text.data() + text.size(), out);
    // A number too large for its type fails here as well and makes the item a bad one.
    if (result.ec != std::errc{}) return false;
    at = result.ptr - text.data();
    return true;
  };
  skipBlanks();
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) return std::nullopt;
  if (!readNumber(item.index)) return std::nullopt;
  skipBlanks();
  if (at < text.size() && text[at] == ',') {
    ++at;
    skipBlanks();
    if (!readNumber(item.width)) return std::nullopt;
    skipBlanks();
  }
  if (at < text.size() && text[at] == ':') {
    // The format ends at the first closing brace, even inside quotes, so it cannot contain one.
    const std::size_t close = text.find('}', at + 1);
    if (close == std::string_view::npos) return std::nullopt;
    item.format = text.substr(at + 1, close - at - 1);
    if (item.format.find('{') != std::string_view::npos) return std::nullopt;
    at = close;
  }
  if (at >= text.size() || text[at] != '}') return std::nullopt;
  item.end = at + 1;
  return item;
}

}  // namespace

std::string FormatArg::ToString(std::string_view format, bool& ok) const {
  ok = true;
  const auto fallback = [&](std::optional<std::string> text, const auto& value) {
    if (text) return *std::move(text);
    ok = false;
    return value.ToString();
  };
  return std::visit(
      [&](const auto& value) -> std::string {
        using T = std::decay_t<decltype(value)>;
        // Booleans and strings ignore the format and leave `ok` true.
        if constexpr (std::same_as<T, bool>) {
          return value ? "True" : "False";
        } else if constexpr (std::same_as<T, std::string_view>) {
          return std::string(value);
        } else if constexpr (std::same_as<T, DateTime> || std::same_as<T, TimeSpan>) {
          return fallback(format.empty() ? value.ToString() : value.ToString(format), value);
        } else {
          auto text = TryFormat(value, format);
          if (!text) {
            ok = false;
            return *TryFormat(value, "");
          }
          return *std::move(text);
        }
      },
      value_);
}

std::string FormatList(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string text;
  text.reserve(format.size() + 16 * args.size());
  for (std::size_t at = 0; at < format.size();) {
    const char c = format[at];
    if (c == '}') {
      if (at + 1 >= format.size() || format[at + 1] != '}') {
        LogWarning("A lone '}}' in the format \"{}\"", format);
      }
      text += '}';
      // A doubled brace is consumed whole and a lone one by itself, and either way one brace is
      // written.
      at += at + 1 < format.size() && format[at + 1] == '}' ? 2 : 1;
      continue;
    }
    if (c != '{') {
      text += c;
      ++at;
      continue;
    }
    if (at + 1 < format.size() && format[at + 1] == '{') {
      text += '{';
      at += 2;
      continue;
    }
    const std::optional<Item> item = ReadItem(format, at + 1);
    if (!item || item->index >= args.size()) {
      const std::size_t close = format.find('}', at + 1);
      // The item is copied through its closing brace, or to the end of the format without one, and
      // scanning resumes after it, so later items still work.
      const std::size_t end = close == std::string_view::npos ? format.size() : close + 1;
      if (item) {
        LogWarning("The format \"{}\" wants more than {} arguments", format, args.size());
      } else {
        LogWarning("The format \"{}\" has a bad item", format);
      }
      text += format.substr(at, end - at);
      at = end;
      continue;
    }
    bool ok = true;
    std::string value = args.begin()[item->index].ToString(item->format, ok);
    if (!ok) LogWarning("The format \"{}\" does not suit argument {}", item->format, item->index);
    // The width is a minimum: "42" gets three spaces for width 5, and a longer text is never cut.
    const int pad = std::abs(item->width) - CountCharacters(value);
    if (pad > 0 && item->width > 0) text.append(pad, ' ');
    text += value;
    if (pad > 0 && item->width < 0) text.append(pad, ' ');
    at = item->end;
  }
  return text;
}

std::string FormatNumber(long long value, std::string_view format) { return FormatOrWarn(value, format); }
std::string FormatNumber(double value, std::string_view format) { return FormatOrWarn(value, format); }
std::string FormatNumber(float value, std::string_view format) { return FormatOrWarn(value, format); }

}  // namespace tarnbury
