// A video on the interface: VideoImage fetches a clip from an address through the file cache (or reads a
// local one), prepares it and plays it into a picture on its object; PromoVideoImage plays the current
// cross-promotion video and opens its store page when tapped.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Button;
class RawImage;
class RectTransform;
class VideoPlayer;

class VideoImage : public Component {
 public:
  // How the picture fills the object's rectangle.
  enum class AspectRatio { Stretch, FitInside, FitOutside };

  std::string url;
  bool useCache = true;
  bool autoPlayOnPrepared = true;
  // Our clips carry pictures only; a sound track would play through the object's audio.
  bool audioEnabled = true;
  bool isLooping = true;
  AspectRatio aspectRatio = AspectRatio::FitInside;
  // The desktop game always runs behind other windows; kept for the designers' objects.
  bool runInBackground = false;
  Event<> onVideoPrepared;
  Event<> onVideoFinished;
  // The current second and the length, in whole seconds.
  Event<int, int> onVideoPlaying;

  VideoImage() = default;
  VideoImage(const VideoImage& other);

  void Cache();
  void Prepare();
  void Prepare(std::string address);
  void Play();
  void Pause();

  bool isPrepared() const;
  bool isPlaying() const;
  int videoWidth() const;
  int videoHeight() const;
  // Whole seconds, halves to even; 0 until prepared.
  int videoLength() const;
  bool caching() const { return caching_; }
  VideoPlayer* player() const;
  RawImage* rawImage() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  virtual void OnVideoPrepared();
  virtual void OnVideoPlaying(int current, int length);
  virtual void OnVideoFinished();

 private:
  Routine CacheRun();
  Routine Download(std::string address);
  Routine AwaitPrepared();
  Routine Playing();
  void FitPicture();

  Ref<RectTransform> rect_;
  Ref<VideoPlayer> player_;
  Ref<RawImage> rawImage_;
  RoutineHandle playing_;
  bool caching_ = false;
  bool downloading_ = false;
};

class PromoVideoImage : public VideoImage {
 public:
  PromoVideoImage() = default;
  PromoVideoImage(const PromoVideoImage& other) : VideoImage(other) {}

  void ResetButton();
  void OnClick();
  Button* button() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnVideoPrepared() override;

 private:
  Ref<Button> button_;
};

// "hh:mm:ss" of whole seconds.
std::string VideoDuration(int seconds);

}  // namespace tarnbury
