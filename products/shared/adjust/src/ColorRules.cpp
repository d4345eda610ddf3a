// The paint colour rules of one adjustment: what happens to a fill or stroke and its
// overprint flag, and to a colour by its kind.
#include <algorithm>
#include <array>

#include "host/ColorSuites.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/PaintColors.h"
#include "products/shared/adjust/SAdjustment.h"

namespace qxadjust {

namespace {

// Writes the result back only on success, so a failed conversion leaves the values alone. The
// array must have room for the target space: going from RGB to CMYK stores four numbers where
// three were read.
bool convertInPlace(int32_t from, int32_t to, float* values) {
  if (!sAIColorConversion) return false;
  const HostColorConvertOptions options{hostcolor::kPurposeExport};
  float out[4] = {};
  if (sAIColorConversion->ConvertSampleColor(from, values, to, out, &options, nullptr) != 0)
    return false;
  std::copy(out, out + hostcolor::componentCount(to), values);
  return true;
}

// Black is left out on purpose: this tells a mixed colour from one made of black ink alone. It
// reads the CMYK member, so the colour must be of that kind.
bool anyProcessInk(const HostColor& c) {
  return c.c.four.cyan > 0 || c.c.four.magenta > 0 || c.c.four.yellow > 0;
}

}  // namespace

// Decides whether the options keep a colour as it is, and records which test did so in the run's
// status. adjustColorEntry reads that status later to skip its overprint step.
bool SAdjustment::isIgnoredColor(const HostColor& color) {
  RunFlags& run = context().run;
  // Greys and CMYK colours of black ink alone need no conversion, so their ink is compared
  // directly. With white kept up to 0.02, a black value of 0.01 is left; with pure black kept from
  // 0.95, so is 1.0. The ignoreBlack option plays no part for these colours.
  const bool exactGray =
      color.kind == colorkind::kGray || (color.kind == colorkind::kFour && color.c.four.cyan == 0 &&
                                         color.c.four.magenta == 0 && color.c.four.yellow == 0);
  if (exactGray) {
    const double v = color.kind == colorkind::kGray ? color.c.gray : color.c.four.black;
    if ((options.ignoreWhite && v <= options.ignoreWhiteValue) ||
        (options.ignorePureBlack && v >= options.ignorePureBlackValue)) {
      run.colorStatus = colorstatus::kLeftExact;
      return true;
    }
    return false;
  }
  if (!options.ignoreWhite && !options.ignoreBlack) return false;
  // The host's grey counts ink, which is 1 - L of the lightness the options speak of.
  const auto ink = grayInkOf(color, options.useCMYKAppearance != 0);
  // A colour whose grey cannot be worked out is treated as not ignored and goes on to be adjusted.
  if (!ink) return false;
  if ((options.ignoreWhite && *ink <= options.ignoreWhiteValue) ||
      (options.ignoreBlack && *ink >= options.ignoreBlackValue)) {
    run.colorStatus = colorstatus::kLeftConverted;
    return true;
  }
  return false;
}

// Adjusts the colour first and then decides on overprint from the new colour. It returns true if
// either changed, which tells the caller to write the paint back.
bool SAdjustment::adjustColorEntry(HostFillStyle& paint) {
  RunFlags& run = context().run;
  const bool pattern = paint.color.kind == colorkind::kPattern;
  // A pattern starts as left alone, so unless its own step sets another status, the overprint
  // rules below do not apply to it.
  run.colorStatus = pattern ? colorstatus::kLeftConverted : colorstatus::kAdjusted;
  if (!pattern && paint.overprint && options.Overprint == overprint::kIgnoreOverprinted)
    return false;
  const bool changed = adjustColor(paint.color);
  // A colour that the ignore rules left keeps its overprint flag too.
  if (run.colorStatus != colorstatus::kAdjusted) return changed;
  if (!paint.overprint) {
    // The test sees the adjusted colour, so a dark grey that the adjustment has just turned into
    // pure black gets overprint as well. Setting the flag counts as a change even if the colour is
    // the same.
    if (run.overprintBlackActive && options.Overprint != overprint::kRemove &&
        isPureBlackColor(paint.color, options.overprintPureBlackValue)) {
      paint.overprint = 1;
      return true;
    }
  } else if (options.Overprint == overprint::kRemove ||
             options.Overprint == overprint::kRemoveWhenWhite) {
    // Two cases keep the flag: a paint that uses a spot while overprintSpots is off, in both
    // modes, and a paint that is not white when only white is to lose it.
    const bool keep =
        (!options.overprintSpots && colorUsesSpot(paint.color)) ||
        (options.Overprint == overprint::kRemoveWhenWhite && !isWhiteColor(paint.color));
    if (!keep) {
      paint.overprint = 0;
      return true;
    }
  }
  return changed;
}

// Applies the rules by colour kind and returns whether the colour was replaced. It calls itself
// for global swatches and, through the gradient step, for stops, so a change to the status or the
// run flags here reaches those callers as well.
bool SAdjustment::adjustColor(HostColor& color) {
  RunFlags& run = context().run;
  switch (color.kind) {
    case colorkind::kGray:
    case colorkind::kFour:
    case colorkind::kThree: {
      if (isIgnoredColor(color)) return false;
      bool changed = adjustColorValues(color);
      // The kind is looked at again after the value step, so the two CMYK steps below follow what
      // the colour is now and not what it was on entry.
      if (color.kind != colorkind::kFour) return changed;
      // A trip through RGB and back brings the inks into what the conversion can produce. Black
      // ink alone can be exempted, because such a trip usually turns it into a mix of four inks.
      if (run.safeCMYK && (!run.safeCMYKIgnorePureBlack || anyProcessInk(color))) {
        float v[4] = {float(color.c.four.cyan), float(color.c.four.magenta),
                      float(color.c.four.yellow), float(color.c.four.black)};
        // The first leg overwrites the array with RGB values, so the colour is assigned only after
        // both legs succeed; otherwise it keeps its adjusted inks.
        if (convertInPlace(hostcolor::kCMYK, hostcolor::kRGB, v) &&
            convertInPlace(hostcolor::kRGB, hostcolor::kCMYK, v)) {
          color.c.four = {v[0], v[1], v[2], v[3]};
          changed = true;
        }
      }
      // Comes after the safe step so that it judges the final inks. Black ink alone never counts
      // as rich black: 100% black with no other ink stays, while the same black over some cyan is
      // replaced once its grey ink reaches the set value.
      if (run.richBlackActive && anyProcessInk(color)) {
        const auto ink = grayInkOf(color, options.useCMYKAppearance != 0);
        if (ink && *ink >= options.convertRichBlackValue) {
          color = colorInDocumentModel(options.convertRichBlackColor, context().documentColorModel);
          return true;
        }
      }
      return changed;
    }
    case colorkind::kCustom: {
      HostCustomColor d{};
      if (!sAICustomColor || sAICustomColor->GetCustomColor(color.c.custom.color, &d) != 0)
        return false;
      // Registration colour prints on every plate, so it is left alone whatever the options say.
      if (d.flags & hostpaint::kRegistrationColor) return false;
      const bool spot = (d.flags & hostpaint::kSpotColor) != 0;
      if (spot && options.ignoreSpots) return false;
      // Only the local copy of the definition is turned into RGB; the swatch itself is not
      // touched. The tint formula further down then treats a Lab swatch as an RGB one.
      if (d.kind == hostpaint::kCustomLab) {
        const float lab[3] = {float(d.c[0]), float(d.c[1]), float(d.c[2])};
        float rgb[3] = {lab[0], lab[1], lab[2]};
        if (!convertInPlace(hostcolor::kLab, hostcolor::kRGB, rgb)) return false;
        d.kind = hostpaint::kCustomThreeColor;
        d.c[0] = rgb[0], d.c[1] = rgb[1], d.c[2] = rgb[2];
      }
      // The rules must judge the colour as it appears, so the definition is first mixed down by
      // the paint's tint.
      auto built = processColorAtStrength(d, color.c.custom.tint);
      if (!built) return false;
      if (!spot) {
        // A global process swatch: a changed colour stops referring to it.
        if (!adjustColor(*built)) return false;
        color = *built;
        return true;
      }
      // From here on the colour is a spot and must remain one: the result goes into the swatch or
      // the tint, not into a process colour.
      if (isIgnoredColor(*built)) return false;
      if (adjustSpotColorDirect(color)) return true;
      // When the values do not move there is no new strength to work out, and the tint step alone
      // decides whether anything changes.
      if (!adjustColorValues(*built))
        return adjustSpotTint(color.c.custom.color, color.c.custom.tint);
      double tint = 0;
      if (d.kind == hostpaint::kCustomFourColor) {
        // The value step may have left another kind, so the adjusted colour is brought into the
        // swatch's own model before the two are compared.
        HostColor a = *built;
        if (a.kind != colorkind::kFour) {
          AdjustmentColorRecord r;
          r.color = a;
          a = colorInDocumentModel(r, DocumentColorModel::Cmyk);
        }
        const double m =
            std::max({a.c.four.cyan, a.c.four.magenta, a.c.four.yellow, a.c.four.black});
        const double o = std::max({d.c[0], d.c[1], d.c[2], d.c[3]});
        // Tint 0 is full strength and 1 is none. If the strongest ink of the swatch is 0.8 and the
        // adjusted one is 0.6, the tint is (0.8 - 0.6) / 0.8 = 0.25. A result as strong as the
        // swatch or stronger gives 0, and that test also avoids dividing by zero for a swatch
        // without ink.
        tint = m >= o ? 0.0 : (o - m) / o;
      } else {
        HostColor a = *built;
        if (a.kind != colorkind::kThree) {
          AdjustmentColorRecord r;
          r.color = a;
          a = colorInDocumentModel(r, DocumentColorModel::Rgb);
        }
        const double l = std::min({a.c.three.red, a.c.three.green, a.c.three.blue});
        const double m = std::min({d.c[0], d.c[1], d.c[2]});
        // In RGB strength is the distance from white, so the lowest component is used: a swatch at
        // 0.2 and a result at 0.6 give (0.6 - 0.2) / (1 - 0.2) = 0.5.
        tint = m >= l ? 0.0 : (l - m) / (1 - m);
      }
      color.c.custom.tint = std::clamp(tint, 0.0, 1.0);
      // The return value is not needed, since the tint has already been replaced and the colour
      // counts as changed either way.
      adjustSpotTint(color.c.custom.color, color.c.custom.tint);
      return true;
    }
    case colorkind::kGradient: return adjustGradientColor(color);
    case colorkind::kPattern: return adjustPatternColor(color);
    default: return false;
  }
}

// Replaces a gradient by an adjusted copy and leaves the source, which other art may share, as it
// is. Results are cached by source, so paints that share a gradient also share its replacement.
bool SAdjustment::adjustGradientColor(HostColor& color) {
  RunFlags& run = context().run;
  // Stops are never turned into the rich-black target; the flag comes back on every path.
  struct Restore {
    bool& flag;
    bool saved;
    ~Restore() { flag = saved; }
  } restore{run.richBlackActive, run.richBlackActive};
  // The guard above restores the saved value, so the early returns below need no cleanup of their
  // own.
  run.richBlackActive = false;

  const HostGradientHandle source = color.c.gradient.gradient;
  if (const GradientCacheEntry* e = context().gradientCache.find(source)) {
    // A hit gives the status the stops had, with or without a replacement, so that the
    // overprint step after it sees the same outcome as the first paint did.
    run.colorStatus = e->status;
    if (!e->replacement) return false;
    color.c.gradient.gradient = e->replacement;
    return true;
  }
  int16_t n = 0;
  if (!sAIGradient || sAIGradient->GetGradientStopCount(source, &n) != 0 || n < 2) return false;

  // Gathers one status from all stops: a stop left exactly outranks an adjusted one, which
  // outranks one left after conversion. Stops that end as adjusted, left exact and adjusted give
  // kLeftExact, and the overprint step is then skipped for the whole gradient.
  int32_t g = colorstatus::kLeftConverted;
  bool anyChanged = false;
  for (int16_t i = 0; i < n; ++i) {
    HostGradientStop stop{};
    if (sAIGradient->GetNthGradientStop(source, i, &stop) != 0) continue;
    // Set afresh for each stop, or a stop would inherit the outcome of the one before it.
    run.colorStatus = colorstatus::kAdjusted;
    // The call stands on the left of the || so that it runs for each stop even after one has
    // changed; its status is needed below.
    anyChanged = adjustColor(stop.color) || anyChanged;
    if (run.colorStatus == colorstatus::kLeftExact) g = colorstatus::kLeftExact;
    else if (run.colorStatus == colorstatus::kAdjusted && g != colorstatus::kLeftExact)
      g = colorstatus::kAdjusted;
  }
  HostGradientHandle replacement = nullptr;
  bool result = false;
  if (anyChanged && sAIGradient->NewGradient(&replacement) == 0 && replacement) {
    // The pass above worked on copies to learn whether a new gradient is needed at all. The
    // rebuild starts again from the source's stops, so no value is adjusted on top of an adjusted
    // one.
    rebuildGradientStops(source, n, replacement, [&](HostColor& c) { adjustColor(c); });
    if (options.accurateGradient) refineGradient(source, replacement);
    color.c.gradient.gradient = replacement;
    result = true;
  }
  // Must follow the rebuild, whose calls to adjustColor overwrite the run's status.
  run.colorStatus = g;
  // Unchanged gradients are stored too, with a null replacement, so that their stops are not
  // walked again for the next paint.
  context().gradientCache.add({source, replacement, g});
  return result;
}

// The host calls this for each colour of a plugin group, with the SAdjustment passed as the data
// pointer. An error already set stops further changes.
void adjustPluginGroupColor(HostColor* color, void* adjustment, HostErr* error, HostBool* altered) {
  if (color == nullptr || adjustment == nullptr || (error != nullptr && *error != 0)) return;
  if (color->kind == colorkind::kPattern || color->kind == colorkind::kGradient) return;
  // The flag is set but never cleared here, so one changed colour is enough to report the whole
  // walk as altered. Overprint is out of reach, as the callback gets a colour and not a paint.
  if (static_cast<SAdjustment*>(adjustment)->adjustColor(*color) && altered != nullptr)
    *altered = 1;
}

bool adjustColorSetColors(PaintFieldColorSet& set,
                          const std::function<bool(HostFillStyle&)>& adjust) {
  bool any = false;
  // A zero flag word marks a top-level entry to be skipped. Group entries have no such word and
  // are built with 0, so testing it in the second loop would skip them all.
  for (PaintFieldColorSet::Entry& e : set.entries)
    if (e.flags != 0 && adjust(e.fill)) any = e.changed = true;
  for (std::vector<PaintFieldColorSet::Entry>& group : set.groups)
    for (PaintFieldColorSet::Entry& e : group)
      if (adjust(e.fill)) any = e.changed = true;
  return any;
}

// Reads a field's colour set into memory, adjusts it and writes back what changed. holdsSet
// reports that the field has a set even if nothing was written, which keeps the caller from
// treating it as a single paint.
bool SAdjustment::adjustColorSet(HostParserPaintField field, bool& holdsSet) {
  holdsSet = false;
  const HostArtStyleParserSuite* p = sAIArtStyleParser;
  HostBool present = 0;
  HostColorSet handle = nullptr;
  if (!p || p->GetColorSet(field, &present, &handle) != 0 || !present || !handle) return false;
  holdsSet = true;
  PaintFieldColorSet set;
  const int32_t entries = p->CountColorSetEntries(handle);
  for (int32_t i = 0; i < entries; ++i) {
    PaintFieldColorSet::Entry e{HostFillStyle{}, 0, false};
    // An entry that cannot be read is left out of the walk (flag word 0).
    if (p->GetColorSetEntry(handle, i, &e.fill, &e.flags) != 0) e.flags = 0;
    // Unreadable entries are still added, because the position in the list is the host's index
    // when the changes are written back.
    set.entries.push_back(e);
  }
  const int32_t groups = p->CountColorGroups(handle);
  for (int32_t g = 0; g < groups; ++g) {
    std::vector<PaintFieldColorSet::Entry>& list = set.groups.emplace_back();
    const int32_t n = p->CountColorGroupEntries(handle, g);
    for (int32_t i = 0; i < n; ++i) {
      PaintFieldColorSet::Entry e{HostFillStyle{}, 0, false};
      const bool ok = p->GetColorGroupEntry(handle, g, i, &e.fill) == 0;
      // An unreadable group entry is carried as the colour none, which no rule changes.
      if (!ok) e.fill.color.kind = colorkind::kNone;
      list.push_back(e);
    }
  }
  bool written = false;
  if (adjustColorSetColors(set, [&](HostFillStyle& f) {
        return f.color.kind != colorkind::kNone && adjustColorEntry(f);
      })) {
    // A colour the set refuses stays as it was; the others go in.
    bool any = false;
    for (size_t i = 0; i < set.entries.size(); ++i)
      if (set.entries[i].changed &&
          p->SetColorSetEntry(handle, static_cast<int32_t>(i), &set.entries[i].fill) == 0)
        any = true;
    for (size_t g = 0; g < set.groups.size(); ++g)
      for (size_t i = 0; i < set.groups[g].size(); ++i)
        if (set.groups[g][i].changed &&
            p->SetColorGroupEntry(handle, static_cast<int32_t>(g), static_cast<int32_t>(i),
                                  &set.groups[g][i].fill) == 0)
          any = true;
    // Changing the handle is not enough; the set must be put back into its field, and only success
    // there counts as a change.
    written = any && p->SetColorSet(field, handle) == 0;
  }
  // Reached on each path once the handle was obtained, so a return added above this point would
  // have to release it as well.
  p->ReleaseColorSet(handle);
  return written;
}

// Edits the art's style in a parser, builds a new style from it and assigns that to the art, so
// other art with the old style is not affected. True means the new style was really applied;
// adjustArt relies on this to decide whether a path still needs its own step.
bool SAdjustment::adjustArtStyle(HostArtHandle art) {
  HostArtStyleHandle style = nullptr;
  if (!sAIArtStyle || !sAIArtStyleParser || sAIArtStyle->GetArtStyle(art, &style) != 0 || !style)
    return false;
  HostStyleParser parser = nullptr;
  if (sAIArtStyleParser->NewParser(&parser) != 0 || !parser) return false;
  bool changed = false;
  if (sAIArtStyleParser->ParseStyle(parser, style) == 0) {
    const int32_t n = sAIArtStyleParser->CountPaintFields(parser);
    for (int32_t i = 0; i < n; ++i) {
      HostParserPaintField field = nullptr;
      if (sAIArtStyleParser->GetNthPaintField(parser, i, &field) != 0 || !field) continue;
      bool holdsSet = false;
      if (options.adjustFill && adjustColorSet(field, holdsSet)) changed = true;
      // A field of several colours takes no fill or stroke step.
      if (holdsSet) continue;
      if (options.adjustFill && sAIArtStyleParser->IsFill(field)) {
        HostFillStyle fill{};
        if (sAIArtStyleParser->GetFill(field, &fill, nullptr) == 0 &&
            fill.color.kind != colorkind::kNone && adjustColorEntry(fill) &&
            sAIArtStyleParser->SetFill(field, &fill) == 0)
          changed = true;
      } else if (options.adjustStroke && sAIArtStyleParser->IsStroke(field)) {
        HostStrokeStyle stroke{};
        if (sAIArtStyleParser->GetStroke(field, &stroke, nullptr) != 0 ||
            stroke.color.kind == colorkind::kNone)
          continue;
        // The stroke's colour and overprint are wrapped as a fill so that both go through the same
        // rules, then both are copied back; width and the other stroke settings stay as read.
        HostFillStyle paint{stroke.color, stroke.overprint};
        if (!adjustColorEntry(paint)) continue;
        stroke.color = paint.color;
        stroke.overprint = paint.overprint;
        if (sAIArtStyleParser->SetStroke(field, &stroke) == 0) changed = true;
      }
    }
  }
  bool applied = false;
  HostArtStyleHandle rebuilt = nullptr;
  if (changed && sAIArtStyleParser->CreateNewStyle(parser, &rebuilt) == 0 && rebuilt)
    applied = sAIArtStyle->SetArtStyle(art, rebuilt) == 0;
  // The parser is released after the new style has been made from it, and also when parsing
  // failed.
  sAIArtStyleParser->DisposeParser(parser);
  return applied;
}

// Entry for the live effect: returns 1 if the art changed and 0 if not, also for a missing message
// or art whose type cannot be read.
int32_t SAdjustment::adjustArtTree(HostLiveEffectGoMessage* message) {
  int16_t type = 0;
  if (!message || !message->art || sAIArt->GetArtType(message->art, &type) != 0) return 0;
  // A raster converted into another space stands for the image in the effect's output.
  if (type == hostart::kRaster) return adjustRasterArt(message->art) ? 1 : 0;
  // Rasterizing comes first so that the walk below meets the new pixels. adjustArt stands on the
  // left of the || and so runs even when the group was rasterized.
  const bool rasterized =
      type == hostart::kGroup && autoRasterizeCondition() && rasterizeGroupContents(message->art);
  return adjustArt(message->art) || rasterized ? 1 : 0;
}

// Adjusts one object and, for containers, what lies inside it. It returns whether anything
// changed; a failure on one object does not stop the walk over its siblings.
bool SAdjustment::adjustArt(HostArtHandle art) {
  // The older text kinds, text frames and legacy text.
  constexpr std::array<int16_t, 5> kTextTypes = {4, 5, 6, 12, 15};
  constexpr int16_t kMesh = 11, kTextFrame = 12;
  int16_t type = 0;
  if (sAIArt->GetArtType(art, &type) != 0) return false;
  const bool isText = std::find(kTextTypes.begin(), kTextTypes.end(), type) != kTextTypes.end();
  if (!options.adjustText && isText) return false;
  RunFlags& run = context().run;
  // A filter works on the user's own art and leaves its locks alone; in other runs the lock is
  // taken off so that it does not hinder the changes.
  if (!run.runningAsFilter) {
    int32_t attr = 0;
    if (sAIArt->GetArtUserAttr(art, hostart::kLocked, &attr) == 0 && (attr & hostart::kLocked))
      sAIArt->SetArtUserAttr(art, hostart::kLocked, 0);
  }
  // Worked out again for every object, because the mesh step turns both flags off and the next
  // object would otherwise inherit that. The text-only options switch a rule off outside the text
  // walk.
  run.richBlackActive =
      options.convertRichBlack && (run.inTextWalk || !options.convertRichBlackText);
  run.overprintBlackActive =
      options.overprintPureBlack && (run.inTextWalk || !options.overprintPureBlackText);
  if (run.runningAsFilter && type != hostart::kRaster && autoRasterizeCondition()) {
    // Linked art too becomes pixels; a layer's top group stays, its children rasterized
    // one by one as the walk reaches them.
    HostBool layerGroup = 0;
    if (type == hostart::kGroup && sAIArt->IsArtLayerGroup(art, &layerGroup) != 0) return false;
    if (!layerGroup) {
      if (!rasterizeInPlace(art)) return false;
      adjustRasterArt(art);
      // True even if the raster step changed nothing, since the object itself has already been
      // replaced by pixels.
      return true;
    }
  }
  if (type == hostart::kPlaced) return false;
  if (type == hostart::kRaster) return adjustRasterArt(art);
  bool changed = adjustArtStyle(art);
  const bool styleApplied = changed;
  if (type == hostart::kGroup) {
    HostArtHandle child = nullptr;
    sAIArt->GetArtFirstChild(art, &child);
    // The next sibling is taken first: an image converted into another space is
    // replaced by a new raster above it.
    while (child) {
      HostArtHandle next = nullptr;
      // Both a failed call and a null sibling end the loop, but the current child is still
      // adjusted first.
      const bool last = sAIArt->GetArtSibling(child, &next) != 0;
      changed = adjustArt(child) || changed;
      if (last) break;
      child = next;
    }
  } else if (type == hostart::kPath && !styleApplied) {
    HostPathStyle style{};
    if (sAIPathStyle->GetPathStyle(art, &style, nullptr) != 0) return changed;
    bool any = false;
    if (style.fillPaint && options.adjustFill) any = adjustColorEntry(style.fill) || any;
    if (style.strokePaint && options.adjustStroke) {
      HostFillStyle stroke{style.stroke.color, style.stroke.overprint};
      if (adjustColorEntry(stroke)) {
        style.stroke.color = stroke.color;
        style.stroke.overprint = stroke.overprint;
        any = true;
      }
    }
    if (any && sAIPathStyle->SetPathStyle(art, &style) == 0) changed = true;
  } else if (type == hostart::kPluginGroup && sAdjustPluginGroup != nullptr) {
    // The host walks the group's own colours (patterns and gradients left out), then the
    // edit art is walked as any art.
    int32_t visit = hostvisit::kColors;
    if (!options.adjustFill) visit |= hostvisit::kNoFills;
    if (!options.adjustStroke) visit |= hostvisit::kNoStrokes;
    HostBool altered = 0;
    // Changes are counted only when the host reports success, but the edit art below is walked in
    // either case.
    if (sAIPathStyle->AdjustObjectAIColors(art, reinterpret_cast<void*>(&adjustPluginGroupColor),
                                           this, visit, &altered) == 0 &&
        altered)
      changed = true;
    HostArtHandle edit = nullptr;
    if (sAdjustPluginGroup->GetPluginArtEditArt(art, &edit) == 0 && edit != nullptr)
      changed = adjustArt(edit) || changed;
  } else if (type == kTextFrame) {
    // A filter adjusts the characters of a frame only when all of its text is selected,
    // and the frame's own path when that is selected.
    int32_t attr = 0;
    // Outside a filter the whole text is taken. In a filter a partly selected frame is not handled
    // as a whole here, so that unselected characters keep their colours.
    const bool whole =
        !run.runningAsFilter || (sAIArt->GetArtUserAttr(art, hostart::kFullySelected, &attr) == 0 &&
                                 (attr & hostart::kFullySelected));
    if (whole) changed = adjustText(art) || changed;
    HostArtHandle path = nullptr;
    if (run.runningAsFilter && sAdjustTextFrame != nullptr &&
        sAdjustTextFrame->GetPathObject(art, &path) == 0 && path != nullptr &&
        sAIArt->GetArtUserAttr(path, hostart::kSelected, &attr) == 0 && (attr & hostart::kSelected))
      changed = adjustArt(path) || changed;
  } else if (type == kMesh && sAIMesh && sAIMeshVertex) {
    // Mesh colours are never the rich-black target nor set to overprint.
    run.richBlackActive = run.overprintBlackActive = false;
    HostMeshIterator it = nullptr;
    if (options.adjustFill && sAIMesh->NewVertexIterator(art, &it) == 0 && it) {
      for (; !sAIMesh->AtEnd(it); sAIMesh->Next(it)) {
        // A vertex that is invalid or cannot be read is passed over, and the loop header still
        // moves the iterator on. It is released after the loop.
        HostMeshVertex v{};
        HostColor c{};
        if (sAIMesh->GetIteratorVertex(it, &v) != 0 || !sAIMeshVertex->IsValid(v) ||
            sAIMeshVertex->GetColor(v, &c) != 0)
          continue;
        if (adjustColor(c) && sAIMeshVertex->SetColor(v, &c) == 0) changed = true;
      }
      sAIMesh->ReleaseIterator(it);
    }
  }
  return changed;
}

}  // namespace qxadjust
