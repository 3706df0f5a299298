/*
 * Turns a label's content into the text that is drawn, and maps taps on that text back to links.
 * SetContent runs GetOutputText, which swaps known tags for emoji, then replaces anchors with
 * coloured text and records the character range of each link. links() turns those ranges into
 * boxes from the finished layout when asked, and OnPointerClick tests the tapped point against
 * them. The boxes are a cache that holds for one layout and one rectangle.
 */
#include "ui/widgets/emoji_text.h"

#include <regex>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/text/text_layout.h"
#include "engine/widgets/rect_transform.h"
#include "util/zor_upgrade.h"

namespace tarnbury {
namespace {

// Group 1 is the address, which ends at the first space, line feed or closing bracket. Group 2 is
// the shown text; it matches as little as it can, so two links in a row stay two instead of
// merging up to the last closing tag.
const std::regex& LinkPattern() {
  // [\s\S] stands for "any character, line feeds included".
  static const std::regex pattern(R"(<a href=([^>\n\s]+)>([\s\S]*?)(</a>))");
  return pattern;
}

// Used both to check the table and to scan the text, so a tag the table accepts is also one the
// scan can find.
const std::regex& TagPattern() {
  static const std::regex pattern(R"(\[[a-z0-9A-Z]+\])");
  return pattern;
}

// Empty parts are kept, so a blank column does not shift the ones after it: "a,,b" split at commas
// gives "a", "" and "b". The parts are views into the text, which has to outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Characters, as the text system counts them: code points.
int Characters(std::string_view utf8) {
  int count = 0;
  // In UTF-8 the bytes after the first of a code point have the top bits 10 and are not counted,
  // so a two-byte letter counts as 1.
  for (unsigned char byte : utf8) count += (byte & 0xC0) != 0x80;
  return count;
}

}  // namespace

const EmojiIndex& EmojiIndex::Shared() {
  static const EmojiIndex index = [] {
    const auto table = FindAsset(kAsset);
    return table ? Parse(*table) : EmojiIndex{};
  }();
  return index;
}

EmojiIndex EmojiIndex::Parse(std::string_view table) {
  EmojiIndex index;
  const std::vector<std::string_view> lines = Split(table, '\n');
  for (std::size_t n = 1; n < lines.size(); ++n) {
    std::string_view line = lines[n];
    // With CRLF line ends the carriage return would otherwise stick to the last column.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::vector<std::string_view> columns = Split(line, '\t');
    // The size test has to come first, as it guards the reads of columns 1 and 2. Column 0 is not
    // looked at.
    const bool readable = columns.size() >= 3 && !columns[2].empty() &&
                          std::regex_match(columns[1].begin(), columns[1].end(), TagPattern());
    if (!readable) {
      LogWarning("emoji table line {} skipped: \"{}\"", n + 1, line);
      continue;
    }
    // emplace leaves an existing entry alone, so the first line of a repeated tag wins.
    if (!index.entries_.emplace(std::string(columns[1]), Entry{std::string(columns[2])}).second)
      LogWarning("emoji table line {} skipped: {} is listed twice", n + 1, columns[1]);
  }
  return index;
}

const EmojiIndex::Entry* EmojiIndex::Find(std::string_view tag) const {
  const auto found = entries_.find(tag);
  return found == entries_.end() ? nullptr : &found->second;
}

void EmojiText::SetContent(std::string text) {
  content_ = std::move(text);
  SetText(GetOutputText(content_));
  // Makes links() build the boxes again. The new links have none yet, and a new layout could be
  // allocated at the old one's address and pass for it.
  boxedFor_ = nullptr;
}

std::string EmojiText::GetOutputText(const std::string& text) {
  // Tags become their emoji before the links are found, so that a link's indexes count the characters
  // that are really drawn whatever the length of the tags in front of it.
  std::string source;
  if (richText()) {
    const EmojiIndex& index = EmojiIndex::Shared();
    std::size_t last = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), TagPattern()); it != std::sregex_iterator();
         ++it) {
      const std::smatch& match = *it;
      const EmojiIndex::Entry* emoji = index.Find(match.str());
      // last stays where it is, so an unknown tag is copied as plain text with the next stretch.
      if (!emoji) continue;
      source.append(text, last, static_cast<std::size_t>(match.position()) - last);
      source += emoji->glyph;
      last = static_cast<std::size_t>(match.position() + match.length());
    }
    source.append(text, last);
  } else {
    source = text;
  }

  links_.clear();
  std::string out;
  std::size_t last = 0;
  for (auto it = std::sregex_iterator(source.begin(), source.end(), LinkPattern());
       it != std::sregex_iterator(); ++it) {
    const std::smatch& match = *it;
    out.append(source, last, static_cast<std::size_t>(match.position()) - last);
    out += kLinkColor;
    HrefInfo link;
    // Counted after the colour tag is appended, so the markup's characters are included. With "Go
    // " in front, 3 + 17 characters make 20; a two-letter link then gets startIndex 80 and
    // endIndex 87.
    const int before = Characters(out);
    link.startIndex = before * 4;
    link.endIndex = (before + Characters(match.str(2))) * 4 - 1;
    link.name = match.str(1);
    links_.push_back(std::move(link));
    out += match.str(2);
    out += "</color>";
    last = static_cast<std::size_t>(match.position() + match.length());
  }
  out.append(source, last);
  return out;
}

const std::vector<HrefInfo>& EmojiText::links() const {
  const TextResult& laid = Laid();
  RectTransform* own = rectTransform();
  const Rect rect = own ? own->rect() : Rect{};
  // Both keys are needed: a moved or resized rectangle shifts the boxes even when the layout is
  // the same.
  if (boxedFor_ == laid.layout.get() && boxedRect_ == rect) return links_;
  boxedFor_ = laid.layout.get();
  boxedRect_ = rect;
  for (HrefInfo& link : links_) {
    link.boxes.clear();
    if (!laid.layout) continue;
    const TextLayout& layout = *laid.layout;
    // The link's bytes of the output text, mapped to the characters the layout placed for them.
    const int from = link.startIndex / 4, to = (link.endIndex + 1) / 4;
    // The indexes 80 and 87 give from 20 and to 22, so characters 20 and 21 are looked for. first
    // and end span the placed ones, with end one past the last.
    int first = -1, end = -1;
    for (int c = 0; c < static_cast<int>(layout.sourceIndex.size()); ++c) {
      const int at = layout.sourceIndex[static_cast<std::size_t>(c)];
      if (at >= from && at < to) {
        if (first < 0) first = c;
        end = c + 1;
      }
    }
    // None of the link's characters was placed, so it has no boxes and cannot be tapped.
    if (first < 0) continue;
    for (Rect box : layout.RangeBoxes(first, end)) {
      box.x += rect.x;
      box.y += rect.y;
      link.boxes.push_back(box);
    }
  }
  return links_;
}

// The pointer leads into links_ and holds only until the output text is made again.
const HrefInfo* EmojiText::LinkAt(Vec2 local) const {
  for (const HrefInfo& link : links())
    for (const Rect& box : link.boxes)
      if (box.Contains(local)) return &link;
  return nullptr;
}

void EmojiText::OnPointerClick(PointerEvent& event) {
  RectTransform* own = rectTransform();
  if (!own) return;
  const auto local = own->ScreenToLocal(event.position);
  if (!local) return;
  const HrefInfo* link = LinkAt(*local);
  if (!link) return;
  // Copied because the handler may call SetContent, which rebuilds links_ and leaves link
  // dangling.
  const std::string name = link->name;
  if (onHrefClick) onHrefClick(name);
  LogInfo("点击了:{}", name);
  if (!ZorUpgrade::IsWebAddress(name)) {
    LogWarning("{}: only web addresses are opened, not \"{}\"", object().path(), name);
    return;
  }
  if (ZorUpgrade::openUrl) ZorUpgrade::openUrl(name);
}

}  // namespace tarnbury
