// The plug-in's live effects as an art style holds them: its effect entries in style order
// and the effect index each belongs to, and whether an art carries an effect of an index.
// With a null art the current style (the style new art receives) is read, and nothing
// while the host reports it mixed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/StyleSuites.h"
#include "products/shared/adjust/SAdjustment.h"

namespace tintwell {

using EffectTable = std::array<qxadjust::SAdjustmentCore*, qxadjust::kAdjusterCount>;

// One effect entry of a parsed style and where it sits.
struct StyleEffectEntry {
  enum class Place { Pre, Field, Post };
  HostParserLiveEffect entry = nullptr;
  Place place = Place::Post;
  HostParserPaintField field = nullptr;
};

// The entries in style order: pre-effects, each paint field's effects, post-effects.
std::vector<StyleEffectEntry> styleEffectEntries(HostStyleParser parser);
// The effect index of an entry (-1: not one of the plug-in's).
int32_t effectIndexOf(const EffectTable& effects, HostParserLiveEffect entry);
// The art's style holds an effect of index n (0 to 11; any other index never matches).
bool hasEffect(const EffectTable& effects, HostArtHandle art, int32_t n);

}  // namespace tintwell
