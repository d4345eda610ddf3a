/*
 * Reads and changes a document that has been split into ink plates, which are layers below one top
 * layer whose first child holds the printer's marks. What a plate holds, and whether it is shown
 * as black, is kept in the dictionary of its layer group, and each operation starts from there.
 * setSeparationBlack switches a plate between its own ink and black, updateColorMarks matches the
 * colour bars to the visible plates, and releaseSeparations turns the visible plates into ordinary
 * layers and removes the rest. Changes run through the ink adjusters, with the locked top layer
 * opened first.
 */
#include "huefinder/separations/SeparationsDocument.h"

#include <cmath>
#include <vector>

#include "host/DictionarySuites.h"
#include "host/PaintSuites.h"
#include "host/ServiceSuites.h"
#include "huefinder/preview/OutputPreview.h"
#include "huefinder/separations/PrintersMarks.h"
#include "huefinder/separations/SeparationAdjusters.h"
#include "huefinder/shell/Huefinder.h"
#include "plugin_base/ProductSuites.h"

namespace huefinder {

namespace {

constexpr int16_t kCmykModel = 2;

// A dictionary reference released when the holder goes.
class Dictionary {
 public:
  Dictionary() = default;
  explicit Dictionary(HostDictionaryRef d) : d_(d) {}
  ~Dictionary() {
    if (d_ != nullptr && sAICountedObject != nullptr) sAICountedObject->Release(d_);
  }
  // Two holders of one reference would release it twice.
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;
  HostDictionaryRef get() const { return d_; }
  // For the host to fill, on an empty holder only: a reference already held would be overwritten
  // without being released.
  HostDictionaryRef* out() { return &d_; }

 private:
  HostDictionaryRef d_ = nullptr;
};

HostDictKey key(const char* name) { return sAIDictionary->Key(name); }

HostArtHandle groupOf(HostLayerHandle layer) {
  HostArtHandle group = nullptr;
  if (layer == nullptr || sAIArt == nullptr || sAIArt->GetFirstArtOfLayer(layer, &group) != 0)
    return nullptr;
  return group;
}

bool groupDictionary(HostLayerHandle layer, Dictionary& dict) {
  const HostArtHandle group = groupOf(layer);
  return group != nullptr && sAIDictionary != nullptr &&
         sAIArt->GetDictionary(group, dict.out()) == 0 && dict.get() != nullptr;
}

bool documentDictionary(Dictionary& dict) {
  return sAIDocument != nullptr && sAIDictionary != nullptr &&
         sAIDocument->GetDictionary(dict.out()) == 0 && dict.get() != nullptr;
}

// The value is left alone when the entry cannot be read, so the caller's default stands.
bool readBoolean(HostDictionaryRef d, const char* name, bool& value) {
  HostBool v = 0;
  if (sAIDictionary->GetBooleanEntry(d, key(name), &v) != 0) return false;
  value = v != 0;
  return true;
}

bool visible(HostLayerHandle layer) {
  HostBool v = 0;
  return layer != nullptr && sHuefinderLayer->GetLayerVisible(layer, &v) == 0 && v != 0;
}

HostLayerHandle firstChild(HostLayerHandle layer) {
  HostLayerHandle child = nullptr;
  if (layer == nullptr || sHuefinderLayer->GetLayerFirstChild(layer, &child) != 0) return nullptr;
  return child;
}

HostLayerHandle next(HostLayerHandle layer) {
  HostLayerHandle n = nullptr;
  if (layer == nullptr || sHuefinderLayer->GetNextLayer(layer, &n) != 0) return nullptr;
  return n;
}

template <class Adjuster>
void applyToGroup(Adjuster&& adjuster, HostArtHandle group) {
  clearSeparationRunCounters();
  // The adjuster takes the handle by reference, so it works on a local one and the caller's handle
  // stays as it is.
  HostArtHandle art = group;
  adjuster.adjustArt(art);
}

// The process ink or spot colour a plate holds; false when the entry is neither.
struct PlateInk {
  // After a successful read exactly one of the two is set: process from 0 to 3, or spot. Callers
  // tell the plates apart by process >= 0.
  int32_t process = -1;
  HostCustomColorHandle spot = nullptr;
};
// The type of a single entry decides: an integer is a process ink, a custom colour is a spot.
bool readPlateInk(HostDictionaryRef d, PlateInk& ink) {
  int32_t type = hostentry::kUnknown;
  if (sAIDictionary->GetEntryType(d, key(kSeparationColorKey), &type) != 0) return false;
  if (type == hostentry::kInteger) {
    int32_t w = -1;
    if (sAIDictionary->GetIntegerEntry(d, key(kSeparationColorKey), &w) != 0 || w < 0 || w > 3)
      return false;
    ink.process = w;
    return true;
  }
  if (type == hostentry::kCustomColor) {
    HostCustomColorHandle c = nullptr;
    // The stored colour may no longer exist in the document, so it is validated before use.
    if (sAIDictionary->GetCustomColorEntry(d, key(kSeparationColorKey), &c) != 0 || c == nullptr ||
        sAICustomColor == nullptr || !sAICustomColor->ValidateCustomColor(c))
      return false;
    ink.spot = c;
    return true;
  }
  return false;
}

// The spot's own definition written back from the plate's keys; a definition the keys do
// not describe soundly leaves the colour as it is.
void restoreSpotDefinition(HostDictionaryRef d, HostCustomColorHandle spot) {
  HostCustomColor current{};
  if (sAICustomColor->GetCustomColor(spot, &current) != 0) return;
  // Starts from the current definition, because the keys supply only the kind and the four values.
  HostCustomColor kept = current;
  if (!readSeparationDefinition(d, kept)) return;
  kept.flags = current.flags;
  sAICustomColor->SetCustomColor(spot, &kept);
}

struct SpotSearch {
  HostCustomColorHandle spot;
  bool found;
};
void noteSpot(int32_t kind, void* value, void* data) {
  auto* search = static_cast<SpotSearch*>(data);
  if (kind == hostfo::kCustomColor && value == search->spot) search->found = true;
}

// Whether any art of the document still paints with the spot (true when it cannot be
// told, so that nothing in use is disposed of).
bool spotInUse(HostCustomColorHandle spot) {
  if (sHuefinderFOConversion == nullptr) return true;
  SpotSearch search{spot, false};
  HostLayerHandle layer = nullptr;
  if (sHuefinderLayer->GetFirstLayer(&layer) != 0) return true;
  // Stops at the first use. A layer whose contents cannot be reported counts as a use.
  for (; layer != nullptr && !search.found; layer = next(layer))
    if (const HostArtHandle g = groupOf(layer))
      if (sHuefinderFOConversion->ReportContents(g, noteSpot, &search) != 0) return true;
  return search.found;
}

}  // namespace

// The result is written only after every check has passed, so a failed read leaves it untouched.
bool readSeparationDefinition(HostDictionaryRef d, HostCustomColor& definition) {
  if (d == nullptr || sAIDictionary == nullptr) return false;
  int32_t type = hostentry::kUnknown;
  int32_t kind = -1;
  if (sAIDictionary->GetEntryType(d, key(kSeparationKindKey), &type) != 0 ||
      type != hostentry::kInteger ||
      sAIDictionary->GetIntegerEntry(d, key(kSeparationKindKey), &kind) != 0)
    return false;
  if (kind != hostpaint::kCustomFourColor && kind != hostpaint::kCustomThreeColor &&
      kind != hostpaint::kCustomLab)
    return false;
  double v[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    // All four entries have to be present as reals, even for kinds that use only three.
    if (sAIDictionary->GetEntryType(d, key(kSeparationValueKeys[i]), &type) != 0 ||
        type != hostentry::kReal ||
        sAIDictionary->GetRealEntry(d, key(kSeparationValueKeys[i]), &v[i]) != 0 ||
        !std::isfinite(v[i]))
      return false;
  }
  // Four-colour and three-colour values lie in 0..1; Lab has L in 0..100 and a, b in
  // -128..127; the unused fourth value is not checked beyond being finite.
  const int used = kind == hostpaint::kCustomFourColor ? 4 : 3;
  for (int i = 0; i < used; ++i) {
    const bool lab = kind == hostpaint::kCustomLab;
    // Only the first Lab value has the 0 to 100 range: {50, -20, 127} passes, {-1, 0, 0} does not.
    const double lo = lab ? (i == 0 ? 0 : -128) : 0, hi = lab ? (i == 0 ? 100 : 127) : 1;
    if (v[i] < lo || v[i] > hi) return false;
  }
  definition.kind = kind;
  for (int i = 0; i < 4; ++i) definition.c[i] = v[i];
  return true;
}

// Works out the state anew and stores it in the shared variable as well as returning it. -1 is a
// document that is not CMYK or cannot be read, 3 is isolation mode, 1 has no separations entry, 0
// has the entry unset, and 2 has been released. Isolation is tested before the dictionary, so it
// hides the other three.
int32_t readSeparationsDocumentState() {
  int32_t& state = separationsDocumentState();
  int16_t model = -1;
  if (sAIDocument == nullptr || sAIDocument->GetDocumentColorModel(&model) != 0) {
    context().colorModel = -1;
    return state = -1;
  }
  context().colorModel = model;
  if (model != kCmykModel) return state = -1;
  if (sHuefinderIsolationMode != nullptr && sHuefinderIsolationMode->IsInIsolationMode())
    return state = 3;
  Dictionary dict;
  if (!documentDictionary(dict)) return state = 1;
  bool released = false;
  if (!readBoolean(dict.get(), kSeparationsKey, released)) return state = 1;
  return state = released ? 2 : 0;
}

void setSeparationBlack(HostLayerHandle layer, bool black) {
  if (layer == nullptr || sHuefinderLayer == nullptr || sAIDictionary == nullptr) return;
  HostLayerHandle parent = nullptr;
  HostBool editable = 1;
  // Opens the parent only if it was locked, and locks it again at the end only in that case.
  const bool unlocked = sHuefinderLayer->GetLayerParent(layer, &parent) == 0 && parent != nullptr &&
                        sHuefinderLayer->GetLayerEditable(parent, &editable) == 0 && !editable;
  if (unlocked) sHuefinderLayer->SetLayerEditable(parent, 1);
  Dictionary dict;
  bool current = false;
  if (groupDictionary(layer, dict) && readBoolean(dict.get(), kSeparationBlackKey, current) &&
      current != black) {
    PlateInk ink;
    if (readPlateInk(dict.get(), ink)) {
      sAIDictionary->SetBooleanEntry(dict.get(), key(kSeparationBlackKey), black ? 1 : 0);
      // For cyan, index 0, switching on moves 0 to 3 and switching off moves 3 to 0. The black
      // plate only has its flag changed.
      if (ink.process >= 0 && ink.process != 3) {
        applyToGroup(black ? SMoveChannelAdjuster(ink.process, 3)
                           : SMoveChannelAdjuster(3, ink.process),
                     groupOf(layer));
      } else if (ink.spot != nullptr) {
        // A spot plate's art is not touched; the spot is redefined as pure black, which alters
        // everything painted with it. The way back reads the original values from the plate's
        // keys.
        if (black) {
          HostCustomColor def{};
          if (sAICustomColor->GetCustomColor(ink.spot, &def) == 0) {
            def.kind = hostpaint::kCustomFourColor;
            def.c[0] = def.c[1] = def.c[2] = 0;
            def.c[3] = 1.0;
            sAICustomColor->SetCustomColor(ink.spot, &def);
          }
        } else {
          restoreSpotDefinition(dict.get(), ink.spot);
        }
      }
    }
  }
  if (unlocked) sHuefinderLayer->SetLayerEditable(parent, 0);
}

// Moves a layer by making a new one, carrying title and contents over and deleting the old one.
// The caller's handle then names the new layer; if the new layer cannot be made, the old one is
// left as it is.
HostErr relocateLayer(HostLayerHandle& layer, int16_t order, HostLayerHandle reference) {
  if (layer == nullptr || sHuefinderLayer == nullptr || sAIArt == nullptr)
    return hosterr::kBadParameter;
  HostLayerHandle made = nullptr;
  if (order == kPlaceBelowAll) {
    // Below the last of the reference's siblings.
    for (HostLayerHandle after = next(reference); after != nullptr; after = next(after))
      reference = after;
    order = hostart::kPlaceBelow;
  }
  if (HostErr e = sHuefinderLayer->InsertLayer(reference, order, &made)) return e;
  if (sAIUnicodeString != nullptr) {
    HostUnicodeString title = nullptr;
    // The empty string is only a holder for GetLayerTitle to fill.
    if (sAIUnicodeString->NewFromUTF8("", -1, &title) == 0) {
      if (sHuefinderLayer->GetLayerTitle(layer, title) == 0)
        sHuefinderLayer->SetLayerTitle(made, title);
      sAIUnicodeString->Dispose(title);
    }
  }
  HostLayerHandle child = firstChild(layer);
  if (child == nullptr) {
    const HostArtHandle from = groupOf(layer), to = groupOf(made);
    HostArtHandle art = nullptr;
    if (from != nullptr && to != nullptr) sAIArt->GetArtFirstChild(from, &art);
    while (art != nullptr) {
      HostArtHandle following = nullptr;
      if (sAIArt->GetArtSibling(art, &following) != 0) following = nullptr;
      // Art is taken from top to bottom and put at the bottom each time, which keeps the stacking
      // order.
      sAIArt->ReorderArt(art, hostart::kPlaceInsideOnBottom, to);
      art = following;
    }
  } else {
    while (child != nullptr) {
      HostLayerHandle following = next(child);
      // Hidden sublayers are not carried over and go with the old layer. The next sibling is
      // fetched beforehand because the call deletes the child.
      if (visible(child)) relocateLayer(child, hostart::kPlaceInsideOnBottom, made);
      child = following;
    }
  }
  sHuefinderLayer->DeleteLayer(layer);
  layer = made;
  return hosterr::kNoError;
}

void releaseSeparations(bool asBlack) {
  if (sHuefinderLayer == nullptr || sAIArt == nullptr || sAIDictionary == nullptr) return;
  HostLayerHandle top = nullptr;
  if (sHuefinderLayer->GetFirstLayer(&top) != 0 || top == nullptr) return;
  HostLayerHandle marks = firstChild(top);
  if (marks == nullptr) return;
  // Fetched now, because the marks layer may be moved away or lose its place below.
  HostLayerHandle plate = next(marks);
  sHuefinderLayer->SetLayerEditable(top, 1);

  double scale = 1;
  if (sAIDocument == nullptr || sAIDocument->GetDocumentScale(&scale) != 0 || !(scale > 0) ||
      !std::isfinite(scale))
    scale = 1;
  bool drawBars = false;
  double offset = 0;
  HostRealRect barsRect{};
  if (visible(marks)) {
    Dictionary dict;
    if (groupDictionary(marks, dict) &&
        sAIDictionary->IsKnown(dict.get(), key(kPrinterOffsetKey))) {
      if (sAIDictionary->GetRealEntry(dict.get(), key(kPrinterOffsetKey), &offset) != 0 ||
          !std::isfinite(offset))
        offset = 0;
      int32_t bbox = 0;
      if (sAIDictionary->GetIntegerEntry(dict.get(), key(kPrinterBBoxKey), &bbox) != 0) bbox = 0;
      const HostLayerHandle trim = firstChild(marks);
      const HostLayerHandle registration = next(trim);
      const HostLayerHandle colour = next(registration);
      if (colour != nullptr) {
        drawBars = visible(colour);
        // The rectangle depends on the first plate following the marks, so it is worked out before
        // anything moves. The shared bars are then deleted and drawn again in each visible plate.
        if (drawBars) printersMarksBounds(marks, barsRect, bbox);
        sHuefinderLayer->DeleteLayer(colour);
      }
      // Moves the marks out if trim or registration marks are shown; otherwise they go with the
      // top layer.
      if (visible(trim) || visible(registration)) relocateLayer(marks, kPlaceBelowAll, top);
    }
  }

  bool first = true;
  std::vector<HostCustomColorHandle> released;
  while (plate != nullptr) {
    HostLayerHandle following = next(plate);
    const HostArtHandle group = groupOf(plate);
    const bool shown = visible(plate);
    if (shown && group != nullptr) {
      Dictionary dict;
      bool black = false;
      PlateInk ink;
      if (groupDictionary(plate, dict) && readBoolean(dict.get(), kSeparationBlackKey, black) &&
          readPlateInk(dict.get(), ink)) {
        if (ink.process >= 0) {
          // A plate already shown as black has its ink in channel 3. With that index flat colours
          // stay as they are, and four-ink images are reduced to their black channel.
          if (asBlack) applyToGroup(SSpotToBlackAdjuster(nullptr, black ? 3 : ink.process), group);
          else if (black && ink.process != 3)
            applyToGroup(SMoveChannelAdjuster(3, ink.process), group);
        } else if (asBlack) {
          // Index 3 makes the adjuster leave process colours alone, so only the spot's tints and
          // the images change.
          applyToGroup(SSpotToBlackAdjuster(ink.spot, 3), group);
        } else if (black) {
          restoreSpotDefinition(dict.get(), ink.spot);
        }
        if (drawBars) {
          // Drawn after the plate's own ink has been converted, so that the conversion does not
          // run over the bars too. The isolation then leaves only this plate's ink in them.
          HostArtHandle bars = drawColorBars(group, barsRect, offset, false, scale);
          if (bars != nullptr)
            applyToGroup(SIsolateAsBlackChannelAdjuster(ink.process, asBlack), bars);
        }
        // Only noted here, since plates still to come may paint with the same spot.
        if (asBlack && ink.spot != nullptr) released.push_back(ink.spot);
      }
    }
    HostLayerHandle parent = nullptr;
    if (shown) {
      // Each plate goes below the last sibling, so the plates keep their order. Only the first one
      // stays visible.
      relocateLayer(plate, kPlaceBelowAll, top);
      sHuefinderLayer->SetLayerVisible(plate, first ? 1 : 0);
      first = false;
    } else {
      sHuefinderLayer->DeleteLayer(plate);
    }
    // The walk ends at the first layer that is not a child of the top layer, so other layers are
    // not taken for plates.
    if (following != nullptr &&
        (sHuefinderLayer->GetLayerParent(following, &parent) != 0 || parent != top))
      break;
    plate = following;
  }
  sHuefinderLayer->DeleteLayer(top);
  // Art outside the plates may still paint with a released spot: only unused ones go.
  for (HostCustomColorHandle spot : released)
    if (!spotInUse(spot)) sAICustomColor->DeleteCustomColor(spot);
  Dictionary doc;
  // From here on readSeparationsDocumentState reports 2.
  if (documentDictionary(doc)) sAIDictionary->SetBooleanEntry(doc.get(), key(kSeparationsKey), 1);
}

// Recolours the existing bars instead of drawing them again. Hidden layers are shown for the
// change, then hidden again in reverse order before the top layer is locked.
void updateColorMarks(std::span<const SeparationRow> rows) {
  if (sHuefinderLayer == nullptr || sAIArt == nullptr || sAIDictionary == nullptr) return;
  HostLayerHandle top = nullptr;
  if (sHuefinderLayer->GetFirstLayer(&top) != 0 || top == nullptr) return;
  const HostLayerHandle marks = firstChild(top);
  if (marks == nullptr || groupOf(marks) == nullptr) return;
  sHuefinderLayer->SetLayerEditable(top, 1);
  const bool marksHidden = !visible(marks);
  if (marksHidden) sHuefinderLayer->SetLayerVisible(marks, 1);
  Dictionary dict;
  if (groupDictionary(marks, dict) && sAIDictionary->IsKnown(dict.get(), key(kPrinterOffsetKey))) {
    const HostLayerHandle colour = next(next(firstChild(marks)));
    if (const HostArtHandle bars = groupOf(colour)) {
      const bool colourHidden = !visible(colour);
      if (colourHidden) sHuefinderLayer->SetLayerVisible(colour, 1);
      SColorMarkAdjuster adjuster;
      int count = 0;
      for (const SeparationRow& row : rows) {
        // Rows 1 to 4 are the process inks at index id - 1. Rows 0 and 5 are passed over, and
        // other rows only add to the count of visible plates.
        if (row.id == 0 || row.id == 5) continue;
        HostBool v = 0;
        if (row.layer == nullptr || sHuefinderLayer->GetLayerVisible(row.layer, &v) != 0) continue;
        if (v) ++count;
        if (row.id >= 1 && row.id <= 4) {
          adjuster.visible[static_cast<size_t>(row.id - 1)] = v != 0;
          if (v) adjuster.lastVisible = row.id - 1;
        }
      }
      // If the one visible plate is not a process ink, lastVisible is never set here, and the
      // adjuster is told of a single plate without an ink index from these rows.
      adjuster.singleVisible = count == 1;
      HostArtHandle art = bars;
      adjuster.adjustArt(art);
      if (colourHidden) sHuefinderLayer->SetLayerVisible(colour, 0);
    }
  }
  if (marksHidden) sHuefinderLayer->SetLayerVisible(marks, 0);
  sHuefinderLayer->SetLayerEditable(top, 0);
}

}  // namespace huefinder
