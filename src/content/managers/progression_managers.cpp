// The templates of the quest counters, the cards, the car album and the tutorial flags, each a manager on an
// object of its own name.
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "meta/card_manager.h"
#include "meta/collection_manager.h"
#include "meta/quest_record_manager.h"
#include "tutorial/guide_state_manager.h"

namespace tarnbury {
namespace {

template <class Manager>
Object& BuildManager(Builder& b, const char* name) {
  Object& root = b.Root(name);
  root.Add<Manager>();
  return root;
}

TARNBURY_TEMPLATE("TarnburyIdleQuestRecordManager", [](Builder& b) -> Object& {
  return BuildManager<TarnburyIdleQuestRecordManager>(b, "TarnburyIdleQuestRecordManager");
});
TARNBURY_TEMPLATE("CardManager",
                  [](Builder& b) -> Object& { return BuildManager<CardManager>(b, "CardManager"); });
TARNBURY_TEMPLATE("CollectionManager", [](Builder& b) -> Object& {
  return BuildManager<CollectionManager>(b, "CollectionManager");
});
TARNBURY_TEMPLATE("GuideStateManager", [](Builder& b) -> Object& {
  return BuildManager<GuideStateManager>(b, "GuideStateManager");
});

}  // namespace
}  // namespace tarnbury
