// Immediate-mode controls for the demo scenes: each frame the demos call Button, Label, Slider, Toggle and
// TextField in order, and the calls both lay the controls out and answer what the player did with them
// since the last frame. The controls are the interface kit's own, kept in a pool and reused by name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Object;

class DevGui : public Component {
 public:
  using Window = std::function<void(DevGui&)>;

  // Canvas units from the top left of the canvas where the first control goes.
  Vec2 origin{40, 40};
  // The width of a full line and the height of a control.
  float width = 1000;
  float lineHeight = 96;
  float spacing = 12;

  // Drawn every frame, in the order added.
  void AddWindow(Window draw) { windows_.push_back(std::move(draw)); }

  // Controls are named by their label, so a label appears once per frame.
  void Label(std::string_view text, Color color = Color{0.1f, 0.1f, 0.15f, 1});
  // True once for each tap since the last frame.
  bool Button(std::string_view text);
  // Shows `value` and flips it when tapped; true when it changed.
  bool Toggle(std::string_view text, bool& value);
  // A labelled track from `min` to `max`; true when the player moved it.
  bool Slider(std::string_view text, float& value, float min, float max);
  // A labelled field the player types into; true when its text changed.
  bool TextField(std::string_view text, std::string& value);
  void Space(float height);
  // The controls up to EndRow share one line in `columns` equal parts.
  void BeginRow(int columns);
  void EndRow();

  // The object that holds a control, for tests and hints; nullptr before it was first drawn.
  Object* Find(std::string_view name) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Slot {
    Ref<Object> object;
    std::function<void()> refresh;
    bool changed = false;
    bool used = false;
  };

  // Where the next control goes and how big it is, in the root's top-left plane.
  Rect Next(float height);
  Slot* Take(const std::string& name);
  void Place(Slot& slot, Rect rect);

  std::vector<Window> windows_;
  std::map<std::string, Slot, std::less<>> slots_;
  Ref<Object> root_;
  Vec2 cursor_{0};
  int columns_ = 0;
  int column_ = 0;
  float rowHeight_ = 0;
  int labels_ = 0;
  // Values the kit controls report between frames.
  std::map<std::string, bool, std::less<>> toggled_;
  std::map<std::string, float, std::less<>> slid_;
  std::map<std::string, std::string, std::less<>> typed_;
};

}  // namespace tarnbury
