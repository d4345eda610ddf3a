/*
 * Collects what a piece of art or a text range holds as bits in two 16-bit masks, and keeps the
 * spot inks met on the way in a list inside the plug-in-wide state. Walks of art, text runs,
 * gradients and patterns end in one colour classifier, which sets the paint bit and lists a spot
 * ink. The list belongs to that shared state, not to a caller, and a text walk empties it before
 * it starts. The remaining routines convert foreign art, read flattener settings, look up colorant
 * and custom colour names, and build labels and alerts. A missing host suite makes a routine do
 * less or answer failure.
 */
#include "huefinder/common/HuefinderRoutines.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "host/TextEngineSuites.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/RasterTiles.h"
#include "products/shared/artkit/Outlines.h"

namespace huefinder {

namespace {

constexpr int16_t kGroupArt = 1, kPathArt = 2, kCompoundArt = 3, kRasterArt = 9, kTextFrameArt = 12,
                  kForeignArt = 14;
constexpr int16_t kAlphaSpace = 0x10, kRgbSpace = 1, kCmykSpace = 2;
constexpr int32_t kSelectedAttr = 1;
constexpr int32_t kUnitStrings = 12150, kAlertStrings = 18000;

// Carries the caller's mask through the untyped user pointer of the content report, so the
// callback writes straight into it.
struct MaskReport {
  uint16_t* paintKinds;
};

// A custom colour sets the spot bit and joins the ink list without its definition being read,
// unlike in artTypeBitsForEffect. An overprint report counts when its value is not null and sets
// 0x3000, which is the text fill and text stroke bits together.
void reportForeignContent(int32_t kind, void* value, void* userData) {
  auto* report = static_cast<MaskReport*>(userData);
  if (kind == hostfo::kCustomColor) {
    addUniqueToList(static_cast<HostCustomColorHandle>(value));
    *report->paintKinds |= paintkind::kSpot;
  } else if (kind == hostfo::kOverprint && value != nullptr) {
    *report->paintKinds |= paintkind::kObjectOverprint;
  }
}

// Grows a block list to room for `entries` entries of `bytes` each.
bool growList(BlockList& list, uint32_t entries, size_t bytes) {
  if (sAIBlock == nullptr) return false;
  const size_t wanted = static_cast<size_t>(entries) * bytes;
  // The capacity field has 32 bits, so a larger byte count is refused before the host is asked for
  // memory.
  if (wanted > (std::numeric_limits<uint32_t>::max)()) return false;
  void* grown = nullptr;
  const HostErr err = list.data != nullptr ? sAIBlock->ReallocateBlock(list.data, wanted, &grown)
                                           : sAIBlock->AllocateBlock(wanted, &grown);
  // On failure the list's pointer, capacity and count stay as they were, so the entries already
  // listed remain in use.
  if (err != 0 || grown == nullptr) return false;
  list.data = grown;
  // Capacity counts bytes while count counts entries: room for 8 handles of 8 bytes is stored as
  // 64.
  list.capacity = static_cast<uint32_t>(wanted);
  return true;
}

// The colours an art tree of a pattern paints with: path fills and strokes, descending
// into groups and compound paths.
void addArtPaintKinds(HostArtHandle art, uint16_t& paintKinds) {
  // Works in mutual recursion with artTypeBitsForEffect: a pattern leads here, and a path found
  // here may be painted with a gradient or a further pattern. Rasters, text and other art inside a
  // pattern add nothing.
  int16_t type = 0;
  if (art == nullptr || sAIArt->GetArtType(art, &type) != 0) return;
  if (type == kPathArt && sAIPathStyle != nullptr) {
    HostPathStyle style{};
    if (sAIPathStyle->GetPathStyle(art, &style, nullptr) != 0) return;
    // The fill and stroke colours count only when the style says they are painted; a colour left
    // in an unpainted fill adds no bit.
    if (style.fillPaint) artTypeBitsForEffect(style.fill.color, paintKinds);
    if (style.strokePaint) artTypeBitsForEffect(style.stroke.color, paintKinds);
  } else if (type == kGroupArt || type == kCompoundArt) {
    HostArtHandle child = nullptr;
    sAIArt->GetArtFirstChild(art, &child);
    while (child != nullptr) {
      addArtPaintKinds(child, paintKinds);
      HostArtHandle next = nullptr;
      // An error while asking for the sibling ends the walk; the kinds gathered up to then stay in
      // the mask.
      if (sAIArt->GetArtSibling(child, &next) != 0) break;
      child = next;
    }
  }
}

// A text run's fill or stroke paint into the mask, when the run has one assigned.
void addRunPaint(HostATECharFeaturesRef features, bool stroke, uint16_t& paintKinds) {
  // The suite is used without a test here, so the caller must have checked it, as
  // collectTextPaintKinds does before its loop.
  const HostATECharFeaturesSuite& cf = *sHuefinderCharFeatures;
  HostBool assigned = 0;
  HostATEApplicationPaintRef paint = nullptr;
  const HostErr err = stroke ? cf.GetStrokeColor(features, &assigned, &paint)
                             : cf.GetFillColor(features, &assigned, &paint);
  if (err == 0 && assigned && paint != nullptr) {
    HostColor color{colorkind::kNone, {}};
    if (sHuefinderTextPaint != nullptr && sHuefinderTextPaint->GetAIColor(paint, &color) == 0)
      artTypeBitsForEffect(color, paintKinds);
  }
  // The paint reference is given back even when the run has no assigned paint or its colour could
  // not be read.
  if (paint != nullptr && sHuefinderApplicationPaint != nullptr)
    sHuefinderApplicationPaint->Release(paint);
  HostBool overprint = 0;
  // The overprint query reuses this variable, so the answer for the colour is cleared first.
  assigned = 0;
  const HostErr over = stroke ? cf.GetStrokeOverPrint(features, &assigned, &overprint)
                              : cf.GetFillOverPrint(features, &assigned, &overprint);
  if (over == 0 && assigned && overprint)
    paintKinds |= stroke ? paintkind::kTextStrokeOverprint : paintkind::kTextFillOverprint;
}

}  // namespace

// Calls with the same slot number share one block, and growing may move it. A pointer from an
// earlier call for that slot must not be used after a later one.
void* getScratchBuffer(size_t size, int slot) {
  PluginGlobals* g = context().globals;
  if (g == nullptr || slot < 0 || slot >= kScratchSlots) return nullptr;
  ScratchSlot& s = g->scratch[slot];
  // The slot keeps its size in 32 bits: a size whose rounding passes them is refused.
  size_t capacity = s.size;
  void* block =
      qxadjust::growScratchBlock(s.block, capacity, size, (std::numeric_limits<uint32_t>::max)());
  // The new size is recorded only on success; after a failure the slot still states the size of
  // the block it holds.
  if (block != nullptr) s.size = static_cast<uint32_t>(capacity);
  return block;
}

void addUniqueToList(HostCustomColorHandle color) {
  PluginGlobals* g = context().globals;
  if (g == nullptr) return;
  BlockList& list = g->spotInks;
  auto* handles = static_cast<HostCustomColorHandle*>(list.data);
  // Inks are compared by handle, not by name or colour values.
  for (uint32_t i = 0; i < list.count; ++i)
    if (handles[i] == color) return;
  const size_t bytes = sizeof(HostCustomColorHandle);
  // With 8-byte handles and a step of 8, the ninth ink needs 72 bytes against a capacity of 64, so
  // the list grows to 16 entries. If growing fails, the ink is left out without a report.
  if ((list.count + 1) * bytes > list.capacity && !growList(list, list.count + kSpotInkStep, bytes))
    return;
  // The data pointer is read again from the list because growing may have moved the block that the
  // search above looked through.
  static_cast<HostCustomColorHandle*>(list.data)[list.count++] = color;
}

// The span looks directly into the shared list. Adding an ink may move the block and a text walk
// resets the count, so take a new span after either.
std::span<HostCustomColorHandle const> spotInks() {
  const PluginGlobals* g = context().globals;
  if (g == nullptr || g->spotInks.data == nullptr) return {};
  return {static_cast<const HostCustomColorHandle*>(g->spotInks.data), g->spotInks.count};
}

// Both masks are added to, so the caller clears them before the first object. A path contributes
// its type bit here, not its fill and stroke colours.
void collectArtTypeMask(HostArtHandle art, uint16_t& artTypes, uint16_t& paintKinds) {
  if (art == nullptr || sAIArt == nullptr) return;
  // Foreign contents are reported for this object only: the recursion below runs with the
  // suite hidden.
  if (const HostFOConversionSuite* fo = sHuefinderFOConversion; fo != nullptr) {
    MaskReport report{&paintKinds};
    fo->ReportContents(art, reportForeignContent, &report);
    // The nested call sees a null suite and goes on to the type walk below. The pointer must be
    // restored afterwards, since later reports and convertForeignObjects rely on the same global.
    sHuefinderFOConversion = nullptr;
    collectArtTypeMask(art, artTypes, paintKinds);
    sHuefinderFOConversion = fo;
    return;
  }
  int16_t type = 0;
  if (sAIArt->GetArtType(art, &type) != 0) return;
  // A group (1) sets 0x1, a text frame (12) sets 0x800 and a foreign object (14) sets 0x2000. The
  // range test keeps the shift within the 16 bits of the mask.
  if (type > 0 && type <= 16) artTypes |= static_cast<uint16_t>(1u << (type - 1));
  // Compound paths are not descended into; they show up by their own type bit.
  if (type == kGroupArt) {
    HostArtHandle child = nullptr;
    sAIArt->GetArtFirstChild(art, &child);
    while (child != nullptr) {
      collectArtTypeMask(child, artTypes, paintKinds);
      HostArtHandle next = nullptr;
      if (sAIArt->GetArtSibling(child, &next) != 0) break;
      child = next;
    }
  } else if (type == kTextFrameArt && qxartkit::sAITextFrame != nullptr) {
    // The path of a text frame is counted separately, and only when its selected attribute is set.
    HostArtHandle path = nullptr;
    int32_t attr = 0;
    if (qxartkit::sAITextFrame->GetPathObject(art, &path) == 0 && path != nullptr &&
        sAIArt->GetArtUserAttr(path, kSelectedAttr, &attr) == 0 && attr != 0)
      collectArtTypeMask(path, artTypes, paintKinds);
  } else if (type == kRasterArt && sAIRaster != nullptr) {
    HostRasterRecord info{};
    if (sAIRaster->GetRasterInfo(art, &info) != 0) return;
    if (info.colorSpace & kAlphaSpace) paintKinds |= paintkind::kImageAlpha;
    // The alpha flag is removed before the comparison: 0x12 gives the alpha bit and then space 2,
    // a CMYK image. Spaces other than CMYK and RGB set no image bit.
    const int16_t space = static_cast<int16_t>(info.colorSpace & ~kAlphaSpace);
    if (space == kCmykSpace) paintKinds |= paintkind::kCmykImage;
    else if (space == kRgbSpace) paintKinds |= paintkind::kRgbImage;
  }
}

void artTypeBitsForEffect(const HostColor& color, uint16_t& paintKinds) {
  switch (color.kind) {
    case colorkind::kGray: paintKinds |= paintkind::kGray; break;
    case colorkind::kFour: paintKinds |= paintkind::kCmyk; break;
    case colorkind::kThree: paintKinds |= paintkind::kRgb; break;
    case colorkind::kCustom: {
      HostCustomColor definition{};
      const HostCustomColorHandle handle = color.c.custom.color;
      if (sAICustomColor == nullptr || handle == nullptr ||
          sAICustomColor->GetCustomColor(handle, &definition) != 0)
        break;
      // Registration is tested before spot, so a colour carrying both flags counts as registration
      // and stays out of the ink list.
      if (definition.flags & hostpaint::kRegistrationColor) {
        paintKinds |= paintkind::kRegistration;
      } else if (definition.flags & hostpaint::kSpotColor) {
        paintKinds |= paintkind::kSpot;
        addUniqueToList(handle);
      } else {
        paintKinds |= paintkind::kGlobalProcess;
      }
      break;
    }
    case colorkind::kGradient: {
      int16_t count = 0;
      const HostGradientHandle gradient = color.c.gradient.gradient;
      if (sAIGradient == nullptr || gradient == nullptr ||
          sAIGradient->GetGradientStopCount(gradient, &count) != 0)
        break;
      // Stops are classified one by one, so a gradient from grey to a spot ink sets both bits and
      // lists the ink. A stop that cannot be read is skipped.
      for (int16_t i = 0; i < count; ++i) {
        HostGradientStop stop{};
        if (sAIGradient->GetNthGradientStop(gradient, i, &stop) == 0)
          artTypeBitsForEffect(stop.color, paintKinds);
      }
      break;
    }
    case colorkind::kPattern: {
      HostArtHandle art = nullptr;
      if (sAIPattern != nullptr && sAIArt != nullptr && color.c.pattern.pattern != nullptr &&
          sAIPattern->GetPatternArt(color.c.pattern.pattern, &art) == 0)
        addArtPaintKinds(art, paintKinds);
      break;
    }
    default: break;
  }
}

void collectTextPaintKinds(HostATETextRangeRef range, uint16_t&, uint16_t& paintKinds) {
  // The list is emptied before the checks, so even a null range leaves it empty. The block itself
  // is kept for the next inks.
  if (PluginGlobals* g = context().globals; g != nullptr) g->spotInks.count = 0;
  if (range == nullptr || sHuefinderTextRange == nullptr || sHuefinderTextRuns == nullptr ||
      sHuefinderCharFeatures == nullptr)
    return;
  HostATETextRunsIteratorRef runs = nullptr;
  if (sHuefinderTextRange->GetTextRuns(range, &runs) != 0 || runs == nullptr) return;
  for (HostBool done = 0; sHuefinderTextRuns->IsDone(runs, &done) == 0 && !done;
       sHuefinderTextRuns->Next(runs)) {
    HostATETextRangeRef run = nullptr;
    // Leaving by break rather than return lets the iterator still be released below the loop.
    if (sHuefinderTextRuns->Item(runs, &run) != 0 || run == nullptr) break;
    HostATECharFeaturesRef features = nullptr;
    if (sHuefinderTextRange->GetUniqueCharFeatures(run, &features) == 0 && features != nullptr) {
      addRunPaint(features, false, paintKinds);
      addRunPaint(features, true, paintKinds);
      sHuefinderCharFeatures->Release(features);
    }
    sHuefinderTextRange->Release(run);
  }
  sHuefinderTextRuns->Release(runs);
}

void convertForeignObjects(HostArtHandle art, int32_t options) {
  int16_t type = 0;
  if (art == nullptr || sAIArt == nullptr || sAIArt->GetArtType(art, &type) != 0) return;
  if (type == kForeignArt) {
    // The new art is placed above the foreign object, which is disposed of only once a native
    // replacement exists. A failed conversion leaves the original in place.
    HostArtHandle native = nullptr;
    if (sHuefinderFOConversion != nullptr &&
        sHuefinderFOConversion->ConvertToNative(art, options, hostart::kPlaceAbove, art, &native) ==
            0 &&
        native != nullptr)
      sAIArt->DisposeArt(art);
    return;
  }
  if (type != kGroupArt) return;
  // The next sibling is taken before a child is converted: the conversion deletes it.
  HostArtHandle child = nullptr;
  sAIArt->GetArtFirstChild(art, &child);
  while (child != nullptr) {
    HostArtHandle next = nullptr;
    if (sAIArt->GetArtSibling(child, &next) != 0) next = nullptr;
    convertForeignObjects(child, options);
    child = next;
  }
}

void readFlattenerSettings(HostDictionaryRef dictionary, FlattenerSettings& settings) {
  if (dictionary == nullptr || sAIDictionary == nullptr) return;
  const HostDictionarySuite& d = *sAIDictionary;
  // Testing the key first lets an absent entry leave the caller's value alone, so the record
  // should hold its defaults on entry.
  auto known = [&](const char* key) { return d.IsKnown(dictionary, d.Key(key)) != 0; };
  // The document's values: a resolution that is no finite positive number is not taken, the
  // balance is kept within the flattener's 0..100 before it is narrowed.
  double real = 0;
  if (known("AI9 Output Rasterization Resolution") &&
      d.GetRealEntry(dictionary, d.Key("AI9 Output Rasterization Resolution"), &real) == 0 &&
      std::isfinite(real) && real > 0)
    settings.rasterResolution = real;
  if (known("AI9 Mesh Rasterization Resolution") &&
      d.GetRealEntry(dictionary, d.Key("AI9 Mesh Rasterization Resolution"), &real) == 0 &&
      std::isfinite(real) && real > 0)
    settings.meshResolution = real;
  int32_t integer = 0;
  // Clamping comes before narrowing: 70000 becomes 100, whereas a plain cast to 16 bits would give
  // 4464.
  if (known("AI10 flattener raster-vector balance") &&
      d.GetIntegerEntry(dictionary, d.Key("AI10 flattener raster-vector balance"), &integer) == 0)
    settings.balance = static_cast<int16_t>(std::clamp(integer, 0, 100));
  struct Flag {
    const char* key;
    uint32_t bit;
  };
  static constexpr Flag kFlags[] = {{"AI10 flattener clip complex regions", 8},
                                    {"AI10 flattener preserve overprints", 16},
                                    {"AI10 flattener outline text", 2},
                                    {"AI10 flattener outline strokes", 4}};
  for (const Flag& f : kFlags) {
    HostBool on = 0;
    if (!known(f.key) || d.GetBooleanEntry(dictionary, d.Key(f.key), &on) != 0) continue;
    // A key that is present both sets and clears its bit. From flags 18, clip complex regions on
    // gives 26, then preserve overprints off gives 10.
    settings.flags = on != 0 ? (settings.flags | f.bit) : (settings.flags & ~f.bit);
  }
}

void markOverprintFound(int32_t kind, void* value, void* flag) {
  // The flag is a 32-bit integer that is set and not cleared here, so the caller zeroes it before
  // the report.
  if (kind == hostfo::kOverprint && value != nullptr) *static_cast<int32_t*>(flag) = 1;
}

void markSpotFound(int32_t kind, void*, void* flag) {
  if (kind == hostfo::kCustomColor) *static_cast<int32_t*>(flag) = 1;
}

// Names are added behind what the vector already holds. When the channel count cannot be had or
// lies outside 1 to 8, nothing is appended.
bool colorantNames(HostArtHandle raster, std::vector<std::u16string>& names) {
  HostColorSpaceRef space = nullptr;
  int32_t count = 0;
  if (sHuefinderColorSpace == nullptr || sAIUnicodeString == nullptr || sAIRaster == nullptr ||
      sAIRaster->GetRasterColorSpace(raster, &space) != 0 ||
      sHuefinderColorSpace->CountColorants(space, &count) != 0 || count < 1 || count > 8)
    return false;
  bool all = true;
  for (int32_t i = 0; i < count; ++i) {
    HostUnicodeString text = nullptr;
    const char16_t* units = nullptr;
    int32_t length = 0;
    const bool ok = sAIUnicodeString->NewFromUTF8("", -1, &text) == 0 &&
                    sHuefinderColorSpace->GetNthColorantName(space, i, text) == 0 &&
                    sAIUnicodeString->GetUTF16(text, &units, &length) == 0;
    // A failed name still takes its place as an empty string, so positions keep matching channel
    // numbers. The text is copied before the host string that supplied it is disposed of.
    names.emplace_back(ok ? std::u16string(units, static_cast<size_t>(length)) : u"");
    if (text != nullptr) sAIUnicodeString->Dispose(text);
    all = all && ok;
  }
  return all;
}

HostCustomColorHandle customColorNamed(const std::u16string& name) {
  if (sAICustomColor == nullptr || sAIUnicodeString == nullptr || name.empty()) return nullptr;
  HostUnicodeString text = nullptr;
  HostCustomColorHandle found = nullptr;
  // A failure in either step resets the result to null, and the temporary string is disposed of on
  // both paths.
  if (sAIUnicodeString->NewFromUTF16(name.c_str(), static_cast<int32_t>(name.size()), &text) != 0 ||
      sAICustomColor->GetCustomColorByName(text, &found) != 0)
    found = nullptr;
  if (text != nullptr) sAIUnicodeString->Dispose(text);
  return found;
}

bool areaUnitLabel(char16_t* out, size_t capacity, int unit) {
  if (out == nullptr || capacity == 0) return false;
  // The buffer is terminated at once, so the failures after this point leave an empty label.
  out[0] = 0;
  if (unit < 1 || unit > 5) return false;
  const std::string label = resourceString(kUnitStrings, unit, 9);
  if (label.empty()) return false;
  const char* name = label.c_str();
  const size_t length = label.size();
  // A space, the unit, the superscript two and the terminator.
  if (capacity < length + 3) return false;
  out[0] = u' ';
  size_t written = 0;
  // The converter is given its room in bytes, less the three units kept for the space, the
  // superscript and the terminator. It reports bytes too: "cm" gives 4, halved to 2, so the
  // superscript lands at index 3 and the terminator at 4.
  if (sAICharacterEncoding != nullptr &&
      sAICharacterEncoding->ConvertBuffer(name, length, hostencoding::kPlatform, out + 1,
                                          (capacity - 3) * sizeof(char16_t), hostencoding::kUTF16,
                                          &written, 1) == 0) {
    written /= sizeof(char16_t);
  } else {
    // The platform code page's ASCII range maps one to one.
    for (size_t i = 0; i < length; ++i) out[1 + i] = static_cast<unsigned char>(name[i]);
    written = length;
  }
  out[1 + written] = u'\u00B2';
  out[2 + written] = 0;
  return true;
}

void showHuefinderAlert(int index) {
  const std::string text = resourceString(kAlertStrings, index, 256);
  // A string that is missing or empty shows no alert at all.
  if (!text.empty()) errorAlert(text.c_str());
}

}  // namespace huefinder
