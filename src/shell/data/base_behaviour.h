// Components bound to the skill registry by marks on their fields: a BaseBehaviour makes sure the registry
// is there when it wakes and creates the global numbers its class observes; RegeditImage reports its
// marked images and joins its marked buttons to the methods they name, found by name in the reflection
// registry.
#pragma once

#include <string>
#include <vector>

#include "core/properties/persistent_property.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Button;
class Image;

// The field observes the global persistent number `skillName`, which starts at `initNum`.
struct ObserAttribute {
  std::string skillName;
  double initNum = 0;
};
// The field is an image the registry reports.
struct ImageAttribute {
  std::string skillName;
};
// The field is a button whose click calls the component's method named `skillName`.
struct ButtonAttribute {
  std::string skillName;
};

// The marked fields of one component, in declaration order.
struct ComponentMarks {
  struct MarkedImage {
    ImageAttribute mark;
    Ref<Image> image;
  };
  struct MarkedButton {
    ButtonAttribute mark;
    Ref<Button> button;
  };
  std::vector<MarkedImage> images;
  std::vector<MarkedButton> buttons;
};

class BaseBehaviour : public Component {
 protected:
  // Makes sure the skill registry exists, then creates the numbers that ObserMarks lists.
  void Awake() override;
  // The class's observed numbers; a class lists the marks of its own fields.
  virtual std::vector<ObserAttribute> ObserMarks() const { return {}; }
};

// Creates the global persistent number of each mark; one already registered is kept as it is.
void RegeditObser(const std::vector<ObserAttribute>& marks);
// The same for a class given by type, through its static `Obsers()`.
template <class T>
void RegeditObser() {
  RegeditObser(T::Obsers());
}
// Logs each marked image's sprite as an error, and joins each marked button's click to the method of
// `component` that it names, looked up by name when clicked.
void RegeditImage(Component& component, const ComponentMarks& marks);

}  // namespace tarnbury
