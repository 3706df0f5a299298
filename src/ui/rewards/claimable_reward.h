// Rewards as configuration data describes them: what they show in a reward row and how they are claimed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarnbury {

struct Sprite;

// How an amount is shown and credited.
enum class NumberType : std::int32_t { Integer = 0, BigNumber = 1 };

struct NumberFormatter {
  // A big number (1.2K), or an integer with thousands separators (1,234).
  static std::string ToString(NumberType type, double number);
};

class IReward {
 public:
  virtual ~IReward() = default;
  virtual std::shared_ptr<const Sprite> iconSprite() const = 0;
  virtual std::string countText() const = 0;
};

// Shown, never claimed.
class CommonReward : public IReward {
 public:
  CommonReward(std::shared_ptr<const Sprite> icon, std::string count) : icon(std::move(icon)), count(std::move(count)) {}
  std::shared_ptr<const Sprite> iconSprite() const override { return icon; }
  std::string countText() const override { return count; }

  std::shared_ptr<const Sprite> icon;
  std::string count;
};

class ClaimableReward : public IReward {
 public:
  // The global property that is credited, such as "DCoins" or "Diamonds".
  std::string name;
  NumberType countType = NumberType::Integer;
  std::shared_ptr<const Sprite> icon;
  double count = 0;
  // What one flying icon carries; 0 or less flies none.
  double countPerEffect = 0;
  std::string countFormat = "{0}";

  std::shared_ptr<const Sprite> iconSprite() const override { return icon; }
  std::string countText() const override;
  virtual bool Claim(std::string_view reason);
};

class ComplexReward : public ClaimableReward {
 public:
  std::vector<ClaimableReward> rewards;
  std::string reason;

  bool Claim(std::string_view why) override;
  // Claims every part, each for this reward's reason followed by "Of" and its name.
  void Open();
};

}  // namespace tarnbury
