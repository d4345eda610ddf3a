/*
 * Finds, changes and adds the plug-in's effects in the style of one art. A change parses the
 * style, reparses it into a copy, picks an entry from the list of effect entries, edits it through
 * the host's style parser and finally calls apply; leaving before apply means the change is not
 * put on the art. The queries only parse and list. An entry is tied to an effect type by
 * effectIndexOf and the caller's EffectTable, and firstMatch settles which entry is meant when a
 * type occurs more than once.
 */
#include "tintwell/panel/PanelEffects.h"

#include "host/DocumentTypes.h"
#include "host/MeshSuites.h"
#include "host/TextEngineSuites.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/CommonAdjustmentOptions.h"
#include "tintwell/shell/TintwellNeoPlugin.h"

namespace tintwell {

namespace {

using Place = StyleEffectEntry::Place;
using qxshared::ParsedStyle;

constexpr int16_t kTextFrameArt = 12;

bool validIndex(int32_t n) { return n >= 0 && n < qxadjust::kAdjusterCount; }

// Each place has its own removal call, and an entry of a paint field is removed through that field
// instead of the parser. True only when the host reports no error.
bool removeEntry(HostStyleParser parser, const StyleEffectEntry& e) {
  switch (e.place) {
    case Place::Pre: return sAIArtStyleParser->RemovePreEffect(parser, e.entry, 1) == 0;
    case Place::Field: return sAIArtStyleParser->RemoveEffectOfPaintField(e.field, e.entry, 1) == 0;
    default: return sAIArtStyleParser->RemovePostEffect(parser, e.entry, 1) == 0;
  }
}

// The style parsed afresh into a copy, so that changes leave the parsed style alone.
bool startChange(ParsedStyle& style) { return style.parseable() && style.reparseCopy(); }

// A missing suite or a failed call counts as not shaded, so callers need no test of their own.
bool smoothShaded(HostArtHandle art) {
  HostBool has = 0;
  return sTintwellSmoothShading != nullptr &&
         sTintwellSmoothShading->HasSmoothShading(art, &has) == 0 && has != 0;
}

}  // namespace

// The result is an index into entries, or -1 for no match or an index out of range. Place ranks
// before position: with a Post entry at 0, a Field entry at 1 and a Pre entry at 2, all of type n,
// the answer is 0. With Post entries of that type at 0 and 3 it is 3.
int32_t firstMatch(const EffectTable& effects, const std::vector<StyleEffectEntry>& entries,
                   int32_t n) {
  if (!validIndex(n)) return -1;
  const int32_t count = static_cast<int32_t>(entries.size());
  auto matches = [&](int32_t i) { return effectIndexOf(effects, entries[i].entry) == n; };
  // Post-effects from the last.
  for (int32_t i = count - 1; i >= 0; --i)
    if (entries[i].place == Place::Post && matches(i)) return i;
  // Paint field entries are searched forwards, unlike the post- and pre-effects, so the first one
  // in the list wins.
  for (int32_t i = 0; i < count; ++i)
    if (entries[i].place == Place::Field && matches(i)) return i;
  for (int32_t i = count - 1; i >= 0; --i)
    if (entries[i].place == Place::Pre && matches(i)) return i;
  return -1;
}

// One call shows one entry, the one firstMatch picks; a second hidden entry of the same type stays
// hidden.
void showEffect(const EffectTable& effects, HostArtHandle art, int32_t n) {
  ParsedStyle style(art);
  if (!validIndex(n) || !startChange(style)) return;
  const auto entries = styleEffectEntries(style.parser());
  const int32_t i = firstMatch(effects, entries, n);
  if (i < 0 || sAIArtStyleParser->SetEffectVisible(entries[i].entry, 1) != 0) return;
  style.apply();
}

// Takes off a single entry, so art carrying the type twice still has it afterwards.
void removeEffect(const EffectTable& effects, HostArtHandle art, int32_t n) {
  ParsedStyle style(art);
  if (!validIndex(n) || !startChange(style)) return;
  const auto entries = styleEffectEntries(style.parser());
  const int32_t i = firstMatch(effects, entries, n);
  if (i < 0 || !removeEntry(style.parser(), entries[i])) return;
  style.apply();
}

// Unlike the functions that take an effect index, this one writes to the plug-in's entries of all
// types, skipping those whose parameters cannot be had. The style is applied once after the loop,
// not once per entry.
void setApplyToOptions(const EffectTable& effects, HostArtHandle art, bool fill, bool stroke,
                       bool text) {
  ParsedStyle style(art);
  if (!startChange(style)) return;
  bool changed = false;
  for (const StyleEffectEntry& e : styleEffectEntries(style.parser())) {
    if (effectIndexOf(effects, e.entry) < 0) continue;
    HostDictionaryRef params = nullptr;
    if (sAIArtStyleParser->GetLiveEffectParams(e.entry, &params) != 0 || params == nullptr)
      continue;
    qxadjust::writeApplyToFlags(params, fill, stroke, text);
    sAIArtStyleParser->SetLiveEffectParams(e.entry, params);
    if (sAICountedObject != nullptr) sAICountedObject->Release(params);
    changed = true;
  }
  if (changed) style.apply();
}

// The edit callback says whether it changed the dictionary; on false neither the entry nor the art
// is written. The function's own false therefore covers both "nothing to change" and a failure.
bool editEffectParameters(const EffectTable& effects, HostArtHandle art, int32_t n,
                          const std::function<bool(HostDictionaryRef)>& edit) {
  ParsedStyle style(art);
  if (!validIndex(n) || !startChange(style)) return false;
  const auto entries = styleEffectEntries(style.parser());
  const int32_t i = firstMatch(effects, entries, n);
  if (i < 0) return false;
  HostDictionaryRef params = nullptr;
  if (sAIArtStyleParser->GetLiveEffectParams(entries[i].entry, &params) != 0 || params == nullptr)
    return false;
  const bool changed = edit(params);
  if (changed) sAIArtStyleParser->SetLiveEffectParams(entries[i].entry, params);
  // Released whatever the callback answered, so callbacks must not release the dictionary
  // themselves.
  if (sAICountedObject != nullptr) sAICountedObject->Release(params);
  return changed && style.apply();
}

void setPrepressOverprint(const EffectTable& effects, HostArtHandle art, int32_t value) {
  constexpr int32_t kPrepress = static_cast<int32_t>(qxadjust::EffectIndex::PrepressCorrect);
  editEffectParameters(effects, art, kPrepress, [&](HostDictionaryRef params) {
    const HostDictKey key = sAIDictionary->Key("Overprint");
    if (!sAIDictionary->IsKnown(params, key)) return false;
    int32_t old = 0;
    // An equal value reports no change, which keeps editEffectParameters from applying the style
    // again for nothing.
    if (sAIDictionary->GetIntegerEntry(params, key, &old) == 0 && old == value) return false;
    return sAIDictionary->SetIntegerEntry(params, key, value) == 0;
  });
}

bool styleHasTintwellEffect(const EffectTable& effects, HostArtHandle art) {
  ParsedStyle style(art);
  if (!style.parseable()) return false;
  const auto entries = styleEffectEntries(style.parser());
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (effectIndexOf(effects, it->entry) >= 0) return true;
  return false;
}

// The last entry of the type in the list decides, whatever its place. Art without the effect
// counts as not hidden.
bool isEffectHidden(const EffectTable& effects, HostArtHandle art, int32_t n) {
  if (!validIndex(n)) return false;
  ParsedStyle style(art);
  if (!style.parseable()) return false;
  const auto entries = styleEffectEntries(style.parser());
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (effectIndexOf(effects, it->entry) == n)
      return sAIArtStyleParser->IsEffectVisible(it->entry) == 0;
  return false;
}

// The new entry becomes the last post-effect, which is where firstMatch looks first, so a
// following edit of this type reaches it and not an older entry.
bool appendAdjusterEffect(qxadjust::SAdjustmentCore& adjuster, HostArtHandle art) {
  if (adjuster.liveEffectHandle() == nullptr || sAIDictionary == nullptr) return false;
  ParsedStyle style(art);
  if (!startChange(style)) return false;
  HostDictionaryRef params = nullptr;
  if (sAIDictionary->CreateDictionary(&params) != 0 || params == nullptr) return false;
  HostParserLiveEffect entry = nullptr;
  const bool made =
      adjuster.writeDictionary(params) == 0 &&
      sAIArtStyleParser->NewParserLiveEffect(adjuster.liveEffectHandle(), params, &entry) == 0 &&
      entry != nullptr;
  // Comes before the test of made so that the failing path gives up the dictionary too.
  if (sAICountedObject != nullptr) sAICountedObject->Release(params);
  if (!made) return false;
  const int32_t at = sAIArtStyleParser->CountPostEffects(style.parser());
  return sAIArtStyleParser->InsertNthPostEffect(style.parser(), at, entry) == 0 && style.apply();
}

// The flag is only ever raised, never cleared, so the caller must set it to false first and can
// gather several arts into one flag.
void containsPlacedOrFreeformGradient(HostArtHandle art, bool& flag) {
  int16_t type = 0;
  if (art == nullptr || sAIArt->GetArtType(art, &type) != 0) return;
  switch (type) {
    case hostart::kPlaced: flag = true; break;
    case hostart::kPath:
    case hostart::kCompoundPath:
      if (smoothShaded(art)) flag = true;
      break;
    // The frame's path counts only when it is itself selected as well as shaded.
    case kTextFrameArt: {
      HostArtHandle path = nullptr;
      int32_t selected = 0;
      if (sAdjustTextFrame != nullptr && sAdjustTextFrame->GetPathObject(art, &path) == 0 &&
          path != nullptr && sAIArt->GetArtUserAttr(path, hostart::kSelected, &selected) == 0 &&
          selected != 0 && smoothShaded(path))
        flag = true;
      break;
    }
    case hostart::kGroup: {
      HostArtHandle child = nullptr;
      if (sAIArt->GetArtFirstChild(art, &child) != 0) return;
      while (child != nullptr) {
        containsPlacedOrFreeformGradient(child, flag);
        // A failed step ends the walk of this group alone; what was found so far stays in the
        // flag.
        if (sAIArt->GetArtSibling(child, &child) != 0) return;
      }
      break;
    }
    default: break;
  }
}

int32_t conversionSpaceComponents(int32_t space) {
  switch (space) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 4;
    case 4: return 4;
    case 5: return 5;
    case 6: return 2;
    case 7: return 3;
    default: return 0;
  }
}

}  // namespace tintwell
