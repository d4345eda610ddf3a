/*
 * Answers questions about how a piece of art is painted, and reads or sets its opacity. Two routes
 * lead to the host. The gradient and flat-colour tests read one path style record through
 * readPathStyle, while the paint and opacity functions parse the whole art style into a
 * ParsedStyle and look at its paint fields. A failed read is not reported: the tests answer false,
 * the opacity getters 1, and the setters leave the art as it was. A small text helper for decimal
 * fractions sits at the end.
 */
#include "tracewise/toolbase/ArtStyles.h"

#include "host/CanvasSuites.h"
#include "host/DictionarySuites.h"
#include "host/PaintRecords.h"
#include "host/StyleSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

namespace tracewise {

namespace {

// Gradients, none and any other kind not listed here count as not flat.
bool isFlat(int32_t kind) {
  return kind == colorkind::kGray || kind == colorkind::kFour || kind == colorkind::kCustom ||
         kind == colorkind::kThree;
}

// On false the contents of style mean nothing, so callers put this first in an && chain and look
// at the record after it.
bool readPathStyle(HostArtHandle art, HostPathStyle& style) {
  HostBool advanced = 0;
  return art != nullptr && sAIPathStyle != nullptr &&
         sAIPathStyle->GetPathStyle(art, &style, &advanced) == 0;
}

// The art's style parsed; disposed of with the object.
class ParsedStyle {
 public:
  explicit ParsedStyle(HostArtHandle art) {
    HostArtStyleHandle style = nullptr;
    if (art == nullptr || sAIArtStyle == nullptr || sAIArtStyleParser == nullptr ||
        sAIArtStyle->GetArtStyle(art, &style) != 0 || style == nullptr ||
        sAIArtStyleParser->NewParser(&parser_) != 0)
      return;
    // A parser can exist although parsing failed, so ok_ is kept apart from parser_: the
    // destructor disposes of the parser in either case.
    ok_ = sAIArtStyleParser->ParseStyle(parser_, style) == 0;
  }
  ~ParsedStyle() {
    if (parser_ != nullptr) sAIArtStyleParser->DisposeParser(parser_);
  }
  // A copy would hold the same parser and dispose of it a second time.
  ParsedStyle(const ParsedStyle&) = delete;
  ParsedStyle& operator=(const ParsedStyle&) = delete;
  bool ok() const { return ok_; }
  HostStyleParser parser() const { return parser_; }

 private:
  HostStyleParser parser_ = nullptr;
  bool ok_ = false;
};

// Whether a paint field paints: a fill or stroke (as asked) whose colour is not none.
bool fieldPaints(HostParserPaintField field, bool fills, bool strokes) {
  // A field that is a fill, when fills are asked for, is decided here alone; a failed read counts
  // as not painting.
  if (fills && sAIArtStyleParser->IsFill(field)) {
    HostFillStyle fill{};
    return sAIArtStyleParser->GetFill(field, &fill, nullptr) == 0 &&
           fill.color.kind != colorkind::kNone;
  }
  if (strokes && sAIArtStyleParser->IsStroke(field)) {
    HostStrokeStyle stroke{};
    return sAIArtStyleParser->GetStroke(field, &stroke, nullptr) == 0 &&
           stroke.color.kind != colorkind::kNone;
  }
  return false;
}

bool anyFieldPaints(HostArtHandle art, bool fills, bool strokes) {
  ParsedStyle parsed(art);
  if (!parsed.ok()) return false;
  const int32_t n = sAIArtStyleParser->CountPaintFields(parsed.parser());
  // A field that can't be read is skipped and the search goes on; the first one that paints ends
  // it.
  for (int32_t i = 0; i < n; ++i) {
    HostParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(parsed.parser(), i, &field) == 0 &&
        fieldPaints(field, fills, strokes))
      return true;
  }
  return false;
}

// Call it only after parsed.ok(). Null stands for a focus field the host could not give.
HostParserPaintField focusField(const ParsedStyle& parsed, bool stroke) {
  HostParserPaintField field = nullptr;
  const HostErr err = stroke ? sAIArtStyleParser->GetFocusStroke(parsed.parser(), &field)
                             : sAIArtStyleParser->GetFocusFill(parsed.parser(), &field);
  return err == 0 ? field : nullptr;
}

double focusOpacity(HostArtHandle art, bool stroke) {
  ParsedStyle parsed(art);
  HostParserPaintField field = parsed.ok() ? focusField(parsed, stroke) : nullptr;
  HostDictionaryRef attrs = nullptr;
  if (field == nullptr || sAIArtStyleParser->GetPaintFieldTransparency(field, &attrs) != 0 ||
      attrs == nullptr)
    return 1;
  double opacity = 1;
  // The reset covers a failed lookup, so a missing entry reads as fully opaque.
  if (sAIDictionary->GetRealEntry(attrs, sAIDictionary->Key("Opacity"), &opacity) != 0) opacity = 1;
  sAICountedObject->Release(attrs);
  return opacity;
}

// The change passes through three stages: the entry in the field's dictionary, the field in the
// parser, then a new style built from the parser and set on the art. Until that last call the art
// itself is unchanged, so a failure on the way leaves its old style.
void setFocusOpacity(HostArtHandle art, bool stroke, double opacity) {
  ParsedStyle parsed(art);
  HostParserPaintField field = parsed.ok() ? focusField(parsed, stroke) : nullptr;
  HostDictionaryRef attrs = nullptr;
  if (field == nullptr || sAIArtStyleParser->GetPaintFieldTransparency(field, &attrs) != 0 ||
      attrs == nullptr)
    return;
  const bool written =
      sAIDictionary->SetRealEntry(attrs, sAIDictionary->Key("Opacity"), opacity) == 0 &&
      sAIArtStyleParser->SetPaintFieldTransparency(field, attrs) == 0;
  // The dictionary is released whether or not the write succeeded, before the early stages' result
  // is used.
  sAICountedObject->Release(attrs);
  HostArtStyleHandle style = nullptr;
  if (written && sAIArtStyleParser->CreateNewStyle(parsed.parser(), &style) == 0 &&
      style != nullptr)
    sAIArtStyle->SetArtStyle(art, style);
}

}  // namespace

bool fillIsGradient(HostArtHandle art) {
  HostPathStyle s{};
  return readPathStyle(art, s) && s.fillPaint && s.fill.color.kind == colorkind::kGradient;
}

bool fillOrStrokeIsGradient(HostArtHandle art) {
  HostPathStyle s{};
  return readPathStyle(art, s) && ((s.fillPaint && s.fill.color.kind == colorkind::kGradient) ||
                                   (s.strokePaint && s.stroke.color.kind == colorkind::kGradient));
}

bool fillOrStrokeIsFlatColor(HostArtHandle art) {
  HostPathStyle s{};
  return readPathStyle(art, s) && ((s.fillPaint && isFlat(s.fill.color.kind)) ||
                                   (s.strokePaint && isFlat(s.stroke.color.kind)));
}

bool fillIsFlatColor(HostArtHandle art) {
  HostPathStyle s{};
  return readPathStyle(art, s) && s.fillPaint && isFlat(s.fill.color.kind);
}

bool strokeIsFlatColor(HostArtHandle art) {
  HostPathStyle s{};
  return readPathStyle(art, s) && s.strokePaint && isFlat(s.stroke.color.kind);
}

// Here a gradient counts even when fillPaint is off, unlike in fillIsGradient; a flat colour still
// needs fillPaint.
bool hasGradientCapableFill(HostArtHandle art) {
  HostPathStyle s{};
  return readPathStyle(art, s) &&
         ((s.fillPaint && isFlat(s.fill.color.kind)) || s.fill.color.kind == colorkind::kGradient);
}

bool artStyleHasStroke(HostArtHandle art) { return anyFieldPaints(art, false, true); }
bool artStyleHasPaint(HostArtHandle art) { return anyFieldPaints(art, true, true); }

double getFillOpacity(HostArtHandle art) { return focusOpacity(art, false); }
double getStrokeOpacity(HostArtHandle art) { return focusOpacity(art, true); }
// This one changes the focus fill only; the stroke has its own setter below.
void setArtStyleOpacity(HostArtHandle art, double opacity) { setFocusOpacity(art, false, opacity); }
void setStrokeOpacity(HostArtHandle art, double opacity) { setFocusOpacity(art, true, opacity); }

// With '.' as separator, "2.50" becomes "2.5", and "3.00" first becomes "3." and then "3".
void trimTrailingZeros(std::string& text, char separator) {
  // Only a fraction has zeros to lose: "100" keeps its own.
  if (text.find(separator) == std::string::npos) return;
  while (!text.empty() && text.back() == '0') text.pop_back();
  // The separator stops the loop above, so zeros in front of it stay: "10.0" ends as "10".
  if (!text.empty() && text.back() == separator) text.pop_back();
}

}  // namespace tracewise
