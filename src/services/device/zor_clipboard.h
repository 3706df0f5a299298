// ZorClipboard: plain text on the system clipboard, through the backend of the platform the game runs on.
#pragma once

#include <memory>
#include <string>

namespace tarnbury {

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  virtual void SetText(const std::string& text) = 0;
  virtual std::string GetText() = 0;
};

// The phone's clipboard service, over the platform bridge.
class AndroidClipboard final : public IClipboard {
 public:
  void SetText(const std::string& text) override;
  std::string GetText() override;
};

// The desktop's copy buffer, through SDL.
class EditorClipboard final : public IClipboard {
 public:
  void SetText(const std::string& text) override;
  std::string GetText() override;
};

class ZorClipboard {
 public:
  ZorClipboard() = delete;
  // Ignores empty text; a failure is logged.
  static void SetText(const std::string& text);
  // "" when the clipboard holds no text or cannot be read.
  static std::string GetText();
  // The backend chosen for the platform on first use.
  static IClipboard& backend();
  // Chooses again, as after the platform bridge has changed.
  static void Reset();
};

}  // namespace tarnbury
