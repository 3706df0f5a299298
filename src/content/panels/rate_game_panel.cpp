// content/panels/rate_game_panel.cpp: the rating prompt, a row of stars over a plea and three ways out.
#include "services/rate/rate_game_panel.h"

#include "content/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

// Lays out the whole prompt in one builder and gives the panel just the three buttons to act on.
// The stars are decoration: no reference to them is kept, so they take no part in the answer.
// Stars hang from the body's top, the plea sits about its middle and the buttons stand on its
// bottom edge.
constexpr Vec2 kSize{880, 820};
constexpr int kStars = 5;
constexpr float kStar = 120;
constexpr Vec2 kButton{360, 128};

Object& BuildRateGamePanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, "RateGamePanel", LocalizeUi("RateGameTitle"), kSize, kit::kHaggle);
  auto& panel = root.Add<RateGamePanel>();
  for (int i = 0; i < kStars; ++i) {
    Image& star = kit::Picture(body, "Star" + std::to_string(i + 1), "star");
    // The middle star stands tallest, as on a podium.
    const float lift = i == kStars / 2 ? 24.0f : (i == 1 || i == 3 ? 10.0f : 0.0f);
    RectOf(star.object())
        .Place({0.5f, 1}, {(i - kStars / 2) * (kStar + 16), -110 - 10 + lift}, {kStar, kStar});
  }
  Text& plea = kit::Label(body, "Plea", LocalizeUi("RateGameBody"), {.size = 44});
  RectOf(plea.object()).Place({0.5f, 0.5f}, {0, 20}, {760, 200});
  Button& later =
      kit::TextButton(body, "LaterButton", kButton, LocalizeUi("RateGameLater"), {.face = kit::kDiamond});
  // Half a button plus 20 to either side of the middle puts the centres at -200 and 200, leaving
  // 40 between the buttons.
  RectOf(later.object()).Place({0.5f, 0}, {-kButton.x / 2 - 20, 110}, kButton);
  Button& rate =
      kit::TextButton(body, "RateButton", kButton, LocalizeUi("RateGameRate"), {.face = kit::kBuy});
  RectOf(rate.object()).Place({0.5f, 0}, {kButton.x / 2 + 20, 110}, kButton);
  panel.closeButton = close;
  panel.laterButton = later;
  panel.rateButton = rate;
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("RateGamePanel", BuildRateGamePanel);

}  // namespace tarnbury
