/*
 * Carries out what the marks on a component's fields ask for: missing global numbers are created,
 * images are logged and button clicks are routed to methods by name. Awake handles just the
 * numbers; RegeditImage has to be called separately with the component's marks.
 */
#include "shell/data/base_behaviour.h"

#include "engine/base/log.h"
#include "engine/base/reflection.h"
#include "engine/render/texture.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "shell/data/game_data.h"

namespace tarnbury {

void RegeditObser(const std::vector<ObserAttribute>& marks) {
  for (const ObserAttribute& mark : marks) {
    // When two marks share a name, the first one sets the starting number.
    if (DoubleObservableProperty::GetGlobal(mark.skillName)) continue;
    MakeProperty<DoublePersistentProperty>(mark.skillName, mark.initNum, true);
  }
}

void RegeditImage(Component& component, const ComponentMarks& marks) {
  for (const ComponentMarks::MarkedImage& marked : marks.images) {
    const Image* image = marked.image.TryGet();
    const Sprite* sprite = image ? image->sprite().get() : nullptr;
    if (sprite) {
      LogError("{}: sprite of {:.0f} x {:.0f}", marked.mark.skillName, sprite->size.x, sprite->size.y);
    } else {
      LogError("{}: no sprite", marked.mark.skillName);
    }
  }
  // The click handler holds this Ref and a copy of the method name, so it needs neither the marks
  // nor a living component when the click comes.
  const Ref<Component> owner(&component);
  for (const ComponentMarks::MarkedButton& marked : marks.buttons) {
    Button* button = marked.button.TryGet();
    if (!button) continue;
    const std::string method = marked.mark.skillName;
    button->onClick.Subscribe(&component, [owner, method] {
      Component* live = owner.TryGet();
      if (!live) return;
      const ReflectedObject reflected = Reflected(*live);
      if (!reflected || !reflected.Invoke(method))
        LogError("Cannot find method '{}' in '{}' class", method, live->typeName());
    });
  }
}

void BaseBehaviour::Awake() {
  GameData::instance();
  RegeditObser(ObserMarks());
}

}  // namespace tarnbury
