// A panel that plays sounds of its own opens and closes without the panels' common pair.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/object.h"
#include "meta/card_flip_panel.h"
#include "meta/cards_panel.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

using PanelSounds = testing::UiTest;

// Tells only whether a sound was played, not how often.
bool Played(const std::vector<std::string>& sounds, std::string_view name) {
  return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
}

TEST_F(PanelSounds, TheCardPanelsPlayTheirOwnAndOtherPanelsTheCommonOnes) {
  const struct {
    bool own;
    void (*add)(Object&);
  } cases[] = {{false, [](Object& o) { o.Add<Panel>(); }},
               {true, [](Object& o) { o.Add<CardDesPanel>(); }},
               {true, [](Object& o) { o.Add<CardFlipPanel>(); }}};
  for (const auto& c : cases) {
    // The recorded sounds are cleared so that each case is judged on its own opening and closing.
    sounds.clear();
    Object& root = AddUiChild(*safeArea, "Panel");
    root.SetActive(false);
    c.add(root);
    Panel& panel = *root.Get<Panel>();
    panel.Open(Panel::ClickCallback{}, Panel::CloseCallback{});
    Frame();
    // The qualified name calls Panel's own Close without virtual dispatch, so every case closes by
    // the same code whatever the derived class declares.
    panel.Panel::Close();
    Frame();
    // The check works both ways: a plain Panel must play the common sound and a card panel must
    // not.
    EXPECT_EQ(Played(sounds, "ui_open_popup"), !c.own) << c.own;
    EXPECT_EQ(Played(sounds, "ui_close_popup"), !c.own) << c.own;
  }
}

}  // namespace
}  // namespace tarnbury
