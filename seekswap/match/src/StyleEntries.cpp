// The strokes and fills of an appearance in paint-field order, each with its transparency
// and the stroke's effect (offset alignment, brush, width profile, gradient application,
// arrowheads); a free-form gradient fill as a fill of its own.
#include "seekswap/match/StyleEntries.h"

#include <cstring>
#include <string_view>

#include "host/DictionarySuites.h"
#include "host/MeshSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "seekswap/Seekswap.h"
#include "seekswap/SeekswapSuites.h"

namespace seekswap {

namespace {

// Turns the paint fields of a path or compound path into lists of stroke and fill entries, and
// reduces such lists to mode codes and counts. parseStrokes and parseFills share parsePaintFields,
// which empties the list, parses the art and hands each field to a visitor that decides whether to
// append an entry. Details the host does not supply keep the entry's defaults, while a field whose
// paint cannot be read or has no colour kind gives no entry. A free-form gradient is the
// exception: it is kept with colour kind kNone, and the mode functions rely on that.
bool parsableArt(HostArtHandle art) {
  const int16_t t = pluginbase::artType(art);
  return art != nullptr && (t == hostart::kPath || t == hostart::kCompoundPath);
}

// "Opacity" (0..1) as per cent and "Mode" of the paint field's transparency; the defaults
// when the host has none.
template <class Entry>
void readTransparency(HostParserPaintField field, Entry& e) {
  // Leaving early here keeps the opacity and blend mode the entry was constructed with. Once the
  // dictionary has been obtained, the code must run through to the Release at the end.
  HostDictionaryRef d = nullptr;
  if (sAIArtStyleParser->GetPaintFieldTransparency(field, &d) != 0 || d == nullptr) return;
  double opacity = 1.0;
  int32_t mode = 0;
  if (sAIDictionary->GetRealEntry(d, sAIDictionary->Key("Opacity"), &opacity) != 0) opacity = 1.0;
  if (sAIDictionary->GetIntegerEntry(d, sAIDictionary->Key("Mode"), &mode) != 0) mode = 0;
  // The dictionary holds a fraction, so 0.35 is stored as 35.
  e.opacity = opacity * 100.0;
  e.blendMode = mode;
  sAICountedObject->Release(d);
}

struct BrushName {
  std::string_view name;
  int32_t kind;
};
// Names are compared for exact equality, so a brush effect that is not in this table leaves
// brushKind at its default.
constexpr BrushName kBrushes[] = {
    {"Adobe Calligraphic Brush Tool", 2},  {"Adobe Scatter Brush Tool", 3},
    {"Adobe ArtOnPath Brush Tool", 4},     {"Adobe dBrush Brush Tool", 5},
    {"Adobe PatternOnPath Brush Tool", 6},
};

// The stroke's effect: the offset effect's side, the brush kind, and from the stroke's
// parameters the width profile, the gradient application and the arrowheads.
void readStrokeEffect(HostParserPaintField field, StrokeEntry& e) {
  const auto& s = *sAIArtStyleParser;
  HostBool present = 0;
  HostParserLiveEffect effect = nullptr;
  HostDictionaryRef params = nullptr;
  if (s.GetStrokeEffect(field, &present, &effect, &params) != 0) return;
  // An effect without parameters ends the whole read, so neither its name nor its brush kind is
  // used. Nothing has to be released, since params is null.
  if (present && params == nullptr) return;
  const char* name = nullptr;
  int32_t major = 0, minor = 0;
  if (present && effect != nullptr &&
      s.GetLiveEffectNameAndVersion(effect, &name, &major, &minor) == 0 && name != nullptr) {
    const std::string_view n(name);
    if (n == "Adobe Stroke Offset") {
      int32_t inside = 0;
      // The key is tried as an integer first and as a boolean second. When neither read succeeds,
      // inside stays 0 and the alignment becomes 2, the same as an explicit zero.
      if (sAIDictionary->GetIntegerEntry(params, sAIDictionary->Key("StrokeOffsetInside"),
                                         &inside) != 0) {
        HostBool b = 0;
        if (sAIDictionary->GetBooleanEntry(params, sAIDictionary->Key("StrokeOffsetInside"), &b) ==
            0)
          inside = b ? 1 : 0;
      }
      e.alignment = inside != 0 ? 1 : 2;
    }
    for (const BrushName& b : kBrushes)
      if (n == b.name) e.brushKind = b.kind;
  }
  // This part does not depend on an effect being present: parameters delivered without one are
  // still searched for the stroke dictionary.
  if (params == nullptr) return;
  const HostDictKey strokeKey = sAIDictionary->Key(kHostStrokeParamsKey);
  HostDictionaryRef stroke = nullptr;
  if (sAIBeautifulStrokes != nullptr && sAIDictionary->IsKnown(params, strokeKey) &&
      sAIDictionary->GetDictionaryEntry(params, strokeKey, &stroke) == 0 && stroke != nullptr) {
    int32_t source = 0, mode = 0;
    if (sAIBeautifulStrokes->GetWidthSource(stroke, &source) == 0)
      e.variableWidth = source == hoststroke::kWidthProfile;
    if (sAIBeautifulStrokes->GetGradientApplication(stroke, &mode) == 0) e.gradientMode = mode;
    HostBool start = 0, end = 0;
    if (sAIBeautifulStrokes->GetArrowheads(stroke, &start, &end) == 0) {
      e.arrowheadStart = start != 0;
      e.arrowheadEnd = end != 0;
    }
    // Both dictionaries are released on this one path, so a return added between fetching them and
    // here would leak a reference.
    sAICountedObject->Release(stroke);
  }
  sAICountedObject->Release(params);
}

// Visits the parser's paint fields by index, the fetch's result included (a field that
// cannot be fetched is still asked whether it is a free-form fill).
template <class Entry, class Visit>
void parsePaintFields(HostArtHandle art, std::vector<Entry>& list, Visit visit) {
  // Clearing comes before the checks, so art that cannot be parsed yields an empty list and not
  // the entries of an earlier call.
  list.clear();
  if (!parsableArt(art) || sAIArtStyleParser == nullptr) return;
  // The parser used in the loop comes from this object, which therefore has to live until the last
  // field has been visited.
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.parseable()) return;
  HostStyleParser p = style.parser();
  for (int32_t i = 0, n = sAIArtStyleParser->CountPaintFields(p); i < n; ++i) {
    HostParserPaintField field = nullptr;
    const bool fetched = sAIArtStyleParser->GetNthPaintField(p, i, &field) == 0 && field != nullptr;
    visit(field, fetched, list);
  }
}

}  // namespace

void parseStrokes(HostArtHandle art, std::vector<StrokeEntry>& list) {
  parsePaintFields(art, list,
                   [](HostParserPaintField field, bool fetched, std::vector<StrokeEntry>& out) {
                     if (!fetched || !sAIArtStyleParser->IsStroke(field)) return;
                     StrokeEntry e;
                     if (sAIArtStyleParser->GetStroke(field, &e.style, nullptr) != 0 ||
                         e.style.color.kind == colorkind::kNone)
                       return;
                     readTransparency(field, e);
                     out.push_back(e);
                     // The effect is read straight into the stored entry. Reading it into e after
                     // the push would change only the local copy.
                     readStrokeEffect(field, out.back());
                   });
}

void parseFills(HostArtHandle art, std::vector<FillEntry>& list) {
  parsePaintFields(
      art, list, [](HostParserPaintField field, bool fetched, std::vector<FillEntry>& out) {
        HostBool freeform = 0;
        // This test has to precede the check of fetched, because a free-form fill whose field
        // could not be fetched would otherwise be dropped. Its entry skips readTransparency and
        // keeps the default opacity and blend mode.
        if (sAIArtStyleParser->IsFreeformGradientField(field, &freeform) == 0 && freeform) {
          FillEntry e;
          e.style.color.kind = colorkind::kNone;
          e.freeform = true;
          out.push_back(e);
          return;
        }
        if (!fetched || !sAIArtStyleParser->IsFill(field)) return;
        FillEntry e;
        if (sAIArtStyleParser->GetFill(field, &e.style, nullptr) != 0 ||
            e.style.color.kind == colorkind::kNone)
          return;
        readTransparency(field, e);
        out.push_back(e);
      });
}
int32_t paintModeOfColor(const HostColor& c) {
  if (c.kind == colorkind::kPattern) return kPaintPattern;
  // kNone counts as a gradient because the only entries parsed with that kind are free-form
  // gradient fills.
  if (c.kind == colorkind::kGradient || c.kind == colorkind::kNone) return kPaintGradient;
  return kPaintColor;
}

int32_t strokeModeOfEntries(const std::vector<StrokeEntry>& list) {
  if (list.empty()) return kPaintNone;
  // Two entries already make the mode multiple, even when both have the same colour.
  if (list.size() >= 2) return kPaintMultiple;
  return paintModeOfColor(list.front().style.color);
}

int32_t fillModeOfEntries(const std::vector<FillEntry>& list) {
  if (list.empty()) return kPaintNone;
  if (list.size() >= 2) return kPaintMultiple;
  return list.front().freeform ? kPaintGradient : paintModeOfColor(list.front().style.color);
}

size_t countMatchingStrokes(const std::vector<StrokeEntry>& list) {
  size_t n = 0;
  // Parsing does not set the matching flag, so the count means something only after the caller has
  // marked the entries.
  for (const StrokeEntry& e : list) n += e.matching ? 1 : 0;
  return n;
}

size_t countMatchingFills(const std::vector<FillEntry>& list) {
  size_t n = 0;
  for (const FillEntry& e : list) n += e.matching ? 1 : 0;
  return n;
}

// Entries are compared by name alone: two effects with the same name still give that name's own
// code, while one differing name gives kEffectsMultiple. A name outside the table ends as
// kEffectsMissing when it is "M" and as kEffectsAny otherwise.
int32_t effectsCodeOfList(const std::vector<qxartkit::StyleEffectEntry>& list) {
  if (list.empty()) return kEffectsNone;
  const std::string_view first(list.front().name);
  for (const auto& e : list)
    if (std::string_view(e.name) != first) return kEffectsMultiple;
  // Both ends of the code range are included, so effectNames needs an entry for each code, in code
  // order.
  for (int32_t code = kFirstEffectCode; code <= kLastEffectCode; ++code)
    if (effectNames[static_cast<size_t>(code - kFirstEffectCode)] == first) return code;
  return first == "M" ? kEffectsMissing : kEffectsAny;
}

}  // namespace seekswap
