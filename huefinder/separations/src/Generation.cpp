#include "huefinder/separations/Generation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/ColorSuites.h"
#include "host/DictionarySuites.h"
#include "host/HostUISuites.h"
#include "host/PaintSuites.h"
#include "huefinder/preview/PreviewAdjusters.h"
#include "huefinder/separations/PrintersMarks.h"
#include "huefinder/separations/SeparationAdjusters.h"
#include "huefinder/separations/SeparationsDocument.h"
#include "plugin_base/ProductSuites.h"

namespace huefinder {

namespace {

constexpr int16_t kCmykModel = 2;
// The process plates' titles: string list 12100, entries 2 to 5.
constexpr int32_t kPlateTitles = 12100;

class Text {
 public:
  explicit Text(const std::string& utf8) {
    if (sAIUnicodeString != nullptr) sAIUnicodeString->NewFromUTF8(utf8.c_str(), -1, &s_);
  }
  ~Text() {
    if (sAIUnicodeString != nullptr) sAIUnicodeString->Dispose(s_);
  }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  HostUnicodeString get() const { return s_; }

 private:
  HostUnicodeString s_ = nullptr;
};

HostArtHandle groupOf(HostLayerHandle layer) {
  HostArtHandle group = nullptr;
  if (layer == nullptr || sAIArt->GetFirstArtOfLayer(layer, &group) != 0) return nullptr;
  return group;
}

bool flag(HostErr (*get)(HostLayerHandle, HostBool*), HostLayerHandle l, bool fallback) {
  HostBool v = fallback ? 1 : 0;
  if (get == nullptr || get(l, &v) != 0) return fallback;
  return v != 0;
}

bool preferenceOn(const char* name) {
  HostBool on = 1;
  if (sAIPreference != nullptr)
    sAIPreference->GetBooleanPreference(kSeparationsPreferences, name, &on);
  return on != 0;
}

HostLayerHandle newLayer(HostLayerHandle where, int16_t order, const std::string& title) {
  HostLayerHandle made = nullptr;
  if (sHuefinderLayer->InsertLayer(where, order, &made) != 0) return nullptr;
  Text t(title);
  sHuefinderLayer->SetLayerTitle(made, t.get());
  return made;
}

// The spot colour at full strength as a 16-bit RGB layer colour (red's low bit cleared).
HostLayerColor spotLayerColor(const HostCustomColor& def) {
  float in[4] = {static_cast<float>(def.c[0]), static_cast<float>(def.c[1]),
                 static_cast<float>(def.c[2]), static_cast<float>(def.c[3])};
  float rgb[3] = {0, 0, 0};
  const int32_t space = def.kind == hostpaint::kCustomThreeColor ? hostcolor::kRGB
                        : def.kind == hostpaint::kCustomLab      ? hostcolor::kLab
                                                                 : hostcolor::kCMYK;
  if (space == hostcolor::kRGB) {
    std::copy(in, in + 3, rgb);
  } else if (sAIColorConversion == nullptr ||
             sAIColorConversion->ConvertSampleColor(space, in, hostcolor::kRGB, rgb, nullptr,
                                                    nullptr) != 0) {
    return {0, 0, 0};
  }
  const auto c16 = [](float v) {
    return static_cast<uint16_t>(std::lround(std::clamp(static_cast<double>(v), 0.0, 1.0) * 65535));
  };
  return {static_cast<uint16_t>(c16(rgb[0]) & ~1u), c16(rgb[1]), c16(rgb[2])};
}

void markPlate(HostLayerHandle plate, const HostLayerColor& colour) {
  HostLayerColor c = colour;
  c.red = static_cast<uint16_t>(c.red & ~1u);
  sHuefinderLayer->SetLayerColor(plate, &c);
  if (sHuefinderBlendStyle != nullptr)
    sHuefinderBlendStyle->SetBlendingMode(groupOf(plate), kBlendingValue);
}

// The plate's copy of the flattened art: the art itself on P, duplicates elsewhere, each
// reduced to the plate's ink.
void fillPlate(HostLayerHandle plate, HostLayerHandle p, int32_t ink) {
  const HostArtHandle source = groupOf(p), into = groupOf(plate);
  std::vector<HostArtHandle> art;
  HostArtHandle child = nullptr;
  for (sAIArt->GetArtFirstChild(source, &child); child != nullptr;) {
    art.push_back(child);
    if (sAIArt->GetArtSibling(child, &child) != 0) break;
  }
  for (HostArtHandle a : art) {
    HostArtHandle target = a;
    if (plate != p && sAIArt->DuplicateArt(a, hostart::kPlaceInsideOnBottom, into, &target) != 0)
      continue;
    clearSeparationRunCounters();
    SIsolateChannelAdjuster isolate(ink);
    adjustArtPaint(isolate, target);
  }
}

struct Restore {
  HostLayerHandle layer;
  bool visible;
};

// Every object under `art` (itself included) marked selected, in tree order.
void collectSelected(HostArtHandle art, std::vector<HostArtHandle>& selected) {
  for (; art != nullptr;) {
    int32_t attr = 0;
    if (sAIArt->GetArtUserAttr(art, hostart::kSelected, &attr) == 0 && attr != 0)
      selected.push_back(art);
    HostArtHandle child = nullptr;
    if (sAIArt->GetArtFirstChild(art, &child) == 0 && child != nullptr)
      collectSelected(child, selected);
    if (sAIArt->GetArtSibling(art, &art) != 0) break;
  }
}

}  // namespace

double sanitisedOffset(double offset) {
  if (!std::isfinite(offset)) return 0;
  return std::clamp(offset, 0.0, 72.0);
}

HostErr copyArtForSeparations(HostArtHandle& art, HostArtHandle target) {
  int16_t type = 0;
  int32_t hidden = 0;
  if (HostErr e = sAIArt->GetArtType(art, &type)) return e;
  if (HostErr e = sAIArt->GetArtUserAttr(art, hostart::kHidden, &hidden)) return e;
  if (hidden != 0) {
    // Only a copy is disposed of: the source's hidden art stays in the source.
    if (target == nullptr) sAIArt->DisposeArt(art);
    art = nullptr;
    return hosterr::kNoError;
  }
  // The art as its appearance draws it; the art itself without effects or the suite.
  const auto styledArt = [](HostArtHandle a) {
    HostArtHandle styled = nullptr;
    if (sAIArtStyle == nullptr || sAIArtStyle->GetStyledArt(a, &styled) != 0 || styled == nullptr)
      return a;
    return styled;
  };
  const auto copyMask = [](HostArtHandle from, HostArtHandle to) {
    if (sHuefinderMask != nullptr) sHuefinderMask->Copy(from, to);
  };
  if (target != nullptr) {
    // A group that draws as it is (a layer's too) is rebuilt member by member, so that
    // what is hidden inside stays out; other art is copied as its appearance draws it.
    const HostArtHandle styled =
        type != hostart::kGroup || sAIArt->HasActiveStyle(art) != 0 ? styledArt(art) : art;
    if (type == hostart::kGroup && styled == art) {
      HostArtHandle group = nullptr;
      if (HostErr e =
              sAIArt->NewArt(hostart::kGroup, hostart::kPlaceInsideOnBottom, target, &group))
        return e;
      HostBool isLayer = 0;
      sAIArt->IsArtLayerGroup(art, &isLayer);
      if (!isLayer) {
        sAIArt->TransferAttributes(art, group, hostart::kTransferTransparency);
        copyMask(art, group);
      }
      HostErr result = hosterr::kNoError;
      std::vector<HostArtHandle> members;
      HostArtHandle child = nullptr;
      for (sAIArt->GetArtFirstChild(art, &child); child != nullptr;) {
        members.push_back(child);
        if (sAIArt->GetArtSibling(child, &child) != 0) break;
      }
      for (HostArtHandle m : members) {
        HostArtHandle copy = m;
        result = copyArtForSeparations(copy, group);
        if (result != 0) break;
      }
      art = group;
      return result;
    }
    HostArtHandle copy = nullptr;
    if (HostErr e = sAIArt->DuplicateArt(styled, hostart::kPlaceInsideOnBottom, target, &copy))
      return e;
    if (styled != art) {
      copyMask(art, copy);
      // The appearance keeps the art's own transparency.
      sAIArt->TransferAttributes(art, copy, hostart::kTransferTransparency);
      sAIArt->GetArtType(copy, &type);
    }
    art = copy;
  }
  if (type == hostart::kPlaced && sAIPlaced != nullptr) {
    // Placed art becomes its own pixels inside a group in its place, so that the plates'
    // colour rules reach them; art that cannot be read stays placed.
    HostArtHandle group = nullptr;
    if (HostErr e = sAIArt->NewArt(hostart::kGroup, hostart::kPlaceBelow, art, &group)) return e;
    HostArtHandle native = nullptr;
    if (sAIArt->ReorderArt(art, hostart::kPlaceInsideOnTop, group) == 0 &&
        sAIPlaced->MakePlacedArtNative(art, &native) == 0 && native != nullptr) {
      art = group;
      type = hostart::kGroup;
    } else {
      sAIArt->ReorderArt(art, hostart::kPlaceAbove, group);
      sAIArt->DisposeArt(group);
    }
  }
  if (type == hostart::kGroup || type == hostart::kCompoundPath) {
    std::vector<HostArtHandle> members;
    HostArtHandle child = nullptr;
    for (sAIArt->GetArtFirstChild(art, &child); child != nullptr;) {
      members.push_back(child);
      if (sAIArt->GetArtSibling(child, &child) != 0) break;
    }
    for (HostArtHandle m : members)
      if (HostErr e = copyArtForSeparations(m, nullptr)) return e;
  }
  return hosterr::kNoError;
}

namespace {

// The artboards' rectangles of the current document.
std::vector<HostRealRect> artboardRects() {
  std::vector<HostRealRect> boards;
  HostArtboardList list = nullptr;
  if (sAIArtboard == nullptr || sAIArtboard->GetArtboardList(&list) != 0) return boards;
  int32_t n = 0;
  sAIArtboard->GetCount(list, &n);
  for (int32_t i = 0; i < n; ++i) {
    HostArtboardProperties props = nullptr;
    HostRealRect r{};
    if (sAIArtboard->Init(&props) == 0) {
      if (sAIArtboard->GetArtboardProperties(list, i, &props) == 0 &&
          sAIArtboard->GetPosition(props, &r) == 0)
        boards.push_back(r);
      sAIArtboard->Dispose(props);
    }
  }
  sAIArtboard->ReleaseArtboardList(list);
  return boards;
}

// What the separations document takes from the source document.
struct Source {
  HostLayerHandle firstLayer = nullptr;
  double scale = 1;
  int16_t units = 0;
  HostRealPoint pageOrigin{};
  FlattenerSettings flattening{0x880, 50, 300.0, 150.0};
  HostRealRect firstBounds{};
  bool haveFirstBounds = false;
  std::vector<HostLayerHandle> layers;
};

bool readSource(Source& s) {
  HostDocumentHandle source = nullptr;
  HostDocumentSetup setup{};
  HostDictionaryRef sourceDict = nullptr;
  if (sAIDocument->GetDocument(&source) != 0 || source == nullptr ||
      sHuefinderLayer->GetFirstLayer(&s.firstLayer) != 0 || s.firstLayer == nullptr ||
      sAIDocument->GetDocumentScale(&s.scale) != 0 ||
      sAIDocument->GetDictionary(&sourceDict) != 0 || sAIDocument->GetDocumentSetup(&setup) != 0 ||
      sAIDocument->GetDocumentRulerUnits(&s.units) != 0 ||
      sAIDocument->GetDocumentPageOrigin(&s.pageOrigin) != 0)
    return false;
  readFlattenerSettings(sourceDict, s.flattening);
  if (sAICountedObject != nullptr) sAICountedObject->Release(sourceDict);
  s.haveFirstBounds = sAIArt->GetArtBounds(groupOf(s.firstLayer), &s.firstBounds) == 0;
  for (HostLayerHandle l = s.firstLayer; l != nullptr;) {
    s.layers.push_back(l);
    if (sHuefinderLayer->GetNextNonChildPreorderLayer(l, &l) != 0) break;
  }
  return true;
}

// The layers of the new document: the top layer T, P inside it (the flattened art, the
// last plate) and Q below (the copies before they are flattened).
struct Layers {
  HostLayerHandle t = nullptr, p = nullptr, q = nullptr;
};

// The new CMYK document as large as the host allows, its rulers and page origin as the
// source's, and its three layers; `made` is set as soon as the document is.
bool newSeparationsDocument(const Source& source, HostDocumentHandle& made, Layers& layers) {
  HostRealRect limit{-8192, 8192, 8192, -8192};
  double large = 1;
  if (sHuefinderLimits != nullptr) {
    sHuefinderLimits->GetMaxArtboardRect(&limit);
    sHuefinderLimits->GetLargeCanvasScale(&large);
  }
  const double size = (limit.right - limit.left) * (source.scale > 1.5 ? large : 1);
  Text empty(""), name("Separations");
  HostNewDocumentPreset preset{empty.get(), size, size, source.units, kCmykModel};
  if (sAIDocumentList->New(name.get(), &preset, 0, &made) != 0 || made == nullptr) return false;
  const HostRealPoint zero{0, 0};
  sAIDocument->SetDocumentRulerOrigin(&zero);
  HostRealRect b1{};
  const HostRealRect& b0 = source.firstBounds;
  const HostRealPoint ruler =
      source.haveFirstBounds && sAIArt->GetArtBounds(groupOf(source.firstLayer), &b1) == 0
          ? HostRealPoint{-(b0.left - b1.left), -(b0.top - b1.top)}
          : HostRealPoint{-b0.left, -b0.top};
  sAIDocument->SetDocumentRulerOrigin(&ruler);
  sAIDocument->SetDocumentPageOrigin(&source.pageOrigin);
  if (sHuefinderLayer->GetFirstLayer(&layers.t) != 0 || layers.t == nullptr) return false;
  {
    Text title(kTopLayerTitle);
    if (sHuefinderLayer->SetLayerTitle(layers.t, title.get()) != 0) return false;
  }
  layers.p = newLayer(layers.t, hostart::kPlaceInsideOnTop, "Layer 2");
  layers.q = newLayer(layers.t, hostart::kPlaceBelow, "Layer 3");
  return layers.p != nullptr && layers.q != nullptr;
}

// Sub-layers of `layer` that show but do not print are hidden for the copy (each noted
// in `restores`).
void hideUnprintedSublayers(HostLayerHandle layer, std::vector<Restore>& restores) {
  for (HostLayerHandle sub = nullptr;
       sHuefinderLayer->GetNextPreorderLayer(sub ? sub : layer, &sub) == 0 && sub != nullptr;) {
    HostLayerHandle parent = sub;
    bool inside = false;
    while (parent != nullptr && !inside) {
      if (sHuefinderLayer->GetLayerParent(parent, &parent) != 0) parent = nullptr;
      inside = parent == layer;
    }
    if (!inside) break;
    if (flag(sHuefinderLayer->GetLayerVisible, sub, false) &&
        (!flag(sHuefinderLayer->GetLayerPrinted, sub, true) ||
         flag(sHuefinderLayer->GetLayerIsTemplate, sub, false))) {
      sHuefinderLayer->SetLayerVisible(sub, 0);
      restores.push_back({sub, true});
    }
  }
}

// The printing artwork copied once into Q, unselected, and flattened into P below
// anything there; the source's layers and selection as they were, and Q gone.
bool copyPrintingArt(const Source& source, const Layers& layers) {
  std::vector<HostArtHandle> selected;
  for (HostLayerHandle r : source.layers) {
    HostArtHandle first = nullptr;
    if (HostArtHandle g = groupOf(r); g != nullptr && sAIArt->GetArtFirstChild(g, &first) == 0)
      collectSelected(first, selected);
  }
  HostArtSet copies = nullptr;
  if (sAIArtSet == nullptr || sHuefinderMaskFlattener == nullptr ||
      sAIArtSet->NewArtSet(&copies) != 0)
    return false;
  std::vector<Restore> restores;
  bool copied = true;
  for (HostLayerHandle r : source.layers) {
    sHuefinderLayer->DeselectArtOnLayer(r);
    if (!flag(sHuefinderLayer->GetLayerVisible, r, false) ||
        !flag(sHuefinderLayer->GetLayerPrinted, r, true) ||
        flag(sHuefinderLayer->GetLayerIsTemplate, r, false))
      continue;
    hideUnprintedSublayers(r, restores);
    HostArtHandle art = groupOf(r);
    if (art == nullptr || copyArtForSeparations(art, groupOf(layers.q)) != 0) {
      copied = false;
      break;
    }
    if (art != nullptr) sAIArtSet->AddArtToArtSet(copies, art);
  }
  // The source's layers as they were.
  for (const Restore& r : restores) sHuefinderLayer->SetLayerVisible(r.layer, r.visible);
  for (HostArtHandle a : selected)
    sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected);
  // The copies flattened into P, below anything there; then the copies go.
  if (copied) {
    const FlattenerSettings& f = source.flattening;
    const HostFlatteningOptions options{
        f.flags, f.balance, f.rasterResolution, f.meshResolution, {0.0, 0.75}};
    copied = sHuefinderMaskFlattener->FlattenArt(copies, &options, groupOf(layers.p),
                                                 hostart::kPlaceInsideOnBottom) == 0;
  }
  sAIArtSet->DisposeArtSet(&copies);
  if (!copied) return false;
  sHuefinderLayer->DeleteLayer(layers.q);
  convertForeignObjects(groupOf(layers.p), 1);
  return true;
}

// The spot inks the flattened artwork uses (not registration); false when the host cannot
// report them.
bool spotInksOf(HostArtHandle art, std::vector<HostCustomColorHandle>& spots) {
  if (PluginGlobals* g = context().globals) g->spotInks.count = 0;
  if (sHuefinderFOConversion != nullptr &&
      sHuefinderFOConversion->ReportContents(
          art,
          [](int32_t kind, void* value, void*) {
            if (kind == hostfo::kCustomColor && value != nullptr) {
              HostCustomColor def{};
              const auto c = static_cast<HostCustomColorHandle>(value);
              if (sAICustomColor->GetCustomColor(c, &def) == 0 &&
                  (def.flags & hostpaint::kSpotColor) &&
                  !(def.flags & hostpaint::kRegistrationColor))
                addUniqueToList(c);
            }
          },
          nullptr) != 0)
    return false;
  spots.assign(spotInks().begin(), spotInks().end());
  return true;
}

// A plate's layer: a new one above P titled `title`, or P itself (retitled) for the last.
HostLayerHandle plateLayer(HostLayerHandle p, bool last, const std::string& title) {
  const HostLayerHandle plate = last ? p : newLayer(p, hostart::kPlaceAbove, title);
  if (plate == p) {
    Text tt(title);
    sHuefinderLayer->SetLayerTitle(p, tt.get());
  }
  return plate;
}

// The four process plates, each marked with its ink in its dictionary; Black is P when
// there are no spot plates.
void makeProcessPlates(HostLayerHandle p, bool spotsFollow) {
  for (int32_t d = 0; d < 4; ++d) {
    static const char* const kInkNames[4] = {"Cyan", "Magenta", "Yellow", "Black"};
    std::string title = resourceString(kPlateTitles, d + 2);
    if (title.empty()) title = kInkNames[d];
    const HostLayerHandle plate = plateLayer(p, !spotsFollow && d == 3, title);
    if (plate == nullptr) continue;
    markPlate(plate, kProcessPlateColors[d]);
    HostDictionaryRef dict = nullptr;
    if (sAIArt->GetDictionary(groupOf(plate), &dict) == 0) {
      sAIDictionary->SetIntegerEntry(dict, sAIDictionary->Key(kSeparationColorKey), d);
      sAIDictionary->SetBooleanEntry(dict, sAIDictionary->Key(kSeparationBlackKey), 0);
      if (sAICountedObject != nullptr) sAICountedObject->Release(dict);
    }
    fillPlate(plate, p, d);
  }
}

// A spot ink's name with what is not ASCII as '?', or "Spot" when it has none.
std::string spotTitle(HostCustomColorHandle spot) {
  std::string title = "Spot";
  if (sAIUnicodeString == nullptr) return title;
  Text n("");
  const char16_t* units16 = nullptr;
  int32_t len = 0;
  if (sAICustomColor->GetCustomColorName(spot, n.get()) == 0 &&
      sAIUnicodeString->GetUTF16(n.get(), &units16, &len) == 0) {
    title.clear();
    for (int32_t i = 0; i < len; ++i)
      title += units16[i] < 0x80 ? static_cast<char>(units16[i]) : '?';
  }
  return title;
}

// A plate per spot ink, each with the ink and its definition in its dictionary; the last
// is P.
void makeSpotPlates(HostLayerHandle p, const std::vector<HostCustomColorHandle>& spots) {
  for (size_t k = 0; k < spots.size(); ++k) {
    HostCustomColor def{};
    sAICustomColor->GetCustomColor(spots[k], &def);
    const HostLayerHandle plate = plateLayer(p, k + 1 == spots.size(), spotTitle(spots[k]));
    if (plate == nullptr) continue;
    markPlate(plate, spotLayerColor(def));
    HostDictionaryRef dict = nullptr;
    if (sAIArt->GetDictionary(groupOf(plate), &dict) == 0) {
      const HostDictionarySuite& ds = *sAIDictionary;
      ds.SetCustomColorEntry(dict, ds.Key(kSeparationColorKey), spots[k]);
      ds.SetIntegerEntry(dict, ds.Key(kSeparationKindKey), def.kind);
      for (int i = 0; i < 4; ++i) ds.SetRealEntry(dict, ds.Key(kSeparationValueKeys[i]), def.c[i]);
      ds.SetBooleanEntry(dict, ds.Key(kSeparationBlackKey), 0);
      if (sAICountedObject != nullptr) sAICountedObject->Release(dict);
    }
    fillPlate(plate, p, -static_cast<int32_t>(k) - 1);
  }
}

// The new document's artboards as the source's (the first moved, the others added).
void copyArtboards(const std::vector<HostRealRect>& boards) {
  HostArtboardList list = nullptr;
  if (boards.empty() || sAIArtboard == nullptr || sAIArtboard->GetArtboardList(&list) != 0) return;
  HostArtboardProperties props = nullptr;
  if (sAIArtboard->Init(&props) == 0) {
    if (sAIArtboard->GetArtboardProperties(list, 0, &props) == 0 &&
        sAIArtboard->SetPosition(props, &boards[0]) == 0)
      sAIArtboard->Update(list, 0, props);
    sAIArtboard->Dispose(props);
  }
  for (size_t i = 1; i < boards.size(); ++i) {
    if (sAIArtboard->Init(&props) != 0) break;
    int32_t index = -1;
    sAIArtboard->SetPosition(props, &boards[i]);
    sAIArtboard->AddNew(list, props, &index);
    sAIArtboard->Dispose(props);
  }
  sAIArtboard->ReleaseArtboardList(list);
}

// The printer's marks in layers of their own inside T, shown as the preferences say.
void addPrintersMarks(HostLayerHandle t, double scale) {
  int32_t bbox = 0, stored = 0;
  if (sAIPreference != nullptr &&
      sAIPreference->GetIntegerPreference(kSeparationsPreferences, "bbox", &stored) == 0 &&
      stored == -1)
    bbox = -1;
  double offset = 0;
  if (sAIPreference != nullptr)
    sAIPreference->GetRealPreference(kSeparationsPreferences, "offset", &offset);
  offset = sanitisedOffset(offset);
  const HostLayerHandle marks = newLayer(t, hostart::kPlaceInsideOnTop, kMarksLayerTitle);
  const HostLayerHandle colour = newLayer(marks, hostart::kPlaceInsideOnTop, "Color Marks");
  const HostLayerHandle registration =
      newLayer(marks, hostart::kPlaceInsideOnTop, "Registration Marks");
  const HostLayerHandle trim = newLayer(marks, hostart::kPlaceInsideOnTop, "Trim Marks");
  if (!preferenceOn("marksTrim")) sHuefinderLayer->SetLayerVisible(trim, 0);
  if (!preferenceOn("marksRegistration")) sHuefinderLayer->SetLayerVisible(registration, 0);
  if (!preferenceOn("marksColor")) sHuefinderLayer->SetLayerVisible(colour, 0);
  if (!preferenceOn("addPrintersMarks")) sHuefinderLayer->SetLayerVisible(marks, 0);
  drawPrintersMarks(offset, bbox, true, scale);
}

// The separations document made from the current one; false at the first step that fails.
bool makeSeparations(HostDocumentHandle& made) {
  const std::vector<HostRealRect> boards = artboardRects();
  Source source;
  Layers layers;
  std::vector<HostCustomColorHandle> spots;
  if (!readSource(source) || !newSeparationsDocument(source, made, layers) ||
      !copyPrintingArt(source, layers) || !spotInksOf(groupOf(layers.p), spots))
    return false;
  // The process plates, then the spot plates; P is the last filled.
  makeProcessPlates(layers.p, !spots.empty());
  makeSpotPlates(layers.p, spots);
  copyArtboards(boards);
  addPrintersMarks(layers.t, source.scale);
  HostDictionaryRef doc = nullptr;
  if (sAIDocument->GetDictionary(&doc) == 0) {
    sAIDictionary->SetBooleanEntry(doc, sAIDictionary->Key(kSeparationsKey), 0);
    if (sAICountedObject != nullptr) sAICountedObject->Release(doc);
  }
  sHuefinderLayer->SetLayerEditable(layers.t, 0);
  return true;
}

}  // namespace

void generateSeparations() {
  if (sAIDocument == nullptr || sAIDocumentList == nullptr || sHuefinderLayer == nullptr ||
      sAIArt == nullptr || sAIDictionary == nullptr)
    return;
  if (sAIUndo != nullptr) sAIUndo->SetSilent(1);
  HostDocumentHandle made = nullptr;
  if (!makeSeparations(made)) {
    if (made != nullptr) {
      sAIDocument->SetDocumentModified(0);
      sAIDocumentList->Close(made);
    }
    showHuefinderAlert(kGenerateFailedAlert);
  }
  readSeparationsDocumentState();
}

}  // namespace huefinder
