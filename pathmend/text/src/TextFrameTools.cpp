// Frame matrices, the small tests and measures of text frames, the per-line glyph data and
// the builder of new point texts from pieces of a frame's text.
#include <algorithm>
#include <cmath>

#include "TextSuites.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/text/TextOperations.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {

// Reads text frames through the host's text engine and builds new point texts from pieces of them.
// The small range and frame helpers feed the measures, which visit lines and then glyph runs.
// collectTextLineData records each line's range, glyphs, page positions and run matrices, and
// buildPieceFrames uses that record to put every new frame's first glyph where it stood in the
// source. Engine matrices and artwork matrices turn in opposite directions, so artworkForm stands
// between them wherever a frame is transformed. This pointer must be set before art is
// transformed, or transformArt throws.
const HostTransformArtSuite* sAITransformArt = nullptr;
const HostHardSoftSuite* sAIHardSoft = nullptr;

namespace textengine {

// Null art, a missing suite or art of another type gives an empty Frame instead of an error, so
// callers that accept arbitrary art test the result.
Frame frameOf(HostArtHandle art) {
  Frame f;
  if (art == nullptr || qxartkit::sAITextFrame == nullptr || !isTextFrame(art)) return f;
  ai::check(qxartkit::sAITextFrame->GetATETextFrame(art, f.out()));
  return f;
}

int32_t rangeStart(HostATETextRangeRef r) {
  int32_t v = 0;
  ai::check(ranges().GetStart(r, &v));
  return v;
}
int32_t rangeEnd(HostATETextRangeRef r) {
  int32_t v = 0;
  ai::check(ranges().GetEnd(r, &v));
  return v;
}

std::u16string rangeText(HostATETextRangeRef r) {
  int32_t length = 0;
  ai::check(ranges().GetSize(r, &length));
  // The first call supplies the length for the buffer, and the second reports how many characters
  // were written, to which the string is then cut.
  std::u16string text(static_cast<size_t>(length), u'\0');
  if (length == 0) return text;
  ai::check(ranges().GetContents(r, text.data(), length, &length));
  text.resize(static_cast<size_t>(length));
  return text;
}

Range cloneRange(HostATETextRangeRef r) {
  Range copy;
  ai::check(ranges().Clone(r, copy.out()));
  return copy;
}

Range subRange(HostATETextRangeRef r, int32_t start, int32_t end) {
  // SetRange changes the range it is given, so it works on a clone and the caller's range keeps
  // its bounds. Start and end use the same positions that rangeStart and rangeEnd report.
  Range copy = cloneRange(r);
  ai::check(ranges().SetRange(copy.get(), start, end));
  return copy;
}

Range frameRange(HostATETextFrameRef frame) {
  Range r;
  ai::check(frames().GetTextRange(frame, 1, r.out()));
  return r;
}

double firstCharRotation(HostATETextRangeRef r) {
  const int32_t start = rangeStart(r);
  // An empty range has no first character to inspect and reports no rotation.
  if (rangeEnd(r) <= start) return 0;
  Range first = subRange(r, start, start + 1);
  CharFeatures f;
  ai::check(ranges().GetUniqueCharFeatures(first.get(), f.out()));
  HostBool assigned = 0;
  double degrees = 0;
  ai::check(charFeatures().GetCharacterRotation(f.get(), &assigned, &degrees));
  // The angle is in degrees and counts only if the feature is assigned; otherwise the character is
  // taken as upright.
  return assigned ? degrees : 0;
}

}  // namespace textengine

bool firstInspectedFont(HostATETextRangeRef run, HostFontKey& key) {
  using namespace textengine;
  using Inspector = Held<HostATECharInspectorSuite, HostATECharInspectorRef>;
  using FontList = Held<HostATEArrayFontRefSuite, HostATEArrayFontRef>;
  Inspector inspector;
  ai::check(ranges().GetCharInspector(run, inspector.out()));
  FontList fonts;
  ai::check(suite<HostATECharInspectorSuite>().GetFont(inspector.get(), fonts.out()));
  int32_t size = 0;
  ai::check(suite<HostATEArrayFontRefSuite>().GetSize(fonts.get(), &size));
  HostFontKey first = nullptr;
  // On failure `key` keeps its former value, so callers must look at the return value first.
  if (size < 1 || suite<HostATEArrayFontRefSuite>().Item(fonts.get(), 0, &first) != 0 ||
      first == nullptr)
    return false;
  key = first;
  return true;
}

using namespace textengine;

// ---- geometry

HostRealMatrix engineFrameMatrix(HostATETextFrameRef frame) {
  HostATEMatrix m{};
  ai::check(frames().GetMatrix(frame, &m));
  return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

// Negating b and c reverses the direction of rotation: {0.866, 0.5, -0.5, 0.866} becomes {0.866,
// -0.5, 0.5, 0.866}. Applying it twice restores the input, and tx and ty pass through unchanged.
HostRealMatrix artworkForm(const HostRealMatrix& m) { return {m.a, -m.b, -m.c, m.d, m.tx, m.ty}; }

HostRealPoint applyMatrix(const HostRealMatrix& m, HostRealPoint p) {
  // With {0, 1, -1, 0, 10, 0} the point (3, 4) maps to (6, 3): h is -4 + 10 and v is 3.
  return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}

HostRealMatrix translationOnto(HostRealPoint from, HostRealPoint to) {
  // Takes two engine page points and returns an artwork move, hence the reversed vertical
  // difference: from (10, 50) to (25, 80) gives tx 15 and ty -30.
  return {1, 0, 0, 1, to.h - from.h, from.v - to.v};
}

HostRealMatrix rotatedBy(const HostRealMatrix& m, double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  // The turn comes after m and pivots on the origin, so the translation swings too: an identity
  // matrix with tx 10, turned a quarter, ends with tx 0 and ty 10.
  return {m.a * c - m.b * s, m.a * s + m.b * c,   m.c * c - m.d * s,
          m.c * s + m.d * c, m.tx * c - m.ty * s, m.tx * s + m.ty * c};
}

// ---- tests and measures

bool isTextFrame(HostArtHandle art) {
  int16_t type = 0;
  return art != nullptr && sAIArt != nullptr && sAIArt->GetArtType(art, &type) == 0 &&
         type == qxartkit::arttype::kTextFrame;
}

bool isPointText(HostArtHandle art) {
  int32_t kind = -1;
  // The order of the tests matters: the frame type is asked for only once the art is known to be a
  // text frame.
  return isTextFrame(art) && qxartkit::sAITextFrame->GetType(art, &kind) == 0 &&
         kind == hosttextframe::kPoint;
}

namespace {

int32_t glyphCount(HostATEGlyphRunRef run) {
  int32_t n = 0;
  ai::check(runs().GetSize(run, &n));
  return n;
}

std::vector<HostRealPoint> runOrigins(HostATEGlyphRunRef run) {
  int32_t n = 0;
  // Asks for the count without a buffer, then fills a vector of that size. The points are in the
  // frame's own coordinates; applyMatrix with the frame matrix takes them to the page. Callers
  // that use front() must know the run has glyphs.
  ai::check(runs().GetOrigins(run, nullptr, 0, &n));
  std::vector<HostRealPoint> out(static_cast<size_t>(n));
  if (n > 0) ai::check(runs().GetOrigins(run, out.data(), n, &n));
  return out;
}

std::vector<uint32_t> runGlyphIds(HostATEGlyphRunRef run) {
  int32_t n = 0;
  ai::check(runs().GetGlyphIDs(run, nullptr, 0, &n));
  std::vector<uint32_t> out(static_cast<size_t>(n));
  if (n > 0) ai::check(runs().GetGlyphIDs(run, out.data(), n, &n));
  return out;
}

HostRealMatrix runMatrix(HostATEGlyphRunRef run) {
  HostATEMatrix m{};
  ai::check(runs().GetMatrix(run, &m));
  return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

// The first run with a glyph, in line and run order: `each(run)`.
template <class F>
bool firstGlyphRun(HostATETextFrameRef frame, F each) {
  bool found = false;
  forEachLine(frame, [&](HostATETextLineRef line) {
    forEachRun(line, [&](HostATEGlyphRunRef run) {
      // Returning true moves on to the next run and false ends the walk; the line callback returns
      // !found so that the outer walk ends as well.
      if (glyphCount(run) == 0) return true;
      each(run);
      found = true;
      return false;
    });
    return !found;
  });
  return found;
}

int32_t paragraphJustification(HostATETextRangeRef range) {
  ParaFeatures f;
  ai::check(ranges().GetUniqueParaFeatures(range, f.out()));
  HostBool assigned = 0;
  int32_t value = 0;
  ai::check(paraFeatures().GetJustification(f.get(), &assigned, &value));
  return value;
}

}  // namespace

bool pointTextAlignment(HostArtHandle art, int32_t& justification) {
  if (!isPointText(art)) return false;
  Frame frame = frameOf(art);
  std::vector<int32_t> values;
  forEachLine(frame.get(), [&](HostATETextLineRef line) {
    Range r;
    ai::check(lines().GetTextRange(line, r.out()));
    values.push_back(paragraphJustification(r.get()));
    return true;
  });
  // A point text without lines counts as uniform and leaves `justification` untouched.
  if (values.empty()) return true;
  // Written before the lines are compared, so a mixed text returns false but still hands back its
  // first line's value: 0, 0, 2 yields false with 0.
  justification = values.front();
  return std::all_of(values.begin(), values.end(), [&](int32_t v) { return v == values.front(); });
}

// The result is a single point, the origin of the first glyph in frame coordinates, and (0, 0)
// when there is no frame or no glyph.
HostRealPoint textGlyphBounds(HostArtHandle art) {
  Frame frame = frameOf(art);
  HostRealPoint origin{0, 0};
  if (!frame) return origin;
  firstGlyphRun(frame.get(), [&](HostATEGlyphRunRef run) { origin = runOrigins(run).front(); });
  return origin;
}

uint32_t firstGlyphId(HostArtHandle art) {
  Frame frame = frameOf(art);
  uint32_t id = 0;
  if (!frame) return id;
  firstGlyphRun(frame.get(), [&](HostATEGlyphRunRef run) { id = runGlyphIds(run).front(); });
  return id;
}

int32_t firstLineGlyphCount(HostArtHandle art) {
  Frame frame = frameOf(art);
  int32_t count = 0;
  if (!frame) return count;
  forEachLine(frame.get(), [&](HostATETextLineRef line) {
    forEachRun(line, [&](HostATEGlyphRunRef run) {
      count += glyphCount(run);
      return true;
    });
    // Stops after the first line, whatever it holds; later lines never add to the count.
    return false;
  });
  return count;
}

HostRealPoint longestLineFirstGlyphOrigin(HostArtHandle art) {
  // An h of -99999 tells the caller that no line had a glyph.
  HostRealPoint best{-99999, 0};
  Frame frame = frameOf(art);
  if (!frame) return best;
  // Starting below zero lets a line of zero length win if it has a glyph. Equal lengths keep the
  // earlier line, since the comparison is strict.
  double longest = -1;
  forEachLine(frame.get(), [&](HostATETextLineRef line) {
    LineArray baselines;
    ai::check(lines().GetBaselines(line, baselines.out()));
    int32_t n = 0;
    ai::check(lineArrays().GetSize(baselines.get(), &n));
    double length = 0;
    if (n > 0) {
      HostATELine first{}, last{};
      ai::check(lineArrays().Item(baselines.get(), 0, &first));
      ai::check(lineArrays().Item(baselines.get(), n - 1, &last));
      // The straight distance from the start of the first baseline to the end of the last, so gaps
      // between baselines are included.
      length = std::hypot(last.end.h - first.start.h, last.end.v - first.start.v);
    }
    bool glyph = false;
    HostRealPoint origin{};
    forEachRun(line, [&](HostATEGlyphRunRef run) {
      if (glyphCount(run) == 0) return true;
      origin = runOrigins(run).front();
      glyph = true;
      return false;
    });
    if (glyph && length > longest) {
      longest = length;
      best = origin;
    }
    return true;
  });
  return best;
}

void selectionTextKinds(bool& hasTextFrame, bool& hasPointText) {
  hasTextFrame = hasPointText = false;
  HostArtSet set = nullptr;
  uint64_t count = 0;
  collectSelectedTextFrames(set, count);
  if (set == nullptr) return;
  // The loop ends early once both answers are known. A point text sets both flags, being a text
  // frame too.
  for (uint64_t i = 0; i < count && !(hasTextFrame && hasPointText); ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, static_cast<size_t>(i), &art) != 0) continue;
    if (isTextFrame(art)) hasTextFrame = true;
    if (isPointText(art)) hasPointText = true;
  }
  sAIArtSet->DisposeArtSet(&set);
}

// ---- line data

TextLineData::~TextLineData() {
  // These references were detached from their holders in collectTextLineData, so this object owns
  // them and must give each one back.
  for (HostATETextRangeRef r : lines)
    if (r != nullptr && gTextEngineSuite<HostATETextRangeSuite> != nullptr)
      textengine::ranges().Release(r);
}

void collectTextLineData(HostATETextFrameRef frame, TextLineData& out) {
  // The matrix is read once, as it applies to every glyph of the frame.
  const HostRealMatrix m = engineFrameMatrix(frame);
  forEachLine(frame, [&](HostATETextLineRef line) {
    Range r;
    ai::check(lines().GetTextRange(line, r.out()));
    // The bounds are read before release() hands the reference over to `out.lines`.
    out.ranges.push_back({rangeStart(r.get()), rangeEnd(r.get())});
    out.lines.push_back(r.release());
    // Every line opens an entry, even one without glyphs, so one index means the same line in all
    // the vectors.
    out.glyphIds.emplace_back();
    out.origins.emplace_back();
    out.runMatrices.emplace_back();
    forEachRun(line, [&](HostATEGlyphRunRef run) {
      if (glyphCount(run) == 0) return true;
      const std::vector<uint32_t> ids = runGlyphIds(run);
      const std::vector<HostRealPoint> origins = runOrigins(run);
      const HostRealMatrix rm = runMatrix(run);
      for (size_t g = 0; g < ids.size() && g < origins.size(); ++g) {
        out.glyphIds.back().push_back(ids[g]);
        out.origins.back().push_back(applyMatrix(m, origins[g]));
        // The run's matrix is repeated for each glyph so that [line][glyph] addresses the id, the
        // origin and the matrix alike.
        out.runMatrices.back().push_back(rm);
      }
      return true;
    });
    return true;
  });
}

// ---- new point texts

namespace {

constexpr uint64_t kAllAttributes = hostart::kTransferPaint | hostart::kTransferTransparency |
                                    hostart::kTransferDictionary | hostart::kTransferNote;
constexpr int32_t kTransformObjects = 0x41;  // the object and its members

void transformArt(HostArtHandle art, const HostRealMatrix& m) {
  if (sAITransformArt == nullptr) throw ai::Error(hosterr::kBadParameter);
  ai::check(sAITransformArt->TransformArt(art, &m, 1.0, kTransformObjects));
}

Range artRange(HostArtHandle art) {
  Range r;
  ai::check(qxartkit::sAITextFrame->GetATETextRange(art, r.out()));
  return r;
}

// The characters of `from` (its features and its paragraph's) appended to the art's text.
// The range's characters with their own character features after the art's text.
void appendCharacters(HostArtHandle art, HostATETextRangeRef from) {
  const std::u16string text = rangeText(from);
  if (text.empty()) return;
  Range to = artRange(art);
  // Taken before the insertion, this is where the copied characters will begin.
  const int32_t base = rangeEnd(to.get());
  ai::check(ranges().InsertAfter(to.get(), text.data(), static_cast<int32_t>(text.size())));
  const int32_t start = rangeStart(from);
  TextRunIterator it;
  ai::check(ranges().GetTextRuns(from, it.out()));
  for (;;) {
    HostBool done = 1;
    ai::check(textRuns().IsDone(it.get(), &done));
    if (done) break;
    Range run;
    ai::check(textRuns().Item(it.get(), run.out()));
    CharFeatures f;
    ai::check(ranges().GetUniqueLocalCharFeatures(run.get(), f.out()));
    // Shifts the run from the source's positions to the art's: with `from` starting at 5 and base
    // 12, a run from 7 to 9 lands on 14 to 16.
    Range target = subRange(to.get(), base + rangeStart(run.get()) - start,
                            base + rangeEnd(run.get()) - start);
    ai::check(ranges().SetLocalCharFeatures(target.get(), f.get()));
    ai::check(textRuns().Next(it.get()));
  }
}

void appendText(HostArtHandle art, HostATETextRangeRef from) {
  // Without this test an empty range would still impose its paragraph features on the art.
  if (rangeText(from).empty()) return;
  appendCharacters(art, from);
  ParaFeatures p;
  ai::check(ranges().GetUniqueParaFeatures(from, p.out()));
  // The range is fetched again after the insertion and covers the whole text, so the latest append
  // decides the paragraph features of everything in the art.
  Range all = artRange(art);
  ai::check(ranges().SetLocalParaFeatures(all.get(), p.get()));
}

// Inserts bare characters and copies no features; it serves for the forced line breaks.
void appendChars(HostArtHandle art, const std::u16string& text) {
  Range to = artRange(art);
  ai::check(ranges().InsertAfter(to.get(), text.data(), static_cast<int32_t>(text.size())));
}

void emptyText(HostArtHandle art) {
  Range all = artRange(art);
  ai::check(ranges().Remove(all.get()));
}

// In radians, between -pi and pi: a quarter turn with a = 0 and b = 1 gives about 1.571.
double rotationOf(const HostRealMatrix& artwork) { return std::atan2(artwork.b, artwork.a); }

// The art's frame matrix in artwork form.
HostRealMatrix artMatrix(HostArtHandle art) {
  // The art must be a text frame, because the frame is used without a test.
  Frame f = frameOf(art);
  return artworkForm(engineFrameMatrix(f.get()));
}

// The engine page position of the art's first glyph.
HostRealPoint firstGlyphOnPage(HostArtHandle art) {
  Frame f = frameOf(art);
  // Art without glyphs yields the mapped point (0, 0), which is the frame's own tx and ty.
  return applyMatrix(engineFrameMatrix(f.get()), textGlyphBounds(art));
}

bool onlyBreaks(const std::u16string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char16_t c) { return c == u'\r' || c == u'\u0003'; });
}

}  // namespace

HostArtHandle newPointTextBelow(HostArtHandle source, const HostRealMatrix& artworkMatrix) {
  HostArtHandle art = nullptr;
  // The text starts at the origin because artworkMatrix, applied below, supplies the whole
  // placement.
  ai::check(qxartkit::sAITextFrame->NewPointText(hostart::kPlaceBelow, source, 0, {0, 0}, &art));
  ai::check(sAIArt->TransferAttributes(source, art, kAllAttributes));
  transformArt(art, artworkMatrix);
  return art;
}

void moveFirstGlyphOnto(HostArtHandle art, HostRealPoint target) {
  // Measures the glyph where it is now, so the text must be in place and any turning done
  // beforehand. A pure translation leaves the orientation alone.
  transformArt(art, translationOnto(firstGlyphOnPage(art), target));
}

// Unlike appendRangeCharacters, this also applies the paragraph features of `from` to the whole
// art.
void appendRangeText(HostArtHandle art, HostATETextRangeRef from) { appendText(art, from); }

void appendRangeCharacters(HostArtHandle art, HostATETextRangeRef from) {
  appendCharacters(art, from);
}

void buildPieceFrames(HostArtHandle source, const HostRealMatrix& frameMatrix,
                      const std::vector<TextPiece>& pieces, const TextLineData& data,
                      std::vector<HostArtHandle>& out) {
  // `data` must describe this same source, since pieces and line ranges are compared as positions
  // in one text. Skipped pieces add nothing to `out`, which can therefore end up with fewer
  // entries than `pieces`.
  const HostRealMatrix artwork = artworkForm(frameMatrix);
  Frame sourceFrame = frameOf(source);
  Range whole = frameRange(sourceFrame.get());
  const size_t lineCount = data.ranges.size();
  // The next line follows line i after exactly one character.
  const auto oneAfter = [&](size_t i) {
    return i + 1 < lineCount && data.ranges[i + 1].first - data.ranges[i].second == 1;
  };
  for (size_t p = 0; p < pieces.size(); ++p) {
    // A copy, because the start may move below.
    TextPiece piece = pieces[p];
    if (p > 0)
      for (size_t i = 0; i < lineCount; ++i)
        if (piece.start == data.ranges[i].second && oneAfter(i)) {
          ++piece.start;
          break;
        }
    // Checked after the shift, which can use up a piece consisting of that one break.
    if (piece.end <= piece.start) continue;
    Range pieceRange = subRange(whole.get(), piece.start, piece.end);
    if (onlyBreaks(rangeText(pieceRange.get()))) continue;
    // The line that holds the piece's start.
    size_t line = 0;
    while (line + 1 < lineCount && piece.start >= data.ranges[line + 1].first) ++line;
    HostArtHandle art = newPointTextBelow(source, artwork);
    size_t index = 0;
    if (lineCount > 0 && piece.start > data.ranges[line].first) {
      // The new frame first serves as a measure: it takes the line's text before the piece, its
      // glyphs are counted, and it is emptied. Counting characters would go wrong with ligatures:
      // "offi" set as o plus one ffi glyph gives index 2, not 4.
      Range before = subRange(whole.get(), data.ranges[line].first, piece.start);
      appendText(art, before.get());
      index = static_cast<size_t>(firstLineGlyphCount(art));
      emptyText(art);
    }
    // The piece, a forced line break at every line end inside it that no break character
    // already stands for.
    int32_t from = piece.start;
    for (size_t i = 0; i < lineCount; ++i) {
      const int32_t end = data.ranges[i].second;
      if (end <= piece.start || end >= piece.end || oneAfter(i)) continue;
      Range part = subRange(whole.get(), from, end);
      appendText(art, part.get());
      appendChars(art, u"\u0003");
      from = end;
    }
    Range rest = subRange(whole.get(), from, piece.end);
    appendText(art, rest.get());
    if (lineCount > 0) {
      const std::vector<uint32_t>& ids = data.glyphIds[line];
      // The count came from text laid out without the piece, so the index is only an estimate. The
      // search moves it forward to the first glyph with the id the new frame really starts with,
      // and keeps it if there is none.
      if (!ids.empty() && index > 0) {
        const uint32_t first = firstGlyphId(art);
        for (size_t g = index; g < ids.size(); ++g)
          if (ids[g] == first) {
            index = g;
            break;
          }
      }
      // The glyph the piece starts with: on its line, else the next line's first.
      size_t onLine = line;
      size_t glyph = index;
      // An index past the line's last glyph moves to the start of the next line, and lines without
      // glyphs are stepped over.
      while (onLine < lineCount && glyph >= data.origins[onLine].size()) {
        ++onLine;
        glyph = 0;
      }
      // When no glyph is left to align with, the frame stays where the source matrix put it.
      if (onLine < lineCount) {
        // The character rotation is in degrees and rotatedBy expects radians: 90 becomes about
        // 1.571.
        const double turn = firstCharRotation(pieceRange.get()) * std::acos(-1.0) / 180;
        // The copied character features bring their own rotation along, so it is taken out of the
        // run matrix; otherwise it would count twice.
        transformArt(art, rotatedBy(artworkForm(data.runMatrices[onLine][glyph]), -turn));
        // Comes after the turn, which itself shifts the first glyph.
        moveFirstGlyphOnto(art, data.origins[onLine][glyph]);
      }
    }
    // Read back from the finished frame, so the stored angle includes both the source matrix and
    // the run's turn.
    qxartkit::writeAccumRotation(art, rotationOf(artMatrix(art)));
    out.push_back(art);
  }
}

}  // namespace pathmend
