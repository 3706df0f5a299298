// Big numbers as a short mantissa and a unit symbol (1.5K, 12.0M, 3.2Qt), by tables of units per power.
#pragma once

#include <string>
#include <vector>

namespace tarnbury {

struct Digit {
  // The symbol is the name.
  Digit(std::string name, int place);
  Digit(std::string name, std::string symbol, int place);

  std::string name;
  std::string symbol;
  int place = 0;
  // 10 to the power `place`.
  double unit = 1;

  // English short scale, one unit per power of a thousand up to 10^150. Symbols are case-sensitive, and "Qt"
  // and "St" each name two rows: players have learnt the table as it stands.
  static const std::vector<Digit>& DIGITS_EN();
  // Myriad tables (one unit per power of ten thousand), simplified and traditional.
  static const std::vector<Digit>& DIGITS_CN();
  static const std::vector<Digit>& DIGITS_CT();
  static const std::vector<Digit>& DIGITS() { return DIGITS_EN(); }

  // The value in the largest unit it reaches, one decimal past the first row and none in it; a mantissa is
  // capped just below the next unit, so 999,999 reads 999.9K. `pointNum` is kept for callers and unused.
  static std::string Format(double value, const std::vector<Digit>& digits, int pointNum);
  static std::string Format(double value, int pointNum = 3) { return Format(value, DIGITS_EN(), pointNum); }
};

}  // namespace tarnbury
