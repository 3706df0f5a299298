/*
 * Keeps a stack of remap tables, linked through outer_, whose innermost one decides which token a
 * handle copied during a subtree copy receives.
 */
#include "engine/scene/life_token.h"

namespace tarnbury {
namespace {
TokenRemap* activeRemap = nullptr;
}  // namespace

TokenRemap::TokenRemap() : outer_(activeRemap) { activeRemap = this; }

// Remaps must end in the reverse order of their construction, since this restores the table that
// was active when this one began.
TokenRemap::~TokenRemap() { activeRemap = outer_; }

const Token& TokenRemap::Reserve(const Token& original) {
  Token& mapped = map_[original.get()];
  if (!mapped) mapped = std::make_shared<LifeToken>();
  return mapped;
}

Token TokenRemap::Apply(const Token& token) {
  if (activeRemap && token) {
    if (auto found = activeRemap->map_.find(token.get()); found != activeRemap->map_.end())
      return found->second;
  }
  return token;
}

Token TokenRemap::Adopt(const Token& original) {
  if (activeRemap && original) {
    if (auto found = activeRemap->map_.find(original.get()); found != activeRemap->map_.end()) {
      return found->second;
    }
  }
  return std::make_shared<LifeToken>();
}

}  // namespace tarnbury
