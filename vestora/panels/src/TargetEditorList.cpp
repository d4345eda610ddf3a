// The targeted objects and their on-canvas editors, and the walks over an art style that
// count, load, insert and bind effect instances of the eight editor kinds.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/ParsedStyle.h"
#include "vestora/shell/ShellSuites.h"
#include "vestora/panels/VestoraPanels.h"

namespace vestora {

namespace {

constexpr const char* kEffectNames[editorkind::kCount] = {
    "Adobe Drop Shadow", "Adobe Fuzzy Mask",   "Adobe Inner Glow",  "Adobe Outer Glow",
    "Adobe Transform",   "Adobe Free Distort", "Adobe Offset Path", "Adobe PSL Gaussian Blur"};
constexpr const char* kDisplayNames[editorkind::kCount] = {
    "Drop Shadow", "Feather",      "Inner Glow",  "Outer Glow",
    "Transform",   "Free Distort", "Offset Path", "Gaussian Blur"};
constexpr const char* kPositionTags[4] = {"Pre", "S", "F", "Post"};

VestoraPanels* gCurrentPanels = nullptr;

// How near the pointer must come to an editor's main handle, in view pixels.
constexpr double kHandlePickPixels = 8;

HostColor noneColor() {
  HostColor c{};
  c.kind = colorkind::kNone;
  return c;
}

// The editor kind of an instance: its name compared byte for byte with the prototypes'
// effect names in kind order (the kinds' own names where no prototype exists); -1 when
// none matches, the instance has no effect or the host cannot name it.
int kindOfEntry(const VestoraPanels* p, HostParserLiveEffect entry) {
  const char* name = qxshared::effectNameOf(entry);
  if (!name) return -1;
  for (int k = 0; k < editorkind::kCount; ++k) {
    const EditableLE* proto = p ? p->editorPrototypes[static_cast<size_t>(k)].get() : nullptr;
    const char* own = proto ? proto->effectName() : kEffectNames[k];
    if (own && std::strcmp(own, name) == 0) return k;
  }
  return -1;
}

// Visits the effect instances of the art's style in style order (pre-effects, each paint
// field's effects, post-effects) with their position, skipping those the host fails to
// give; stops when the visitor answers true.
template <class Visit>
void walkStyleEffects(HostArtHandle art, Visit visit) {
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.hasEffects()) return;
  HostStyleParser parser = style.parser();
  for (int32_t n = 0, count = sAIArtStyleParser->CountPreEffects(parser); n < count; ++n) {
    HostParserLiveEffect entry = nullptr;
    if (sAIArtStyleParser->GetNthPreEffect(parser, n, &entry) == 0 && visit(entry, effectpos::kPre))
      return;
  }
  for (int32_t t = 0, fields = sAIArtStyleParser->CountPaintFields(parser); t < fields; ++t) {
    HostParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(parser, t, &field) != 0) continue;
    int position = sAIArtStyleParser->IsStroke(field) ? effectpos::kStroke : effectpos::kFill;
    for (int32_t n = 0, count = sAIArtStyleParser->CountEffectsOfPaintField(field); n < count;
         ++n) {
      HostParserLiveEffect entry = nullptr;
      if (sAIArtStyleParser->GetNthEffectOfPaintField(field, n, &entry) == 0 &&
          visit(entry, position))
        return;
    }
  }
  for (int32_t n = 0, count = sAIArtStyleParser->CountPostEffects(parser); n < count; ++n) {
    HostParserLiveEffect entry = nullptr;
    if (sAIArtStyleParser->GetNthPostEffect(parser, n, &entry) == 0 &&
        visit(entry, effectpos::kPost))
      return;
  }
}

}  // namespace

const char* editorEffectName(int kind) {
  return kind >= 0 && kind < editorkind::kCount ? kEffectNames[kind] : nullptr;
}
const char* editorDisplayName(int kind) {
  return kind >= 0 && kind < editorkind::kCount ? kDisplayNames[kind] : "";
}
const char* effectPositionTag(int position) {
  return position >= 0 && position < 4 ? kPositionTags[position] : "";
}

void EditableLE::setContourMap(const uint8_t map[256]) {
  if (Contour* c = contour()) std::memcpy(c->map, map, sizeof c->map);
}

void EditableLE::contourMap(uint8_t map[256]) {
  if (Contour* c = contour()) std::memcpy(map, c->map, sizeof c->map);
}

bool EditableLE::isNearHandle(const HostRealPoint& point) const {
  const double zoom = edit ? edit->viewZoom : 1;
  return std::hypot(point.h - handleCentre.h, point.v - handleCentre.v) <= kHandlePickPixels / zoom;
}

void TargetEditors::selectEditorEntry(int kind, int position, int start) {
  const int n = static_cast<int>(editors.size());
  auto matches = [&](int i, bool withPosition) {
    const EditableLE& e = *editors[static_cast<size_t>(i)];
    return e.kind() == kind && (!withPosition || e.effectPosition() == position);
  };
  if (start >= 0 && start < n && matches(start, true)) {
    currentEditor = start;
    return;
  }
  for (bool withPosition : {true, false}) {
    if (start == -1) {
      for (int i = n - 1; i >= 0; --i)
        if (matches(i, withPosition)) {
          currentEditor = i;
          return;
        }
    } else {
      for (int i = 0; i < n; ++i)
        if (matches(i, withPosition)) {
          currentEditor = i;
          return;
        }
    }
  }
}

void setCurrentPanels(VestoraPanels* panels) { gCurrentPanels = panels; }
VestoraPanels* currentPanels() { return gCurrentPanels; }

void parseArtStyleEffects(HostStyleParser parser, ParsedEffects& out) {
  out = {};
  auto append = [&](HostParserLiveEffect entry, int32_t position, const HostColor& paint) {
    out.effects.push_back(entry);
    out.positions.push_back(position);
    out.paints.push_back(paint);
  };
  for (int32_t n = 0, count = sAIArtStyleParser->CountPreEffects(parser); n < count; ++n) {
    HostParserLiveEffect entry = nullptr;
    if (sAIArtStyleParser->GetNthPreEffect(parser, n, &entry) == 0)
      append(entry, effectpos::kPre, noneColor());
  }
  for (int32_t t = 0, fields = sAIArtStyleParser->CountPaintFields(parser); t < fields; ++t) {
    HostParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(parser, t, &field) != 0) continue;
    const bool stroke = sAIArtStyleParser->IsStroke(field);
    for (int32_t n = 0, count = sAIArtStyleParser->CountEffectsOfPaintField(field); n < count;
         ++n) {
      HostParserLiveEffect entry = nullptr;
      if (sAIArtStyleParser->GetNthEffectOfPaintField(field, n, &entry) != 0) continue;
      HostColor paint = noneColor();
      // The paint data preset to the largest finite reals, as the host expects.
      HostArtStylePaintData data;
      std::fill(std::begin(data.fill), std::end(data.fill), DBL_MAX);
      std::fill(std::begin(data.stroke), std::end(data.stroke), DBL_MAX);
      if (stroke) {
        HostStrokeStyle s{};
        if (sAIArtStyleParser->GetStroke(field, &s, &data) == 0) paint = s.color;
      } else {
        HostFillStyle f{};
        if (sAIArtStyleParser->GetFill(field, &f, &data) == 0) paint = f.color;
      }
      append(entry, stroke ? effectpos::kStroke : effectpos::kFill, paint);
    }
  }
  for (int32_t n = 0, count = sAIArtStyleParser->CountPostEffects(parser); n < count; ++n) {
    HostParserLiveEffect entry = nullptr;
    if (sAIArtStyleParser->GetNthPostEffect(parser, n, &entry) == 0)
      append(entry, effectpos::kPost, noneColor());
  }
}

void findEditorEffectHandles(VestoraPanels& p) {
  p.editorEffectHandles.fill(nullptr);
  const HostLiveEffectSuite* suite = sAILiveEffect;
  int32_t count = 0;
  if (!suite || suite->CountLiveEffects(&count) != 0) return;
  for (int32_t n = 0; n < count; ++n) {
    HostLiveEffectHandle effect = nullptr;
    const char* name = nullptr;
    if (suite->GetNthLiveEffect(n, &effect) != 0 || suite->GetLiveEffectName(effect, &name) != 0 ||
        !name)
      continue;
    for (int k = 0; k < editorkind::kCount; ++k)
      if (std::strcmp(name, kEffectNames[k]) == 0)
        p.editorEffectHandles[static_cast<size_t>(k)] = effect;
  }
}

void collectTargetedArt(HostArtSet& set, size_t& count) {
  pluginbase::getTargetedArtSet(set, count);
  if (count != 0) {
    pluginbase::pruneArtSetByStyle(set);
    sAIArtSet->CountArtSet(set, &count);
  }
}

void countEditorKinds(HostArtHandle art, std::array<int32_t, editorkind::kCount>& counts,
                      std::array<int32_t, editorkind::kCount>& positions, int scope) {
  const VestoraPanels* p = currentPanels();
  walkStyleEffects(art, [&](HostParserLiveEffect entry, int position) {
    if (scope != -1 && scope != position) return false;
    int k = kindOfEntry(p, entry);
    if (k >= 0) {
      ++counts[static_cast<size_t>(k)];
      positions[static_cast<size_t>(k)] = position;
    }
    return false;
  });
}

bool EditorKindCounts::any() const {
  return std::any_of(counts.begin(), counts.end(), [](int32_t c) { return c > 0; });
}

EditorKindCounts editorKindsOf(HostArtHandle art, int scope) {
  EditorKindCounts k;
  countEditorKinds(art, k.counts, k.positions, scope);
  return k;
}

size_t forEachTargetedArt(const std::function<void(HostArtHandle)>& visit) {
  HostArtSet set = nullptr;
  size_t count = 0;
  collectTargetedArt(set, count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art) visit(art);
  }
  if (set) sAIArtSet->DisposeArtSet(&set);
  return count;
}

int32_t countTargetsPerEditorKind(VestoraPanels& p) {
  p.targetKindCounts.fill(0);
  const size_t count = forEachTargetedArt([&](HostArtHandle art) {
    const EditorKindCounts kinds = editorKindsOf(art);
    for (size_t k = 0; k < kinds.counts.size(); ++k)
      if (kinds.counts[k] > 0) ++p.targetKindCounts[k];
  });
  return static_cast<int32_t>(count);
}

bool artNeedsContourRasterize(VestoraPanels& p, HostArtHandle art) {
  bool needs = false;
  walkStyleEffects(art, [&](HostParserLiveEffect entry, int) {
    int k = kindOfEntry(&p, entry);
    if (k < 0) return false;
    const EditableLE* proto = p.editorPrototypes[static_cast<size_t>(k)].get();
    needs = proto ? proto->contourRequiresRasterize() : k == editorkind::kFeather;
    return needs;
  });
  return needs;
}

void bindEditorSpotColor(EditableLE& editor) {
  EditorSpotColor colour;
  if (!editor.customColor(colour)) return;
  if (colour.handle && sAICustomColor->ValidateCustomColor(colour.handle)) return;
  if (colour.name.empty()) {
    editor.resetColor();
    return;
  }
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(colour.name.c_str());
  if (!name.get()) return;
  HostCustomColorHandle found = nullptr;
  if (sAICustomColor->GetCustomColorByName(name.get(), &found) == 0 && found) {
    editor.setCustomColorHandle(found);
    return;
  }
  HostCustomColorHandle created = nullptr;
  if (sAICustomColor->NewCustomColor(&colour.definition, name.get(), &created) != 0 || !created) {
    editor.resetColor();
    return;
  }
  editor.setCustomColorHandle(created);
  HostColor swatch{};
  swatch.kind = colorkind::kCustom;
  swatch.c.custom.color = created;
  swatch.c.custom.tint = 0;
  pluginbase::appendSwatch(swatch, name.get());
}

void setDefaultEditorFromArt(VestoraPanels& p, HostArtHandle art, int kind) {
  EditableLE* proto = p.editorPrototypes[static_cast<size_t>(kind)].get();
  if (!proto) return;
  if (p.editorEffectHandles[static_cast<size_t>(kind)]) {
    walkStyleEffects(art, [&](HostParserLiveEffect entry, int position) {
      if (kindOfEntry(&p, entry) != kind) return false;
      HostDictionaryRef params = nullptr;
      if (sAIArtStyleParser->GetLiveEffectParams(entry, &params) != 0 || !params) return false;
      proto->readParameters(params, true);
      proto->setEffectPosition(position);
      sAICountedObject->Release(params);
      return true;
    });
  }
  if (proto->hasContour() && p.services.readContourFromArt && proto->contour())
    p.services.readContourFromArt(art, *proto->contour());
}

void addEffectInstance(VestoraPanels& p, HostArtHandle art, EditableLE& editor) {
  const int contourIndex =
      p.services.findContourEffectIndex ? p.services.findContourEffectIndex(art) : -1;
  HostLiveEffectHandle effect = p.editorEffectHandles[static_cast<size_t>(editor.kind())];
  if (!effect || !sAILiveEffect) return;
  {
    qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
    if (!style.parseable()) return;
    HostStyleParser parser = style.parser();
    HostDictionaryRef params = nullptr;
    if (sAILiveEffect->CreateLiveEffectParameters(&params) != 0 || !params) return;
    editor.writeParameters(params, true);
    HostParserLiveEffect entry = nullptr;
    HostErr err = sAIArtStyleParser->NewParserLiveEffect(effect, params, &entry);
    sAICountedObject->Release(params);
    if (err != 0 || !entry) return;

    auto insertPost = [&] {
      return sAIArtStyleParser->InsertNthPostEffect(parser, contourIndex, entry);
    };
    const int position = editor.effectPosition();
    const int32_t fields = sAIArtStyleParser->CountPaintFields(parser);
    if (position == effectpos::kPre) {
      err = sAIArtStyleParser->InsertNthPreEffect(parser, -1, entry);
    } else if ((position == effectpos::kStroke || position == effectpos::kFill) && fields > 0) {
      HostParserPaintField target = nullptr;
      for (int32_t t = 0; t < fields && !target; ++t) {
        HostParserPaintField field = nullptr;
        if (sAIArtStyleParser->GetNthPaintField(parser, t, &field) != 0) continue;
        bool stroke = sAIArtStyleParser->IsStroke(field);
        if (stroke == (position == effectpos::kStroke)) target = field;
      }
      err = target ? sAIArtStyleParser->InsertNthEffectOfPaintField(
                         target, sAIArtStyleParser->CountEffectsOfPaintField(target), entry)
                   : insertPost();
    } else {
      err = insertPost();
    }
    if (err != 0) return;
    HostArtStyleHandle created = nullptr;
    if (sAIArtStyleParser->CreateNewStyle(parser, &created) != 0 || !created) return;
    if (sAIArtStyle->SetArtStyle(art, created) != 0) return;
  }
  applyEditorContour(p, art, editor);
}

void applyEditorContour(VestoraPanels& p, HostArtHandle art, EditableLE& editor) {
  if (!editor.hasContour() || !editor.contour()) return;
  bool flag = editor.contourRequiresRasterize() || artNeedsContourRasterize(p, art);
  if (!editor.isContourIdentity()) {
    if (p.services.applyContourEffect) p.services.applyContourEffect(art, flag, *editor.contour());
  } else if (flag && p.services.findContourEffectIndex &&
             p.services.findContourEffectIndex(art) != -1 && p.services.setContourAutoRasterize) {
    p.services.setContourAutoRasterize(art);
  }
}

void rebuildTargetEditors(VestoraPanels& p) {
  if (!p.targetEditors.empty() && p.currentTarget >= 0 &&
      p.currentTarget < static_cast<int32_t>(p.targetEditors.size())) {
    const TargetEditors& current = p.targetEditors[static_cast<size_t>(p.currentTarget)];
    p.currentEditorIndex = current.currentEditor;
    if (const EditableLE* e = current.current()) p.currentEffectPosition = e->effectPosition();
  }
  p.targetEditors.clear();

  forEachTargetedArt([&](HostArtHandle art) {
    TargetEditors record;
    record.art = art;
    if (p.services.collectEditableEffects) p.services.collectEditableEffects(art, record);
    if (!record.editors.empty()) p.targetEditors.push_back(std::move(record));
  });

  p.currentTarget = -1;
  if (p.targetEditors.empty()) {
    p.currentTargetArt = nullptr;
  } else {
    for (size_t i = 0; p.currentTargetArt && i < p.targetEditors.size(); ++i)
      if (p.targetEditors[i].art == p.currentTargetArt) {
        p.currentTarget = static_cast<int32_t>(i);
        break;
      }
    if (p.currentTarget == -1) {
      p.currentTargetArt = p.targetEditors[0].art;
      p.currentTarget = 0;
    }
    if (p.currentEditorKind != -1) {
      TargetEditors& record = p.targetEditors[static_cast<size_t>(p.currentTarget)];
      const int32_t last = static_cast<int32_t>(record.editors.size()) - 1;
      if (record.currentEditor > last) {
        record.currentEditor = last;
        p.currentEditorIndex = last;
      }
      record.selectEditorEntry(p.currentEditorKind, p.currentEffectPosition, p.currentEditorIndex);
    }
    updateActiveEditorState(p);
  }
  fillPanelEditorPopup(p);
}

void updateActiveEditorState(VestoraPanels& p) {
  if (p.targetEditors.empty() || p.currentTarget < 0 ||
      p.currentTarget >= static_cast<int32_t>(p.targetEditors.size()))
    return;
  const EditableLE* current = p.targetEditors[static_cast<size_t>(p.currentTarget)].current();
  if (!current) return;
  const int kind = current->kind(), position = current->effectPosition();
  for (size_t i = 0; i < p.targetEditors.size(); ++i)
    if (static_cast<int32_t>(i) != p.currentTarget)
      p.targetEditors[i].selectEditorEntry(kind, position, -1);
}

void invalidateAllAnnotations(VestoraPanels& p) {
  if (!p.view) return;
  p.view->currentView = nullptr;
  int32_t documents = 0;
  if (!sAIDocumentList || sAIDocumentList->Count(&documents) != 0 || documents < 1) return;
  HostDocumentView view = nullptr;
  if (!sAIDocumentView || sAIDocumentView->GetNthDocumentView(0, &view) != 0 || !view) return;
  p.view->currentView = view;
  p.view->currentViewRect = qxshared::getViewRect(*p.view, view);
  if (sAIAnnotator) sAIAnnotator->InvalAnnotationRect(view, &p.view->currentViewRect);
}

}  // namespace vestora
