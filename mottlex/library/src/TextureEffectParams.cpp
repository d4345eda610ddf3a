/*
 * Compares effect settings and finds the selected target and editor. A lookup starts at the one
 * shared state, created on first use, and goes through its current target to that target's current
 * editor; either step can give null, so a caller tests both.
 */
#include "mottlex/library/TextureEffectParams.h"


namespace mottlex {

namespace {

// Units after the first 0 do not count: a, 0, x equals a, 0, y.
bool sameText(const TextureName& a, const TextureName& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

// An index of -1, or one equal to the size, gives null.
template <class T>
T* at(std::vector<T>& items, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < items.size()
             ? &items[static_cast<size_t>(index)]
             : nullptr;
}

}  // namespace

bool operator==(const TextureEffectParams& a, const TextureEffectParams& b) {
  return a.hash == b.hash && sameText(a.name, b.name) && a.centerX == b.centerX &&
         a.centerY == b.centerY && a.abspos == b.abspos && a.scale == b.scale &&
         a.rotation == b.rotation && a.mode == b.mode && a.opacity == b.opacity &&
         a.invert == b.invert;
}

const TextureEditor* TextureToolTarget::current() const {
  return const_cast<TextureToolTarget*>(this)->current();
}
TextureEditor* TextureToolTarget::current() { return at(editors, currentEditor); }

const TextureToolTarget* TextureToolState::current() const {
  return const_cast<TextureToolState*>(this)->current();
}
TextureToolTarget* TextureToolState::current() { return at(targets, currentTarget); }

TextureToolState& textureToolState() {
  static TextureToolState state;
  return state;
}

}  // namespace mottlex
