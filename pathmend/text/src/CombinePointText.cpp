// Combine Point Text on the document: each point text measured (mirrored ones flipped for
// it), rows of one rotation group joined into their first object, mirrored objects flipped
// back at the end.
#include "pathmend/text/CombinePointText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "TextSuites.h"
#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/cleanup/StrayArt.h"
#include "pathmend/text/GlyphGeometry.h"
#include "pathmend/text/TextOperations.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {

using namespace textengine;

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int32_t kTransformObjects = 0x41;

// Stops with an error when the transform suite is missing instead of skipping the step: a flip
// silently left out would make the later flip back mirror the object.
void transformArt(HostArtHandle art, const HostRealMatrix& m) {
  if (sAITransformArt == nullptr) throw ai::Error(hosterr::kBadParameter);
  ai::check(sAITransformArt->TransformArt(art, &m, 1.0, kTransformObjects));
}

const HostATEStorySuite& stories() { return suite<HostATEStorySuite>(); }
using Story = Held<HostATEStorySuite, HostATEStoryRef>;

// Read afresh at each call and not to be cached across edits: a flip, or a change of alignment
// through changeFrameAlignment, gives the frame another matrix.
HostRealMatrix artworkMatrixOf(HostArtHandle art) {
  Frame f = frameOf(art);
  return artworkForm(engineFrameMatrix(f.get()));
}

// Where point text's baseline starts: the frame's origin on the artwork.
HostRealPoint anchorOf(HostArtHandle art) {
  const HostRealMatrix m = artworkMatrixOf(art);
  return {m.tx, m.ty};
}

// A text-space origin (the engine's: y down) on the artwork.
HostRealPoint onArtwork(const HostRealMatrix& artwork, HostRealPoint o) {
  // Only the vertical part changes sign: an origin 3 below the baseline arrives as v = 3 and goes
  // through the matrix as -3.
  return applyMatrix(artwork, {o.h, -o.v});
}

// One glyph run as the measure sees it. The scale is a factor (1 is unscaled), tracking is in
// thousandths of an em, and the origins are in the engine's text space until onArtwork converts
// them.
struct RunMeasure {
  int32_t glyphs = 0, characters = 0;
  double size = 0, scale = 1, shift = 0;
  int32_t tracking = 0;
  HostFontKey font = 0;
  std::vector<HostRealPoint> origins;
};

// Walks the line's runs in iterator order, so front() and back() of the result are the runs at the
// line's start and end. The measure of first and last run sizes, scales and tracking depends on
// that order.
std::vector<RunMeasure> runsOfLine(HostATETextLineRef line) {
  std::vector<RunMeasure> out;
  RunIterator it;
  ai::check(lines().GetGlyphRunsIterator(line, it.out()));
  for (;;) {
    HostBool done = 1;
    ai::check(runIterators().IsDone(it.get(), &done));
    if (done) return out;
    Run run;
    ai::check(runIterators().Item(it.get(), run.out()));
    RunMeasure r;
    ai::check(runs().GetSize(run.get(), &r.glyphs));
    ai::check(runs().GetCharacterCount(run.get(), &r.characters));
    int32_t n = 0;
    // Asked twice: the first call, with no buffer, only gives the count, and the second fills the
    // array sized from it. A run without origins skips the second call and keeps an empty list.
    ai::check(runs().GetOrigins(run.get(), nullptr, 0, &n));
    r.origins.resize(static_cast<size_t>(n));
    if (n > 0) ai::check(runs().GetOrigins(run.get(), r.origins.data(), n, &n));
    CharFeatures f;
    ai::check(runs().GetCharFeatures(run.get(), f.out()));
    HostBool assigned = 0;
    ai::check(charFeatures().GetFontSize(f.get(), &assigned, &r.size));
    ai::check(charFeatures().GetHorizontalScale(f.get(), &assigned, &r.scale));
    // An unassigned feature is set back to its neutral value, so the arithmetic that uses it needs
    // no flag: a scale of 1 changes no product, and a shift or tracking of 0 adds nothing.
    if (!assigned) r.scale = 1;
    ai::check(charFeatures().GetBaselineShift(f.get(), &assigned, &r.shift));
    if (!assigned) r.shift = 0;
    ai::check(charFeatures().GetTracking(f.get(), &assigned, &r.tracking));
    if (!assigned) r.tracking = 0;
    ai::check(charFeatures().GetFont(f.get(), &assigned, &r.font));
    out.push_back(std::move(r));
    ai::check(runIterators().Next(it.get()));
  }
}

// The advance of the font's space in ems; "no value" when the font has no space glyph.
double spaceAdvanceEm(HostFontKey font) {
  if (sAIFont == nullptr) return kNoValue;
  uint32_t glyph = 0;
  if (sAIFont->GetGlyphID(font, 0x20, &glyph) != 0 || glyph == 0) return kNoValue;
  double advance = 0;
  if (sAIFont->GetGlyphAdvance(font, glyph, 1000, &advance) != 0) return kNoValue;
  return advance / 1000;
}

// Gives the space in two units: `pt` at the run's own size and scale, `em` in thousandths. An
// advance of 0.25 em at size 12 and scale 1 gives 3 and 250. With no space glyph both outputs keep
// what they held, so the caller's defaults stand.
void setSpaceFields(const RunMeasure& r, double& pt, double& em) {
  const double advance = spaceAdvanceEm(r.font);
  if (advance == kNoValue) return;
  pt = advance * r.size * r.scale;
  em = advance * 1000;
}

Range wholeText(HostArtHandle art) {
  Range r;
  ai::check(qxartkit::sAITextFrame->GetATETextRange(art, r.out()));
  return r;
}

// ---- tab stops and paragraph spacing of a range's paragraphs

const HostATETabStopSuite& tabStop() { return suite<HostATETabStopSuite>(); }
const HostATETabStopsSuite& tabStopLists() { return suite<HostATETabStopsSuite>(); }
const HostATETabStopsIteratorSuite& tabStopWalks() { return suite<HostATETabStopsIteratorSuite>(); }
using TabStopRef = Held<HostATETabStopSuite, HostATETabStopRef>;
using TabStopList = Held<HostATETabStopsSuite, HostATETabStopsRef>;
using TabStopWalk = Held<HostATETabStopsIteratorSuite, HostATETabStopsIteratorRef>;

// The tab stops the range's paragraphs share; none when they share none.
std::vector<PieceTabStop> readTabStops(HostATETextRangeRef range) {
  ParaFeatures f;
  ai::check(ranges().GetUniqueParaFeatures(range, f.out()));
  HostBool assigned = 0;
  TabStopList list;
  ai::check(paraFeatures().GetTabStops(f.get(), &assigned, list.out()));
  std::vector<PieceTabStop> out;
  if (!assigned) return out;
  TabStopWalk it;
  ai::check(tabStopLists().GetIterator(list.get(), it.out()));
  for (;;) {
    HostBool done = 1;
    ai::check(tabStopWalks().IsDone(it.get(), &done));
    if (done) return out;
    TabStopRef t;
    ai::check(tabStopWalks().Item(it.get(), t.out()));
    PieceTabStop stop;
    ai::check(tabStop().GetPosition(t.get(), &stop.position));
    ai::check(tabStop().GetAlignment(t.get(), &stop.alignment));
    // A leader holds at most 64 units.
    char16_t leader[64] = {};
    int32_t length = 0;
    ai::check(tabStop().GetLeader(t.get(), leader, 64, &length));
    // The reported length is held to the buffer's 64 units before it is used, so a longer or
    // negative count cannot make the copy read outside `leader`.
    stop.leader.assign(leader, static_cast<size_t>(std::clamp(length, 0, 64)));
    out.push_back(std::move(stop));
    ai::check(tabStopWalks().Next(it.get()));
  }
}

// Builds a new engine list that the caller owns. `moveBy` is added to each position and leaves the
// input as it is; joinBlock uses it to make up for a first-line indent.
TabStopList tabStopList(const std::vector<PieceTabStop>& stops, double moveBy = 0) {
  TabStopList list;
  ai::check(tabStopLists().Initialize(list.out()));
  for (const PieceTabStop& s : stops) {
    TabStopRef t;
    ai::check(tabStop().Initialize(t.out()));
    ai::check(tabStop().SetPosition(t.get(), s.position + moveBy));
    ai::check(tabStop().SetAlignment(t.get(), s.alignment));
    ai::check(tabStop().SetLeader(t.get(), s.leader.data(), static_cast<int32_t>(s.leader.size())));
    ai::check(tabStopLists().ReplaceOrAdd(list.get(), t.get()));
  }
  return list;
}

// The stops set on the range's paragraphs (their other paragraph features stay).
void applyTabStops(HostATETextRangeRef range, const std::vector<PieceTabStop>& stops) {
  // Only the tab stops are assigned in the fresh feature set, which is what leaves the paragraphs'
  // justification, indents and spacing alone. An empty vector still writes a list, one with no
  // stops in it.
  TabStopList list = tabStopList(stops);
  ParaFeatures f;
  ai::check(paraFeatures().Initialize(f.out()));
  ai::check(paraFeatures().SetTabStops(f.get(), list.get()));
  ai::check(ranges().SetLocalParaFeatures(range, f.get()));
}

// The list without leaders; `had` tells whether any stop had one.
std::vector<PieceTabStop> withoutLeaders(std::vector<PieceTabStop> stops, bool& had) {
  had = false;
  for (PieceTabStop& s : stops)
    if (!s.leader.empty()) {
      s.leader.clear();
      had = true;
    }
  return stops;
}

// Brings an angle into 0 up to, but not including, a full turn: -π/2 becomes 3π/2. The order of
// the loops matters: a tiny negative angle plus a full turn can round to exactly a full turn,
// which the second loop then brings down to 0.
double normalizedAngle(double a) {
  while (a < 0) a += kTwoPi;
  while (a >= kTwoPi) a -= kTwoPi;
  return a;
}

// What one set line gives the measure: its runs, its paragraph's justification and
// first-line indent, and its baseline's ends on the artwork (none for a line without glyphs).
struct LineMeasure {
  std::vector<RunMeasure> runs;
  int32_t justification = 0;
  double firstLineIndent = 0;
  bool hasBaseline = false;
  HostRealPoint start{0, 0}, end{0, 0};
};

// Carries a point of the engine's line layout into the coordinates that frame matrices and anchors
// use. Baseline ends have to pass through here before toText or any comparison with an anchor.
HostRealPoint hardened(HostRealPoint soft) {
  if (sAIHardSoft == nullptr) throw ai::Error(hosterr::kBadParameter);
  HostRealPoint hard{};
  ai::check(sAIHardSoft->HardenPoint(&soft, &hard));
  return hard;
}

// Collects what measurePiece needs from one line, with unassigned paragraph features read as 0.
// The line's range and features are held in an inner block, so they are released before the
// baselines are read.
LineMeasure measureLine(HostATETextLineRef line) {
  LineMeasure m;
  m.runs = runsOfLine(line);
  {
    Range r;
    ai::check(lines().GetTextRange(line, r.out()));
    ParaFeatures f;
    ai::check(ranges().GetUniqueParaFeatures(r.get(), f.out()));
    HostBool assigned = 0;
    ai::check(paraFeatures().GetJustification(f.get(), &assigned, &m.justification));
    if (!assigned) m.justification = 0;
    ai::check(paraFeatures().GetFirstLineIndent(f.get(), &assigned, &m.firstLineIndent));
    if (!assigned) m.firstLineIndent = 0;
  }
  LineArray baselines;
  ai::check(lines().GetBaselines(line, baselines.out()));
  int32_t n = 0;
  ai::check(lineArrays().GetSize(baselines.get(), &n));
  // A line may come with several baseline segments. The start of the first and the end of the last
  // span the whole line; with none, hasBaseline stays false and the two points must not be used.
  if (n > 0) {
    HostATELine first{}, last{};
    ai::check(lineArrays().Item(baselines.get(), 0, &first));
    ai::check(lineArrays().Item(baselines.get(), n - 1, &last));
    m.start = hardened(first.start);
    m.end = hardened(last.end);
    m.hasBaseline = true;
  }
  return m;
}

// Average size by glyph count: three glyphs at 10 and one at 20 give 50 / 4 = 12.5. Without glyphs
// the first run's size stands in, and without runs the answer is 0, so there is no division by
// zero.
double weightedSize(const std::vector<RunMeasure>& runs) {
  double weighted = 0;
  int32_t glyphs = 0;
  for (const RunMeasure& r : runs) {
    weighted += r.size * r.glyphs;
    glyphs += r.glyphs;
  }
  return glyphs > 0 ? weighted / glyphs : runs.empty() ? 0 : runs.front().size;
}

// Tracking also adds space after the last glyph, which is not part of the visible width. Tracking
// 100 on a last run of size 12 and scale 1 leaves 0.1 * 12 = 1.2 to take off.
double trailingTrackingOf(const std::vector<RunMeasure>& runs) {
  if (runs.empty()) return 0;
  const RunMeasure& last = runs.back();
  return last.tracking / 1000.0 * last.size * last.scale;
}

// The artwork point of text-space point (x, y up) and back.
HostRealPoint toText(const HostRealMatrix& artwork, HostRealPoint q) {
  // Inverse of the matrix's linear part, applied after the translation is taken off. The
  // determinant must not be zero; measurePiece turns down text whose vertical lies along its
  // baseline before it gets as far as this.
  const double det = artwork.a * artwork.d - artwork.b * artwork.c;
  const double dx = q.h - artwork.tx, dy = q.v - artwork.ty;
  return {(artwork.d * dx - artwork.c * dy) / det, (-artwork.b * dx + artwork.a * dy) / det};
}

// A multi-line piece from its lines' baselines: every start and end carried onto the first
// line's baseline (ends less their trailing tracking); the leftmost is the reference, the
// spread the width; the last line's end kept where it is.
void measureLines(const HostRealMatrix& artwork, const std::vector<LineMeasure>& ls,
                  PointPiece& p) {
  // Needs p.trailingTracking already filled, with one entry per line in the same order as `ls`,
  // and at least one line; measurePiece sees to both before the call.
  p.fontSize = weightedSize(ls.front().runs);
  p.lastLineFontSize = weightedSize(ls.back().runs);
  // The search starts from kNoValue at both ends, so that value has to lie beyond any real
  // position. `low` still holding it after the loop means that no line had a baseline.
  double low = kNoValue, high = -kNoValue;
  for (size_t l = 0; l < ls.size(); ++l) {
    if (!ls[l].hasBaseline) continue;
    const double start = toText(artwork, ls[l].start).h;
    const double end = toText(artwork, ls[l].end).h - p.trailingTracking[l];
    // Both ends of each line go into both limits, so a line whose end falls before its start still
    // widens the spread. Lines running 0 to 80 and 5 to 60 give low 0 and high 80.
    low = std::min({low, start, end});
    high = std::max({high, start, end});
  }
  // With no baseline at all the piece shrinks to the frame's origin: the reference is the anchor
  // and the width is 0.
  if (low == kNoValue) low = high = 0;
  p.reference = applyMatrix(artwork, {low, 0});
  const HostRealPoint farEnd = applyMatrix(artwork, {high, 0});
  // The width is taken between the two points on the artwork, not as high - low, so any scaling in
  // the matrix is counted.
  p.width = std::hypot(farEnd.h - p.reference.h, farEnd.v - p.reference.v);
  // The host's baselines leave baseline shifts out: the last line's end is its own.
  p.lastLineEnd = ls.back().hasBaseline ? ls.back().end : p.reference;
}

// Measures one object; false when it is not combined (vertical, lineless, mixed
// justification, a skew along its baseline). Mirrored objects are flipped and listed in
// `flipped` whether or not they are measured further.
bool measurePiece(HostArtHandle art, PointPiece& p, std::vector<HostArtHandle>& flipped) {
  p.art = art;
  HostRealMatrix artwork = artworkMatrixOf(art);
  if (isMirroredMatrix(artwork)) {
    flipTextHorizontally(art);
    // Listed only after the flip went through, because combinePointFrames flips each listed object
    // back. An object listed without having been flipped would end up mirrored.
    flipped.push_back(art);
    p.mirrored = true;
    // The flip changed the frame, so the matrix is read again; the angle and skew below must
    // describe the unmirrored text.
    artwork = artworkMatrixOf(art);
  }
  Frame frame = frameOf(art);
  // The piece keeps the matrix in the engine's form, taken after the flip, while the calculations
  // in this function use the artwork form.
  p.matrix = engineFrameMatrix(frame.get());
  std::vector<LineMeasure> ls;
  forEachLine(frame.get(), [&](HostATETextLineRef line) { ls.push_back(measureLine(line)); });
  if (ls.empty()) return false;
  for (const LineMeasure& l : ls)
    if (l.justification != ls.front().justification) return false;
  p.justification = ls.front().justification;
  p.lineCount = static_cast<int32_t>(ls.size());
  // Cleared first because the loop below appends: both lists must hold exactly one entry per line.
  p.firstLineIndents.clear();
  p.trailingTracking.clear();
  for (const LineMeasure& l : ls) {
    p.firstLineIndents.push_back(l.firstLineIndent);
    p.trailingTracking.push_back(trailingTrackingOf(l.runs));
  }
  // Orientation: the counter-clockwise turn of the baseline and the slant of the vertical.
  p.angle = normalizedAngle(std::atan2(artwork.b, artwork.a));
  const double ca = std::cos(p.angle), sa = std::sin(p.angle);
  // Projects the matrix's vertical column on the baseline direction. Upright, unrotated text (a =
  // 1, b = 0, c = 0, d = 1) gives 0 and so a skew of π/2: a right angle, not 0, is the unslanted
  // case. The clamp keeps acos inside its domain, where it would otherwise return NaN.
  const double cPrime = std::clamp(ca * artwork.c + sa * artwork.d, -1.0, 1.0);
  p.skew = std::acos(cPrime);
  // A skew of 0 or π means that the vertical runs along the baseline, so the text has no height to
  // work with. The small margin takes in rounding.
  if (p.skew < 1e-7 || p.skew > std::numbers::pi - 1e-7) return false;
  // Multi-line pieces stop here: their tab stops, leaders, glyph counts and run fields are not
  // read, and leadersCleared is not set for them. Code that needs those fields has to work on
  // single-line pieces.
  if (p.lineCount > 1) {
    measureLines(artwork, ls, p);
    return true;
  }
  const std::vector<RunMeasure>& runsOfFirst = ls.front().runs;
  if (runsOfFirst.empty()) return false;
  const RunMeasure& lastRun = runsOfFirst.back();
  // The first glyph's place on the artwork; the anchor's when the line sets none.
  HostRealPoint firstGlyph = anchorOf(art);
  if (!runsOfFirst.front().origins.empty())
    firstGlyph = onArtwork(artwork, runsOfFirst.front().origins.front());
  // Left and right anchors from a duplicate set left and then right.
  HostArtHandle dup = nullptr;
  // Changing a frame's alignment moves its anchor and leaves the text in place, so the anchors for
  // left and right mark the two ends of the line. The work is done on a copy so that the object
  // keeps its own alignment.
  ai::check(sAIArt->DuplicateArt(art, hostart::kPlaceAbove, art, &dup));
  HostRealPoint left{}, right{};
  try {
    changeFrameAlignment(dup, 0);
    left = anchorOf(dup);
    changeFrameAlignment(dup, 1);
    right = anchorOf(dup);
  } catch (...) {
    // The copy has to go on failure too, or it would stay in the document above the original. The
    // result of this call is not checked, so the first error is the one that goes on.
    sAIArt->DisposeArt(dup);
    throw;
  }
  ai::check(sAIArt->DisposeArt(dup));
  p.reference = left;
  // Distance from the left anchor to the first glyph, measured along the baseline. At angle 0,
  // with the anchor at 100 and the glyph at 101.5, the offset is 1.5.
  p.firstGlyphOffset = (firstGlyph.h - left.h) * ca + (firstGlyph.v - left.v) * sa;
  // Anchors at 100 and 160 on a level line are 60 apart; a trailing tracking of 1.2 leaves a width
  // of 58.8.
  p.width = std::hypot(right.h - left.h, right.v - left.v) - p.trailingTracking.front();
  // Tab stops copied; leaders taken off the text while it is measured and joined.
  {
    Range all = wholeText(art);
    // p.tabStops keeps the leaders while the text gets the bare list. That copy is what
    // restorePieceTabStops and joinRow write back later, so it must not be stripped.
    p.tabStops = readTabStops(all.get());
    bool had = false;
    const std::vector<PieceTabStop> bare = withoutLeaders(p.tabStops, had);
    if (had) {
      applyTabStops(all.get(), bare);
      p.leadersCleared = true;
    }
  }
  // The first line's runs.
  double weighted = 0;
  for (const RunMeasure& r : runsOfFirst) {
    // The counts are added to what the piece holds, so each PointPiece is to be measured once,
    // from a fresh state.
    p.glyphCount += r.glyphs;
    p.characterCount += r.characters;
    weighted += r.size * r.glyphs;
  }
  p.fontSize = p.glyphCount > 0 ? weighted / p.glyphCount : runsOfFirst.front().size;
  const RunMeasure& first = runsOfFirst.front();
  p.firstRunFontSize = p.lastRunFontSize = first.size;
  p.firstRunHorizontalScale = p.lastRunHorizontalScale = first.scale;
  p.firstRunTracking = p.lastRunTracking = first.tracking;
  p.lastRunFontSize = lastRun.size;
  p.lastRunHorizontalScale = lastRun.scale;
  p.lastRunTracking = lastRun.tracking;
  setSpaceFields(first, p.firstRunSpacePt, p.firstRunSpaceEm);
  setSpaceFields(lastRun, p.lastRunSpacePt, p.lastRunSpaceEm);
  return true;
}

// Features set on the characters start..end of the art's text (replace-or-add).
template <class F>
void setChars(HostArtHandle art, int32_t start, int32_t end, F set) {
  // The range is half open, so an empty one leaves early and creates no features. Only what `set`
  // assigns is written; the characters' other features stay.
  if (end <= start) return;
  Range all = wholeText(art);
  Range part = subRange(all.get(), start, end);
  CharFeatures f;
  ai::check(charFeatures().Initialize(f.out()));
  set(f.get());
  ai::check(ranges().ReplaceOrAddLocalCharFeatures(part.get(), f.get()));
}

// Goes one character at a time because each may have its own shift, and a single value over the
// range would level them. Adding 2 to characters shifted by 0 and 3 gives 2 and 5; an unassigned
// shift counts as 0.
void addBaselineShift(HostArtHandle art, int32_t start, int32_t end, double shift) {
  Range all = wholeText(art);
  for (int32_t i = start; i < end; ++i) {
    Range one = subRange(all.get(), i, i + 1);
    CharFeatures now;
    ai::check(ranges().GetUniqueCharFeatures(one.get(), now.out()));
    HostBool assigned = 0;
    double old = 0;
    ai::check(charFeatures().GetBaselineShift(now.get(), &assigned, &old));
    CharFeatures f;
    ai::check(charFeatures().Initialize(f.out()));
    ai::check(charFeatures().SetBaselineShift(f.get(), (assigned ? old : 0) + shift));
    ai::check(ranges().ReplaceOrAddLocalCharFeatures(one.get(), f.get()));
  }
}

// The characters of `from` with their own features appended to the art's text. (The text
// keeps its paragraph features: the target's alignment holds for the joined line.)
void appendWithFeatures(HostArtHandle art, HostArtHandle fromArt) {
  Range from = wholeText(fromArt);
  appendRangeCharacters(art, from.get());
}

// One entry per glyph of the joined line, in line order, so that an index into this list can also
// be used in the offsets read back from the layout. `expected` and `piece` mean something only for
// kStart, the first glyph of a piece; inserted spaces and continuations keep the defaults.
struct RecordedGlyph {
  enum Kind { kInserted, kContinuation, kStart } kind;
  double expected = 0;
  size_t piece = 0;
};

// Text appended to a right-set or centred line would push the earlier characters to the left. Set
// left, the line keeps its start and grows only at its end.
void leftAlignPiece(PointPiece& p) {
  if (p.justification == 1 || p.justification == 2) changeFrameAlignment(p.art, 0);
}

// The leaders taken off for the measure go back (once: the flag is cleared).
void restorePieceTabStops(PointPiece& p) {
  // Does nothing for a piece that was merged or deleted, or whose leaders are already back, so it
  // can be called for every piece at the end of a run and again after an error.
  if (!p.leadersCleared || p.art == nullptr || !sAIArt->ValidArt(p.art, 1)) return;
  Range all = wholeText(p.art);
  applyTabStops(all.get(), p.tabStops);
  p.leadersCleared = false;
}

// Joins a row into its first piece; answers the pieces merged into it.
int32_t joinRow(TextRow& row, const RotationGroup& group, bool retainSpacing) {
  // Blank pieces go (uncounted).
  std::vector<PointPiece*> kept;
  for (PointPiece* p : row.pieces) {
    Range all = wholeText(p->art);
    const std::u16string text = rangeText(all.get());
    if (textIsBlank(text.data(), static_cast<int32_t>(text.size()))) {
      // The range is let go before its art is disposed of, so no reference to the text outlives
      // the object. The null handle then makes later clean-up pass over this piece.
      all.reset();
      ai::check(sAIArt->DisposeArt(p->art));
      p->art = nullptr;
    } else {
      kept.push_back(p);
    }
  }
  row.pieces = std::move(kept);
  // Blank pieces may have left one piece or none, and then there is nothing to join. The blank
  // ones are not counted, so the answer is 0 even when some were deleted.
  if (row.pieces.size() < 2) return 0;
  // Has to follow the removal of blanks, so that spacing is worked out between pieces that will
  // really stand next to each other.
  measureRowSpacing(row);
  PointPiece& first = *row.pieces.front();
  leftAlignPiece(first);
  // The later pieces' tab stops join the first's, moved to where the pieces stand.
  for (size_t i = 1; i < row.pieces.size(); ++i)
    for (const PieceTabStop& t : row.pieces[i]->tabStops) {
      PieceTabStop moved = t;
      // Stops are measured from their own piece's start. With the first piece at 100 and this one
      // at 150, a stop at 36 becomes 86 on the joined line.
      moved.position += row.pieces[i]->rowX - first.rowX;
      addTabStop(first.tabStops, moved);
    }
  bool leadersOff = false;
  if (!first.tabStops.empty()) {
    const std::vector<PieceTabStop> bare = withoutLeaders(first.tabStops, leadersOff);
    Range all = wholeText(first.art);
    // The merged stops go on before the texts are joined, without leaders if there are any, while
    // first.tabStops keeps the full list for the end of the join.
    applyTabStops(all.get(), leadersOff ? bare : first.tabStops);
  }
  std::vector<RecordedGlyph> glyphs;
  std::vector<bool> spacedBefore(row.pieces.size(), false);
  double pendingShift = 0;
  const auto spaces = [](int32_t n) { return std::u16string(static_cast<size_t>(n), u' '); };
  for (size_t i = 0; i < row.pieces.size(); ++i) {
    PointPiece& p = *row.pieces[i];
    // Where this piece's first glyph stood, measured along the row from the first piece's first
    // glyph. Offsets 1 and 2 at row positions 100 and 160 give 162 - 101 = 61. The kerning step
    // below aims at this distance.
    const double expected = (p.firstGlyphOffset + p.rowX) - (first.firstGlyphOffset + first.rowX);
    // Pieces that need no spaces, no shift and no single-glyph tracking keep their text as it is.
    // Their glyphs are still recorded, or the list would fall out of step with the joined line.
    const bool takesPart =
        p.glyphCount == 1 || p.addedBaselineShift != 0 || p.spacesBefore > 0 || p.spacesAfter > 0;
    if (!takesPart) {
      glyphs.push_back({RecordedGlyph::kStart, expected, i});
      for (int32_t g = 1; g < p.glyphCount; ++g) glyphs.push_back({RecordedGlyph::kContinuation});
      continue;
    }
    int32_t before = 0, after = 0;
    if (p.spacesBefore > 0) {
      // Keeping the spacing inserts the measured number of spaces, otherwise one is enough: a gap
      // of 3 gives 3 or 1.
      before = retainSpacing ? p.spacesBefore : 1;
      Range all = wholeText(p.art);
      const std::u16string s = spaces(before);
      Range at = subRange(all.get(), 0, 0);
      ai::check(ranges().InsertBefore(at.get(), s.data(), before));
      // The inserted spaces are set to no rotation, so they do not keep one taken over from a
      // rotated neighbouring character.
      setChars(p.art, 0, before, [](HostATECharFeaturesRef f) {
        ai::check(charFeatures().SetCharacterRotation(f, 0));
      });
      for (int32_t k = 0; k < before; ++k) glyphs.push_back({RecordedGlyph::kInserted});
      spacedBefore[i] = true;
    }
    glyphs.push_back({RecordedGlyph::kStart, expected, i});
    for (int32_t g = 1; g < p.glyphCount; ++g) glyphs.push_back({RecordedGlyph::kContinuation});
    // Index where the piece's own characters end, counted with the spaces just put in front: 2
    // spaces and 5 characters give 7. The spaces after it start there.
    const int32_t ownEnd = before + p.characterCount;
    if (p.spacesAfter > 0) {
      after = retainSpacing ? p.spacesAfter : 1;
      Range all = wholeText(p.art);
      const std::u16string s = spaces(after);
      ai::check(ranges().InsertAfter(all.get(), s.data(), after));
      setChars(p.art, ownEnd, ownEnd + after, [](HostATECharFeaturesRef f) {
        ai::check(charFeatures().SetCharacterRotation(f, 0));
      });
      for (int32_t k = 0; k < after; ++k) glyphs.push_back({RecordedGlyph::kInserted});
    }
    // The row's tracking goes only to pieces of a single glyph, and covers their inserted spaces
    // as well; longer pieces keep their own tracking.
    if (retainSpacing && p.glyphCount == 1) {
      const int32_t tracking = row.spaceTracking;
      setChars(p.art, 0, ownEnd + after, [tracking](HostATECharFeaturesRef f) {
        ai::check(charFeatures().SetTracking(f, tracking));
      });
    }
    if (p.addedBaselineShift != 0) {
      // Inserted spaces take the shift only on a side where the neighbouring piece has the same
      // shift, so the space between two equally raised pieces is raised with them. Elsewhere the
      // spaces stay on the row's baseline.
      const bool withBefore =
          i > 0 && row.pieces[i - 1]->addedBaselineShift == p.addedBaselineShift;
      const bool withAfter = i + 1 < row.pieces.size() &&
                             row.pieces[i + 1]->addedBaselineShift == p.addedBaselineShift;
      addBaselineShift(p.art, withBefore ? 0 : before, withAfter ? ownEnd + after : ownEnd,
                       p.addedBaselineShift);
      // A shift on the first piece raises its characters while the object stays where it is. The
      // value is kept so that the whole joined object can be moved back by the same amount below.
      if (i == 0) pendingShift = p.addedBaselineShift;
    }
  }
  // The later pieces' text joins the first piece.
  int32_t merged = 0;
  std::vector<int32_t> lengths(row.pieces.size(), 0);
  for (size_t i = 0; i < row.pieces.size(); ++i) {
    Range all = wholeText(row.pieces[i]->art);
    lengths[i] = rangeEnd(all.get()) - rangeStart(all.get());
  }
  // Goes in row order, since each text lands at the end of the first object. A source is disposed
  // of only after its characters are copied, and its handle is cleared so that later steps leave
  // it alone.
  for (size_t i = 1; i < row.pieces.size(); ++i) {
    appendWithFeatures(first.art, row.pieces[i]->art);
    ai::check(sAIArt->DisposeArt(row.pieces[i]->art));
    row.pieces[i]->art = nullptr;
    ++merged;
  }
  // Glyph positions held to the kerning's resolution.
  if (retainSpacing) {
    Frame frame = frameOf(first.art);
    Story story;
    ai::check(frames().GetStory(frame.get(), story.out()));
    std::vector<double> offsets;
    collectGlyphOffsets(first.art, offsets);
    // `index` counts characters and `g` counts glyphs, and the two can differ, for instance with
    // ligatures. A first piece of 2 characters followed by one inserted space puts the next
    // piece's kern at index 3.
    int32_t index = first.characterCount;
    for (size_t g = 1; g < glyphs.size(); ++g) {
      const RecordedGlyph& r = glyphs[g];
      if (r.kind == RecordedGlyph::kInserted) {
        ++index;
        continue;
      }
      if (r.kind == RecordedGlyph::kContinuation) continue;
      if (r.piece == 0) continue;
      const PointPiece& p = *row.pieces[r.piece];
      const PointPiece& prev = *row.pieces[r.piece - 1];
      // The kern is worked out in ems of the character before it: an inserted space carrying this
      // piece's first-run features, or else the last character of the piece before.
      const double size = spacedBefore[r.piece] ? p.firstRunFontSize : prev.lastRunFontSize;
      const double scale =
          spacedBefore[r.piece] ? p.firstRunHorizontalScale : prev.lastRunHorizontalScale;
      // Points to thousandths of an em, the kern's unit: 0.6 points at size 12 and scale 1 give
      // 50. Rounding means that a glyph can stay off by up to half a unit.
      const auto toEm = [&](double points) {
        return static_cast<int32_t>(std::round(points / size / scale * 1000));
      };
      // The joined text may be set with fewer glyphs than were recorded, so the position is
      // checked before it is read.
      if (g < offsets.size() && index > 0) {
        const int32_t kern = toEm(r.expected - offsets[g]);
        if (kern != 0) {
          ai::check(stories().SetKern(story.get(), index, kern));
          // Each kern moves the glyphs after it, so the offsets are read again before the next
          // correction; old ones would count this move a second time.
          collectGlyphOffsets(first.art, offsets);
          const int32_t more = g < offsets.size() ? toEm(r.expected - offsets[g]) : 0;
          if (more != 0) {
            // The second call gives the full value, not just the rest: if a kern of 50 leaves 2
            // missing, 52 is set.
            ai::check(stories().SetKern(story.get(), index, kern + more));
            collectGlyphOffsets(first.art, offsets);
          }
        }
      }
      index += p.characterCount;
    }
  }
  // Leaders back on the joined text.
  if (leadersOff || first.leadersCleared) {
    Range all = wholeText(first.art);
    applyTabStops(all.get(), first.tabStops);
  }
  first.leadersCleared = false;
  // The pieces' stops are now part of the joined text, so the flags are cleared to keep
  // restorePieceTabStops from writing to it again.
  for (PointPiece* p : row.pieces) p->leadersCleared = false;
  if (pendingShift != 0) {
    // Direction of the text's slanted vertical. For upright text at angle 0 it is π/2, so the
    // object moves straight down by the shift that raised its first characters.
    const double a = group.angle + group.singles.front()->skew;
    transformArt(first.art, {1, 0, 0, 1, -pendingShift * std::cos(a), -pendingShift * std::sin(a)});
  }
  // The row now ends where the joined text would end set right.
  HostArtHandle dup = nullptr;
  ai::check(sAIArt->DuplicateArt(first.art, hostart::kPlaceAbove, first.art, &dup));
  try {
    const HostRealPoint now = anchorOf(dup);
    changeFrameAlignment(dup, 1);
    const HostRealPoint end = anchorOf(dup);
    // The copy's anchor goes from the line's start to its end when it is set right. Only the
    // difference, projected on the group's direction, is added to row.left, so the row's own
    // coordinates are kept: 100 to 240 at angle 0 adds 140.
    row.right = row.left + (end.h - now.h) * std::cos(group.angle) +
                (end.v - now.v) * std::sin(group.angle);
  } catch (...) {
    sAIArt->DisposeArt(dup);
    throw;
  }
  ai::check(sAIArt->DisposeArt(dup));
  return merged;
}

// A negative argument means "leave this feature as it is", so an indent of 0 is written while -1
// is not.
void setParagraphs(HostATETextRangeRef range, int32_t justification, double firstLineIndent) {
  ParaFeatures f;
  ai::check(paraFeatures().Initialize(f.out()));
  if (justification >= 0) ai::check(paraFeatures().SetJustification(f.get(), justification));
  if (firstLineIndent >= 0) ai::check(paraFeatures().SetFirstLineIndent(f.get(), firstLineIndent));
  ai::check(ranges().SetLocalParaFeatures(range, f.get()));
}

// The character ranges of a row's first and last line: a single-line row's whole text
// (overflow included), a multi-line row's first and last set lines.
std::pair<Range, Range> firstAndLastLine(const TextRow& row) {
  HostArtHandle art = row.pieces.front()->art;
  Frame frame = frameOf(art);
  // Two ranges are returned even when they cover the same text, because each half of the pair
  // releases its own.
  if (!row.multiLine) return {frameRange(frame.get()), frameRange(frame.get())};
  std::vector<std::pair<int32_t, int32_t>> spans;
  forEachLine(frame.get(), [&](HostATETextLineRef line) {
    Range r;
    ai::check(lines().GetTextRange(line, r.out()));
    spans.emplace_back(rangeStart(r.get()), rangeEnd(r.get()));
  });
  Range all = frameRange(frame.get());
  // No set lines means there is nothing to tell first from last, so both answers cover the whole
  // frame.
  if (spans.empty()) return {cloneRange(all.get()), cloneRange(all.get())};
  return {subRange(all.get(), spans.front().first, spans.front().second),
          subRange(all.get(), spans.back().first, spans.back().second)};
}

using SpaceGetter = HostErr (*)(HostATEParaFeaturesRef, HostBool*, double*);
using SpaceSetter = HostErr (*)(HostATEParaFeaturesRef, double);

// The paragraph's space when it is set uniformly.
bool readSpace(HostATETextRangeRef range, SpaceGetter get, double& value) {
  ParaFeatures f;
  ai::check(ranges().GetUniqueParaFeatures(range, f.out()));
  HostBool assigned = 0;
  ai::check(get(f.get(), &assigned, &value));
  return assigned != 0;
}

void writeSpace(HostATETextRangeRef range, SpaceSetter set, double value) {
  ParaFeatures f;
  ai::check(paraFeatures().Initialize(f.out()));
  ai::check(set(f.get(), value));
  ai::check(ranges().SetLocalParaFeatures(range, f.get()));
}

// Writes only where the range has one uniform value that differs from the new one. Mixed spacing
// is left alone, and an unchanged value causes no edit.
void setRowSpace(const TextRow& row, bool after, double value) {
  std::pair<Range, Range> ends = firstAndLastLine(row);
  HostATETextRangeRef range = after ? ends.second.get() : ends.first.get();
  double now = 0;
  if (readSpace(range, after ? paraFeatures().GetSpaceAfter : paraFeatures().GetSpaceBefore, now) &&
      now != value)
    writeSpace(range, after ? paraFeatures().SetSpaceAfter : paraFeatures().SetSpaceBefore, value);
}

}  // namespace

// These two stand outside the unnamed namespace, which is closed and opened again around them, so
// that other source files can link to them.
void setRowSpaceAfter(const TextRow& row, double value) { setRowSpace(row, true, value); }
void setRowSpaceBefore(const TextRow& row, double value) { setRowSpace(row, false, value); }

namespace {

// The spacing of the block's members fitted into their leadings and written to them.
void fitBlockSpacing(ParagraphBlock& block) {
  std::vector<double> before, after;
  for (const TextRow* m : block.members) {
    std::pair<Range, Range> ends = firstAndLastLine(*m);
    for (int side = 0; side < 2; ++side) {
      HostATETextRangeRef range = side == 0 ? ends.first.get() : ends.second.get();
      const SpaceGetter get =
          side == 0 ? paraFeatures().GetSpaceBefore : paraFeatures().GetSpaceAfter;
      double v = 0;
      // A side without a uniform value adds nothing to its list. The list then comes out short,
      // which the size check after the loop picks up.
      if (!readSpace(range, get, v)) continue;
      // A single line's negative spacing is taken off its text.
      if (v < 0 && !m->multiLine) {
        writeSpace(range, side == 0 ? paraFeatures().SetSpaceBefore : paraFeatures().SetSpaceAfter,
                   0);
        v = 0;
      }
      (side == 0 ? before : after).push_back(v);
    }
  }
  // The loop below matches spacing to members by index, so it runs only when every member gave
  // both values. Otherwise the leadings stay as they came, though negative spacing already set to
  // 0 above stays at 0.
  if (before.size() != after.size() || before.size() != block.members.size()) return;
  for (size_t i = 0; i + 1 < block.members.size(); ++i) {
    // leadings[i] is the distance from member i to member i + 1, and the space after one and
    // before the next share that gap. When they add up to 0 there is nothing to fit into it.
    if (after[i] + before[i + 1] == 0) continue;
    const MemberSpacing fit = fitMemberSpacing(
        block.leadings[i], block.members[i]->pieces.front()->fontSize, after[i], before[i + 1]);
    // The fitted leading goes back into the block because joinBlock reads it from there
    // afterwards.
    block.leadings[i] = fit.leading;
    after[i] = fit.after;
    before[i + 1] = fit.before;
    setRowSpaceAfter(*block.members[i], after[i]);
    setRowSpaceBefore(*block.members[i + 1], before[i + 1]);
  }
}

// The paragraph features that belong to each paragraph (indent, spacing, tab stops), copied
// from the source's paragraphs to the same paragraphs appended at `base` of the target.
void copyParagraphFeatures(HostATETextRangeRef from, HostArtHandle target, int32_t base) {
  const std::u16string text = rangeText(from);
  Range to = wholeText(target);
  const int32_t start = rangeStart(from);
  size_t a = 0;
  // The `<=` takes in an empty last paragraph: "ab" plus a break is handled as 0..2 and then 3..3.
  // For "ab", break, "cd" the steps are 0..2 and 3..5, with the break itself left out of both.
  while (a <= text.size()) {
    size_t b = a;
    while (b < text.size() && text[b] != u'\r' && text[b] != u'\n') ++b;
    Range source = subRange(from, start + static_cast<int32_t>(a), start + static_cast<int32_t>(b));
    ParaFeatures got;
    ai::check(ranges().GetUniqueParaFeatures(source.get(), got.out()));
    ParaFeatures put;
    ai::check(paraFeatures().Initialize(put.out()));
    HostBool assigned = 0;
    double v = 0;
    ai::check(paraFeatures().GetFirstLineIndent(got.get(), &assigned, &v));
    // Only features that are uniform in the source paragraph are assigned; the others stay out of
    // `put` and so leave the target's value untouched.
    if (assigned) ai::check(paraFeatures().SetFirstLineIndent(put.get(), v));
    ai::check(paraFeatures().GetSpaceBefore(got.get(), &assigned, &v));
    if (assigned) ai::check(paraFeatures().SetSpaceBefore(put.get(), v));
    ai::check(paraFeatures().GetSpaceAfter(got.get(), &assigned, &v));
    if (assigned) ai::check(paraFeatures().SetSpaceAfter(put.get(), v));
    TabStopList stops;
    ai::check(paraFeatures().GetTabStops(got.get(), &assigned, stops.out()));
    if (assigned) ai::check(paraFeatures().SetTabStops(put.get(), stops.get()));
    Range dest = subRange(to.get(), base + static_cast<int32_t>(a), base + static_cast<int32_t>(b));
    ai::check(ranges().SetLocalParaFeatures(dest.get(), put.get()));
    a = b + 1;
  }
}

// Joins a paragraph block into its opening row's object; answers the objects merged.
int32_t joinBlock(ParagraphBlock& block) {
  HostArtHandle target = block.members.front()->pieces.front()->art;
  // Members of one object set right or centred are set left, without moving.
  for (TextRow* m : block.members) {
    const int32_t j = m->pieces.front()->justification;
    if (m->pieces.size() == 1 && (j == 1 || j == 2))
      changeFrameAlignment(m->pieces.front()->art, 0);
  }
  // Comes before the leadings are read below, because it may change them along with the spacing it
  // writes.
  fitBlockSpacing(block);
  int32_t merged = 0;
  for (size_t k = 1; k < block.members.size(); ++k) {
    PointPiece& p = *block.members[k]->pieces.front();
    const double leading = block.leadings[k - 1];
    {
      std::pair<Range, Range> ends = firstAndLastLine(*block.members[k]);
      const int32_t end = rangeEnd(ends.first.get());
      // A line's leading sets its distance from the line above, so only the member's first line
      // gets the block's value; further lines keep theirs. Automatic leading is turned off along
      // with it, or the fixed value would have no effect.
      setChars(p.art, 0, end, [leading](HostATECharFeaturesRef f) {
        ai::check(charFeatures().SetAutoLeading(f, 0));
        ai::check(charFeatures().SetLeading(f, leading));
      });
    }
    int32_t base = 0;
    {
      Range to = wholeText(target);
      ai::check(ranges().InsertAfter(to.get(), u"\n", 1));
      // Read after the break went in, so it is the place of the first appended character: a target
      // of 5 characters has the break at 5 and `base` at 6.
      base = rangeEnd(to.get());
    }
    {
      Range from = wholeText(p.art);
      appendRangeCharacters(target, from.get());
      copyParagraphFeatures(from.get(), target, base);
    }
    ai::check(sAIArt->DisposeArt(p.art));
    p.art = nullptr;
    ++merged;
  }
  Range all = wholeText(target);
  // Right-set and centred blocks take one alignment over the whole text and no indents. Indents
  // are used only for the remaining alignments.
  if (block.alignment == 1 || block.alignment == 2) {
    setParagraphs(all.get(), block.alignment, -1);
  } else if (std::any_of(block.indents.begin(), block.indents.end(),
                         [](double i) { return i != 0; })) {
    Frame frame = frameOf(target);
    // All line ranges are collected before any indent is written, so the walk over the lines is
    // not disturbed by the edits. The ranges and block.indents are matched by line number, up to
    // the shorter of the two.
    std::vector<std::pair<int32_t, int32_t>> lineRanges;
    forEachLine(frame.get(), [&](HostATETextLineRef line) {
      Range r;
      ai::check(lines().GetTextRange(line, r.out()));
      lineRanges.emplace_back(rangeStart(r.get()), rangeEnd(r.get()));
    });
    for (size_t l = 0; l < lineRanges.size() && l < block.indents.size(); ++l) {
      const double indent = block.indents[l];
      if (indent == 0) continue;
      Range line = subRange(all.get(), lineRanges[l].first, lineRanges[l].second);
      // The line's paragraph keeps its tab stops where they stood: moved by the indent.
      const std::vector<PieceTabStop> own = readTabStops(line.get());
      ParaFeatures f;
      ai::check(paraFeatures().Initialize(f.out()));
      ai::check(paraFeatures().SetFirstLineIndent(f.get(), indent));
      // A stop at 40 on a line indented by 10 is written as 50. Indent and stops go in with one
      // feature set.
      TabStopList moved = tabStopList(own, indent);
      ai::check(paraFeatures().SetTabStops(f.get(), moved.get()));
      ai::check(ranges().SetLocalParaFeatures(line.get(), f.get()));
    }
  }
  // Done last, once paragraphs, alignment and indents are in place, so the target moves as one
  // finished object.
  if (block.move.h != 0 || block.move.v != 0)
    transformArt(target, {1, 0, 0, 1, block.move.h, block.move.v});
  return merged;
}

}  // namespace

// Mirrors across the coordinate origin, not the object's own centre: a point at (30, 5) goes to
// (-30, 5). Objects flipped for the measure therefore keep their places relative to one another,
// and a second call brings an object, or what was joined into it, back.
void flipTextHorizontally(HostArtHandle art) { transformArt(art, {-1, 0, 0, 1, 0, 0}); }

int32_t combinePointFrames(const std::vector<HostArtHandle>& art, bool retainSpacing) {
  // Sized once and not resized afterwards, because groups, rows and blocks hold pointers into it.
  // It and `flipped` are declared outside the try block so that the clean-up can reach them.
  std::vector<PointPiece> pieces(art.size());
  std::vector<HostArtHandle> flipped;
  int32_t merged = 0;
  try {
    std::vector<PointPiece*> measured;
    for (size_t i = 0; i < art.size(); ++i)
      if (measurePiece(art[i], pieces[i], flipped)) measured.push_back(&pieces[i]);
    std::vector<RotationGroup> groups;
    std::vector<PointPiece*> leftOver;
    formRotationGroups(measured, groups, leftOver);
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
      if (g->singles.size() + g->multis.size() < 2) continue;
      formRows(*g);
      for (TextRow& row : g->rows) {
        // Rows marked consumed are passed over. A row left with a single piece gets its leaders
        // back at once, so that a later block join copies its tab stops complete.
        if (row.consumed) continue;
        if (row.pieces.size() > 1) merged += joinRow(row, *g, retainSpacing);
        else if (row.pieces.size() == 1) restorePieceTabStops(*row.pieces.front());
      }
      // Rows and multi-line objects stacked below one another become the paragraphs of one
      // object.
      addMultiLineRows(*g);
      for (ParagraphBlock& block : formParagraphBlocks(g->rows, g->angle))
        merged += joinBlock(block);
    }
  } catch (...) {
    // What is left of the run's objects gets its leaders and its mirroring back; the error
    // goes on.
    for (PointPiece& p : pieces) {
      // Each piece has its own try block, so one that cannot be restored neither stops the others
      // nor replaces the error being passed on.
      try {
        restorePieceTabStops(p);
      } catch (...) {
      }
    }
    for (HostArtHandle a : flipped)
      if (sAIArt->ValidArt(a, 1)) flipTextHorizontally(a);
    throw;
  }
  // Every object that was not combined has its leaders back, and every object flipped for
  // the measure ends as it was, combined or not.
  for (PointPiece& p : pieces) restorePieceTabStops(p);
  // An object on the list may have been merged into another and disposed of, so its handle is
  // checked before the flip.
  for (HostArtHandle a : flipped)
    if (sAIArt->ValidArt(a, 1)) flipTextHorizontally(a);
  return merged;
}

int32_t combinePointTextInSet(HostArtSet set, bool retainSpacing) {
  size_t count = 0;
  ai::check(sAIArtSet->CountArtSet(set, &count));
  std::vector<HostArtHandle> art;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle a = nullptr;
    ai::check(sAIArtSet->IndexArtSet(set, i, &a));
    if (isPointText(a)) art.push_back(a);
  }
  // One object has nothing to join with, so it is left before any flipping or leader change is
  // made.
  if (art.size() < 2) return 0;
  return combinePointFrames(art, retainSpacing);
}

// A selection takes precedence, and affectLockedItems counts only when nothing is selected. The
// answer is the number of objects merged into others, 0 when no set could be collected.
int32_t runCombinePointText(bool retainSpacing, bool affectLockedItems) {
  HostArtSet set = nullptr;
  uint64_t count = 0;
  if (documentHasSelectedArt()) collectSelectedArt(set, count);
  else collectDocumentArt(set, count, affectLockedItems);
  if (set == nullptr) return 0;
  int32_t merged = 0;
  try {
    merged = combinePointTextInSet(set, retainSpacing);
  } catch (...) {
    // The set belongs to this function and is released on both ways out; the result is not checked
    // here, so the original error is the one passed on.
    sAIArtSet->DisposeArtSet(&set);
    throw;
  }
  sAIArtSet->DisposeArtSet(&set);
  // The undo name is set only when something was merged, so a run that joined nothing does not put
  // its name on the undo entry.
  if (merged > 0) pluginbase::setUndoRedoNames("Combine Point Text");
  return merged;
}

}  // namespace pathmend
