// content/panels/promo_panel.cpp: the cross-promotion card, the other game's picture over a button to get it.
#include "content/kit/kit.h"
#include "content/kit/palette.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "services/social/zor_promo.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

constexpr Vec2 kSize{880, 1000};
constexpr Vec2 kPicture{760, 600};
constexpr Vec2 kButton{420, 128};

Object& BuildPromoPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, "PromoPanel", LocalizeUi("PromoPanelTitle"), kSize, kit::kDiamond);
  auto& panel = root.Add<PromoPanel>();
  // Until the picture arrives the card shows a framed star, so it never looks empty.
  Object& frame = kit::Frame(body, "Picture", kPicture, palette::kMarking);
  RectOf(frame).Place({0.5f, 1}, {0, -kPicture.y / 2 - 30}, kPicture);
  Image& placeholder = kit::Picture(frame, "Placeholder", "star");
  RectOf(placeholder.object()).Place({0.5f, 0.5f}, {0, 0}, {220, 220});
  panel.image = placeholder;
  Button& get =
      kit::TextButton(body, "DownloadButton", kButton, LocalizeUi("PromoDownload"), {.face = kit::kBuy});
  RectOf(get.object()).Place({0.5f, 0}, {0, 110}, kButton);
  panel.downloadButton = get;
  panel.closeButton = close;
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("PromoPanel", BuildPromoPanel);

}  // namespace tarnbury
