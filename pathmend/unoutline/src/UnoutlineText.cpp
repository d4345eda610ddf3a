// Unoutline Text's conversion of outlines to point text.
#include "pathmend/unoutline/UnoutlineText.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "EngineRefs.h"
#include "host/AIError.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/unoutline/ReadingContext.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {

// From the text operations (their header also names the text operations' member record).
extern const HostTransformArtSuite* sAITransformArt;
bool sameShapeShifted(HostArtHandle a, HostArtHandle b, HostRealPoint& offset);

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int32_t kTransformObjects = 0x41;  // the object and its members
constexpr double kBuildSize = 36;

using namespace unoutline_engine;

void transformArt(HostArtHandle art, const HostRealMatrix& m) {
  if (sAITransformArt == nullptr) throw ai::Error(hosterr::kBadParameter);
  ai::check(sAITransformArt->TransformArt(art, &m, 1.0, kTransformObjects));
}

// The frame's matrix on the artwork (the engine gives b and c negated).
HostRealMatrix artworkMatrixOf(HostArtHandle text) {
  Frame f;
  ai::check(qxartkit::sAITextFrame->GetATETextFrame(text, &f.ref));
  HostATEMatrix m{};
  ai::check(engine<HostATETextFrameSuite>().GetMatrix(f.ref, &m));
  return {m.a, -m.b, -m.c, m.d, m.tx, m.ty};
}

int16_t artType(HostArtHandle art) {
  int16_t type = 0;
  if (art == nullptr || sAIArt->GetArtType(art, &type) != 0) return -1;
  return type;
}

int16_t anchorCountOf(HostArtHandle path) {
  int16_t n = 0;
  if (sAIPath->GetPathSegmentCount(path, &n) != 0) return 0;
  return n;
}

bool isClippingPath(HostArtHandle art) {
  return pluginbase::hasUserAttribute(art, hostart::kClipMask);
}

std::vector<HostArtHandle> compoundMembers(HostArtHandle art) {
  std::vector<HostArtHandle> members;
  HostArtHandle child = nullptr;
  if (sAIArt->GetArtFirstChild(art, &child) != 0) return members;
  while (child != nullptr) {
    if (artType(child) == hostart::kPath) members.push_back(child);
    HostArtHandle next = nullptr;
    if (sAIArt->GetArtSibling(child, &next) != 0) break;
    child = next;
  }
  return members;
}

// A substantial art opens the run: a compound path of two or more members, or one path of
// at least five anchors.
bool isSubstantial(HostArtHandle art) {
  const int16_t type = artType(art);
  if (type == hostart::kPath) return anchorCountOf(art) >= 5;
  if (type != hostart::kCompoundPath) return false;
  const std::vector<HostArtHandle> members = compoundMembers(art);
  return members.size() >= 2 || (members.size() == 1 && anchorCountOf(members[0]) >= 5);
}

// The art's fill and stroke on the text's characters, its transparency on the text.
void copyPaint(HostArtHandle art, HostArtHandle text, HostATECharFeaturesRef features) {
  const auto& chars = engine<HostATECharFeaturesSuite>();
  const auto* paints =
      static_cast<const HostTextEnginePaintSuite*>(gTextEngineSuite<HostTextEnginePaintSuite>);
  HostPathStyle style{};
  HostBool advanced = 0;
  if (sAIPathStyle != nullptr && paints != nullptr &&
      sAIPathStyle->GetPathStyle(art, &style, &advanced) == 0) {
    ai::check(chars.SetFill(features, style.fillPaint));
    ai::check(chars.SetStroke(features, style.strokePaint));
    if (style.fillPaint) {
      Paint p;
      if (paints->GetATEApplicationPaint(&style.fill.color, &p.ref) == 0)
        ai::check(chars.SetFillColor(features, p.ref));
    }
    if (style.strokePaint) {
      Paint p;
      if (paints->GetATEApplicationPaint(&style.stroke.color, &p.ref) == 0)
        ai::check(chars.SetStrokeColor(features, p.ref));
      ai::check(chars.SetLineWidth(features, style.stroke.width));
    }
  }
  sAIArt->TransferAttributes(art, text, hostart::kTransferTransparency);
}

void deleteArt(HostArtHandle art) {
  if (art != nullptr && sAIArt->ValidArt(art, 1)) sAIArt->DisposeArt(art);
}

// The glyph's advance in ems (asked at 1000 points: the host rounds advances to its outline
// grid of 1/64 point).
double advanceEm(const GlyphCandidate& c, int32_t glyph) {
  double a = 0;
  if (sAIFont == nullptr || glyph < 0 ||
      sAIFont->GetGlyphAdvance(c.fontKey, static_cast<uint32_t>(glyph), 1000.0, &a) != 0)
    return 0;
  return a / 1000;
}

// The map keeps the glyph's shape: upright or turned at one scale, a = d and b = -c, here
// within 0.5 % of the scale (the data's offsets are single precision).
bool mapKeepsShape(const HostRealMatrix& map) {
  const double scale = std::hypot(map.a, map.b);
  return scale > 0 && std::fabs(map.a - map.d) <= 0.005 * scale &&
         std::fabs(map.b + map.c) <= 0.005 * scale;
}

// A reading the text can take. A glyph the data reached without a character, under a map
// that does not keep its shape, is text only when the host sets it with an OpenType feature
// (createGlyphText refuses it otherwise): a turned letter mirrored or flipped is the plain
// letter's lookalike, not a reading of its own.
bool readableAsText(const GlyphCandidate& c) {
  if (c.charCode != 0 || mapKeepsShape(c.transform)) return true;
  if (c.fontKey == nullptr || sAIFont == nullptr || c.glyphId <= 0) return false;
  std::u16string text(8, u'\0');
  std::vector<uint32_t> tags(4);
  int32_t length = 0, tagCount = 0;
  // A buffer too small still reports the counts.
  sAIFont->GetGlyphTextAndFeatures(c.fontKey, static_cast<uint32_t>(c.glyphId), text.data(),
                                   static_cast<int32_t>(text.size()), &length, tags.data(),
                                   static_cast<int32_t>(tags.size()), &tagCount);
  return tagCount > 0;
}

// The letters of a Latin presentation ligature (U+FB00 to U+FB06); empty for any other
// character.
std::u16string ligatureLetters(char16_t ch) {
  switch (ch) {
    case 0xFB00: return u"ff";
    case 0xFB01: return u"fi";
    case 0xFB02: return u"fl";
    case 0xFB03: return u"ffi";
    case 0xFB04: return u"ffl";
    case 0xFB05: return u"\u017Ft";
    case 0xFB06: return u"st";
    default: return {};
  }
}

void restartLineIfApart(UnoutlineState& s, double d, double fontSize, bool first) {
  if (first || d == 0 || d > 0.7 * fontSize) {
    s.lineStartMatch = s.lastMatch;
    s.lineStartAnchor = s.lastTextAnchor;
  }
}

}  // namespace

double snapToWhole(double value, double within) {
  const double down = std::floor(value), up = std::ceil(value);
  if (value - down <= within) return down;
  if (up - value <= within) return up;
  return value;
}

HostRealPoint textAnchorOf(HostArtHandle text) {
  const HostRealMatrix m = artworkMatrixOf(text);
  return {m.tx, m.ty};
}

double distanceFromLineStart(const UnoutlineState& s, HostArtHandle text) {
  const HostRealPoint p = textAnchorOf(text);
  const double dx = p.h - s.lineStartAnchor.h, dy = p.v - s.lineStartAnchor.v;
  const double theta = s.lineStartMatch.angle;
  const double r = std::fabs(std::cos(theta) * dy - std::sin(theta) * dx);
  return r < 0.02 ? 0 : r;
}

HostArtHandle createGlyphText(HostArtHandle art, GlyphCandidate& c) {
  HostArtHandle text = nullptr;
  ai::check(qxartkit::sAITextFrame->NewPointText(
      hostart::kPlaceAbove, art, 0, {-c.keyPointOrigin.h, -c.keyPointOrigin.v}, &text));
  // Removes the text unless it is handed back.
  struct Pending {
    HostArtHandle& text;
    ~Pending() { deleteArt(text); }
  } pending{text};

  const HostRealMatrix& m = c.transform;
  transformArt(text, {m.a, m.b, m.c, m.d, c.keyPointOffset.h + c.keyPointOrigin.h,
                      c.keyPointOffset.v + c.keyPointOrigin.v});

  // This host keeps a point text's scale in its frame matrix: the scale goes into the size
  // and the horizontal scale instead, the matrix keeping the turn and slant (what is seen
  // stays the same), so that the vertical scale v is 1.
  {
    const HostRealMatrix t = artworkMatrixOf(text);
    const double h = std::hypot(t.a, t.b), v = std::hypot(t.c, t.d);
    if (h > 0 && v > 0 && (h != 1 || v != 1)) {
      // x = t' t^-1 about the anchor, t' = t with its columns made unit.
      const double det = t.a * t.d - t.b * t.c;
      if (det == 0) return nullptr;
      const double ia = t.d / det, ib = -t.b / det, ic = -t.c / det, id = t.a / det;
      const double pa = t.a / h, pb = t.b / h, pc = t.c / v, pd = t.d / v;
      HostRealMatrix x{
          pa * ia + pc * ib, pb * ia + pd * ib, pa * ic + pc * id, pb * ic + pd * id, 0, 0};
      x.tx = t.tx - (x.a * t.tx + x.c * t.ty);
      x.ty = t.ty - (x.b * t.tx + x.d * t.ty);
      transformArt(text, x);
    }
  }

  // The slant: the angle of the text's upright axis with its baseline once its rotation is
  // undone (pi/2 upright).
  const HostRealMatrix t = artworkMatrixOf(text);
  c.textMatrix = {t.a, -t.b, -t.c, t.d, t.tx, t.ty};
  const double co = std::cos(-c.angle), si = std::sin(-c.angle);
  const double upX = co * t.c - si * t.d, upY = si * t.c + co * t.d;
  const double len = std::hypot(upX, upY);
  const double engineC = len > 0 ? std::clamp(-upX / len, -1.0, 1.0) : 0.0;
  c.slantAngle = kPi - std::acos(engineC);
  double sx = 1, v = 1;
  if (sAIRealMath != nullptr) sAIRealMath->MatrixGetScale(&t, &sx, &v);
  v = std::fabs(v);
  const double s = v != 1 && v != 0 ? c.scaleY / v : c.scaleY;

  double size = kBuildSize * s;
  double ratio = c.scaleX / s;
  if (!(size <= 1296) || !(size >= 0.1) || !(ratio < 100) || !(ratio > 0.01)) return nullptr;
  size = snapToWhole(size, 0.05);
  const double percent = 100 * ratio;
  const double snapped = snapToWhole(percent, 0.1);
  if (snapped != percent) ratio = snapped / 100;
  ratio = std::clamp(ratio, 0.01, 100.0);

  // The glyph is set by its ID: the host reports the characters and OpenType features that
  // set it (a ligature, an alternate or a turned letter no character maps to); with a
  // feature they go in with the glyph, else the host finds the characters itself. A glyph
  // the host cannot set leaves no text.
  HostBool missing = 1;
  if (c.fontKey == nullptr || sAIFont == nullptr ||
      sAIFont->IsFontMissing(c.fontKey, &missing) != 0 || missing != 0 || c.glyphId <= 0)
    return nullptr;
  const auto glyph = static_cast<uint32_t>(c.glyphId);
  std::u16string reported(8, u'\0');
  std::vector<uint32_t> tags(4);
  int32_t length = 0, tagCount = 0;
  HostErr asked = sAIFont->GetGlyphTextAndFeatures(
      c.fontKey, glyph, reported.data(), static_cast<int32_t>(reported.size()), &length,
      tags.data(), static_cast<int32_t>(tags.size()), &tagCount);
  if (asked != 0 && length > 0 && tagCount >= 0 &&
      (static_cast<size_t>(length) > reported.size() ||
       static_cast<size_t>(tagCount) > tags.size())) {
    reported.resize(std::max(reported.size(), static_cast<size_t>(length)));
    tags.resize(std::max(tags.size(), static_cast<size_t>(tagCount)));
    asked = sAIFont->GetGlyphTextAndFeatures(
        c.fontKey, glyph, reported.data(), static_cast<int32_t>(reported.size()), &length,
        tags.data(), static_cast<int32_t>(tags.size()), &tagCount);
  }
  // A glyph the data reached without a character and that a plain character sets (a turned
  // letter, a symbol) is read as text only when the outline keeps its shape, upright or
  // turned at one scale: any three-anchor shape maps onto a triangle glyph by some
  // slanting, which is no reading of text. A turn at one scale has a = d and b = -c, here
  // within 0.5 % of the scale (the data's offsets are single precision).
  if (asked != 0 || (c.charCode == 0 && tagCount == 0 && !mapKeepsShape(c.transform)))
    return nullptr;
  const auto& ranges = engine<HostATETextRangeSuite>();
  const auto& chars = engine<HostATECharFeaturesSuite>();
  Range range;
  ai::check(qxartkit::sAITextFrame->GetATETextRange(text, &range.ref));
  const std::u16string scratchGlyphText;
  const bool withFeatures = tagCount > 0;
  // A ligature the text engine sets from letters goes in as those letters, as it was typed,
  // when the engine then sets that glyph from them; else as the character the font maps to it.
  const std::u16string letters = length == 1 ? ligatureLetters(reported[0]) : std::u16string();
  if (!letters.empty() &&
      ranges.InsertGlyphAfter(range.ref, c.fontKey, glyph, letters.data(),
                              static_cast<int32_t>(letters.size()), tags.data(), tagCount) == 0) {
    length = static_cast<int32_t>(letters.size());
  } else if (ranges.InsertGlyphAfter(range.ref, c.fontKey, glyph,
                                     withFeatures ? reported.data() : scratchGlyphText.data(),
                                     withFeatures ? length : 0, tags.data(), tagCount) != 0) {
    return nullptr;
  }
  Features f;
  ai::check(chars.Initialize(&f.ref));
  ai::check(chars.SetFont(f.ref, c.fontKey));
  ai::check(chars.SetFontSize(f.ref, size));
  ai::check(chars.SetHorizontalScale(f.ref, ratio));
  copyPaint(art, text, f.ref);
  ai::check(ranges.SetLocalCharFeatures(range.ref, f.ref));
  c.charCount = std::max<int32_t>(length, 1);
  c.fontSize = size;
  c.horizontalScale = ratio;
  return std::exchange(text, nullptr);
}

void commitGlyphMatch(UnoutlineState& s, HostArtHandle art, std::vector<GlyphCandidate>& candidates,
                      int32_t& count, bool partial, std::vector<PlacedGlyph>& placed) {
  // Readings the text cannot take leave the ranking first, so that they do not outrank the
  // plain letter they look like and then leave the outline as it was.
  candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                  [](const GlyphCandidate& c) { return !readableAsText(c); }),
                   candidates.end());
  if (candidates.empty()) return;
  std::vector<size_t> kept;
  if (candidates.size() == 1) {
    kept = {0};
  } else {
    rankGlyphCandidates(candidates, &s.lastMatch, kept);
    if (kept.empty()) return;
    // Among equally good readings, a glyph the data reached without a character (a turned
    // letter, another script's lookalike) gives way to one it lists with its character:
    // the same shape, read as the plainer text. Alone, it is converted as any other.
    const auto listed = [&](size_t k) { return candidates[k].charCode != 0; };
    if (kept.size() > 1 && std::any_of(kept.begin(), kept.end(), listed))
      kept.erase(std::remove_if(kept.begin(), kept.end(), [&](size_t k) { return !listed(k); }),
                 kept.end());
  }
  const bool first = !s.anyGlyphCommitted;
  HostArtHandle text = nullptr;
  GlyphCandidate chosen;
  bool asTemplate = !partial;
  if (kept.size() == 1) {
    chosen = candidates[kept[0]];
    text = createGlyphText(art, chosen);
    if (text == nullptr) return;
    ++count;
    s.lastTextAnchor = textAnchorOf(text);
    s.lastMatch = chosen;
    s.anyGlyphCommitted = true;
    restartLineIfApart(s, distanceFromLineStart(s, text), chosen.fontSize, first);
  } else {
    // Equally good readings: the one whose text lies nearest the current line, the first
    // when they all lie within 0.05 of each other.
    std::vector<std::pair<HostArtHandle, GlyphCandidate>> made;
    for (size_t k : kept) {
      GlyphCandidate c = candidates[k];
      if (HostArtHandle t = createGlyphText(art, c)) made.emplace_back(t, c);
    }
    if (made.empty()) return;
    std::vector<double> d;
    for (const auto& [t, c] : made) d.push_back(distanceFromLineStart(s, t));
    const auto nearest = std::min_element(d.begin(), d.end());
    const double least = *nearest;
    const bool together =
        std::all_of(d.begin(), d.end(), [&](double x) { return x - least <= 0.05; });
    const size_t pick = together ? 0 : static_cast<size_t>(nearest - d.begin());
    for (size_t i = 0; i < made.size(); ++i)
      if (i != pick) deleteArt(made[i].first);
    text = made[pick].first;
    chosen = made[pick].second;
    ++count;
    s.lastTextAnchor = textAnchorOf(text);
    s.lastMatch = chosen;
    s.anyGlyphCommitted = true;
    restartLineIfApart(s, least, chosen.fontSize, first);
    asTemplate = !partial && together;
  }

  if (!partial) s.convertedSourceArts.push_back(art);
  PlacedGlyph g;
  g.match = chosen;
  g.text = text;
  g.anchor = s.lastTextAnchor;
  g.advance = advanceEm(chosen, chosen.glyphId) * chosen.fontSize * chosen.horizontalScale;
  if (!placed.empty() && placed.back().match.fontIndex == chosen.fontIndex &&
      placed.back().match.fontSize == chosen.fontSize &&
      placed.back().match.horizontalScale == chosen.horizontalScale) {
    g.spaceWidth = placed.back().spaceWidth;
    g.spaceWidthEm = placed.back().spaceWidthEm;
  } else if (chosen.spaceGlyphId < 0) {
    g.spaceWidth = g.spaceWidthEm = kNoSpaceWidth;
  } else {
    const double a = advanceEm(chosen, chosen.spaceGlyphId);
    g.spaceWidth = a * chosen.fontSize * chosen.horizontalScale;
    g.spaceWidthEm = a * 1000;
  }
  s.lastMatch = chosen;
  placed.push_back(g);
  if (asTemplate) s.glyphTemplates.push_back({art, text, g});
  else s.convertedTexts.push_back(text);

  if (s.store != nullptr) {
    std::vector<size_t>& order = s.store->fontOrder;
    const auto at = std::find(order.begin(), order.end(), chosen.fontIndex);
    if (at != order.end() && at != order.begin()) std::rotate(order.begin(), at, at + 1);
  }
}

namespace {

constexpr double kTemplateCell = 0.05;

size_t anchorCount(const std::vector<Contour>& contours) {
  size_t anchors = 0;
  for (const Contour& c : contours) anchors += c.size();
  return anchors;
}

// The step from the first anchor to the next, in grid cells.
std::pair<int64_t, int64_t> firstStepCell(const std::vector<Contour>& contours) {
  if (contours.empty() || contours[0].size() < 2) return {0, 0};
  const HostPathSegment &a = contours[0][0], &b = contours[0][1];
  return {static_cast<int64_t>(std::floor((b.p.h - a.p.h) / kTemplateCell)),
          static_cast<int64_t>(std::floor((b.p.v - a.p.v) / kTemplateCell))};
}

bool repeatsTemplate(const GlyphTemplate& t, HostArtHandle art, HostRealPoint& offset) {
  return sAIArt->ValidArt(t.sourceArt, 1) && sAIArt->ValidArt(t.text, 1) &&
         sameShapeShifted(art, t.sourceArt, offset);
}

}  // namespace

int32_t findRepeatTemplateByWalk(const UnoutlineState& s, HostArtHandle art,
                                 const std::vector<Contour>& contours, HostRealPoint& offset) {
  const size_t anchors = anchorCount(contours);
  for (size_t i = 0; i < s.glyphTemplates.size(); ++i) {
    const GlyphTemplate& t = s.glyphTemplates[i];
    if (static_cast<size_t>(t.glyph.match.segmentCount) != anchors ||
        static_cast<size_t>(t.glyph.match.contourCount) != contours.size())
      continue;
    if (repeatsTemplate(t, art, offset)) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t findRepeatTemplate(UnoutlineState& s, HostArtHandle art,
                           const std::vector<Contour>& contours, HostRealPoint& offset) {
  GlyphTemplateIndex& index = s.templateIndex;
  // Templates cleared (and perhaps made anew) since: the index starts again.
  if (index.indexed > s.glyphTemplates.size() ||
      (index.indexed > 0 && s.glyphTemplates[index.indexed - 1].sourceArt != index.lastSource))
    index = {};
  for (; index.indexed < s.glyphTemplates.size(); ++index.indexed) {
    const GlyphTemplate& t = s.glyphTemplates[index.indexed];
    const auto [x, y] = sAIArt->ValidArt(t.sourceArt, 1) ? firstStepCell(artContours(t.sourceArt))
                                                         : std::pair<int64_t, int64_t>{0, 0};
    index.cells[{t.glyph.match.contourCount, t.glyph.match.segmentCount, x, y}].push_back(
        index.indexed);
    index.lastSource = t.sourceArt;
  }
  // A repeat's first step lies within the shift tolerance of its template's: in the same cell
  // or a neighbouring one.
  const int32_t count = static_cast<int32_t>(contours.size());
  const int32_t anchors = static_cast<int32_t>(anchorCount(contours));
  const auto [x, y] = firstStepCell(contours);
  std::vector<size_t> candidates;
  for (int64_t dx = -1; dx <= 1; ++dx)
    for (int64_t dy = -1; dy <= 1; ++dy) {
      const auto cell = index.cells.find({count, anchors, x + dx, y + dy});
      if (cell != index.cells.end())
        candidates.insert(candidates.end(), cell->second.begin(), cell->second.end());
    }
  std::sort(candidates.begin(), candidates.end());
  for (size_t i : candidates)
    if (repeatsTemplate(s.glyphTemplates[i], art, offset)) return static_cast<int32_t>(i);
  return -1;
}

bool placeRepeatedGlyph(UnoutlineState& s, HostArtHandle art, std::vector<PlacedGlyph>& placed) {
  const std::vector<Contour> contours = artContours(art);
  HostRealPoint o{};
  const int32_t found = findRepeatTemplate(s, art, contours, o);
  if (found >= 0) {
    const GlyphTemplate& t = s.glyphTemplates[static_cast<size_t>(found)];
    HostArtHandle copy = nullptr;
    ai::check(sAIArt->DuplicateArt(t.text, hostart::kPlaceAbove, art, &copy));
    transformArt(copy, {1, 0, 0, 1, -o.h, -o.v});
    {
      const auto& ranges = engine<HostATETextRangeSuite>();
      Range range;
      ai::check(qxartkit::sAITextFrame->GetATETextRange(copy, &range.ref));
      Features f;
      ai::check(ranges.GetUniqueCharFeatures(range.ref, &f.ref));
      copyPaint(art, copy, f.ref);
      ai::check(ranges.SetLocalCharFeatures(range.ref, f.ref));
    }
    sAIArt->DisposeArt(art);
    PlacedGlyph g = t.glyph;
    g.text = copy;
    g.anchor = {g.anchor.h - o.h, g.anchor.v - o.v};
    placed.push_back(g);
    if (distanceFromLineStart(s, copy) == 0) {
      s.lineStartMatch = s.lastMatch;
      s.lineStartAnchor = s.lastTextAnchor;
    }
    s.convertedTexts.push_back(copy);
    return true;
  }
  return false;
}

namespace {

MatchContext contextOf(const UnoutlineState& s, int32_t setIndex) {
  MatchContext c;
  c.store = s.store;
  c.sets = s.sets;
  c.setIndex = setIndex;
  c.lastMatch = &s.lastMatch;
  c.tryCyrillicGlyphs = s.tryCyrillicGlyphs;
  c.boxOutlineFor = s.boxOutlineFor;
  return c;
}

// A compound path holding the outlines of several glyphs, or of one glyph and other shapes,
// converted member by member.
void matchCompoundPath(UnoutlineState& s, HostArtHandle art, int32_t setIndex, int32_t& count,
                       std::vector<PlacedGlyph>& placed) {
  std::vector<SubpathEntry> entries;
  for (HostArtHandle m : compoundMembers(art)) {
    HostBool closed = 0;
    sAIPath->GetPathClosed(m, &closed);
    const int16_t n = anchorCountOf(m);
    if (!closed || n < 3) return;
    SubpathEntry e;
    e.art = m;
    e.anchorCount = n;
    e.segments.resize(static_cast<size_t>(n));
    ai::check(sAIPath->GetPathSegments(m, 0, n, e.segments.data()));
    double left = 0, right = 0, bottom = 0, top = 0;
    const size_t measured = std::min<size_t>(e.segments.size(), 1024);
    for (size_t i = 0; i < measured; ++i) {
      const HostRealPoint& p = e.segments[i].p;
      if (i == 0) {
        left = right = p.h;
        bottom = top = p.v;
      }
      left = std::min(left, p.h);
      right = std::max(right, p.h);
      bottom = std::min(bottom, p.v);
      top = std::max(top, p.v);
    }
    e.size = std::max(right - left, top - bottom);
    entries.push_back(std::move(e));
  }
  if (entries.size() < 2) return;
  std::stable_sort(entries.begin(), entries.end(),
                   [](const SubpathEntry& a, const SubpathEntry& b) {
                     if (a.anchorCount != b.anchorCount) return a.anchorCount > b.anchorCount;
                     return a.size > b.size;
                   });
  const size_t total = entries.size(), placedBefore = placed.size(),
               textsBefore = s.convertedTexts.size();
  const int32_t countBefore = count;
  std::vector<SubpathEntry> matched;
  const MatchContext context = contextOf(s, setIndex);
  while (!entries.empty()) {
    std::vector<GlyphCandidate> candidates;
    if (!matchSubpathsToGlyph(entries, context, candidates)) {
      if (matched.empty() && placed.size() == placedBefore) return;
      break;
    }
    std::vector<SubpathEntry> taken;
    for (size_t i = entries.size(); i-- > 0;)
      if (entries[i].used) {
        taken.push_back(std::move(entries[i]));
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      }
    const size_t before = placed.size();
    commitGlyphMatch(s, art, candidates, count, true, placed);
    if (placed.size() > before)
      for (SubpathEntry& e : taken) matched.push_back(std::move(e));
  }
  if (matched.size() == total) {
    sAIArt->DisposeArt(art);
    return;
  }
  const bool substantial = std::any_of(matched.begin(), matched.end(),
                                       [](const SubpathEntry& e) { return e.anchorCount >= 5; });
  if (substantial) {
    for (const SubpathEntry& e : matched) sAIArt->DisposeArt(e.art);
    return;
  }
  // Only small members matched (the dot of an "i" without its stem): taken back.
  for (size_t i = placedBefore; i < placed.size(); ++i) deleteArt(placed[i].text);
  placed.resize(placedBefore);
  s.convertedTexts.resize(textsBefore);
  count = countBefore;
}

}  // namespace

int32_t unoutlineArt(UnoutlineState& s, std::vector<HostArtHandle>& arts, bool combineGlyphs,
                     bool ignoreClippingPaths, int32_t setIndex, const UnoutlineHooks& hooks) {
  FontDataStore& store = *s.store;
  if (store.fontOrder.size() != store.fontGlyphTables.size()) {
    store.fontOrder.resize(store.fontGlyphTables.size());
    for (size_t i = 0; i < store.fontOrder.size(); ++i) store.fontOrder[i] = i;
  }
  s.lastMatch.fontIndex = 0;
  s.lastMatch.signatureIndex = 0;
  s.lastMatch.transform = {1, 0, 0, 1, 0, 0};
  s.lastMatch.scaleX = s.lastMatch.scaleY = 1;
  s.lastMatch.angle = 0;
  s.lineStartMatch = s.lastMatch;
  s.lastTextAnchor = s.lineStartAnchor = {0, 0};
  s.anyGlyphCommitted = false;
  s.placed.clear();

  // Plain four-anchor paths are more likely rectangles and ellipses than glyphs.
  std::vector<HostArtHandle> suspected;
  for (HostArtHandle a : arts)
    if (artType(a) == hostart::kPath && anchorCountOf(a) == 4 &&
        !(ignoreClippingPaths && isClippingPath(a)))
      suspected.push_back(a);
  if (!suspected.empty() && hooks.warnSuspectedPaths) {
    const int32_t answer = hooks.warnSuspectedPaths();
    if (answer == 2) return -1;
    if (answer == 3)
      arts.erase(std::remove_if(arts.begin(), arts.end(),
                                [&](HostArtHandle a) {
                                  return std::find(suspected.begin(), suspected.end(), a) !=
                                         suspected.end();
                                }),
                 arts.end());
  }

  std::vector<HostArtHandle> order(arts.rbegin(), arts.rend());
  const auto opening = std::find_if(order.begin(), order.end(), isSubstantial);
  if (opening != order.end()) std::rotate(order.begin(), opening, order.end());

  int32_t count = 0;
  std::vector<PlacedGlyph>& placed = s.placed;
  if (hooks.openProgress) hooks.openProgress(kUnoutlineProgress);
  struct CloseProgress {
    const UnoutlineHooks& hooks;
    ~CloseProgress() {
      if (hooks.closeProgress) hooks.closeProgress();
    }
  } closing{hooks};
  const MatchContext context = contextOf(s, setIndex);
  // Outlines that more than one glyph reads wait for the ones that one glyph reads, and are
  // then read beside their nearest neighbour (ReadingContext.h).
  std::vector<HostArtHandle> ambiguous;
  bool cancelled = false;
  for (size_t k = 0; k < order.size(); ++k) {
    if (hooks.progress && !hooks.progress(k + 1, order.size())) {
      cancelled = true;
      break;
    }
    HostArtHandle art = order[k];
    if (!sAIArt->ValidArt(art, 1)) continue;
    if (ignoreClippingPaths && isClippingPath(art)) continue;
    if (placeRepeatedGlyph(s, art, placed)) continue;
    std::vector<GlyphCandidate> candidates;
    findGlyphCandidates(artContours(art), context, candidates);
    if (readsAmbiguously(candidates)) ambiguous.push_back(art);
    else if (!candidates.empty()) commitGlyphMatch(s, art, candidates, count, false, placed);
    else if (artType(art) == hostart::kCompoundPath)
      matchCompoundPath(s, art, setIndex, count, placed);
  }
  // With no glyph placed, the first to go is one whose plainest readings are of one glyph;
  // only when there is none does a reading of several plainest ones go first.
  NeighbourIndex neighbours;
  for (int round = 0; round < 2 && !cancelled; ++round) {
    std::vector<HostArtHandle> waiting;
    for (HostArtHandle art : ambiguous) {
      if (!sAIArt->ValidArt(art, 1) || placeRepeatedGlyph(s, art, placed)) continue;
      takeNeighbourContext(s, neighbours, art);
      std::vector<GlyphCandidate> candidates;
      findGlyphCandidates(artContours(art), context, candidates);
      if (placed.empty()) {
        keepPlainestReadings(candidates);
        if (round == 0 && readsAmbiguously(candidates)) {
          waiting.push_back(art);
          continue;
        }
      }
      if (!candidates.empty()) commitGlyphMatch(s, art, candidates, count, false, placed);
    }
    ambiguous = std::move(waiting);
  }
  for (HostArtHandle a : s.convertedSourceArts) deleteArt(a);
  if (count > 0) pluginbase::setUndoRedoNames(kUnoutlineUndoName);
  if (combineGlyphs && placed.size() >= 2 && hooks.combine) hooks.combine(placed);
  return count;
}

}  // namespace pathmend
