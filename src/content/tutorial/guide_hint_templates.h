// The shapes of the tutorial hints, shared by the tutorials' templates: a dialog, a pointing hand with a
// caption, and a caption alone.
#pragma once

#include <string>

namespace tarnbury {

class Builder;
class HintDialogAnim;
class GuideUiTargetHint;
class Object;

namespace guide_content {

// Penny's dialog typing the text of `textKey`; add the dialog's own hint to its object.
HintDialogAnim& Dialog(Builder& b, std::string name, std::string textKey);
// Where a pointer's caption stands: near the top, or in a slimmer card at the very top edge, over the
// counters, above a panel that fills the screen's middle.
enum class CaptionAt { Top, TopEdge };

// A hand over the target at `targetPath` (over the step's first highlight when empty), with a caption.
GuideUiTargetHint& Pointer(Builder& b, std::string name, std::string captionKey, std::string targetPath = {},
                           CaptionAt at = CaptionAt::Top);
// A caption alone.
Object& Caption(Builder& b, std::string name, const std::string& captionKey);

}  // namespace guide_content
}  // namespace tarnbury
