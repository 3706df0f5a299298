// A label that draws colour emoji in place of bracketed tags such as [car] and turns anchor markup into
// coloured links that open their web address when tapped.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/widgets/pointer_handlers.h"
#include "engine/widgets/text.h"

namespace tarnbury {

// One link of a label's text.
struct HrefInfo {
  // Vertex indexes, four to a character of the output text: the first and the last of the shown text.
  int startIndex = 0;
  int endIndex = 0;
  std::string name;
  // In the label's local space, one for each line the link covers.
  std::vector<Rect> boxes;
};

// The shared emoji table: a tag, brackets included, and the characters drawn for it. The pictures come from
// the colour emoji font through the text system's colour glyph atlas.
class EmojiIndex {
 public:
  struct Entry {
    std::string glyph;
  };
  static constexpr std::string_view kAsset = "texts/emoji.tsv";

  // Read once, from the asset; a missing asset leaves the table empty.
  static const EmojiIndex& Shared();
  // A header line, then one tab-separated line per emoji: column 1 the tag, column 2 the characters.
  // Lines that cannot be read, and repeated tags, are skipped with a warning; the rest still count.
  static EmojiIndex Parse(std::string_view table);

  const Entry* Find(std::string_view tag) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

class EmojiText : public Text, public PointerClickHandler, public PointerDownHandler {
 public:
  static constexpr std::string_view kLinkColor = "<color='#f35959'>";

  std::function<void(const std::string&)> onHrefClick;

  // The label's text with its tags and links; what is drawn is the output text made from it.
  const std::string& content() const { return content_; }
  void SetContent(std::string text);
  // Replaces the link markup with coloured text and rebuilds the list of links.
  virtual std::string GetOutputText(const std::string& text);

  // The links, their boxes laid out for the label's current rectangle.
  const std::vector<HrefInfo>& links() const;
  // The link under a point of the label's local space, if any.
  const HrefInfo* LinkAt(Vec2 local) const;

  void OnPointerClick(PointerEvent& event) override;
  // Taking the press keeps a tap on a link from reaching what lies behind the label.
  void OnPointerDown(PointerEvent&) override {}

 private:
  std::string content_;
  mutable std::vector<HrefInfo> links_;
  mutable const void* boxedFor_ = nullptr;
  mutable Rect boxedRect_;
};

}  // namespace tarnbury
