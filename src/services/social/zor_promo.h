// ZorPromo: cross-promotion. It picks, in turn, which other application to advertise with an image or a
// video, from the lists of the remote settings; PromoPanel shows the current image. Its counters live for
// the run only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class Image;

class ZorPromo {
 public:
  ZorPromo() = delete;
  static inline int promoImageIndex = -1;
  static inline std::vector<int> promoImageCounts;
  static inline bool promoImageCountsMade = false;
  static inline int checkImagePromoTimes = 0;
  static inline int promoVideoIndex = -1;

  static bool CheckImagePromo();
  static void OpenImagePromo();
  static void GotoImagePromo();
  static bool CheckVideoPromo();
  static void GotoVideoPromo();

  static std::string promoImageId();
  static std::string promoImageUrl();
  static std::string promoImage();
  static int promoImageCount();
  static void promoImageCount(int count);
  static std::string promoVideoId();
  static std::string promoVideoUrl();
  static std::string promoVideo();

  // As a new run starts.
  static void ResetForRun();
};

class PromoPanel : public Panel {
 public:
  PromoPanel() { cancelByBack = true; }
  // Where the promotion's picture is shown once it has loaded.
  Ref<Image> image;
  Ref<Button> downloadButton;
  Ref<Button> closeButton;

  void Download();

 protected:
  void Start() override;
  Routine ShowImage(std::string url);
};

}  // namespace tarnbury
