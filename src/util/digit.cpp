/*
 * A table is a list of units in rising order, built once on first use and shared by reference from
 * then on. Format walks it to find the unit for a value, then joins the scaled number and the
 * unit's symbol. The English table rises by three powers of ten a row, the two Myriads tables by
 * four.
 */
#include "util/digit.h"

#include <cmath>
#include <utility>

#include "engine/base/format.h"

namespace tarnbury {
namespace {

// How far below the next unit a mantissa stops, so that it never shows as a thousand of its own unit.
constexpr double kCapBelowNextUnit = 0.1;

std::vector<Digit> Myriads(std::initializer_list<const char*> names) {
  std::vector<Digit> table{Digit("", 0)};
  int place = 0;
  // The place is raised before it is used, so the first name stands for 10^4, the second for 10^8
  // and the twelfth for 10^48. The unnamed row in front holds values below 10^4.
  for (const char* name : names) table.emplace_back(name, place += 4);
  return table;
}

}  // namespace

Digit::Digit(std::string name, int place) : Digit(name, name, place) {}

Digit::Digit(std::string name, std::string symbol, int place)
    : name(std::move(name)), symbol(std::move(symbol)), place(place), unit(std::pow(10.0, place)) {}

const std::vector<Digit>& Digit::DIGITS_EN() {
  static const std::vector<Digit> table = [] {
    const std::pair<const char*, const char*> units[] = {
        {"", ""},
        {"K", "Thousand"},
        {"M", "Million"},
        {"B", "Billion"},
        {"t", "trillion"},
        {"q", "quadrillion"},
        {"Q", "Quintillion"},
        {"s", "sextillion"},
        {"S", "Septillion"},
        {"o", "octillion"},
        {"n", "nonillion"},
        {"d", "decillion"},
        {"U", "Undecillion"},
        {"D", "Duodecillion"},
        {"T", "Tredecillion"},
        {"Qt", "Quattuordecillion"},
        {"Qd", "Quindecillion"},
        {"Sd", "Sexdecillion"},
        {"St", "Septendecillion"},
        {"O", "Octodecillion"},
        {"Nd", "Novemdecillion"},
        {"V", "Vigintillion"},
        {"Uv", "Unvigintillion"},
        {"Dv", "Duovigintillion"},
        {"Tv", "Trevigintillion"},
        {"qv", "Quattuorvigintillion"},
        {"Qv", "Quinvigintillion"},
        {"sv", "Sexvigintillion"},
        {"Sv", "Septenvigintillion"},
        {"Ov", "Octovigintillion"},
        {"Nv", "Novemvigintillion"},
        {"Tg", "Trigintillion"},
        {"Ut", "Untrigintillion"},
        {"Dt", "Duotrigintillion"},
        {"Tt", "Tretrigintillion"},
        {"qt", "Quattuortrigintillion"},
        {"Qt", "Quintrigintillion"},
        {"st", "Sextrigintillion"},
        {"St", "Septentrigintillion"},
        {"Ot", "Octotrigintillion"},
        {"Nt", "Novemtrigintillion"},
        {"qd", "Quadragintillion"},
        {"Uq", "Unquadragintillion"},
        {"Dq", "Duoquadragintillion"},
        {"Tq", "Trequadragintillion"},
        {"qq", "Quattuorquadragintillion"},
        {"Qq", "Quinquadragintillion"},
        {"sq", "Sexquadragintillion"},
        {"Sq", "Septenquadragintillion"},
        {"Oq", "Octoquadragintillion"},
        {"Nq", "Novemquadragintillion"},
    };
    std::vector<Digit> rows;
    int place = 0;
    for (const auto& [symbol, name] : units) {
      rows.emplace_back(name, symbol, place);
      // A row's power comes from its position alone: K is second and gets 3, M is third and gets
      // 6. A row added or removed in the middle would shift the value of all those after it.
      place += 3;
    }
    return rows;
  }();
  return table;
}

const std::vector<Digit>& Digit::DIGITS_CN() {
  static const std::vector<Digit> table =
      Myriads({"万", "亿", "兆", "京", "垓", "秭", "穰", "溝", "澗", "正", "載", "极"});
  return table;
}

const std::vector<Digit>& Digit::DIGITS_CT() {
  static const std::vector<Digit> table =
      Myriads({"萬", "億", "兆", "京", "垓", "秭", "穰", "溝", "澗", "正", "載", "極"});
  return table;
}

// The table needs at least one row, its units must rise, and the first should be 1. The first row
// whose successor is larger than the value is the one used, so 1,500 passes the plain row, stops
// at K and reads 1.5K.
std::string Digit::Format(double value, const std::vector<Digit>& digits, int /*pointNum*/) {
  for (std::size_t i = 0; i + 1 < digits.size(); ++i) {
    // Written as a negated less-than so that NaN, which fails each comparison, moves on to the
    // last row.
    if (!(std::abs(value) < digits[i + 1].unit)) continue;
    // The cap is 999.9 in the English table and 9999.9 in the myriad ones. Without it 999,999
    // would be 999.999 thousands and round up to a thousand K.
    const double cap = digits[i + 1].unit / digits[i].unit - kCapBelowNextUnit;
    const double mantissa = std::min(value / digits[i].unit, cap);
    return FormatNumber(mantissa, i > 0 ? "N1" : "N0") + digits[i].symbol;
  }
  // Nothing lies above the last unit, so its mantissa has no cap and may grow to any length.
  const Digit& last = digits.back();
  return FormatNumber(value / last.unit, "N0") + last.symbol;
}

}  // namespace tarnbury
