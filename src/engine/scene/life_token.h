// The shared token by which weak handles, listeners, timers and routines learn that their target is gone.
#pragma once

#include <memory>
#include <unordered_map>

namespace tarnbury {

// Points at a live object or component; cleared when the target is destroyed. Everything that outlives its
// target holds the token, never the target.
struct LifeToken {
  void* target = nullptr;
};
using Token = std::shared_ptr<LifeToken>;

// While a subtree is copied, tokens of the original map to the tokens of the copy, so that a handle copied
// along with a component points into the copy.
class TokenRemap {
 public:
  TokenRemap();
  ~TokenRemap();
  TokenRemap(const TokenRemap&) = delete;
  TokenRemap& operator=(const TokenRemap&) = delete;

  // Reserves the copy's token for an original's.
  const Token& Reserve(const Token& original);
  // The token that a copied handle should hold: the copy's when the original is in the subtree.
  static Token Apply(const Token& token);
  // The reserved token for an original, or a new one outside a copy.
  static Token Adopt(const Token& original);

 private:
  std::unordered_map<const LifeToken*, Token> map_;
  TokenRemap* outer_;
};

}  // namespace tarnbury
