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

void generateSeparations() {
  if (sAIDocument == nullptr || sAIDocumentList == nullptr || sHuefinderLayer == nullptr ||
      sAIArt == nullptr || sAIDictionary == nullptr)
    return;
  if (sAIUndo != nullptr) sAIUndo->SetSilent(1);
  HostDocumentHandle made = nullptr;
  bool ok = false;
  std::vector<HostRealRect> boards;
  std::vector<Restore> restores;
  const auto fail = [&] {
    if (made != nullptr) {
      sAIDocument->SetDocumentModified(0);
      sAIDocumentList->Close(made);
    }
    showHuefinderAlert(kGenerateFailedAlert);
  };
  do {
    // The source.
    HostArtboardList list = nullptr;
    if (sAIArtboard != nullptr && sAIArtboard->GetArtboardList(&list) == 0) {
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
    }
    HostDocumentHandle source = nullptr;
    HostLayerHandle firstSource = nullptr;
    double scale = 1;
    HostDocumentSetup setup{};
    int16_t units = 0;
    HostRealPoint pageOrigin{};
    HostDictionaryRef sourceDict = nullptr;
    if (sAIDocument->GetDocument(&source) != 0 || source == nullptr ||
        sHuefinderLayer->GetFirstLayer(&firstSource) != 0 || firstSource == nullptr ||
        sAIDocument->GetDocumentScale(&scale) != 0 ||
        sAIDocument->GetDictionary(&sourceDict) != 0 ||
        sAIDocument->GetDocumentSetup(&setup) != 0 ||
        sAIDocument->GetDocumentRulerUnits(&units) != 0 ||
        sAIDocument->GetDocumentPageOrigin(&pageOrigin) != 0)
      break;
    FlattenerSettings flattening{0x880, 50, 300.0, 150.0};
    readFlattenerSettings(sourceDict, flattening);
    if (sAICountedObject != nullptr) sAICountedObject->Release(sourceDict);
    HostRealRect b0{};
    const bool haveB0 = sAIArt->GetArtBounds(groupOf(firstSource), &b0) == 0;
    std::vector<HostLayerHandle> sourceLayers;
    for (HostLayerHandle l = firstSource; l != nullptr;) {
      sourceLayers.push_back(l);
      if (sHuefinderLayer->GetNextNonChildPreorderLayer(l, &l) != 0) break;
    }

    // The new document.
    HostRealRect limit{-8192, 8192, 8192, -8192};
    double large = 1;
    if (sHuefinderLimits != nullptr) {
      sHuefinderLimits->GetMaxArtboardRect(&limit);
      sHuefinderLimits->GetLargeCanvasScale(&large);
    }
    const double size = (limit.right - limit.left) * (scale > 1.5 ? large : 1);
    Text empty(""), name("Separations");
    HostNewDocumentPreset preset{empty.get(), size, size, units, kCmykModel};
    if (sAIDocumentList->New(name.get(), &preset, 0, &made) != 0 || made == nullptr) break;
    const HostRealPoint zero{0, 0};
    sAIDocument->SetDocumentRulerOrigin(&zero);
    HostRealRect b1{};
    const HostRealPoint ruler = haveB0 && sAIArt->GetArtBounds(groupOf(firstSource), &b1) == 0
                                    ? HostRealPoint{-(b0.left - b1.left), -(b0.top - b1.top)}
                                    : HostRealPoint{-b0.left, -b0.top};
    sAIDocument->SetDocumentRulerOrigin(&ruler);
    sAIDocument->SetDocumentPageOrigin(&pageOrigin);

    HostLayerHandle t = nullptr;
    if (sHuefinderLayer->GetFirstLayer(&t) != 0 || t == nullptr) break;
    {
      Text title(kTopLayerTitle);
      if (sHuefinderLayer->SetLayerTitle(t, title.get()) != 0) break;
    }
    const HostLayerHandle p = newLayer(t, hostart::kPlaceInsideOnTop, "Layer 2");
    const HostLayerHandle q = newLayer(t, hostart::kPlaceBelow, "Layer 3");
    if (p == nullptr || q == nullptr) break;

    // The printing artwork, copied once, unselected; the source's selection is given back
    // after the copies.
    std::vector<HostArtHandle> selected;
    for (HostLayerHandle r : sourceLayers) {
      HostArtHandle first = nullptr;
      if (HostArtHandle g = groupOf(r); g != nullptr && sAIArt->GetArtFirstChild(g, &first) == 0)
        collectSelected(first, selected);
    }
    HostArtSet copies = nullptr;
    if (sAIArtSet == nullptr || sHuefinderMaskFlattener == nullptr ||
        sAIArtSet->NewArtSet(&copies) != 0)
      break;
    bool copied = true;
    for (HostLayerHandle r : sourceLayers) {
      sHuefinderLayer->DeselectArtOnLayer(r);
      if (!flag(sHuefinderLayer->GetLayerVisible, r, false) ||
          !flag(sHuefinderLayer->GetLayerPrinted, r, true) ||
          flag(sHuefinderLayer->GetLayerIsTemplate, r, false))
        continue;
      for (HostLayerHandle sub = nullptr;
           sHuefinderLayer->GetNextPreorderLayer(sub ? sub : r, &sub) == 0 && sub != nullptr;) {
        HostLayerHandle parent = sub;
        bool inside = false;
        while (parent != nullptr && !inside) {
          if (sHuefinderLayer->GetLayerParent(parent, &parent) != 0) parent = nullptr;
          inside = parent == r;
        }
        if (!inside) break;
        if (flag(sHuefinderLayer->GetLayerVisible, sub, false) &&
            (!flag(sHuefinderLayer->GetLayerPrinted, sub, true) ||
             flag(sHuefinderLayer->GetLayerIsTemplate, sub, false))) {
          sHuefinderLayer->SetLayerVisible(sub, 0);
          restores.push_back({sub, true});
        }
      }
      HostArtHandle art = groupOf(r);
      if (art == nullptr || copyArtForSeparations(art, groupOf(q)) != 0) {
        copied = false;
        break;
      }
      if (art != nullptr) sAIArtSet->AddArtToArtSet(copies, art);
    }
    // The source's layers as they were.
    for (const Restore& r : restores) sHuefinderLayer->SetLayerVisible(r.layer, r.visible);
    restores.clear();
    for (HostArtHandle a : selected)
      sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected);
    // The copies flattened into P, below anything there; then the copies go.
    if (copied) {
      const HostFlatteningOptions options{flattening.flags,
                                          flattening.balance,
                                          flattening.rasterResolution,
                                          flattening.meshResolution,
                                          {0.0, 0.75}};
      copied = sHuefinderMaskFlattener->FlattenArt(copies, &options, groupOf(p),
                                                   hostart::kPlaceInsideOnBottom) == 0;
    }
    sAIArtSet->DisposeArtSet(&copies);
    if (!copied) break;
    sHuefinderLayer->DeleteLayer(q);
    convertForeignObjects(groupOf(p), 1);

    // The spot inks the artwork uses.
    if (PluginGlobals* g = context().globals) g->spotInks.count = 0;
    if (sHuefinderFOConversion != nullptr &&
        sHuefinderFOConversion->ReportContents(
            groupOf(p),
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
      break;
    const std::vector<HostCustomColorHandle> spots(spotInks().begin(), spotInks().end());

    // The process plates, then the spot plates; P is the last filled.
    for (int32_t d = 0; d < 4; ++d) {
      static const char* const kInkNames[4] = {"Cyan", "Magenta", "Yellow", "Black"};
      std::string title = resourceString(kPlateTitles, d + 2);
      if (title.empty()) title = kInkNames[d];
      const HostLayerHandle plate =
          spots.empty() && d == 3 ? p : newLayer(p, hostart::kPlaceAbove, title);
      if (plate == nullptr) continue;
      if (plate == p) {
        Text tt(title);
        sHuefinderLayer->SetLayerTitle(p, tt.get());
      }
      markPlate(plate, kProcessPlateColors[d]);
      HostDictionaryRef dict = nullptr;
      if (sAIArt->GetDictionary(groupOf(plate), &dict) == 0) {
        sAIDictionary->SetIntegerEntry(dict, sAIDictionary->Key(kSeparationColorKey), d);
        sAIDictionary->SetBooleanEntry(dict, sAIDictionary->Key(kSeparationBlackKey), 0);
        if (sAICountedObject != nullptr) sAICountedObject->Release(dict);
      }
      fillPlate(plate, p, d);
    }
    for (size_t k = 0; k < spots.size(); ++k) {
      HostCustomColor def{};
      sAICustomColor->GetCustomColor(spots[k], &def);
      std::string title = "Spot";
      if (sAIUnicodeString != nullptr) {
        Text n("");
        const char16_t* units16 = nullptr;
        int32_t len = 0;
        if (sAICustomColor->GetCustomColorName(spots[k], n.get()) == 0 &&
            sAIUnicodeString->GetUTF16(n.get(), &units16, &len) == 0) {
          title.clear();
          for (int32_t i = 0; i < len; ++i)
            title += units16[i] < 0x80 ? static_cast<char>(units16[i]) : '?';
        }
      }
      const HostLayerHandle plate =
          k + 1 == spots.size() ? p : newLayer(p, hostart::kPlaceAbove, title);
      if (plate == nullptr) continue;
      if (plate == p) {
        Text tt(title);
        sHuefinderLayer->SetLayerTitle(p, tt.get());
      }
      markPlate(plate, spotLayerColor(def));
      HostDictionaryRef dict = nullptr;
      if (sAIArt->GetDictionary(groupOf(plate), &dict) == 0) {
        const HostDictionarySuite& ds = *sAIDictionary;
        ds.SetCustomColorEntry(dict, ds.Key(kSeparationColorKey), spots[k]);
        ds.SetIntegerEntry(dict, ds.Key(kSeparationKindKey), def.kind);
        for (int i = 0; i < 4; ++i)
          ds.SetRealEntry(dict, ds.Key(kSeparationValueKeys[i]), def.c[i]);
        ds.SetBooleanEntry(dict, ds.Key(kSeparationBlackKey), 0);
        if (sAICountedObject != nullptr) sAICountedObject->Release(dict);
      }
      fillPlate(plate, p, -static_cast<int32_t>(k) - 1);
    }

    // Artboards as in the source.
    int32_t bbox = 0;
    if (!boards.empty() && sAIArtboard != nullptr && sAIArtboard->GetArtboardList(&list) == 0) {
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
    int32_t stored = 0;
    if (sAIPreference != nullptr &&
        sAIPreference->GetIntegerPreference(kSeparationsPreferences, "bbox", &stored) == 0 &&
        stored == -1)
      bbox = -1;

    // The marks.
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
    HostDictionaryRef doc = nullptr;
    if (sAIDocument->GetDictionary(&doc) == 0) {
      sAIDictionary->SetBooleanEntry(doc, sAIDictionary->Key(kSeparationsKey), 0);
      if (sAICountedObject != nullptr) sAICountedObject->Release(doc);
    }
    sHuefinderLayer->SetLayerEditable(t, 0);
    ok = true;
  } while (false);
  for (const Restore& r : restores) sHuefinderLayer->SetLayerVisible(r.layer, r.visible);
  if (!ok) fail();
  readSeparationsDocumentState();
}

}  // namespace huefinder
