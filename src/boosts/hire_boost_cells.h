// The hiring sheet's two boost rows: the bunny girl, claimed at once, who sells cars for one coin and makes
// the hired buyer quick, and the fast buy-out, earned by an advert; each runs under its own countdown.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"

namespace tarnbury {

class Button;
class Image;
class Object;
class Sprite;
class Text;

// What both rows show and how their button looks.
class HireBoostCell : public Component {
 public:
  static constexpr float kBuyoutSeconds = 0.5f;
  // A buy-out already counting down ends this long after it began, or at once when that is past.
  static constexpr double kPendingBuyoutSeconds = 0.1;

  Ref<Text> titleText, descriptionText, buttonText;
  Ref<Button> watchBtn;
  std::shared_ptr<const Sprite> btnEnableSprite, btnDisableSprite;
  std::string titleKey, descriptionKey, btnTextKey;

  void ButtonEnable(bool enable);

 protected:
  HireBoostCell() = default;
  HireBoostCell(const HireBoostCell& other) = default;
  // False, with the row hidden, before the last tutorial has been passed.
  bool ShowTexts(int descriptionValue);
  // The hired buyer turns quick, and what he is buying now completes at once.
  static void HurryBuyer();
};

class BlondeSalesmanCell : public HireBoostCell {
 public:
  static constexpr int kCarsPerClaim = 10;

  Ref<Object> buttonIcon, buttonClaim;

  void WatchVideoComplete();

 protected:
  void Start() override;
  void Update() override;
};

class BunyGirlmanCell : public HireBoostCell {
 public:
  void WatchVideoComplete();

 protected:
  void Start() override;

 private:
  TimerHandle readyTimer_;
};

}  // namespace tarnbury
