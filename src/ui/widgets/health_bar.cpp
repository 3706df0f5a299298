#include "ui/widgets/health_bar.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tarnbury {

void HealthBar::Start() {
  health = std::clamp(health, 0.0f, maxHealth);
  Refresh();
}

void HealthBar::Hurt(float damage) { Change(-std::abs(damage)); }

void HealthBar::Heal(float recover) { Change(std::abs(recover)); }

void HealthBar::Change(float amount) {
  if (empty()) return;
  health = std::clamp(health + amount, 0.0f, maxHealth);
  Refresh();
}

void HealthBar::Refresh() {
  if (Image* image = fill.TryGet()) image->SetFillAmount(maxHealth > 0 ? health / maxHealth : 0);
  if (Text* text = valueText.TryGet())
    text->SetText(fmt::format("{} / {}", std::lround(health), std::lround(maxHealth)));
}

}  // namespace tarnbury
