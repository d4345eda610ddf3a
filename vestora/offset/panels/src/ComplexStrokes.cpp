// The stroke records of an art's style and the complex-stroke test.
#include "vestora/offset/panels/ComplexStrokes.h"

#include <cstring>

#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "vestora/helpers/ArtCollection.h"

namespace vestora {

namespace {

// Walks an art's parsed style one paint field at a time and appends a record for each painted
// stroke, then uses those records to decide whether the art's strokes are more than plain centred
// ones. Stroke colour, opacity and blend mode come from the field itself. Alignment, brush kind,
// width profile and arrowheads come from the live effects attached to it, recognised by effect
// name or by the stroke parameters they carry. Each effect adds to the same record, so a stroke's
// record is complete only after its effect loop has ended.
constexpr const char* kStrokeOffsetEffect = "Adobe Stroke Offset";

constexpr struct {
  const char* effect;
  int32_t kind;
} kBrushes[] = {
    {"Adobe Calligraphic Brush Tool", brushkind::kCalligraphic},
    {"Adobe Scatter Brush Tool", brushkind::kScatter},
    {"Adobe ArtOnPath Brush Tool", brushkind::kArtOnPath},
    {"Adobe dBrush Brush Tool", brushkind::kBristle},
    {"Adobe PatternOnPath Brush Tool", brushkind::kPatternOnPath},
};

// Width and arrowheads from the stroke parameters an effect of the field carries.
void readStrokeParameters(HostDictionaryRef effectParams, StrokeRecord& r,
                          const HostBeautifulStrokesSuite* strokes) {
  // Without the suite, width and arrowheads keep the values the record already has.
  if (!strokes) return;
  HostDictionaryRef params = nullptr;
  if (sAIDictionary->GetDictionaryEntry(effectParams, sAIDictionary->Key(kHostStrokeParamsKey),
                                        &params) != 0 ||
      !params)
    return;
  int32_t source = 0;
  if (strokes->GetWidthSource(params, &source) == 0 && source == 2) r.variableWidth = true;
  HostBool start = 0, end = 0;
  if (strokes->GetArrowheads(params, &start, &end) == 0) {
    // OR keeps an arrowhead found by an earlier effect of the same field when a later one reports
    // none.
    r.startArrowhead = r.startArrowhead || start;
    r.endArrowhead = r.endArrowhead || end;
  }
  // The dictionary entry is a counted reference, so it is given back once the values are copied
  // out.
  sAICountedObject->Release(params);
}

void readFieldEffect(HostParserLiveEffect entry, StrokeRecord& r,
                     const HostBeautifulStrokesSuite* strokes) {
  const char* name = nullptr;
  int32_t major = 0, minor = 0;
  HostDictionaryRef params = nullptr;
  if (sAIArtStyleParser->GetLiveEffectNameAndVersion(entry, &name, &major, &minor) != 0 || !name)
    return;
  // Unreadable parameters do not end the work: the name alone still settles alignment and brush
  // kind.
  if (sAIArtStyleParser->GetLiveEffectParams(entry, &params) != 0) params = nullptr;
  if (std::strcmp(name, kStrokeOffsetEffect) == 0) {
    HostBool inside = 0;
    const bool read = params && sAIDictionary->GetBooleanEntry(
                                    params, sAIDictionary->Key("StrokeOffsetInside"), &inside) == 0;
    // The effect's presence already rules out a centred stroke, so a missing or unreadable flag
    // counts as outside.
    r.alignment = read && inside ? strokealign::kInside : strokealign::kOutside;
  }
  for (const auto& b : kBrushes)
    if (std::strcmp(name, b.effect) == 0) r.brushKind = b.kind;
  if (params) {
    readStrokeParameters(params, r, strokes);
    sAICountedObject->Release(params);
  }
}

}  // namespace

// Appends to out without clearing it; a style that does not parse adds nothing.
void collectStrokeInfo(HostArtHandle art, std::vector<StrokeRecord>& out,
                       const HostBeautifulStrokesSuite* strokes) {
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  const HostStyleParser parser = style.parser();
  if (style.parsed()) {
    const int32_t fields = sAIArtStyleParser->CountPaintFields(parser);
    for (int32_t f = 0; f < fields; ++f) {
      HostParserPaintField field = nullptr;
      if (sAIArtStyleParser->GetNthPaintField(parser, f, &field) != 0 ||
          !sAIArtStyleParser->IsStroke(field))
        continue;
      StrokeRecord r;
      if (sAIArtStyleParser->GetStroke(field, &r.style, nullptr) != 0 ||
          r.style.color.kind == colorkind::kNone)
        continue;
      HostDictionaryRef attrs = nullptr;
      if (sAIArtStyleParser->GetPaintFieldTransparency(field, &attrs) == 0 && attrs) {
        // The dictionary holds a fraction and the record a percentage: 0.35 becomes 35. A missing
        // entry leaves the record's own default.
        double opacity = 1;
        if (sAIDictionary->GetRealEntry(attrs, sAIDictionary->Key("Opacity"), &opacity) == 0)
          r.opacity = opacity * 100;
        int32_t mode = 0;
        if (sAIDictionary->GetIntegerEntry(attrs, sAIDictionary->Key("Mode"), &mode) == 0)
          r.blendMode = mode;
        sAICountedObject->Release(attrs);
      }
      const int32_t effects = sAIArtStyleParser->CountEffectsOfPaintField(field);
      for (int32_t i = 0; i < effects; ++i) {
        HostParserLiveEffect entry = nullptr;
        if (sAIArtStyleParser->GetNthEffectOfPaintField(field, i, &entry) == 0 && entry)
          readFieldEffect(entry, r, strokes);
      }
      out.push_back(r);
    }
  }
}

// With a null strokes suite, alignment and brushes are still detected, but variable width and
// arrowheads are not.
bool hasComplexStroke(HostArtHandle art, const HostBeautifulStrokesSuite* strokes) {
  if (isNibwaveArt(art, true)) return true;
  std::vector<StrokeRecord> records;
  collectStrokeInfo(art, records, strokes);
  // One qualifying stroke is enough, even among several plain ones.
  for (const StrokeRecord& r : records)
    if (r.variableWidth || r.alignment != strokealign::kCentred || r.strokeSetting != 0 ||
        r.startArrowhead || r.endArrowhead || r.brushKind != brushkind::kPlain)
      return true;
  return false;
}

}  // namespace vestora
