/*
 * Finds the editor class for an effect kind through one table of factory functions. makeEditorOf()
 * builds an editor for an effect instance on an art and makePrototype() builds one with default
 * values; both return null for a kind without a row.
 */
#include "vestora/editors/EditorKinds.h"

#include "vestora/editors/DropShadowEditor.h"
#include "vestora/editors/FreeDistortEditor.h"
#include "vestora/editors/GaussianBlurEditor.h"
#include "vestora/editors/GlowEditors.h"
#include "vestora/editors/OffsetPathEditor.h"
#include "vestora/editors/TransformEditor.h"

namespace vestora {

namespace {

// Plain function pointers let the table be constexpr. A class fits a row if it has the
// four-argument constructor used by makeOne() and a static makeDefault().
struct KindRow {
  int kind;
  EditorRef (*make)(HostArtHandle, HostParserLiveEffect, int32_t, std::shared_ptr<EffectEditState>);
  EditorRef (*prototype)();
};

template <class Editor>
EditorRef makeOne(HostArtHandle art, HostParserLiveEffect entry, int32_t index,
                  std::shared_ptr<EffectEditState> edit) {
  return std::make_shared<Editor>(art, entry, index, std::move(edit));
}
template <class Editor>
EditorRef prototypeOf() {
  return Editor::makeDefault();
}

constexpr KindRow kKinds[] = {
    {editorkind::kDropShadow, makeOne<ELEDropShadow>, prototypeOf<ELEDropShadow>},
    {editorkind::kFeather, makeOne<ELEFeather>, prototypeOf<ELEFeather>},
    {editorkind::kInnerGlow, makeOne<ELEInnerGlow>, prototypeOf<ELEInnerGlow>},
    {editorkind::kOuterGlow, makeOne<ELEOuterGlow>, prototypeOf<ELEOuterGlow>},
    {editorkind::kTransform, makeOne<ELETransform>, prototypeOf<ELETransform>},
    {editorkind::kFreeDistort, makeOne<ELEFreeDistort>, prototypeOf<ELEFreeDistort>},
    {editorkind::kOffsetPath, makeOne<ELEOffsetPath>, prototypeOf<ELEOffsetPath>},
    {editorkind::kGaussianBlur, makeOne<ELEGaussianBlur>, prototypeOf<ELEGaussianBlur>},
};

// Rows are matched by their kind, not by position, so their order is free. The pointer refers to
// the static table and stays valid.
const KindRow* rowOf(int kind) {
  for (const KindRow& row : kKinds)
    if (row.kind == kind) return &row;
  return nullptr;
}

}  // namespace

EditorRef makeEditorOf(int kind, HostArtHandle art, HostParserLiveEffect entry, int32_t index,
                       std::shared_ptr<EffectEditState> edit) {
  const KindRow* row = rowOf(kind);
  return row ? row->make(art, entry, index, std::move(edit)) : nullptr;
}

EditorRef makePrototype(int kind) {
  const KindRow* row = rowOf(kind);
  return row ? row->prototype() : nullptr;
}

// The result shares ownership with the editor passed in, so it keeps that editor alive by itself.
// The dynamic_cast gives null for an empty reference or for an editor not derived from
// HostEffectEditor, and null is returned then.
std::shared_ptr<FavoriteEditor> asFavoriteEditor(const EditorRef& editor) {
  auto* own = dynamic_cast<HostEffectEditor*>(editor.get());
  return own ? std::shared_ptr<FavoriteEditor>(editor, static_cast<FavoriteEditor*>(own)) : nullptr;
}

}  // namespace vestora
