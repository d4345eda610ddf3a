/*
 * Recolours paints and plans the channel moves for a set of swap targets. Construction turns the
 * owner's per-channel targets into source, which tells for an output channel where its ink comes
 * from, and then into an ordered plan of moves, swaps and fills. adjustColor applies the same
 * source table to single colours and branches on the colour kind: gradients and patterns go back
 * to the owner, custom colours lead to adjustSpotColor or to their process equivalent. The bool
 * result tells the caller whether the colour was changed.
 */
#include "huefinder/swap/SwapChannelsAdjuster.h"

#include <algorithm>

#include "host/ColorSuites.h"
#include "huefinder/swap/SwapChannels.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"

namespace huefinder {

namespace {

bool isChannel(int16_t s) { return s >= 0 && s <= 3; }
// Colour codes run from -1 down to -kColorLimit; record k has the code -1 - k.
bool isColourCode(int16_t code) { return code < 0 && code > -swaptarget::kColorLimit - 1; }

// Components in 0..1 with the tint applied as ink (CMYK) or as light (RGB).
void tintFour(HostColor& c, double tint) {
  const double s = 1.0 - tint;
  c.c.four = {c.c.four.cyan * s, c.c.four.magenta * s, c.c.four.yellow * s, c.c.four.black * s};
}
void tintThree(HostColor& c, double tint) {
  const double s = 1.0 - tint;
  c.c.three = {1 - (1 - c.c.three.red) * s, 1 - (1 - c.c.three.green) * s,
               1 - (1 - c.c.three.blue) * s};
}

}  // namespace

SSwapChannelsAdjuster::SSwapChannelsAdjuster(SSwapChannels& owner)
    : owner_(&owner),
      rgb_(owner.context().documentColorModel == qxadjust::DocumentColorModel::Rgb) {
  // Needs owner_ and rgb_ to be set already. The plan reflects the targets as they are now; a
  // later change to processTarget does not reach source.
  buildPlan();
}

void SSwapChannelsAdjuster::append(int32_t destination, int32_t from, bool swap) {
  // Steps beyond the plan's capacity are dropped rather than written past its end.
  if (planLength >= static_cast<int32_t>(plan.size())) return;
  plan[static_cast<size_t>(planLength++)] = {destination, from, swap};
}

void SSwapChannelsAdjuster::buildPlan() {
  const int16_t* targets = owner_->processTarget;
  // 1. Where each output channel's ink comes from.
  for (int i = 0; i < 4; ++i) {
    const int16_t t = targets[i];
    // A plain target sends channel i's ink to t, so it writes the entry of t; a copy pulls ink
    // into channel i, so it writes the entry of i. Targets {1, 2, 0, 3} give source {2, 0, 1, 3},
    // while cyan as a copy of yellow gives source[0] = 2.
    if (isChannel(t)) source[static_cast<size_t>(t)] = static_cast<int16_t>(i);
    else if (t == swaptarget::kCopyAlpha) source[static_cast<size_t>(i)] = swapsource::kAlpha;
    else if (t >= swaptarget::kCopyProcess && t <= swaptarget::kCopyProcess + 3)
      source[static_cast<size_t>(i)] = static_cast<int16_t>(t - swaptarget::kCopyProcess);
  }
  // 2. Spot rows that copy a channel.
  for (const SpotRow& row : owner_->spotRows()) {
    if (row.target < swaptarget::kCopyProcess) continue;
    spotWork = true;
    if (row.target == swaptarget::kCopyProcess + 3 || rgb_) {
      greyNeedsCMYK = true;
      break;
    }
  }
  // 3.
  planNeeded = !(source[0] == 0 && source[1] == 1 && source[2] == 2);
  if (!rgb_) {
    if (source[3] != 3) planNeeded = true;
    const int16_t b = targets[3];
    // Black ink sent to another channel or to a listed colour can no longer be held by a single
    // grey channel.
    if (b != swaptarget::kRemove && b != 3 && b >= -1024 && b <= 1023) greyNeedsCMYK = true;
  }
  if (!planNeeded) return;
  // 5. What each input is still needed for, and who holds what.
  const int n = channelCount();
  int count[4] = {0, 0, 0, 0};
  for (int m = 0; m < n; ++m) {
    const int16_t s = source[static_cast<size_t>(m)];
    // count[s] is how many other channels still wait for the ink of s; channel s must not be
    // overwritten before this reaches zero.
    if (isChannel(s) && s != m) ++count[s];
  }
  for (int i = 0; i < n; ++i) {
    if (isColourCode(targets[i])) spotWork = true;
    if (!rgb_ && targets[i] == swaptarget::kCopyProcess + 3) greyNeedsCMYK = true;
  }
  // holds[c] is the ink now in channel c, where[s] the channel that now has ink s, or -1 once a
  // move has overwritten it.
  int holds[4] = {0, 1, 2, 3};
  int where[4] = {0, 1, 2, 3};
  // 6. Moves, once nothing needs the ink a channel holds.
  for (int repeat = 0; repeat < n; ++repeat) {
    for (int m = 0; m < n; ++m) {
      const int16_t s = source[static_cast<size_t>(m)];
      if (!isChannel(s) || s == m || s >= n || holds[m] == s || count[m] != 0) continue;
      append(m, s, false);
      --count[s];
      holds[m] = s;
      where[m] = -1;
    }
  }
  // 7. Swaps along the cycles.
  for (int m = 0; m < n; ++m) {
    const int16_t s = source[static_cast<size_t>(m)];
    if (!isChannel(s) || s == m || s >= n || holds[m] == s) continue;
    const int16_t back = source[static_cast<size_t>(s)];
    if (back == s || back == swapsource::kEmpty || back == swapsource::kAlpha) continue;
    // An earlier swap may have carried ink s elsewhere, so the partner is the channel that has it
    // now. Source {2, 0, 1, 3} swaps 0 with 2, then 1 with 2, where ink 0 has landed; channel 2
    // then already holds ink 1.
    const int l = where[s];
    if (l < 0 || l >= n) continue;
    append(m, l, true);
    const int held = holds[m];
    holds[l] = held;
    if (held >= 0 && held < 4) where[held] = l;
    holds[m] = s;
    where[s] = m;
  }
  // 8. Fills.
  for (int m = 0; m < n; ++m) {
    // Fills come last because they destroy ink that another channel may still have to take. As the
    // from value, -2 means empty and -1 the alpha.
    if (source[static_cast<size_t>(m)] == swapsource::kEmpty) append(m, -2, false);
    if (source[static_cast<size_t>(m)] == swapsource::kAlpha) append(m, -1, false);
  }
}

bool SSwapChannelsAdjuster::mapFour(HostColor& color) const {
  // All inputs are read before the colour is overwritten. Sources beyond the four channels index
  // the constants 0 and 1 at the end.
  const double v[6] = {
      color.c.four.cyan, color.c.four.magenta, color.c.four.yellow, color.c.four.black, 0.0, 1.0};
  color.c.four = {v[source[0]], v[source[1]], v[source[2]], v[source[3]]};
  return true;
}

bool SSwapChannelsAdjuster::mapThree(HostColor& color) const {
  // Slot 3 is filler, so that the special sources keep the indexes they have in mapFour.
  const double v[6] = {color.c.three.red, color.c.three.green, color.c.three.blue, 0.0, 0.0, 1.0};
  color.c.three = {v[source[0]], v[source[1]], v[source[2]]};
  return true;
}

bool SSwapChannelsAdjuster::adjustColor(HostColor& color) {
  switch (color.kind) {
    case colorkind::kFour: return planNeeded && !rgb_ && mapFour(color);
    case colorkind::kThree: return planNeeded && rgb_ && mapThree(color);
    case colorkind::kGray: {
      const double g = color.c.gray;
      // A grey has equal red, green and blue, so swapping or copying channels among themselves
      // leaves it as it is; an emptied channel turns it into a real RGB colour.
      if (rgb_) {
        if (source[0] != swapsource::kEmpty && source[1] != swapsource::kEmpty &&
            source[2] != swapsource::kEmpty)
          return false;
        color.kind = colorkind::kThree;
        color.c.three = {1 - g, 1 - g, 1 - g};
        return mapThree(color);
      }
      const int16_t b = owner_->processTarget[3];
      if (b == swaptarget::kRemove) {
        color.c.gray = 0;
        return true;
      }
      if (b == 3) return false;
      color.kind = colorkind::kFour;
      // Grey counts as black ink: with black and cyan swapped, g = 0.6 becomes cyan 0.6 and no
      // black.
      color.c.four = {0, 0, 0, g};
      return mapFour(color);
    }
    case colorkind::kCustom: {
      HostCustomColor d{};
      if (sAICustomColor == nullptr ||
          sAICustomColor->GetCustomColor(color.c.custom.color, &d) != 0)
        return false;
      if (d.flags & hostpaint::kRegistrationColor) return false;
      if (d.flags & hostpaint::kSpotColor) return adjustSpotColor(color, d);
      // A global process colour: its process equivalent, kept only when it changed.
      HostColor process{};
      if (!qxadjust::tintColorToProcess(d, color.c.custom.tint, process,
                                        owner_->context().documentColorModel) ||
          !adjustColor(process))
        return false;
      color = process;
      return true;
    }
    case colorkind::kGradient: {
      // A gradient's stops cannot be none: removed spot colours become no ink instead.
      const uint32_t was = flags;
      flags |= kPaintCannotBeNone;
      const bool changed = owner_->adjustGradientColor(color);
      // Restored so that a spot paint outside the gradient can still become none.
      flags = was;
      return changed;
    }
    case colorkind::kPattern: return owner_->adjustPatternColor(color);
    default: return false;
  }
}

bool SSwapChannelsAdjuster::adjustSpotColor(HostColor& color, const HostCustomColor& definition) {
  std::span<qxadjust::AdjustmentColorRecord> colours = owner_->colours();
  // 1. The row of this colour.
  const SpotRow* row = nullptr;
  for (const SpotRow& r : owner_->spotRows()) {
    // Rows refer to records by index, and the record is matched by its colour handle, not by name.
    if (r.colour >= 0 && static_cast<size_t>(r.colour) < colours.size() &&
        colours[static_cast<size_t>(r.colour)].customColor == color.c.custom.color) {
      row = &r;
      break;
    }
  }
  if (row == nullptr) return false;
  const int16_t t = row->target;
  // 2. Its own colour.
  if (t == swaptarget::colour(row->colour)) return false;
  const double tint = color.c.custom.tint;
  if (t == swaptarget::kProcessEquivalent) {
    HostColor process{};
    if (!qxadjust::tintColorToProcess(definition, tint, process,
                                      owner_->context().documentColorModel))
      return false;
    // The result is ignored because the conversion to process already counts as a change.
    adjustColor(process);
    color = process;
    return true;
  }
  if (t == swaptarget::kRemove) {
    if (flags & kPaintCannotBeNone) color.c.custom.tint = 1.0;
    else color.kind = colorkind::kNone;
    return true;
  }
  if (isChannel(t)) {
    if (rgb_) {
      color.kind = colorkind::kThree;
      color.c.three = {t == 0 ? 1.0 : 0.0, t == 1 ? 1.0 : 0.0, t == 2 ? 1.0 : 0.0};
      tintThree(color, tint);
    } else {
      color.kind = colorkind::kFour;
      color.c.four = {t == 0 ? 1.0 : 0.0, t == 1 ? 1.0 : 0.0, t == 2 ? 1.0 : 0.0,
                      t == 3 ? 1.0 : 0.0};
      tintFour(color, tint);
    }
    return true;
  }
  if (t == swaptarget::kCopyAlpha) {
    color.c.custom.tint = 0.0;
    return true;
  }
  if (isColourCode(t)) {
    const size_t k = static_cast<size_t>(-1 - t);
    if (k >= colours.size()) return false;
    const qxadjust::AdjustmentColorRecord& record = colours[k];
    // Another custom colour takes over the handle alone, so the paint keeps its tint.
    if (record.customColor != nullptr) {
      color.c.custom.color = record.customColor;
      return true;
    }
    // A process colour has no tint field, so the tint is worked into its components. This is done
    // on a copy: a kind that can't be tinted leaves the paint untouched.
    HostColor made = record.color;
    if (made.kind == colorkind::kFour) {
      tintFour(made, tint);
    } else {
      if (made.kind == colorkind::kGray) {
        const double g = made.c.gray;
        made.kind = colorkind::kThree;
        made.c.three = {1 - g, 1 - g, 1 - g};
      }
      if (made.kind != colorkind::kThree) return false;
      tintThree(made, tint);
    }
    color = made;
    return true;
  }
  // 8. Copies: a flat spot colour has no channel content to copy.
  color.c.custom.tint = 1.0;
  return true;
}

}  // namespace huefinder
