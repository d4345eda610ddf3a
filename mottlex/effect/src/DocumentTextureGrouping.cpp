/*
 * Turns uses of textures into entries, with the map holding each key's index in the vector.
 */
#include "mottlex/effect/DocumentTextures.h"

namespace mottlex {

size_t DocumentTextureGrouping::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::u16string>()(k.name);
  for (uint8_t b : k.hash) h = h * 131 + b;
  return h;
}

void DocumentTextureGrouping::add(HostArtHandle art, const TextureEffectParams& record) {
  size_t length = 0;
  while (length + 1 < record.name.size() && record.name[length] != 0) ++length;
  Key key{record.hash, std::u16string(record.name.data(), length)};
  // The size is the new entry's index, so the push below must follow before another key is added.
  auto [it, fresh] = index_.try_emplace(std::move(key), entries_.size());
  if (fresh) entries_.push_back({record.hash, record.name, false, false, {}});
  entries_[it->second].instances.push_back(art);
}

}  // namespace mottlex
