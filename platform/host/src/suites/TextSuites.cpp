// Text frames and the text engine's suites over the model's text (qxhost/Text.h).
#include <algorithm>
#include <optional>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "HostState.h"
#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "doc/TextCodec.h"
#include "host/TextEngineSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Fonts.h"
#include "qxhost/PaintStyle.h"
#include "qxhost/Text.h"
#include "qxhost/Views.h"

namespace qxhost::detail {
namespace {

using doc::ArtRef;
using doc::Model;
using text::CharFeatures;
using text::Story;

// The result passes straight through, so a function can log and return in one expression. Nothing
// is written when there is no host state, and the result is the same either way.
HostErr logged(const char* op, HostErr r) {
  if (State* st = state()) st->logCall("text suite", op, r);
  return r;
}
// The current model is asked for at each use and no reference to it is kept here, so each call
// works on whatever model is current at that moment.
Model& model() { return Model::current(); }

// ---- Text engine objects -------------------------------------------------------------

// Which character features a set assigns.
namespace feature {
// One bit a feature, bits 0 to 19, which is why kAll is the lowest twenty bits. A new feature
// needs the next free bit, a wider kAll and a row in kFields. Without the row, uniqueChars would
// report it as shared by characters that differ in it, and applyChars would not copy it.
inline constexpr uint32_t kFont = 1u << 0, kSize = 1u << 1, kHScale = 1u << 2, kVScale = 1u << 3,
                          kShift = 1u << 4, kRotation = 1u << 5, kTracking = 1u << 6,
                          kFill = 1u << 7, kStroke = 1u << 8, kFillColor = 1u << 9,
                          kStrokeColor = 1u << 10, kLineWidth = 1u << 11, kFillOverprint = 1u << 12,
                          kStrokeOverprint = 1u << 13, kOpacity = 1u << 14, kUnderline = 1u << 15,
                          kLeading = 1u << 16, kAutoLeading = 1u << 17, kLineDashes = 1u << 18,
                          kAutoKernType = 1u << 19, kAll = (1u << 20) - 1;
}
namespace parafeature {
// These bits go into the same Object::assigned word as the character bits and reuse the same
// numbers: kLeading is bit 1 here and bit 16 above. The kind of the object decides which set
// applies, so the two must not be mixed on one object.
inline constexpr uint32_t kJustification = 1u << 0, kLeading = 1u << 1, kFirstLineIndent = 1u << 2,
                          kSpaceBefore = 1u << 3, kSpaceAfter = 1u << 4, kTabStops = 1u << 5,
                          kStartIndent = 1u << 6;
}

// One field of the character features: its bit, and how to compare and copy it.
struct Field {
  // The bit is tested against and cleared from Object::assigned. It must be the one the getter and
  // setter of the same member use, or a value would be reported under another feature's flag.
  uint32_t bit;
  bool (*same)(const CharFeatures&, const CharFeatures&);
  void (*copy)(CharFeatures&, const CharFeatures&);
};
// The lambdas capture nothing, so they turn into the plain function pointers that Field holds, and
// the table needs no allocation. The comparison uses the member's own ==, which for numbers is
// exact.
#define QX_FIELD(bit, member)                                                               \
  Field {                                                                                   \
    bit, [](const CharFeatures& a, const CharFeatures& b) { return a.member == b.member; }, \
        [](CharFeatures& a, const CharFeatures& b) { a.member = b.member; }                 \
  }
// Kerning, OpenType features, indents, paragraph spacing and tab stops are left out on purpose of
// the character suites: applyChars walks this table, so setting character features on a range
// leaves those members of each character as they were.
const Field kFields[] = {
    QX_FIELD(feature::kFont, font),
    QX_FIELD(feature::kSize, size),
    QX_FIELD(feature::kHScale, horizontalScale),
    QX_FIELD(feature::kVScale, verticalScale),
    QX_FIELD(feature::kShift, baselineShift),
    QX_FIELD(feature::kRotation, rotation),
    QX_FIELD(feature::kTracking, tracking),
    QX_FIELD(feature::kFill, fillOn),
    QX_FIELD(feature::kStroke, strokeOn),
    QX_FIELD(feature::kFillColor, fill),
    QX_FIELD(feature::kStrokeColor, stroke),
    QX_FIELD(feature::kLineWidth, lineWidth),
    QX_FIELD(feature::kFillOverprint, fillOverprint),
    QX_FIELD(feature::kStrokeOverprint, strokeOverprint),
    QX_FIELD(feature::kOpacity, opacity),
    QX_FIELD(feature::kUnderline, underline),
    QX_FIELD(feature::kLeading, leading),
    QX_FIELD(feature::kAutoLeading, autoLeading),
    QX_FIELD(feature::kLineDashes, lineDashes),
    QX_FIELD(feature::kAutoKernType, autoKernType),
};
#undef QX_FIELD

// The tag is what tells one handle from another. find compares it before giving an object out, so
// a handle of one kind passed where another is expected is refused with an error and not read as
// the wrong thing.
enum class Kind {
  Frame,
  Range,
  Ranges,
  Runs,
  Paragraphs,
  Paragraph,
  Story,
  CharFeatures,
  ParaFeatures,
  Paint,
  Lines,
  Line,
  LineArray,
  GlyphRuns,
  GlyphRun,
  TabStop,
  TabStops,
  TabStopsIterator,
  CharInspector,
  ArrayReal,
  ArrayBool,
  ArrayArrayReal,
  TextResources,
  Find,
  ArrayFont
};

// One structure serves all kinds of handle. The members a kind does not use stay at their
// defaults, so creating an object is naming its kind and filling in the few members it needs.
struct Object {
  Kind kind;
  // Starts at one for the caller who receives the handle. Copies of an Object copy this number
  // too, so a copy that is handed out must have it at one.
  int refs = 1;
  ArtRef frame;  // frames, ranges, paragraphs, stories, iterators
  // Code point positions into the story, end exclusive, and not UTF-16 units. Lines and glyph runs
  // use them too, for the characters they cover. The numbers may be out of date after an edit, and
  // liveRange brings them back inside the story.
  int start = 0, end = 0;  // ranges and paragraphs
  // For glyph runs the pairs are indices into the iterator's own glyphs, not character positions.
  // For line iterators only the number of pairs matters.
  std::vector<std::pair<int, int>> items;  // iterators: the ranges they go through
  // An index into the items, lines or tab stops for iterators. For find objects it is the code
  // point position where the next search begins.
  size_t at = 0;
  int suspended = 0;  // stories
  // The values of a character feature set. A value here counts only when its bit in assigned is
  // set, since uniqueChars leaves the first character's values in place even for features that
  // turned out to differ.
  CharFeatures chars;
  text::ParaFeatures para;
  double firstLineIndent = 0, startIndent = 0;  // paragraph features
  double spaceBefore = 0, spaceAfter = 0;  // paragraph features
  std::vector<text::TabStop> tabs;  // paragraph features, stop lists and their iterators
  text::TabStop tab;  // one stop
  // Bits from feature for character features and from parafeature for paragraph features. Zero,
  // the default, means that the set says nothing about any feature.
  uint32_t assigned = 0;
  doc::Paint paint;
  std::vector<text::TextSelection> selection;  // lists of ranges
  std::vector<text::SetLine> lines;  // a frame's lines (iterators), or one line's baseline
  std::vector<text::LineLayout> lineInfo;  // line iterators: what each line holds
  std::vector<text::PlacedGlyph> glyphs;  // line iterators: the frame's; lines, runs: their own
  doc::Matrix matrix;  // lines and runs: the frame matrix when they were set
  std::vector<CharFeatures> inspected;  // character inspectors: one a character
  // Booleans are kept as 0 and 1 and fonts as their indices, which a double holds exactly, so
  // real, boolean and font arrays can share their size and bounds checks.
  std::vector<double> reals;  // number and boolean arrays
  std::vector<std::vector<double>> realArrays;  // arrays of number arrays
  std::u32string search, replacement;  // find objects (their search range: frame, start, end)
};

// The objects handed out, by address; a released one is gone from the map.
std::unordered_map<const void*, std::unique_ptr<Object>>& objects() {
  // The address of an object is also the handle a plugin holds. Looking it up reads nothing
  // through the pointer, so an address that is not in the map is simply not found. The map holds
  // pointers, so growing it does not move the objects, and an Object* from find stays good while
  // hand adds others.
  static std::unordered_map<const void*, std::unique_ptr<Object>> all;
  return all;
}

// Objects released lately, kept to be handed out again: a plugin asking for a range per
// character makes and drops thousands of them, and each is a large block.
constexpr size_t kSpareObjects = 64;
std::vector<std::unique_ptr<Object>>& spareObjects() {
  static std::vector<std::unique_ptr<Object>> spare;
  return spare;
}

template <class R>
R hand(Object o) {
  // Moving a whole new Object over a spare one replaces each member, the reference count and the
  // kind included, so nothing of the spare's former use shows through.
  std::vector<std::unique_ptr<Object>>& spare = spareObjects();
  std::unique_ptr<Object> p;
  if (spare.empty()) {
    p = std::make_unique<Object>(std::move(o));
  } else {
    p = std::move(spare.back());
    spare.pop_back();
    *p = std::move(o);
  }
  // The address has to be taken before the pointer is moved into the map, since p is empty
  // afterwards.
  const void* key = p.get();
  objects()[key] = std::move(p);
  return reinterpret_cast<R>(const_cast<void*>(key));
}

// Takes the object out whatever its count is, so it is for a count that has reached zero or for a
// temporary handle that no plugin has seen.
void dropObject(const void* h) {
  auto it = objects().find(h);
  if (it == objects().end()) return;
  std::vector<std::unique_ptr<Object>>& spare = spareObjects();
  // The pointer must be moved to the spares before the erase, which would otherwise free the
  // object. With 64 spares already waiting it is not moved, and the erase does free it. A spare
  // keeps its old contents until hand writes over them.
  if (spare.size() < kSpareObjects) spare.push_back(std::move(it->second));
  objects().erase(it);
}

// Answers null both for an address that is not in the map and for an object of another kind.
// Callers treat the two alike and return kBadParameter.
Object* find(const void* h, Kind k) {
  auto it = objects().find(h);
  return it != objects().end() && it->second->kind == k ? it->second.get() : nullptr;
}

template <Kind K, class R>
HostErr addRef(R h) {
  // The kind is fixed by the template argument, so each suite can only count references to its own
  // sort of object.
  Object* o = find(h, K);
  if (o) ++o->refs;
  return logged("add ref", o ? hosterr::kNoError : hosterr::kBadParameter);
}
template <Kind K, class R>
HostErr release(R h) {
  Object* o = find(h, K);
  // The object goes with its last reference. Handles made from it, such as a range taken from an
  // iterator, are objects of their own with their own counts and are not touched.
  if (o && --o->refs == 0) dropObject(h);
  return logged("release", o ? hosterr::kNoError : hosterr::kBadParameter);
}

// The story of a live frame as the frame keeps it (valid until the story changes); null when
// the frame is gone.
const Story* storyOf(ArtRef frame) { return text::storyOf(model(), frame); }

// A range of a live frame, clamped to the story as it is now.
struct Live {
  // Three states are possible: no object, an object whose frame has no story any more, and both.
  // Only the last one tests as true, so one check covers a bad handle and a deleted frame.
  Object* o = nullptr;
  const Story* story = nullptr;
  explicit operator bool() const { return o && story; }
};
// The clamped positions are written back into the object, so the change lasts. With 5..12 and a
// story cut to 8 characters the range becomes 5..8; cut to 3 characters it becomes 3..3. If the
// text grows again later, the range does not grow back.
Live liveRange(const void* h, Kind k = Kind::Range) {
  Live l{find(h, k), nullptr};
  if (!l.o) return l;
  l.story = storyOf(l.o->frame);
  if (l.story) {
    const int n = static_cast<int>(l.story->chars.size());
    // The end goes first because the start is then held to the new end. That keeps 0 <= start <=
    // end <= length, which the loops and iterator arithmetic of the callers rely on.
    l.o->end = std::clamp(l.o->end, 0, n);
    l.o->start = std::clamp(l.o->start, 0, l.o->end);
  }
  return l;
}

// Positions through the engine suites count UTF-16 units, as the contents they hand out do (a
// character past U+FFFF is two); the story keeps code points. `unitsBefore` gives the units
// before code point `at`; `pointAtUnits` the code point at `units`, a position between the two
// halves of a pair standing before the pair (or after it with `after`), -1 past the story.
int unitsBefore(const Story& s, int at) { return s.units.unitsBefore(s.chars, at); }
// For the text A, U+1F600, B the code points begin at units 0, 1 and 3, and the story ends at 4.
// Unit 2 lies inside the pair: it gives code point 1, or 2 with `after`.
int pointAtUnits(const Story& s, int units, bool after) {
  return s.units.pointAt(s.chars, units, after);
}

// The positions are taken as they come. They are checked against the story when the range is used,
// through liveRange, so a range may be built from a line or a selection recorded earlier.
Object rangeObject(ArtRef frame, int start, int end) {
  Object o{Kind::Range};
  o.frame = frame;
  o.start = start;
  o.end = end;
  return o;
}

// ---- "AI Text Frame Suite" -------------------------------------------------------------

HostErr newPointText(int16_t order, HostArtHandle prep, int32_t orientation, HostRealPoint anchor,
                     HostArtHandle* out) {
  ArtRef a;
  // A HostErr of zero means success throughout these functions. The output is checked for null
  // before the model is asked, so a call with nowhere to put its answer creates no art, and the
  // output is written only on success.
  HostErr r = out ? text::newPointText(model(), static_cast<doc::PaintOrder>(order), artOf(prep),
                                       orientation, {anchor.h, anchor.v}, a)
                  : hosterr::kBadParameter;
  if (!r) *out = artHandle(a);
  return logged("new point text", r);
}

// Area text and text on a path share this function and differ in the frame kind and the name in
// the log. The null check on the output comes first here too, so that no frame is created that the
// caller could not get hold of.
HostErr newPathText(const char* op, text::FrameKind kind, int16_t order, HostArtHandle prep,
                    int32_t orientation, HostArtHandle path, HostArtHandle* out) {
  ArtRef a;
  HostErr r = out && (orientation == 0 || orientation == 1)
                  ? text::newPathText(model(), kind, static_cast<doc::PaintOrder>(order),
                                      artOf(prep), artOf(path), a)
                  : hosterr::kBadParameter;
  if (!r) *out = artHandle(a);
  return logged(op, r);
}
HostErr newInPathText(int16_t order, HostArtHandle prep, int32_t orientation, HostArtHandle path,
                      HostArtHandle* out) {
  return newPathText("new in-path text", text::FrameKind::Area, order, prep, orientation, path,
                     out);
}
HostErr newOnPathText(int16_t order, HostArtHandle prep, int32_t orientation, HostArtHandle path,
                      HostArtHandle* out) {
  return newPathText("new on-path text", text::FrameKind::OnPath, order, prep, orientation, path,
                     out);
}

HostErr getType(HostArtHandle frame, int32_t* type) {
  text::FrameKind k;
  HostErr r = type ? text::frameKind(model(), artOf(frame), k) : hosterr::kBadParameter;
  // The number of the model's FrameKind goes out as it is, so renumbering that enumeration would
  // change what plugins see.
  if (!r) *type = static_cast<int32_t>(k);
  return logged("get type", r);
}

HostErr getPathObject(HostArtHandle frame, HostArtHandle* path) {
  ArtRef p;
  HostErr r = path ? text::framePath(model(), artOf(frame), p) : hosterr::kBadParameter;
  if (!r) *path = artHandle(p);
  return logged("get path object", r);
}

// The characters the frame holds: its whole story, or its part of a thread's.
HostErr getATETextRange(HostArtHandle frame, HostATETextRangeRef* range) {
  int start = 0, end = 0;
  // frameRange answers an error code, so a nonzero result in this condition is the failure case.
  // The same pattern is used wherever a model call stands directly inside an if.
  if (!range || text::frameRange(model(), artOf(frame), start, end))
    return logged("get text range", hosterr::kBadParameter);
  *range = hand<HostATETextRangeRef>(rangeObject(artOf(frame), start, end));
  return logged("get text range", hosterr::kNoError);
}

HostErr getATETextFrame(HostArtHandle frame, HostATETextFrameRef* out) {
  text::FrameKind k;
  // The kind itself is not used. Asking for it is the test that the art is a text frame, before an
  // object is made that refers to it.
  if (!out || text::frameKind(model(), artOf(frame), k))
    return logged("get text engine frame", hosterr::kBadParameter);
  Object o{Kind::Frame};
  o.frame = artOf(frame);
  *out = hand<HostATETextFrameRef>(std::move(o));
  return logged("get text engine frame", hosterr::kNoError);
}

HostErr createOutline(HostArtHandle frame, HostArtHandle* outline) {
  ArtRef g;
  HostErr r = outline ? text::createOutline(model(), artOf(frame), g) : hosterr::kBadParameter;
  if (!r) *outline = artHandle(g);
  return logged("create outline", r);
}

HostErr getNextFrame(HostArtHandle frame, HostArtHandle* next) {
  ArtRef n;
  // Having no next frame is not an error: the call succeeds and the output is null, which is how a
  // caller walking a thread of frames knows that it has come to the end.
  if (!next || text::nextFrame(model(), artOf(frame), n))
    return logged("get next frame", hosterr::kBadParameter);
  *next = n ? artHandle(n) : nullptr;
  return logged("get next frame", hosterr::kNoError);
}

HostErr getPrevFrame(HostArtHandle frame, HostArtHandle* prev) {
  // The first frame of a thread is reported in the same way as the last one in getNextFrame, with
  // success and a null handle.
  ArtRef p;
  if (!prev || text::prevFrame(model(), artOf(frame), p))
    return logged("get previous frame", hosterr::kBadParameter);
  *prev = p ? artHandle(p) : nullptr;
  return logged("get previous frame", hosterr::kNoError);
}

HostErr getOrientation(HostArtHandle frame, int32_t* orientation) {
  int o = 0;
  HostErr r =
      orientation ? text::frameOrientation(model(), artOf(frame), o) : hosterr::kBadParameter;
  if (!r) *orientation = o;
  return logged("get orientation", r);
}

HostErr getPointTextAnchor(HostArtHandle frame, HostRealPoint* anchor) {
  doc::Point p;
  HostErr r = anchor ? text::pointTextAnchor(model(), artOf(frame), p) : hosterr::kBadParameter;
  if (!r) *anchor = {p.x, p.y};
  return logged("get point text anchor", r);
}

// Each entry ties a member of the suite to the function that serves it, so the function's
// signature has to fit the member's. The table is a constant of the whole program, because
// installTextSuites offers its address to the host.
const HostTextFrameSuite kTextFrame =
    SuiteBuilder<HostTextFrameSuite>()
        .set<&HostTextFrameSuite::NewPointText>(newPointText)
        .set<&HostTextFrameSuite::NewInPathText>(newInPathText)
        .set<&HostTextFrameSuite::NewOnPathText>(newOnPathText)
        .set<&HostTextFrameSuite::GetType>(getType)
        .set<&HostTextFrameSuite::GetPathObject>(getPathObject)
        .set<&HostTextFrameSuite::GetATETextRange>(getATETextRange)
        .set<&HostTextFrameSuite::GetATETextFrame>(getATETextFrame)
        .set<&HostTextFrameSuite::CreateOutline>(createOutline)
        .set<&HostTextFrameSuite::GetNextFrame>(getNextFrame)
        .set<&HostTextFrameSuite::GetPrevFrame>(getPrevFrame)
        .set<&HostTextFrameSuite::GetOrientation>(getOrientation)
        .set<&HostTextFrameSuite::GetPointTextAnchor>(getPointTextAnchor)
        .build();

// ---- "ATE TextFrame Suite" -----------------------------------------------------------

HostErr frameTextRange(HostATETextFrameRef f, HostBool includeOverflow, HostATETextRangeRef* out) {
  // The object holds only the frame. The story and the frame's part of it are looked up at each
  // call, so the answer follows later edits and the relinking of frames.
  Object* o = find(f, Kind::Frame);
  const Story* s = o ? storyOf(o->frame) : nullptr;
  int start = 0, end = 0;
  if (!s || !out || text::frameRange(model(), o->frame, start, end))
    return logged("frame text range", hosterr::kBadParameter);
  if (!includeOverflow) {
    // Up to the last character that was set.
    int last = start - 1;
    // Glyphs need not come in the order of their characters, hence the maximum and not the last
    // glyph. For a frame whose part starts at 10 with glyphs for characters 10 to 17, last becomes
    // 17 and the range is 10..18.
    for (const text::PlacedGlyph& g : text::layout(model(), o->frame))
      last = std::max(last, g.charIndex);
    // With no glyph set at all, last is still start - 1, so the end equals the start and the range
    // is empty, not negative.
    end = last + 1;
  }
  *out = hand<HostATETextRangeRef>(rangeObject(o->frame, start, end));
  return logged("frame text range", hosterr::kNoError);
}

HostErr frameMatrix(HostATETextFrameRef f, HostATEMatrix* out) {
  Object* o = find(f, Kind::Frame);
  // The signs of b and c are turned on the way out, while a, d and the translation keep theirs. A
  // matrix with b = 1 and c = -1 goes out with b = -1 and c = 1. The values are also narrowed to
  // float, the precision of the suite's matrix.
  doc::Matrix m;
  if (!o || !out || text::frameMatrix(model(), o->frame, m))
    return logged("frame matrix", hosterr::kBadParameter);
  *out = {static_cast<float>(m.a), static_cast<float>(-m.b), static_cast<float>(-m.c),
          static_cast<float>(m.d), static_cast<float>(m.tx), static_cast<float>(m.ty)};
  return logged("frame matrix", hosterr::kNoError);
}

HostErr frameType(HostATETextFrameRef f, int32_t* type) {
  Object* o = find(f, Kind::Frame);
  // The frame's art handle is passed on to getType, which also checks the output pointer and
  // writes the log entry, so a successful call is logged there under that function's name.
  return o ? getType(artHandle(o->frame), type) : logged("frame type", hosterr::kBadParameter);
}

HostErr frameStory(HostATETextFrameRef f, HostATEStoryRef* out) {
  Object* o = find(f, Kind::Frame);
  if (!o || !out || !storyOf(o->frame)) return logged("frame story", hosterr::kBadParameter);
  // A story object remembers a frame and no text. Each use looks the story up again from that
  // frame, so it stops working when the frame is gone, even though the object itself can still be
  // released.
  Object s{Kind::Story};
  s.frame = o->frame;
  *out = hand<HostATEStoryRef>(std::move(s));
  return logged("frame story", hosterr::kNoError);
}

// The lines as the frame sets them now; later changes to the text leave the iterator as it is.
HostErr frameLines(HostATETextFrameRef f, HostATETextLinesIteratorRef* out) {
  Object* o = find(f, Kind::Frame);
  if (!o || !out || !storyOf(o->frame)) return logged("frame lines", hosterr::kBadParameter);
  Object it{Kind::Lines};
  it.frame = o->frame;
  // The lines, their glyph spans, the glyphs and the matrix are taken in one go because they
  // depend on each other: lineInfo holds indices into this very glyph list, and the glyph
  // positions are turned back into frame space with this matrix. Refreshing one without the others
  // would mix two layouts.
  it.lines = text::setLines(model(), o->frame);
  it.lineInfo = text::lineLayouts(model(), o->frame);
  it.glyphs = text::layout(model(), o->frame);
  text::frameMatrix(model(), o->frame, it.matrix);
  // The pairs themselves stay at zero and are not read. The shared isDone and next only compare a
  // position with the number of items, so one item a line is enough to make them work here.
  it.items.resize(it.lines.size());  // what isDone and next walk
  *out = hand<HostATETextLinesIteratorRef>(std::move(it));
  return logged("frame lines", hosterr::kNoError);
}

using FS = HostATETextFrameSuite;
const FS kATEFrame = SuiteBuilder<FS>()
                         .set<&FS::AddRef>(addRef<Kind::Frame, HostATETextFrameRef>)
                         .set<&FS::Release>(release<Kind::Frame, HostATETextFrameRef>)
                         .set<&FS::GetTextRange>(frameTextRange)
                         .set<&FS::GetMatrix>(frameMatrix)
                         .set<&FS::GetType>(frameType)
                         .set<&FS::GetStory>(frameStory)
                         .set<&FS::GetTextLinesIterator>(frameLines)
                         .build();

// ---- "ATE TextRange Suite" -----------------------------------------------------------

HostErr rangeInt(const char* op, HostATETextRangeRef h, int32_t* out, int which) {
  // `which` selects the size (0), the start (1) or the end (anything else), in UTF-16 units. For
  // A, U+1F600, B the range of code points 1..3 starts at unit 1 and ends at unit 4, so its size
  // is 3 although it holds two characters.
  Live l = liveRange(h);
  if (!l || !out) return logged(op, hosterr::kBadParameter);
  const int start = unitsBefore(*l.story, l.o->start), end = unitsBefore(*l.story, l.o->end);
  *out = which == 0 ? end - start : which == 1 ? start : end;
  return logged(op, hosterr::kNoError);
}
HostErr rangeSize(HostATETextRangeRef h, int32_t* out) { return rangeInt("range size", h, out, 0); }
HostErr rangeStart(HostATETextRangeRef h, int32_t* out) {
  return rangeInt("range start", h, out, 1);
}
HostErr rangeEnd(HostATETextRangeRef h, int32_t* out) { return rangeInt("range end", h, out, 2); }

HostErr setRange(HostATETextRangeRef h, int32_t start, int32_t end) {
  Live l = liveRange(h);
  // The start is rounded down and the end up, so a boundary inside a surrogate pair widens the
  // range to take in the whole character. In A, U+1F600, B the units 2..2 become the code points
  // 1..2.
  const int from = l ? pointAtUnits(*l.story, start, false) : -1;
  const int to = l ? pointAtUnits(*l.story, end, true) : -1;
  if (!l || start < 0 || end < start || from < 0 || to < 0)
    return logged("set range", hosterr::kBadParameter);
  // Both ends are written only after both were accepted, so a refused call leaves the range where
  // it was.
  l.o->start = from;
  l.o->end = to;
  return logged("set range", hosterr::kNoError);
}

HostErr rangeStory(HostATETextRangeRef h, HostATEStoryRef* out) {
  Live l = liveRange(h);
  if (!l || !out) return logged("range story", hosterr::kBadParameter);
  Object s{Kind::Story};
  s.frame = l.o->frame;
  *out = hand<HostATEStoryRef>(std::move(s));
  return logged("range story", hosterr::kNoError);
}

HostErr textRuns(HostATETextRangeRef h, HostATETextRunsIteratorRef* out) {
  Live l = liveRange(h);
  if (!l || !out) return logged("text runs", hosterr::kBadParameter);
  Object it{Kind::Runs};
  it.frame = l.o->frame;
  // A run is the longest stretch whose features all equal those of its first character. The
  // comparison covers the whole CharFeatures, so a difference in kerning or in an indent cuts a
  // run as well. For the features X X Y the items are 0..2 and 2..3; an empty range has no items
  // and the iterator is done at once.
  for (int i = l.o->start; i < l.o->end;) {
    int j = i + 1;
    while (j < l.o->end && l.story->features[j] == l.story->features[i]) ++j;
    it.items.push_back({i, j});
    i = j;
  }
  *out = hand<HostATETextRunsIteratorRef>(std::move(it));
  return logged("text runs", hosterr::kNoError);
}

HostErr paragraphs(HostATETextRangeRef h, HostATEParagraphsIteratorRef* out) {
  Live l = liveRange(h);
  if (!l || !out) return logged("paragraphs", hosterr::kBadParameter);
  Object it{Kind::Paragraphs};
  it.frame = l.o->frame;
  // A paragraph runs to its end mark, which belongs to it.
  const std::u32string& c = l.story->chars;
  const int n = static_cast<int>(c.size());
  // The walk starts at the beginning of the story, not of the range, because paragraph boundaries
  // are known only by passing the end marks. Each mark closes a paragraph, so a carriage return
  // followed by a line feed ends two.
  for (int b = 0; b < n || (n == 0 && it.items.empty());) {
    int e = b;
    while (e < n && c[e] != U'\r' && c[e] != U'\n') ++e;
    e = std::min(e + 1, n);
    // Whole paragraphs are listed, not cut to the range. The range's end is exclusive: in "ab\rcd"
    // the range 0..3 gives only the paragraph 0..3 and not the one starting at 3. An empty range
    // at 3 gives 3..5, the paragraph it stands in.
    if (e > l.o->start && b <= l.o->end && (b < l.o->end || l.o->start == l.o->end))
      it.items.push_back({b, e});
    if (e == b) break;
    b = e;
  }
  *out = hand<HostATEParagraphsIteratorRef>(std::move(it));
  return logged("paragraphs", hosterr::kNoError);
}

// The features every character of the range shares (assigned) and the others (not).
HostErr uniqueChars(HostATETextRangeRef h, HostATECharFeaturesRef* out) {
  Live l = liveRange(h);
  if (!l || !out) return logged("unique char features", hosterr::kBadParameter);
  Object f{Kind::CharFeatures};
  // For an empty range the set stays as it was created, with nothing assigned, and the call still
  // succeeds.
  if (l.o->start < l.o->end) {
    f.chars = l.story->features[l.o->start];
    f.assigned = feature::kAll;
    // Each character is compared with the first one, and a bit once cleared stays cleared. For two
    // characters that differ only in size, the answer has all bits but kSize, and getFeature then
    // reports the size as not assigned.
    for (int i = l.o->start + 1; i < l.o->end; ++i)
      for (const Field& fd : kFields)
        if (!fd.same(f.chars, l.story->features[i])) f.assigned &= ~fd.bit;
  }
  *out = hand<HostATECharFeaturesRef>(std::move(f));
  return logged("unique char features", hosterr::kNoError);
}

HostErr applyChars(const char* op, HostATETextRangeRef h, HostATECharFeaturesRef features,
                   bool resetUnassigned) {
  Live l = liveRange(h);
  Object* f = find(features, Kind::CharFeatures);
  if (!l || !f) return logged(op, hosterr::kBadParameter);
  // The positions and the feature values are copied out of the handles first, so the edit below
  // works on fixed values and does not reach back into the objects.
  const int start = l.o->start, end = l.o->end;
  const CharFeatures chars = f->chars;
  const uint32_t assigned = f->assigned;
  return logged(op, text::editStory(model(), l.o->frame, [&](Story& s) {
                  // Every editStory callback here reports to the story's unit index what it does
                  // to the characters: `kept` when they stay as they are, `erasing` or `inserted`
                  // when they change. The index is what turns UTF-16 positions into code points,
                  // so a new kind of edit has to report too.
                  s.units.kept();
                  // Take a set that assigns only the size. With resetUnassigned each character
                  // gets that size and its other 19 table features go back to the story's
                  // defaults; without it, the size is all that changes.
                  for (int i = start; i < end; ++i)
                    for (const Field& fd : kFields)
                      if (assigned & fd.bit) fd.copy(s.features[i], chars);
                      else if (resetUnassigned) fd.copy(s.features[i], s.defaults);
                }));
}
HostErr setLocalChars(HostATETextRangeRef h, HostATECharFeaturesRef f) {
  return applyChars("set local char features", h, f, true);
}
HostErr replaceOrAddChars(HostATETextRangeRef h, HostATECharFeaturesRef f) {
  return applyChars("replace or add local char features", h, f, false);
}

// The characters of the paragraphs the range start..end touches.
std::pair<int, int> paragraphSpan(const Story& s, int start, int end) {
  const int n = static_cast<int>(s.chars.size());
  const auto isEnd = [&s](int i) { return s.chars[i] == U'\r' || s.chars[i] == U'\n'; };
  int a = std::min(start, n);
  while (a > 0 && !isEnd(a - 1)) --a;
  int b = std::max(end - 1, start);
  while (b < n && !isEnd(b)) ++b;
  return {a, std::min(b + 1, n)};
}

// The same from the positions of the story's paragraph ends, sorted.
std::pair<int, int> paragraphSpan(const std::vector<int>& ends, int n, int start, int end) {
  // Has to agree with the scanning version above, since features are read through this one and
  // written through the other. With ends {2, 5} and the range 3..4 the mark before 3 is 2, so the
  // span starts at 3; the first mark from 3 on is 5, so it ends at 6.
  const int a0 = std::min(start, n);
  // The last end before a0 (the paragraph starts after it).
  auto before = std::lower_bound(ends.begin(), ends.end(), a0);
  const int a = before == ends.begin() ? 0 : *(before - 1) + 1;
  const int b0 = std::max(end - 1, start);
  int b = b0;
  // At or past the end of the story there is no mark to look for. b then stays where it is, and
  // the minimum below brings the result back to n.
  if (b0 < n) {
    auto after = std::lower_bound(ends.begin(), ends.end(), b0);
    // A last paragraph without an end mark runs to the end of the story.
    b = after == ends.end() ? n : *after;
  }
  return {a, std::min(b + 1, n)};
}

// A frame's paragraph ends, found once while its tree stamp stands (every change of the
// frame or its story moves the stamp).
struct ParaEnds {
  // Holds the ends of one frame only, the one asked about last. Asking about two frames in turn
  // makes the list anew each time, with the same answers.
  ArtRef frame;
  uint64_t tree = 0;
  size_t length = 0;
  std::vector<int> ends;
};
std::pair<int, int> paragraphSpanOf(ArtRef frame, const Story& s, int start, int end) {
  static ParaEnds kept;
  uint64_t tree = 0;
  // Without a stamp there is no telling whether the kept list still fits, so the story is scanned
  // directly and the kept list is left alone.
  if (model().timeStamp(frame, 4, tree) != hosterr::kNoError) return paragraphSpan(s, start, end);
  // The frame, the stamp and the length must all match. The length is a cheap extra check that
  // keeps the positions inside the story they are used with.
  if (!(kept.frame == frame) || kept.tree != tree || kept.length != s.chars.size()) {
    kept.frame = frame;
    kept.tree = tree;
    kept.length = s.chars.size();
    kept.ends.clear();
    for (size_t i = 0; i < s.chars.size(); ++i)
      if (s.chars[i] == U'\r' || s.chars[i] == U'\n') kept.ends.push_back(static_cast<int>(i));
  }
  return paragraphSpan(kept.ends, static_cast<int>(s.chars.size()), start, end);
}

// The last answer of uniquePara: asked for each piece of one long paragraph (a frame broken
// into glyphs asks glyph by glyph), it is given again while the frame's tree stamp, which
// every change of the frame or its story moves, stands.
struct ParaAnswer {
  ArtRef frame;
  uint64_t tree = 0;
  // The span of the paragraphs, not the range that was asked about: two ranges inside one
  // paragraph have the same span and so the same answer.
  int a = -1, b = -1;
  std::optional<Object> features;
};
// A single answer is kept for the whole program. A question about another frame or another span
// simply replaces it.
ParaAnswer& lastParaAnswer() {
  static ParaAnswer last;
  return last;
}

HostErr uniquePara(HostATETextRangeRef h, HostATEParaFeaturesRef* out) {
  Live l = liveRange(h);
  if (!l || !out) return logged("unique para features", hosterr::kBadParameter);
  // The indent when every paragraph the range touches has the same one.
  const std::pair<int, int> span = paragraphSpanOf(l.o->frame, *l.story, l.o->start, l.o->end);
  // The range only serves to find the paragraphs it touches. From here on all characters of a..b
  // are compared, so a range of one character reports on its whole paragraph.
  const int a = span.first, b = span.second;
  uint64_t tree = 0;
  ParaAnswer& last = lastParaAnswer();
  const bool stamped = model().timeStamp(l.o->frame, 4, tree) == hosterr::kNoError;
  // The kept Object is copied into a new handle. It was stored before being handed out, so its
  // count is still one, and what a plugin does to its own copy does not reach the kept one.
  if (stamped && last.features && last.frame == l.o->frame && last.tree == tree && last.a == a &&
      last.b == b) {
    *out = hand<HostATEParaFeaturesRef>(Object(*last.features));
    return logged("unique para features", hosterr::kNoError);
  }
  Object f{Kind::ParaFeatures};
  f.para = l.story->para;
  // Justification and leading belong to the story as a whole, so there is nothing to compare and
  // they are assigned in every answer.
  f.assigned = parafeature::kJustification | parafeature::kLeading;
  bool shared = true;
  for (int i = a; i < b; ++i)
    shared = shared && l.story->features[i].firstLineIndent == l.story->features[a].firstLineIndent;
  if (shared) {
    f.assigned |= parafeature::kFirstLineIndent;
    // With an empty span there is no character to read, and the indent is reported as assigned
    // with the value 0.
    f.firstLineIndent = a < b ? l.story->features[a].firstLineIndent : 0;
  }
  // Spacing and tab stops likewise.
  const auto sharedBy = [&](auto member) {
    // Each character is held against the first of the span, exactly. For an empty span the loop
    // does not run and the member counts as shared. The parameter is `auto` because the indents
    // are numbers while the tab stops are a list.
    for (int i = a; i < b; ++i)
      if (!(l.story->features[i].*member == l.story->features[a].*member)) return false;
    return true;
  };
  // Supplies the values for the shared members below. When the span is empty, as after the final
  // end mark of a story, features[a] would lie past the end of the list, so the story's defaults
  // stand in.
  const CharFeatures& lead = a < b ? l.story->features[a] : l.story->defaults;
  if (sharedBy(&CharFeatures::startIndent)) {
    f.assigned |= parafeature::kStartIndent;
    f.startIndent = lead.startIndent;
  }
  if (sharedBy(&CharFeatures::spaceBefore)) {
    f.assigned |= parafeature::kSpaceBefore;
    f.spaceBefore = lead.spaceBefore;
  }
  if (sharedBy(&CharFeatures::spaceAfter)) {
    f.assigned |= parafeature::kSpaceAfter;
    f.spaceAfter = lead.spaceAfter;
  }
  if (sharedBy(&CharFeatures::tabStops)) {
    f.assigned |= parafeature::kTabStops;
    f.tabs = lead.tabStops;
  }
  // The answer has to be copied before the next statement moves f into its handle. Without a stamp
  // nothing is stored, because a later call could not tell whether it still holds.
  if (stamped) last = {l.o->frame, tree, a, b, f};
  *out = hand<HostATEParaFeaturesRef>(std::move(f));
  return logged("unique para features", hosterr::kNoError);
}

// Paragraph features are written at two levels: justification and leading on the story, so they
// change every paragraph of it, and the rest on the characters of the paragraphs the range
// touches.
HostErr setLocalPara(HostATETextRangeRef h, HostATEParaFeaturesRef features) {
  Live l = liveRange(h);
  Object* f = find(features, Kind::ParaFeatures);
  if (!l || !f) return logged("set local para features", hosterr::kBadParameter);
  const int start = l.o->start, end = l.o->end;
  return logged("set local para features", text::editStory(model(), l.o->frame, [&](Story& s) {
                  s.units.kept();
                  if (f->assigned & parafeature::kJustification)
                    s.para.justification = f->para.justification;
                  if (f->assigned & parafeature::kLeading) s.para.leading = f->para.leading;
                  const auto [a, b] = paragraphSpan(s, start, end);
                  // Whole paragraphs are written, not just the range, since these values are
                  // stored on each character. If only part of a paragraph were written, its
                  // characters would disagree and uniquePara would report the feature as not
                  // assigned.
                  for (int i = a; i < b; ++i) {
                    CharFeatures& c = s.features[i];
                    if (f->assigned & parafeature::kFirstLineIndent)
                      c.firstLineIndent = f->firstLineIndent;
                    if (f->assigned & parafeature::kStartIndent) c.startIndent = f->startIndent;
                    if (f->assigned & parafeature::kSpaceBefore) c.spaceBefore = f->spaceBefore;
                    if (f->assigned & parafeature::kSpaceAfter) c.spaceAfter = f->spaceAfter;
                    if (f->assigned & parafeature::kTabStops) c.tabStops = f->tabs;
                  }
                }));
}

HostErr contents(HostATETextRangeRef h, char16_t* buffer, int32_t capacity, int32_t* length) {
  Live l = liveRange(h);
  if (!l || !length) return logged("contents", hosterr::kBadParameter);
  std::string utf8;
  // The characters go through UTF-8 to reach the shared conversion to UTF-16, so the length
  // reported counts a character past U+FFFF as two, in line with rangeSize.
  for (int i = l.o->start; i < l.o->end; ++i) doc::appendUtf8(utf8, l.story->chars[i]);
  const std::u16string u = doc::toUtf16(utf8);
  *length = static_cast<int32_t>(u.size());
  // The length is already written at this point, so a call with no buffer, or one that is too
  // small, fails but still tells the caller how much room is needed. No terminating zero is added;
  // the length is the only sign of where the text ends.
  if (!buffer || capacity < *length) return logged("contents", hosterr::kBadParameter);
  std::copy(u.begin(), u.end(), buffer);
  return logged("contents", hosterr::kNoError);
}

HostErr insert(const char* op, HostATETextRangeRef h, const char16_t* in, int32_t length,
               bool after) {
  Live l = liveRange(h);
  if (!l || !in || length < 0) return logged(op, hosterr::kBadParameter);
  const std::u32string add = doc::toUtf32(std::u16string(in, static_cast<size_t>(length)));
  // Positions are code points, so the text to be inserted is converted first and its size in code
  // points, not `length`, is what moves the range below.
  const int at = after ? l.o->end : l.o->start;
  const HostErr e = text::editStory(model(), l.o->frame, [&](Story& s) {
    // New characters look like the one before them (the first: like the one after).
    CharFeatures look = at > 0                ? s.features[at - 1]
                        : !s.features.empty() ? s.features[0]
                                              : s.defaults;
    look.kerning = 0;  // kerning belongs to a pair of characters: new ones start without
    // The characters must be in place before `inserted` is called, since it is given the new text.
    // The features list then gets as many entries, because each character's features are found at
    // the character's own index.
    s.chars.insert(static_cast<size_t>(at), add);
    s.units.inserted(s.chars, static_cast<size_t>(at), add.size());
    s.features.insert(s.features.begin() + at, add.size(), look);
  });
  if (e) return logged(op, e);
  // The range takes in the new text on either side. With 3..5 and two characters added, inserting
  // before puts them at 3 and inserting after at 5, and both times the range becomes 3..7. Other
  // range objects on the story keep their numbers.
  l.o->end += static_cast<int>(add.size());
  return logged(op, hosterr::kNoError);
}
HostErr insertAfter(HostATETextRangeRef h, const char16_t* in, int32_t length) {
  return insert("insert after", h, in, length, true);
}
HostErr insertBefore(HostATETextRangeRef h, const char16_t* in, int32_t length) {
  return insert("insert before", h, in, length, false);
}

// The glyph by its ID: its characters (the caller's, else the ones the font reports) after
// the range in that font with those features, kept only when the frame then sets them as
// exactly that one glyph.
HostErr insertGlyphAfter(HostATETextRangeRef h, HostFontKey key, uint32_t glyph, const char16_t* in,
                         int32_t length, const uint32_t* tags, int32_t tagCount) {
  constexpr const char* op = "insert glyph after";
  Live l = liveRange(h);
  // A font key is the font's index plus one, as Convert<int, HostFontKey> makes it. A null key
  // therefore gives -1 and is refused by the check below.
  const auto index = static_cast<int64_t>(reinterpret_cast<uintptr_t>(key)) - 1;
  if (!l || length < 0 || (length > 0 && !in) || tagCount < 0 || (tagCount > 0 && !tags) ||
      index < 0 || index >= static_cast<int64_t>(text::fonts().size()))
    return logged(op, hosterr::kBadParameter);
  const int font = static_cast<int>(index);
  std::u32string add;
  std::vector<uint32_t> features(tags, tags + tagCount);
  // Text given by the caller is used as it is. Only when the length is 0 is the font asked which
  // characters lead to this glyph, and glyphText is then handed the feature list as well.
  if (length > 0) {
    add = doc::toUtf32(std::u16string(in, static_cast<size_t>(length)));
  } else if (HostErr e = text::glyphText(font, glyph, add, features)) {
    return logged(op, e);
  }
  if (add.empty()) return logged(op, hosterr::kBadParameter);
  // A full copy, because the attempt is made on the real frame and may have to be taken back. The
  // story pointer in l is not used again after setStory, which may replace what it points to.
  const Story before = *l.story;
  Story s = before;
  const int at = l.o->end;
  CharFeatures look = at > 0                ? s.features[at - 1]
                      : !s.features.empty() ? s.features[0]
                                            : s.defaults;
  look.kerning = 0;
  look.font = font;
  look.otFeatures = features;
  s.chars.insert(static_cast<size_t>(at), add);
  s.features.insert(s.features.begin() + at, add.size(), look);
  const doc::ArtRef frame = l.o->frame;
  if (HostErr e = text::setStory(model(), frame, std::move(s))) return logged(op, e);
  // Exactly one glyph, that one, for the new characters.
  const int end = at + static_cast<int>(add.size());
  // A ligature shows why glyphs are counted and not characters: for "f" and "i" added at 4, the
  // new characters are 4..6. One glyph at character 4 is accepted if it is the one asked for; two
  // separate glyphs make the count 2. Characters that are not set at all give 0 and are refused as
  // well.
  int count = 0;
  bool same = true;
  for (const text::PlacedGlyph& g : text::layout(model(), frame))
    if (g.charIndex >= at && g.charIndex < end) {
      ++count;
      same = same && g.glyph == glyph && g.font == font;
    }
  if (count != 1 || !same) {
    // Puts the earlier text back whole. The range has not been moved yet, so after a failure it
    // still fits.
    text::setStory(model(), frame, before);
    return logged(op, hosterr::kBadParameter);
  }
  // The range is extended over the new characters only once the glyph has been confirmed, as
  // insertAfter does for plain text.
  l.o->end = end;
  return logged(op, hosterr::kNoError);
}

HostErr removeText(HostATETextRangeRef h) {
  Live l = liveRange(h);
  if (!l) return logged("remove", hosterr::kBadParameter);
  const int start = l.o->start, end = l.o->end;
  const HostErr e = text::editStory(model(), l.o->frame, [start, end](Story& s) {
    // Called before the erase, because it needs the characters that are about to go. This is the
    // opposite order to `inserted`, which comes after the change.
    s.units.erasing(s.chars, static_cast<size_t>(start), static_cast<size_t>(end));
    s.chars.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
    s.features.erase(s.features.begin() + start, s.features.begin() + end);
  });
  if (e) return logged("remove", e);
  // The range closes up at the place where the text was, so a later insert through the same handle
  // puts new text there.
  l.o->end = l.o->start;
  return logged("remove", hosterr::kNoError);
}

HostErr cloneRange(HostATETextRangeRef h, HostATETextRangeRef* out) {
  Live l = liveRange(h);
  if (!l || !out) return logged("clone range", hosterr::kBadParameter);
  *out = hand<HostATETextRangeRef>(rangeObject(l.o->frame, l.o->start, l.o->end));
  return logged("clone range", hosterr::kNoError);
}

// One glyph, shown for exactly the range's characters: its cluster runs from its character to
// the next glyph's on the line, or to the line's end.
HostErr mapsToSingleGlyph(HostATETextRangeRef h, HostBool* single) {
  Live l = liveRange(h);
  if (!l || !single) return logged("maps to single glyph", hosterr::kBadParameter);
  *single = 0;
  // The frame's layout as the host keeps it: asked character by character, it is not made
  // again for each.
  const std::shared_ptr<const text::FrameLayout> laid = text::frameLayout(model(), l.o->frame);
  const std::vector<text::PlacedGlyph>& glyphs = laid->glyphs;
  // Where each character's first glyph sits (line and glyph), found once for a kept layout:
  // the layout is never changed in place, so the one it was found for is it.
  struct GlyphIndex {
    std::shared_ptr<const text::FrameLayout> layout;
    std::vector<std::pair<size_t, size_t>> first;  // line, glyph; line == npos: none
  };
  static GlyphIndex index;
  constexpr size_t kNone = static_cast<size_t>(-1);
  // Comparing addresses is enough because the index shares ownership of the layout it was made
  // for. As long as it is held, that layout is not freed, and a new one cannot appear at the same
  // address.
  if (index.layout != laid) {
    index.layout = laid;
    index.first.clear();
    for (size_t li = 0; li < laid->lineInfo.size(); ++li) {
      const text::LineLayout& line = laid->lineInfo[li];
      // The line's glyph span is held to the size of the glyph list, so the inner loop stays
      // inside it whatever the line says. The same bounds are worked out again below for the line
      // that is looked up.
      const size_t first = std::min(line.firstGlyph, glyphs.size());
      const size_t last = std::min(first + line.glyphCount, glyphs.size());
      for (size_t g = first; g < last; ++g) {
        const int c = glyphs[g].charIndex;
        // A glyph with a negative index stands for no character of the story and has no place in
        // the index.
        if (c < 0) continue;
        if (static_cast<size_t>(c) >= index.first.size())
          index.first.resize(static_cast<size_t>(c) + 1, {kNone, 0});
        // Only the first glyph of a character is recorded, since a character may be shown by
        // several. The others are found below by looking at the glyph that follows.
        if (index.first[static_cast<size_t>(c)].first == kNone)
          index.first[static_cast<size_t>(c)] = {li, g};
      }
    }
  }
  const int start = l.o->start;
  // A character without a glyph, for instance one past the last that fits the frame, is a valid
  // question with the answer 0 and not an error.
  if (start < 0 || static_cast<size_t>(start) >= index.first.size() ||
      index.first[static_cast<size_t>(start)].first == kNone)
    return logged("maps to single glyph", hosterr::kNoError);
  const auto [li, g] = index.first[static_cast<size_t>(start)];
  const text::LineLayout& line = laid->lineInfo[li];
  const size_t last =
      std::min(std::min(line.firstGlyph, glyphs.size()) + line.glyphCount, glyphs.size());
  // The following glyph on the line decides. If it belongs to the same character, that character
  // needs more than one glyph and the answer is 0.
  const bool alone = g + 1 >= last || glyphs[g + 1].charIndex != start;
  // Take a ligature at character 3 with the next glyph at character 6. The cluster is 3..6, so the
  // range 3..6 gives 1 while 3..4 gives 0. For the last glyph of a line there is no next one, and
  // the line's end closes the cluster.
  const int clusterEnd = g + 1 < last ? glyphs[g + 1].charIndex : line.end;
  *single = alone && clusterEnd == l.o->end && l.o->end > l.o->start ? 1 : 0;
  return logged("maps to single glyph", hosterr::kNoError);
}

HostErr selectRange(HostATETextRangeRef h, HostBool add) {
  Live l = liveRange(h);
  if (!l) return logged("select range", hosterr::kBadParameter);
  const doc::DocRef d = model().documentOf(l.o->frame);
  std::vector<text::TextSelection> now;
  // With `add` the range joins what is selected in the frame's document. Otherwise the list holds
  // only this range, and setting it replaces the former selection.
  if (add) now = text::textSelection(model(), d);
  now.push_back({l.o->frame, l.o->start, l.o->end});
  return logged("select range", text::setTextSelection(model(), d, std::move(now)));
}

// Declared early because the table below refers to it, while the function itself stands with the
// other inspector code further down.
HostErr charInspector(HostATETextRangeRef h, HostATECharInspectorRef* out);

using RS = HostATETextRangeSuite;
// The plain and the local query of unique character features are served by the same function, so
// both report the values found on the characters themselves.
const RS kRange = SuiteBuilder<RS>()
                      .set<&RS::AddRef>(addRef<Kind::Range, HostATETextRangeRef>)
                      .set<&RS::Release>(release<Kind::Range, HostATETextRangeRef>)
                      .set<&RS::GetSize>(rangeSize)
                      .set<&RS::GetStart>(rangeStart)
                      .set<&RS::GetEnd>(rangeEnd)
                      .set<&RS::SetRange>(setRange)
                      .set<&RS::GetStory>(rangeStory)
                      .set<&RS::GetTextRuns>(textRuns)
                      .set<&RS::GetParagraphs>(paragraphs)
                      .set<&RS::GetUniqueCharFeatures>(uniqueChars)
                      .set<&RS::GetUniqueLocalCharFeatures>(uniqueChars)
                      .set<&RS::SetLocalCharFeatures>(setLocalChars)
                      .set<&RS::ReplaceOrAddLocalCharFeatures>(replaceOrAddChars)
                      .set<&RS::GetUniqueParaFeatures>(uniquePara)
                      .set<&RS::SetLocalParaFeatures>(setLocalPara)
                      .set<&RS::GetContents>(contents)
                      .set<&RS::InsertAfter>(insertAfter)
                      .set<&RS::InsertBefore>(insertBefore)
                      .set<&RS::Remove>(removeText)
                      .set<&RS::Clone>(cloneRange)
                      .set<&RS::MapsToSingleGlyph>(mapsToSingleGlyph)
                      .set<&RS::Select>(selectRange)
                      .set<&RS::GetCharInspector>(charInspector)
                      .set<&RS::InsertGlyphAfter>(insertGlyphAfter)
                      .build();

// ---- Iterators, paragraphs, stories ----------------------------------------------------

template <Kind K, class R>
HostErr isDone(R h, HostBool* done) {
  // The four functions from here on serve several kinds of iterator through `items` and `at`, so
  // an iterator kind that uses them must fill items with one entry a step.
  Object* o = find(h, K);
  if (!o || !done) return logged("is done", hosterr::kBadParameter);
  *done = o->at >= o->items.size();
  return logged("is done", hosterr::kNoError);
}
template <Kind K, class R>
HostErr next(R h) {
  Object* o = find(h, K);
  // Stepping on from the last item is allowed and makes isDone true. One more step is an error,
  // and the position stays at the number of items.
  if (!o || o->at >= o->items.size()) return logged("next", hosterr::kBadParameter);
  ++o->at;
  return logged("next", hosterr::kNoError);
}
template <Kind K, Kind ItemKind, class R, class Item>
HostErr item(R h, Item* out) {
  Object* o = find(h, K);
  if (!o || !out || o->at >= o->items.size()) return logged("item", hosterr::kBadParameter);
  // An item is a range with its kind changed to what the suite promises, a text range or a
  // paragraph. Reading it does not move the iterator. The positions are those found when the
  // iterator was made, and they are clamped when the new handle is used.
  Object r = rangeObject(o->frame, o->items[o->at].first, o->items[o->at].second);
  r.kind = ItemKind;
  *out = hand<Item>(std::move(r));
  return logged("item", hosterr::kNoError);
}

using RI = HostATETextRunsIteratorSuite;
const RI kRuns =
    SuiteBuilder<RI>()
        .set<&RI::AddRef>(addRef<Kind::Runs, HostATETextRunsIteratorRef>)
        .set<&RI::Release>(release<Kind::Runs, HostATETextRunsIteratorRef>)
        .set<&RI::IsDone>(isDone<Kind::Runs, HostATETextRunsIteratorRef>)
        .set<&RI::Next>(next<Kind::Runs, HostATETextRunsIteratorRef>)
        .set<&RI::Item>(
            item<Kind::Runs, Kind::Range, HostATETextRunsIteratorRef, HostATETextRangeRef>)
        .build();

using PI = HostATEParagraphsIteratorSuite;
const PI kParagraphs =
    SuiteBuilder<PI>()
        .set<&PI::AddRef>(addRef<Kind::Paragraphs, HostATEParagraphsIteratorRef>)
        .set<&PI::Release>(release<Kind::Paragraphs, HostATEParagraphsIteratorRef>)
        .set<&PI::IsDone>(isDone<Kind::Paragraphs, HostATEParagraphsIteratorRef>)
        .set<&PI::Next>(next<Kind::Paragraphs, HostATEParagraphsIteratorRef>)
        .set<&PI::Item>(item<Kind::Paragraphs, Kind::Paragraph, HostATEParagraphsIteratorRef,
                             HostATEParagraphRef>)
        .build();

HostErr lineItem(HostATETextLinesIteratorRef h, HostATETextLineRef* out) {
  Object* o = find(h, Kind::Lines);
  if (!o || !out || o->at >= o->lines.size()) return logged("line item", hosterr::kBadParameter);
  Object line{Kind::Line};
  line.frame = o->frame;
  // Just this line's segments go in, as the only entry. lineBaselines and the line arrays check
  // for exactly one entry.
  line.lines = {o->lines[o->at]};
  line.matrix = o->matrix;
  // A line for which no layout information was recorded still has its baseline, with an empty
  // character range and no glyphs.
  if (o->at < o->lineInfo.size()) {
    const text::LineLayout& l = o->lineInfo[o->at];
    line.start = l.start;
    line.end = l.end;
    // The glyph span is held to the list as in mapsToSingleGlyph. The line gets its own copy of
    // these glyphs, so from here on glyph indices count from the start of the line.
    const size_t first = std::min(l.firstGlyph, o->glyphs.size());
    const size_t last = std::min(first + l.glyphCount, o->glyphs.size());
    line.glyphs.assign(o->glyphs.begin() + static_cast<std::ptrdiff_t>(first),
                       o->glyphs.begin() + static_cast<std::ptrdiff_t>(last));
  }
  *out = hand<HostATETextLineRef>(std::move(line));
  return logged("line item", hosterr::kNoError);
}

using LI = HostATETextLinesIteratorSuite;
const LI kLines = SuiteBuilder<LI>()
                      .set<&LI::AddRef>(addRef<Kind::Lines, HostATETextLinesIteratorRef>)
                      .set<&LI::Release>(release<Kind::Lines, HostATETextLinesIteratorRef>)
                      .set<&LI::IsDone>(isDone<Kind::Lines, HostATETextLinesIteratorRef>)
                      .set<&LI::Next>(next<Kind::Lines, HostATETextLinesIteratorRef>)
                      .set<&LI::Item>(lineItem)
                      .build();

HostErr lineBaselines(HostATETextLineRef h, HostATEArrayLineRef* out) {
  Object* o = find(h, Kind::Line);
  if (!o || !out || o->lines.size() != 1) return logged("baselines", hosterr::kBadParameter);
  Object array{Kind::LineArray};
  array.frame = o->frame;
  array.lines = o->lines;
  *out = hand<HostATEArrayLineRef>(std::move(array));
  return logged("baselines", hosterr::kNoError);
}

// The line's glyphs cut where the font, the size or the characters' rotation changes.
HostErr lineGlyphRuns(HostATETextLineRef h, HostATEGlyphRunsIteratorRef* out) {
  Object* o = find(h, Kind::Line);
  // The glyphs come from the recorded line, but the rotation has to be read from the story, so the
  // frame must still have one.
  const Story* s = o ? storyOf(o->frame) : nullptr;
  if (!o || !out || !s) return logged("glyph runs", hosterr::kBadParameter);
  Object it{Kind::GlyphRuns};
  it.frame = o->frame;
  it.start = o->start;
  it.end = o->end;
  it.glyphs = o->glyphs;
  it.matrix = o->matrix;
  // The text may have become shorter since the line was recorded, so a glyph's character index is
  // checked against the story as it is now. A glyph whose character is gone counts as not rotated.
  const auto rotation = [&s](const text::PlacedGlyph& g) {
    return g.charIndex >= 0 && static_cast<size_t>(g.charIndex) < s->features.size()
               ? s->features[static_cast<size_t>(g.charIndex)].rotation
               : 0.0;
  };
  // Glyphs are compared with the first of their run. Sizes 12, 12, 18 in one font and with one
  // rotation give the glyph index pairs 0..2 and 2..3. Each run holds at least one glyph, which
  // glyphRunItem relies on when it reads the first.
  for (size_t i = 0; i < it.glyphs.size();) {
    size_t j = i + 1;
    while (j < it.glyphs.size() && it.glyphs[j].font == it.glyphs[i].font &&
           it.glyphs[j].size == it.glyphs[i].size &&
           rotation(it.glyphs[j]) == rotation(it.glyphs[i]))
      ++j;
    it.items.push_back({static_cast<int>(i), static_cast<int>(j)});
    i = j;
  }
  *out = hand<HostATEGlyphRunsIteratorRef>(std::move(it));
  return logged("glyph runs", hosterr::kNoError);
}

HostErr lineTextRange(HostATETextLineRef h, HostATETextRangeRef* out) {
  Object* o = find(h, Kind::Line);
  if (!o || !out || !storyOf(o->frame)) return logged("line text range", hosterr::kBadParameter);
  *out = hand<HostATETextRangeRef>(rangeObject(o->frame, o->start, o->end));
  return logged("line text range", hosterr::kNoError);
}

using TL = HostATETextLineSuite;
const TL kLine = SuiteBuilder<TL>()
                     .set<&TL::AddRef>(addRef<Kind::Line, HostATETextLineRef>)
                     .set<&TL::Release>(release<Kind::Line, HostATETextLineRef>)
                     .set<&TL::GetBaselines>(lineBaselines)
                     .set<&TL::GetGlyphRunsIterator>(lineGlyphRuns)
                     .set<&TL::GetTextRange>(lineTextRange)
                     .build();

// A run: its glyphs and its characters, from its first glyph's character to the next run's
// (or the line's end).
HostErr glyphRunItem(HostATEGlyphRunsIteratorRef h, HostATEGlyphRunRef* out) {
  Object* o = find(h, Kind::GlyphRuns);
  if (!o || !out || o->at >= o->items.size())
    return logged("glyph run item", hosterr::kBadParameter);
  const auto [b, e] = o->items[o->at];
  Object run{Kind::GlyphRun};
  run.frame = o->frame;
  run.matrix = o->matrix;
  run.glyphs.assign(o->glyphs.begin() + b, o->glyphs.begin() + e);
  // On a line of characters 0..10 with a second run whose first glyph shows character 4, the runs
  // cover 0..4 and 4..10. Ending at the next run's first character, and not after the own last
  // glyph's, keeps all characters of a ligature in its run. The maximum keeps the last run from
  // ending before it starts.
  run.start = o->glyphs[static_cast<size_t>(b)].charIndex;
  run.end = static_cast<size_t>(e) < o->glyphs.size() ? o->glyphs[static_cast<size_t>(e)].charIndex
                                                      : std::max(o->end, run.start);
  *out = hand<HostATEGlyphRunRef>(std::move(run));
  return logged("glyph run item", hosterr::kNoError);
}

using GI = HostATEGlyphRunsIteratorSuite;
const GI kGlyphRuns = SuiteBuilder<GI>()
                          .set<&GI::AddRef>(addRef<Kind::GlyphRuns, HostATEGlyphRunsIteratorRef>)
                          .set<&GI::Release>(release<Kind::GlyphRuns, HostATEGlyphRunsIteratorRef>)
                          .set<&GI::IsDone>(isDone<Kind::GlyphRuns, HostATEGlyphRunsIteratorRef>)
                          .set<&GI::Next>(next<Kind::GlyphRuns, HostATEGlyphRunsIteratorRef>)
                          .set<&GI::Item>(glyphRunItem)
                          .build();

HostErr glyphRunSize(HostATEGlyphRunRef h, int32_t* out) {
  Object* o = find(h, Kind::GlyphRun);
  if (!o || !out) return logged("glyph run size", hosterr::kBadParameter);
  *out = static_cast<int32_t>(o->glyphs.size());
  return logged("glyph run size", hosterr::kNoError);
}

HostErr glyphRunCharacters(HostATEGlyphRunRef h, int32_t* out) {
  Object* o = find(h, Kind::GlyphRun);
  const Story* s = o ? storyOf(o->frame) : nullptr;
  // The characters are counted in UTF-16 units through the story as it is now, so a live frame is
  // needed. The number can differ from glyphRunSize: a ligature of two letters is one glyph and
  // two characters.
  if (!o || !out || !s) return logged("glyph run characters", hosterr::kBadParameter);
  *out = unitsBefore(*s, o->end) - unitsBefore(*s, o->start);
  return logged("glyph run characters", hosterr::kNoError);
}

// Copies one value a glyph into `buffer`, or only counts them.
template <class T, class F>
HostErr glyphValues(const char* op, HostATEGlyphRunRef h, T* buffer, int32_t capacity,
                    int32_t* count, F value) {
  Object* o = find(h, Kind::GlyphRun);
  if (!o || !count) return logged(op, hosterr::kBadParameter);
  // The count is written before the buffer is looked at. A null buffer is therefore the way to ask
  // for the number and succeeds, unlike in contents. A buffer that is too small is an error, with
  // the count set and nothing copied.
  const int32_t n = static_cast<int32_t>(o->glyphs.size());
  *count = n;
  if (!buffer) return logged(op, hosterr::kNoError);
  if (capacity < n) return logged(op, hosterr::kBadParameter);
  for (int32_t i = 0; i < n; ++i) buffer[i] = value(*o, o->glyphs[static_cast<size_t>(i)]);
  return logged(op, hosterr::kNoError);
}

HostErr glyphRunIDs(HostATEGlyphRunRef h, uint32_t* ids, int32_t capacity, int32_t* count) {
  return glyphValues("glyph ids", h, ids, capacity, count,
                     [](const Object&, const text::PlacedGlyph& g) { return g.glyph; });
}

// The origin in the frame's text space with the engine's y running down.
HostErr glyphRunOrigins(HostATEGlyphRunRef h, HostRealPoint* origins, int32_t capacity,
                        int32_t* count) {
  return glyphValues("glyph origins", h, origins, capacity, count,
                     [](const Object& o, const text::PlacedGlyph& g) {
                       doc::Matrix inverse;
                       // toPage holds the glyph's place on the page, and the inverse of the
                       // recorded frame matrix takes it back to text space. With a frame moved by
                       // (100, 200), a glyph at (110, 190) gives (10, -10) and goes out as (10,
                       // 10). If the matrix has no inverse, the page position is used.
                       doc::Point p{g.toPage.tx, g.toPage.ty};
                       if (o.matrix.inverse(inverse)) p = inverse.apply(p);
                       return HostRealPoint{p.x, -p.y};
                     });
}

HostErr glyphRunMatrix(HostATEGlyphRunRef h, HostATEMatrix* out) {
  Object* o = find(h, Kind::GlyphRun);
  const Story* s = o ? storyOf(o->frame) : nullptr;
  if (!o || !out || !s || o->glyphs.empty())
    return logged("glyph run matrix", hosterr::kBadParameter);
  // The first glyph can speak for the whole run because lineGlyphRuns cuts runs where the rotation
  // changes. A character that is no longer in the story counts as not rotated.
  const int ch = o->glyphs.front().charIndex;
  const double degrees = ch >= 0 && static_cast<size_t>(ch) < s->features.size()
                             ? s->features[static_cast<size_t>(ch)].rotation
                             : 0.0;
  // Degrees to radians, with acos(-1) as pi. A rotation of 90 gives about 0 for the cosine and 1
  // for the sine, so the matrix is 0, -1, 1, 0. The signs of the sine terms are turned as for b
  // and c in frameMatrix. The matrix has no translation; the positions come from glyphRunOrigins.
  const double r = degrees * std::acos(-1.0) / 180;
  const double cs = std::cos(r), sn = std::sin(r);
  *out = {static_cast<float>(cs),
          static_cast<float>(-sn),
          static_cast<float>(sn),
          static_cast<float>(cs),
          0.0f,
          0.0f};
  return logged("glyph run matrix", hosterr::kNoError);
}

HostErr glyphRunTextRange(HostATEGlyphRunRef h, HostATETextRangeRef* out) {
  Object* o = find(h, Kind::GlyphRun);
  if (!o || !out || !storyOf(o->frame)) return logged("glyph run range", hosterr::kBadParameter);
  *out = hand<HostATETextRangeRef>(rangeObject(o->frame, o->start, o->end));
  return logged("glyph run range", hosterr::kNoError);
}


HostErr glyphRunFeatures(HostATEGlyphRunRef h, HostATECharFeaturesRef* out) {
  Object* o = find(h, Kind::GlyphRun);
  if (!o || !out) return logged("glyph run features", hosterr::kBadParameter);
  // uniqueChars works on a range handle, so a temporary one is made for the run's characters. It
  // is dropped after the call whether that succeeded or not; no plugin ever sees it, so nobody
  // else could release it.
  HostATETextRangeRef range = hand<HostATETextRangeRef>(rangeObject(o->frame, o->start, o->end));
  const HostErr r = uniqueChars(range, out);
  dropObject(range);
  return logged("glyph run features", r);
}

using GR = HostATEGlyphRunSuite;
const GR kGlyphRun = SuiteBuilder<GR>()
                         .set<&GR::AddRef>(addRef<Kind::GlyphRun, HostATEGlyphRunRef>)
                         .set<&GR::Release>(release<Kind::GlyphRun, HostATEGlyphRunRef>)
                         .set<&GR::GetSize>(glyphRunSize)
                         .set<&GR::GetCharacterCount>(glyphRunCharacters)
                         .set<&GR::GetGlyphIDs>(glyphRunIDs)
                         .set<&GR::GetOrigins>(glyphRunOrigins)
                         .set<&GR::GetMatrix>(glyphRunMatrix)
                         .set<&GR::GetCharFeatures>(glyphRunFeatures)
                         .set<&GR::GetTextRange>(glyphRunTextRange)
                         .build();

HostErr lineArraySize(HostATEArrayLineRef h, int32_t* size) {
  Object* o = find(h, Kind::LineArray);
  // The size is the number of baseline segments of the one line that the array was made from, not
  // a number of lines.
  if (!o || !size || o->lines.size() != 1) return logged("line array size", hosterr::kBadParameter);
  *size = static_cast<int32_t>(o->lines[0].size());
  return logged("line array size", hosterr::kNoError);
}

// A segment as the rulers show it.
HostErr lineArrayItem(HostATEArrayLineRef h, int32_t index, HostATELine* line) {
  Object* o = find(h, Kind::LineArray);
  if (!o || !line || o->lines.size() != 1 || index < 0 ||
      static_cast<size_t>(index) >= o->lines[0].size())
    return logged("line array item", hosterr::kBadParameter);
  const text::BaselineSegment& b = o->lines[0][static_cast<size_t>(index)];
  line->start = views::soften({b.start.x, b.start.y});
  line->end = views::soften({b.end.x, b.end.y});
  return logged("line array item", hosterr::kNoError);
}

using LA = HostATEArrayLineSuite;
const LA kLineArray = SuiteBuilder<LA>()
                          .set<&LA::AddRef>(addRef<Kind::LineArray, HostATEArrayLineRef>)
                          .set<&LA::Release>(release<Kind::LineArray, HostATEArrayLineRef>)
                          .set<&LA::GetSize>(lineArraySize)
                          .set<&LA::Item>(lineArrayItem)
                          .build();

HostErr paragraphRange(HostATEParagraphRef h, HostATETextRangeRef* out) {
  // A paragraph is stored like a range, so it goes through the same clamping. After text has been
  // removed, the range handed out is what is left inside the story.
  Live l = liveRange(h, Kind::Paragraph);
  if (!l || !out) return logged("paragraph range", hosterr::kBadParameter);
  *out = hand<HostATETextRangeRef>(rangeObject(l.o->frame, l.o->start, l.o->end));
  return logged("paragraph range", hosterr::kNoError);
}

using PS = HostATEParagraphSuite;
const PS kParagraph = SuiteBuilder<PS>()
                          .set<&PS::AddRef>(addRef<Kind::Paragraph, HostATEParagraphRef>)
                          .set<&PS::Release>(release<Kind::Paragraph, HostATEParagraphRef>)
                          .set<&PS::GetTextRange>(paragraphRange)
                          .build();

HostErr reflow(HostATEStoryRef h, int step) {
  Object* o = find(h, Kind::Story);
  // Suspending and resuming must balance: resuming a story object whose count is 0 would give -1
  // and is refused. The count sits on the story object, so two handles made for the same story
  // count separately.
  if (!o || !storyOf(o->frame) || o->suspended + step < 0)
    return logged("reflow", hosterr::kBadParameter);
  o->suspended += step;
  return logged("reflow", hosterr::kNoError);
}
HostErr suspendReflow(HostATEStoryRef h) { return reflow(h, 1); }
HostErr resumeReflow(HostATEStoryRef h) { return reflow(h, -1); }

HostErr storyRange(HostATEStoryRef h, HostATETextRangeRef* out) {
  Object* o = find(h, Kind::Story);
  // Covers the whole story, including text that overflows or stands in other frames of the thread.
  // getATETextRange gives only the part that belongs to one frame.
  const Story* s = o ? storyOf(o->frame) : nullptr;
  if (!s || !out) return logged("story range", hosterr::kBadParameter);
  *out = hand<HostATETextRangeRef>(rangeObject(o->frame, 0, static_cast<int>(s->chars.size())));
  return logged("story range", hosterr::kNoError);
}

// The character starting at UTF-16 position `index`; -1 past the story or inside a pair.
int characterAt(const Story& s, int32_t index) {
  // The way back through unitsBefore catches positions inside a pair. In A, U+1F600, B index 2
  // leads to code point 1, which starts at unit 1 and not 2, so the answer is -1. Index 4 is the
  // end of the story, where no character starts, and gives -1 too.
  const int at = index < 0 ? -1 : pointAtUnits(s, index, false);
  return at < 0 || at >= static_cast<int>(s.chars.size()) || unitsBefore(s, at) != index ? -1 : at;
}

HostErr storyKern(HostATEStoryRef h, int32_t index, int32_t* value) {
  Object* o = find(h, Kind::Story);
  const Story* s = o ? storyOf(o->frame) : nullptr;
  const int at = s ? characterAt(*s, index) : -1;
  if (!s || !value || at < 0) return logged("get kern", hosterr::kBadParameter);
  *value = s->features[static_cast<size_t>(at)].kerning;
  return logged("get kern", hosterr::kNoError);
}
HostErr setStoryKern(HostATEStoryRef h, int32_t index, int32_t value) {
  Object* o = find(h, Kind::Story);
  const Story* s = o ? storyOf(o->frame) : nullptr;
  const int at = s ? characterAt(*s, index) : -1;
  if (!s || at < 0) return logged("set kern", hosterr::kBadParameter);
  // The position is worked out from the story before the edit and captured by value. Only a
  // feature changes here, so the characters are reported as kept.
  return logged("set kern", text::editStory(model(), o->frame, [at, value](Story& story) {
                  story.units.kept();
                  story.features[static_cast<size_t>(at)].kerning = value;
                }));
}

using SS = HostATEStorySuite;
const SS kStory = SuiteBuilder<SS>()
                      .set<&SS::AddRef>(addRef<Kind::Story, HostATEStoryRef>)
                      .set<&SS::Release>(release<Kind::Story, HostATEStoryRef>)
                      .set<&SS::SuspendReflow>(suspendReflow)
                      .set<&SS::ResumeReflow>(resumeReflow)
                      .set<&SS::GetTextRange>(storyRange)
                      .set<&SS::GetKern>(storyKern)
                      .set<&SS::SetKern>(setStoryKern)
                      .build();

// ---- Character and paragraph features --------------------------------------------------

template <Kind K, class R>
HostErr initialize(R* out) {
  // The new set has nothing assigned: each getter answers "not assigned" until a value is set.
  // Applied with replaceOrAddChars such a set changes nothing, while setLocalChars with it puts
  // all table features back to the defaults.
  if (!out) return logged("initialize features", hosterr::kBadParameter);
  *out = hand<R>(Object{K});
  return logged("initialize features", hosterr::kNoError);
}
template <Kind K, class R>
HostErr cloneFeatures(R h, R* out) {
  Object* o = find(h, K);
  if (!o || !out) return logged("clone features", hosterr::kBadParameter);
  Object c = *o;
  // The copy brings the original's count along. Without the reset, a clone of a set with three
  // references would take three releases to go away, although the caller owns just one.
  c.refs = 1;
  *out = hand<R>(std::move(c));
  return logged("clone features", hosterr::kNoError);
}

// How a feature's value goes between the model and the suite.
template <class M, class T>
struct Convert {
  // Numbers go through a plain cast and are always accepted here; the range of the doubles is
  // checked afterwards in setFeature. The specialisations below are for types that need a new
  // handle, a lookup or a check. `in` answers whether the value was accepted.
  static T out(const M& m) { return static_cast<T>(m); }
  static bool in(T v, M& m) {
    m = static_cast<M>(v);
    return true;
  }
};
template <>
struct Convert<bool, HostBool> {
  static HostBool out(bool m) { return m ? 1 : 0; }
  static bool in(HostBool v, bool& m) {
    m = v != 0;
    return true;
  }
};
template <>
struct Convert<int, HostFontKey> {
  static HostFontKey out(int m) {
    // The added one keeps font 0 from looking like a null key. A negative index means that no font
    // was chosen and goes out as the default font's key, so a plugin always gets a key made from
    // an actual choice of font.
    return reinterpret_cast<HostFontKey>(
        static_cast<uintptr_t>((m >= 0 ? m : text::defaultFont()) + 1));
  }
  static bool in(HostFontKey v, int& m) {
    const auto i = static_cast<int64_t>(reinterpret_cast<uintptr_t>(v)) - 1;
    // The 64-bit index is held to the range of int before it is cast down, since a large key could
    // otherwise turn into the number of a known font.
    if (i < 0 || i > INT32_MAX || !text::isKnownFont(static_cast<int>(i))) return false;
    m = static_cast<int>(i);
    return true;
  }
};
template <>
struct Convert<doc::Paint, HostATEApplicationPaintRef> {
  static HostATEApplicationPaintRef out(const doc::Paint& m) {
    // Each reading of a colour makes a new paint object with its own copy, which the caller has to
    // release. Setting a colour works the other way round and copies the paint out of the handle,
    // so the handle may be released right after.
    Object p{Kind::Paint};
    p.paint = m;
    return hand<HostATEApplicationPaintRef>(std::move(p));
  }
  static bool in(HostATEApplicationPaintRef v, doc::Paint& m) {
    Object* p = find(v, Kind::Paint);
    if (p) m = p->paint;
    return p != nullptr;
  }
};
template <>
struct Convert<std::vector<double>, HostATEArrayRealRef> {
  static HostATEArrayRealRef out(const std::vector<double>& m) {
    Object a{Kind::ArrayReal};
    a.reals = m;
    return hand<HostATEArrayRealRef>(std::move(a));
  }
  static bool in(HostATEArrayRealRef v, std::vector<double>& m) {
    Object* a = find(v, Kind::ArrayReal);
    if (!a) return false;
    // Written as a negated condition so that a NaN, for which both comparisons are false, is
    // refused too. The model's list is assigned only after all lengths have passed.
    for (double d : a->reals)
      if (!(d >= 0 && d <= 10000)) return false;
    m = a->reals;
    return true;
  }
};
// Sizes and widths are positive, scales too; opacity runs 0..1.
template <auto Member>
bool acceptable(double v) {
  // The choice is made at compile time from the member. A size of 0 is refused while a line width
  // or leading of 0 is fine. Other numbers, such as the baseline shift or the rotation, only have
  // to be finite. The opacity does not come through here; setTransparency checks it.
  if constexpr (Member == &CharFeatures::size || Member == &CharFeatures::horizontalScale ||
                Member == &CharFeatures::verticalScale)
    return v > 0 && v <= 10000;
  else if constexpr (Member == &CharFeatures::lineWidth || Member == &CharFeatures::leading)
    return v >= 0 && v <= 10000;
  else return std::isfinite(v);
}

template <auto Member, uint32_t Bit, class T>
HostErr getFeature(HostATECharFeaturesRef h, HostBool* assigned, T* value) {
  Object* o = find(h, Kind::CharFeatures);
  if (!o || !assigned || !value) return logged("get char feature", hosterr::kBadParameter);
  *assigned = (o->assigned & Bit) != 0;
  // The output is written only for an assigned feature, so otherwise the caller's variable keeps
  // its old contents. For colours and dash lists this also means that no handle is made that
  // somebody would have to release.
  if (*assigned)
    *value = Convert<std::remove_cvref_t<decltype(o->chars.*Member)>, T>::out(o->chars.*Member);
  return logged("get char feature", hosterr::kNoError);
}
template <auto Member, uint32_t Bit, class T>
HostErr setFeature(HostATECharFeaturesRef h, T value) {
  Object* o = find(h, Kind::CharFeatures);
  using M = std::remove_cvref_t<decltype(o->chars.*Member)>;
  // The value is converted into a temporary first. The feature set is changed, and its bit set,
  // only when the conversion and the range check have both passed, so a refused value leaves the
  // earlier one in force.
  M m{};
  bool ok = o && Convert<M, T>::in(value, m);
  if constexpr (std::is_same_v<M, double>) ok = ok && acceptable<Member>(m);
  if (!ok) return logged("set char feature", hosterr::kBadParameter);
  o->chars.*Member = m;
  o->assigned |= Bit;
  return logged("set char feature", hosterr::kNoError);
}

// 0 none, 1 metrics, 2 optical.
HostErr setAutoKernType(HostATECharFeaturesRef h, int32_t value) {
  // Has its own setter because the general one accepts any integer. Reading goes through
  // getFeature like the others.
  Object* o = find(h, Kind::CharFeatures);
  if (!o || value < 0 || value > 2) return logged("set auto kern type", hosterr::kBadParameter);
  o->chars.autoKernType = value;
  o->assigned |= feature::kAutoKernType;
  return logged("set auto kern type", hosterr::kNoError);
}

// Adds the getter and the setter of one feature to the builder chain. Both take the same member
// and bit, so that a value that was set is also reported as assigned.
#define QX_FEATURE(Name, member, bit, Type)                          \
  .set<&CF::Get##Name>(getFeature<&CharFeatures::member, bit, Type>) \
      .set<&CF::Set##Name>(setFeature<&CharFeatures::member, bit, Type>)
using CF = HostATECharFeaturesSuite;
// Fill and FillVisible both stand for fillOn with the bit kFill, and Stroke and StrokeVisible for
// strokeOn with kStroke, so setting one of a pair is seen through the other.
const CF kCharFeatures =
    SuiteBuilder<CF>()
        .set<&CF::AddRef>(addRef<Kind::CharFeatures, HostATECharFeaturesRef>)
        .set<&CF::Release>(release<Kind::CharFeatures, HostATECharFeaturesRef>)
        .set<&CF::Initialize>(initialize<Kind::CharFeatures, HostATECharFeaturesRef>)
        .set<&CF::Clone>(cloneFeatures<Kind::CharFeatures, HostATECharFeaturesRef>) QX_FEATURE(
            Font, font, feature::kFont, HostFontKey) QX_FEATURE(FontSize, size, feature::kSize,
                                                                double)
            QX_FEATURE(HorizontalScale, horizontalScale, feature::kHScale,
                       double) QX_FEATURE(VerticalScale, verticalScale, feature::kVScale, double)
                QX_FEATURE(BaselineShift, baselineShift, feature::kShift, double) QX_FEATURE(
                    CharacterRotation, rotation, feature::kRotation,
                    double) QX_FEATURE(Tracking, tracking, feature::kTracking,
                                       int32_t) QX_FEATURE(Fill, fillOn, feature::kFill, HostBool)
                    QX_FEATURE(Stroke, strokeOn, feature::kStroke, HostBool) QX_FEATURE(
                        FillColor, fill, feature::kFillColor,
                        HostATEApplicationPaintRef) QX_FEATURE(StrokeColor, stroke,
                                                               feature::kStrokeColor,
                                                               HostATEApplicationPaintRef)
                        QX_FEATURE(LineWidth, lineWidth, feature::kLineWidth, double) QX_FEATURE(
                            FillOverPrint, fillOverprint, feature::kFillOverprint, HostBool)
                            QX_FEATURE(StrokeOverPrint, strokeOverprint, feature::kStrokeOverprint,
                                       HostBool) QX_FEATURE(FillVisible, fillOn, feature::kFill,
                                                            HostBool)
                                QX_FEATURE(StrokeVisible, strokeOn, feature::kStroke, HostBool)
                                    QX_FEATURE(Underline, underline, feature::kUnderline, HostBool)
                                        QX_FEATURE(Leading, leading, feature::kLeading, double)
                                            QX_FEATURE(AutoLeading, autoLeading,
                                                       feature::kAutoLeading, HostBool)
                                                QX_FEATURE(LineDashArray, lineDashes,
                                                           feature::kLineDashes,
                                                           HostATEArrayRealRef)
        .set<&CF::GetAutoKernType>(
            getFeature<&CharFeatures::autoKernType, feature::kAutoKernType, int32_t>)
        .set<&CF::SetAutoKernType>(setAutoKernType)
        .build();
#undef QX_FEATURE

template <auto Member, uint32_t Bit, class T>
HostErr getPara(HostATEParaFeaturesRef h, HostBool* assigned, T* value) {
  Object* o = find(h, Kind::ParaFeatures);
  if (!o || !assigned || !value) return logged("get para feature", hosterr::kBadParameter);
  *assigned = (o->assigned & Bit) != 0;
  // Reads from the nested para, which holds the two story-wide features. The indents, spacing and
  // tab stops sit directly on Object and have getters of their own.
  if (*assigned) *value = o->para.*Member;
  return logged("get para feature", hosterr::kNoError);
}
HostErr setJustification(HostATEParaFeaturesRef h, int32_t v) {
  Object* o = find(h, Kind::ParaFeatures);
  if (!o || v < 0 || v > 2) return logged("set justification", hosterr::kBadParameter);
  o->para.justification = v;
  o->assigned |= parafeature::kJustification;
  return logged("set justification", hosterr::kNoError);
}
HostErr setLeading(HostATEParaFeaturesRef h, double v) {
  Object* o = find(h, Kind::ParaFeatures);
  // The negated form refuses NaN along with values outside the range. Zero is accepted.
  if (!o || !(v >= 0 && v <= 10000)) return logged("set leading", hosterr::kBadParameter);
  o->para.leading = v;
  o->assigned |= parafeature::kLeading;
  return logged("set leading", hosterr::kNoError);
}

HostErr getFirstLineIndent(HostATEParaFeaturesRef h, HostBool* assigned, double* value) {
  Object* o = find(h, Kind::ParaFeatures);
  if (!o || !assigned || !value) return logged("get first-line indent", hosterr::kBadParameter);
  *assigned = (o->assigned & parafeature::kFirstLineIndent) != 0;
  if (*assigned) *value = o->firstLineIndent;
  return logged("get first-line indent", hosterr::kNoError);
}
HostErr setFirstLineIndent(HostATEParaFeaturesRef h, double v) {
  Object* o = find(h, Kind::ParaFeatures);
  // Negative values are allowed, so the first line may begin to the left of the others.
  if (!o || !(v >= -10000 && v <= 10000))
    return logged("set first-line indent", hosterr::kBadParameter);
  o->firstLineIndent = v;
  o->assigned |= parafeature::kFirstLineIndent;
  return logged("set first-line indent", hosterr::kNoError);
}

// Serves the space before, the space after and the start indent, which differ only in the member
// and its bit. Member and bit have to be given as a matching pair in the suite's table.
template <double Object::*Member, uint32_t Bit>
HostErr getSpace(HostATEParaFeaturesRef h, HostBool* assigned, double* value) {
  Object* o = find(h, Kind::ParaFeatures);
  if (!o || !assigned || !value) return logged("get paragraph space", hosterr::kBadParameter);
  *assigned = (o->assigned & Bit) != 0;
  if (*assigned) *value = o->*Member;
  return logged("get paragraph space", hosterr::kNoError);
}
template <double Object::*Member, uint32_t Bit>
HostErr setSpace(HostATEParaFeaturesRef h, double v) {
  Object* o = find(h, Kind::ParaFeatures);
  if (!o || !(v >= -10000 && v <= 10000))
    return logged("set paragraph space", hosterr::kBadParameter);
  o->*Member = v;
  o->assigned |= Bit;
  return logged("set paragraph space", hosterr::kNoError);
}

// The stops of a list by position, at most one a position.
void placeStop(std::vector<text::TabStop>& stops, const text::TabStop& t) {
  // Keeps the list in ascending order with no position twice. With stops at 36 and 72, placing 50
  // gives 36, 50, 72, while placing another at 72 replaces the one there with its alignment and
  // leader. Positions match only when they are exactly equal.
  for (text::TabStop& s : stops)
    if (s.position == t.position) {
      s = t;
      return;
    }
  stops.push_back(t);
  std::stable_sort(stops.begin(), stops.end(), [](const text::TabStop& a, const text::TabStop& b) {
    return a.position < b.position;
  });
}

HostErr getTabStops(HostATEParaFeaturesRef h, HostBool* assigned, HostATETabStopsRef* out) {
  Object* o = find(h, Kind::ParaFeatures);
  if (!o || !assigned || !out) return logged("get tab stops", hosterr::kBadParameter);
  *assigned = (o->assigned & parafeature::kTabStops) != 0;
  Object list{Kind::TabStops};
  // A list is handed out in either case, empty when the stops are not assigned, so the caller
  // always has a handle to release after a successful call.
  if (*assigned) list.tabs = o->tabs;
  *out = hand<HostATETabStopsRef>(std::move(list));
  return logged("get tab stops", hosterr::kNoError);
}
HostErr setTabStops(HostATEParaFeaturesRef h, HostATETabStopsRef stops) {
  Object* o = find(h, Kind::ParaFeatures);
  Object* list = find(stops, Kind::TabStops);
  if (!o || !list) return logged("set tab stops", hosterr::kBadParameter);
  // The stops are copied. Changing the list afterwards does not change the features until it is
  // set again, and releasing it does no harm to them.
  o->tabs = list->tabs;
  o->assigned |= parafeature::kTabStops;
  return logged("set tab stops", hosterr::kNoError);
}

// ---- Tab stops -------------------------------------------------------------------------

HostErr newTabStop(HostATETabStopRef* out) {
  if (!out) return logged("new tab stop", hosterr::kBadParameter);
  *out = hand<HostATETabStopRef>(Object{Kind::TabStop});
  return logged("new tab stop", hosterr::kNoError);
}
HostErr tabPosition(HostATETabStopRef h, double* v) {
  Object* o = find(h, Kind::TabStop);
  if (!o || !v) return logged("tab stop position", hosterr::kBadParameter);
  *v = o->tab.position;
  return logged("tab stop position", hosterr::kNoError);
}
HostErr setTabPosition(HostATETabStopRef h, double v) {
  Object* o = find(h, Kind::TabStop);
  // Only this stop object changes. Stops inside a list are separate copies, so moving one here
  // does not disturb the order that placeStop keeps.
  if (!o || !(v >= -10000 && v <= 10000))
    return logged("set tab stop position", hosterr::kBadParameter);
  o->tab.position = v;
  return logged("set tab stop position", hosterr::kNoError);
}
HostErr tabAlignment(HostATETabStopRef h, int32_t* v) {
  Object* o = find(h, Kind::TabStop);
  if (!o || !v) return logged("tab stop alignment", hosterr::kBadParameter);
  *v = o->tab.alignment;
  return logged("tab stop alignment", hosterr::kNoError);
}
HostErr setTabAlignment(HostATETabStopRef h, int32_t v) {
  Object* o = find(h, Kind::TabStop);
  // Four alignments, 0 to 3, are accepted. The number is stored as it is and handed back
  // unchanged.
  if (!o || v < 0 || v > 3) return logged("set tab stop alignment", hosterr::kBadParameter);
  o->tab.alignment = v;
  return logged("set tab stop alignment", hosterr::kNoError);
}
HostErr tabLeader(HostATETabStopRef h, char16_t* buffer, int32_t capacity, int32_t* length) {
  Object* o = find(h, Kind::TabStop);
  if (!o || !length) return logged("tab stop leader", hosterr::kBadParameter);
  std::string utf8;
  for (char32_t c : o->tab.leader) doc::appendUtf8(utf8, c);
  const std::u16string u = doc::toUtf16(utf8);
  *length = static_cast<int32_t>(u.size());
  // The length is written first, so a failed call still tells how large the buffer must be. An
  // empty leader needs no buffer and succeeds with length 0, where the copy below has nothing to
  // do.
  if (*length > 0 && (!buffer || capacity < *length))
    return logged("tab stop leader", hosterr::kBadParameter);
  std::copy(u.begin(), u.end(), buffer);
  return logged("tab stop leader", hosterr::kNoError);
}
HostErr setTabLeader(HostATETabStopRef h, const char16_t* leader, int32_t length) {
  Object* o = find(h, Kind::TabStop);
  // The limit of 64 counts UTF-16 units as the caller passes them, before the conversion to code
  // points. A null pointer is accepted together with length 0, which clears the leader.
  if (!o || length < 0 || length > 64 || (length > 0 && !leader))
    return logged("set tab stop leader", hosterr::kBadParameter);
  const std::u32string u = doc::toUtf32(std::u16string(leader ? leader : u"", length));
  o->tab.leader = u;
  return logged("set tab stop leader", hosterr::kNoError);
}

HostErr newTabStops(HostATETabStopsRef* out) {
  if (!out) return logged("new tab stops", hosterr::kBadParameter);
  *out = hand<HostATETabStopsRef>(Object{Kind::TabStops});
  return logged("new tab stops", hosterr::kNoError);
}
HostErr tabStopsSize(HostATETabStopsRef h, int32_t* size) {
  Object* o = find(h, Kind::TabStops);
  if (!o || !size) return logged("tab stops size", hosterr::kBadParameter);
  *size = static_cast<int32_t>(o->tabs.size());
  return logged("tab stops size", hosterr::kNoError);
}
HostErr tabStopsItem(HostATETabStopsRef h, int32_t index, HostATETabStopRef* out) {
  Object* o = find(h, Kind::TabStops);
  if (!o || !out || index < 0 || index >= static_cast<int32_t>(o->tabs.size()))
    return logged("tab stops item", hosterr::kBadParameter);
  // The caller gets a copy of the stop. To change a stop in the list, it has to be given back
  // through tabStopsReplaceOrAdd, which goes by position: a copy of the stop at 36 that was moved
  // to 48 is added beside the old one.
  Object t{Kind::TabStop};
  t.tab = o->tabs[static_cast<size_t>(index)];
  *out = hand<HostATETabStopRef>(std::move(t));
  return logged("tab stops item", hosterr::kNoError);
}
HostErr tabStopsReplaceOrAdd(HostATETabStopsRef h, HostATETabStopRef stop) {
  Object* o = find(h, Kind::TabStops);
  Object* t = find(stop, Kind::TabStop);
  if (!o || !t) return logged("replace or add tab stop", hosterr::kBadParameter);
  placeStop(o->tabs, t->tab);
  return logged("replace or add tab stop", hosterr::kNoError);
}
HostErr tabStopsRemove(HostATETabStopsRef h, int32_t index) {
  Object* o = find(h, Kind::TabStops);
  if (!o || index < 0 || index >= static_cast<int32_t>(o->tabs.size()))
    return logged("remove tab stop", hosterr::kBadParameter);
  // The later stops move down by one index, so a caller removing several by index should go from
  // the last to the first.
  o->tabs.erase(o->tabs.begin() + index);
  return logged("remove tab stop", hosterr::kNoError);
}
HostErr tabStopsRemoveAll(HostATETabStopsRef h) {
  Object* o = find(h, Kind::TabStops);
  if (!o) return logged("remove all tab stops", hosterr::kBadParameter);
  o->tabs.clear();
  return logged("remove all tab stops", hosterr::kNoError);
}
HostErr tabStopsIterator(HostATETabStopsRef h, HostATETabStopsIteratorRef* out) {
  Object* o = find(h, Kind::TabStops);
  if (!o || !out) return logged("tab stops iterator", hosterr::kBadParameter);
  Object it{Kind::TabStopsIterator};
  // The iterator walks its own copy of the stops, so the list may be changed or released in the
  // meantime. It counts over `tabs` and not over `items`, which is why it has its own done, next
  // and item functions.
  it.tabs = o->tabs;
  *out = hand<HostATETabStopsIteratorRef>(std::move(it));
  return logged("tab stops iterator", hosterr::kNoError);
}
HostErr tabIteratorDone(HostATETabStopsIteratorRef h, HostBool* done) {
  Object* o = find(h, Kind::TabStopsIterator);
  if (!o || !done) return logged("tab stops iterator done", hosterr::kBadParameter);
  *done = o->at >= o->tabs.size();
  return logged("tab stops iterator done", hosterr::kNoError);
}
HostErr tabIteratorNext(HostATETabStopsIteratorRef h) {
  Object* o = find(h, Kind::TabStopsIterator);
  if (!o || o->at >= o->tabs.size()) return logged("tab stops next", hosterr::kBadParameter);
  ++o->at;
  return logged("tab stops next", hosterr::kNoError);
}
HostErr tabIteratorItem(HostATETabStopsIteratorRef h, HostATETabStopRef* out) {
  Object* o = find(h, Kind::TabStopsIterator);
  if (!o || !out || o->at >= o->tabs.size())
    return logged("tab stops iterator item", hosterr::kBadParameter);
  Object t{Kind::TabStop};
  t.tab = o->tabs[o->at];
  *out = hand<HostATETabStopRef>(std::move(t));
  return logged("tab stops iterator item", hosterr::kNoError);
}

using TS = HostATETabStopSuite;
const TS kTabStop = SuiteBuilder<TS>()
                        .set<&TS::AddRef>(addRef<Kind::TabStop, HostATETabStopRef>)
                        .set<&TS::Release>(release<Kind::TabStop, HostATETabStopRef>)
                        .set<&TS::Initialize>(newTabStop)
                        .set<&TS::GetPosition>(tabPosition)
                        .set<&TS::SetPosition>(setTabPosition)
                        .set<&TS::GetAlignment>(tabAlignment)
                        .set<&TS::SetAlignment>(setTabAlignment)
                        .set<&TS::GetLeader>(tabLeader)
                        .set<&TS::SetLeader>(setTabLeader)
                        .build();
using TSS = HostATETabStopsSuite;
const TSS kTabStops = SuiteBuilder<TSS>()
                          .set<&TSS::AddRef>(addRef<Kind::TabStops, HostATETabStopsRef>)
                          .set<&TSS::Release>(release<Kind::TabStops, HostATETabStopsRef>)
                          .set<&TSS::Initialize>(newTabStops)
                          .set<&TSS::GetSize>(tabStopsSize)
                          .set<&TSS::Item>(tabStopsItem)
                          .set<&TSS::ReplaceOrAdd>(tabStopsReplaceOrAdd)
                          .set<&TSS::Remove>(tabStopsRemove)
                          .set<&TSS::RemoveAll>(tabStopsRemoveAll)
                          .set<&TSS::GetIterator>(tabStopsIterator)
                          .build();
using TSI = HostATETabStopsIteratorSuite;
const TSI kTabStopsIterator =
    SuiteBuilder<TSI>()
        .set<&TSI::AddRef>(addRef<Kind::TabStopsIterator, HostATETabStopsIteratorRef>)
        .set<&TSI::Release>(release<Kind::TabStopsIterator, HostATETabStopsIteratorRef>)
        .set<&TSI::IsDone>(tabIteratorDone)
        .set<&TSI::Next>(tabIteratorNext)
        .set<&TSI::Item>(tabIteratorItem)
        .build();

using PF = HostATEParaFeaturesSuite;
const PF kParaFeatures =
    SuiteBuilder<PF>()
        .set<&PF::AddRef>(addRef<Kind::ParaFeatures, HostATEParaFeaturesRef>)
        .set<&PF::Release>(release<Kind::ParaFeatures, HostATEParaFeaturesRef>)
        .set<&PF::Initialize>(initialize<Kind::ParaFeatures, HostATEParaFeaturesRef>)
        .set<&PF::Clone>(cloneFeatures<Kind::ParaFeatures, HostATEParaFeaturesRef>)
        .set<&PF::GetJustification>(
            getPara<&text::ParaFeatures::justification, parafeature::kJustification, int32_t>)
        .set<&PF::SetJustification>(setJustification)
        .set<&PF::GetLeading>(getPara<&text::ParaFeatures::leading, parafeature::kLeading, double>)
        .set<&PF::SetLeading>(setLeading)
        .set<&PF::GetFirstLineIndent>(getFirstLineIndent)
        .set<&PF::SetFirstLineIndent>(setFirstLineIndent)
        .set<&PF::GetSpaceBefore>(getSpace<&Object::spaceBefore, parafeature::kSpaceBefore>)
        .set<&PF::SetSpaceBefore>(setSpace<&Object::spaceBefore, parafeature::kSpaceBefore>)
        .set<&PF::GetSpaceAfter>(getSpace<&Object::spaceAfter, parafeature::kSpaceAfter>)
        .set<&PF::SetSpaceAfter>(setSpace<&Object::spaceAfter, parafeature::kSpaceAfter>)
        .set<&PF::GetTabStops>(getTabStops)
        .set<&PF::SetTabStops>(setTabStops)
        .set<&PF::GetStartIndent>(getSpace<&Object::startIndent, parafeature::kStartIndent>)
        .set<&PF::SetStartIndent>(setSpace<&Object::startIndent, parafeature::kStartIndent>)
        .build();

// ---- Paints ----------------------------------------------------------------------------

using AP = HostATEApplicationPaintSuite;
const AP kApplicationPaint =
    SuiteBuilder<AP>()
        .set<&AP::AddRef>(addRef<Kind::Paint, HostATEApplicationPaintRef>)
        .set<&AP::Release>(release<Kind::Paint, HostATEApplicationPaintRef>)
        .build();

HostErr getAIColor(HostATEApplicationPaintRef h, HostColor* out) {
  Object* o = find(h, Kind::Paint);
  if (!o || !out) return logged("application paint to colour", hosterr::kBadParameter);
  *out = paint::colorOf(model().currentDocument(), o->paint, {});
  return logged("application paint to colour", hosterr::kNoError);
}

HostErr getApplicationPaint(const HostColor* c, HostATEApplicationPaintRef* out) {
  // Gradients and patterns are refused before any conversion: only plain colours become paints of
  // the text engine through this call.
  if (!c || !out || c->kind == colorkind::kGradient || c->kind == colorkind::kPattern)
    return logged("colour to application paint", hosterr::kBadParameter);
  Object p{Kind::Paint};
  // Colours are resolved against the current document, here as in getAIColor. A failure of the
  // conversion is passed on with its own error code, and no handle is made.
  if (HostErr e = paint::paintOf(model().currentDocument(), *c, true, p.paint))
    return logged("colour to application paint", e);
  *out = hand<HostATEApplicationPaintRef>(std::move(p));
  return logged("colour to application paint", hosterr::kNoError);
}

HostErr getTransparency(HostATECharFeaturesRef h, HostDictionaryRef dict) {
  Object* o = find(h, Kind::CharFeatures);
  // dictOf gives an empty reference for a handle that does not carry the dictionary tag, and the
  // model's check then turns it away before anything is written.
  if (!o || !model().valid(dictOf(dict))) return logged("get transparency", hosterr::kBadParameter);
  // A set that does not assign the opacity is written out as fully opaque, 1.0, so the entry is
  // there after each successful call. The dictionary alone does not tell whether the opacity was
  // assigned.
  const double opacity = (o->assigned & feature::kOpacity) ? o->chars.opacity : 1.0;
  return logged("get transparency", model().set(dictOf(dict), "Opacity", opacity));
}

HostErr setTransparency(HostDictionaryRef dict, HostATECharFeaturesRef h) {
  Object* o = find(h, Kind::CharFeatures);
  const doc::Value* v = o ? model().get(dictOf(dict), "Opacity") : nullptr;
  // The entry has to hold a double. A missing key, a value of another type, a number outside 0..1
  // and a NaN all end in the same error, and the feature set stays as it was.
  const double* opacity = v ? std::get_if<double>(v) : nullptr;
  if (!opacity || !(*opacity >= 0 && *opacity <= 1))
    return logged("set transparency", hosterr::kBadParameter);
  o->chars.opacity = *opacity;
  o->assigned |= feature::kOpacity;
  return logged("set transparency", hosterr::kNoError);
}

using TP = HostTextEnginePaintSuite;
const TP kEnginePaint = SuiteBuilder<TP>()
                            .set<&TP::GetAIColor>(getAIColor)
                            .set<&TP::GetATEApplicationPaint>(getApplicationPaint)
                            .set<&TP::GetTransparencyAttrs>(getTransparency)
                            .set<&TP::SetTransparencyAttrs>(setTransparency)
                            .build();

// ---- The text selection -------------------------------------------------------------

HostErr rangesSize(HostATETextRangesRef h, int32_t* size) {
  Object* o = find(h, Kind::Ranges);
  if (!o || !size) return logged("ranges size", hosterr::kBadParameter);
  *size = static_cast<int32_t>(o->selection.size());
  return logged("ranges size", hosterr::kNoError);
}

HostErr rangesItem(HostATETextRangesRef h, int32_t n, HostATETextRangeRef* out) {
  Object* o = find(h, Kind::Ranges);
  if (!o || !out || n < 0 || n >= static_cast<int32_t>(o->selection.size()))
    return logged("ranges item", hosterr::kBadParameter);
  // The list was copied when the selection was asked for. Each item is turned into a new range
  // handle, whose positions are held to the story when it is used.
  const text::TextSelection& t = o->selection[static_cast<size_t>(n)];
  *out = hand<HostATETextRangeRef>(rangeObject(t.frame, t.start, t.end));
  return logged("ranges item", hosterr::kNoError);
}

using RL = HostATETextRangesSuite;
const RL kRanges = SuiteBuilder<RL>()
                       .set<&RL::AddRef>(addRef<Kind::Ranges, HostATETextRangesRef>)
                       .set<&RL::Release>(release<Kind::Ranges, HostATETextRangesRef>)
                       .set<&RL::GetSize>(rangesSize)
                       .set<&RL::Item>(rangesItem)
                       .build();

// ---- Character inspectors and value arrays ------------------------------------------

HostErr charInspector(HostATETextRangeRef h, HostATECharInspectorRef* out) {
  Live l = liveRange(h);
  if (!l || !out) return logged("char inspector", hosterr::kBadParameter);
  Object o{Kind::CharInspector};
  // Copies the features of the range's characters, so the inspector does not follow later edits.
  // There is one entry a code point: A, U+1F600, B gives three entries, while rangeSize reports
  // four units for the same range.
  o.inspected.assign(l.story->features.begin() + l.o->start, l.story->features.begin() + l.o->end);
  *out = hand<HostATECharInspectorRef>(std::move(o));
  return logged("char inspector", hosterr::kNoError);
}

HostErr inspectedStroke(HostATECharInspectorRef h, HostATEArrayBoolRef* out) {
  Object* o = find(h, Kind::CharInspector);
  if (!o || !out) return logged("inspected stroke", hosterr::kBadParameter);
  Object a{Kind::ArrayBool};
  // One value a character in the order of the range, stored as 1 or 0. The arrays made by the
  // other inspector functions keep the same order, so equal indices in them speak of the same
  // character.
  for (const CharFeatures& f : o->inspected) a.reals.push_back(f.strokeOn ? 1 : 0);
  *out = hand<HostATEArrayBoolRef>(std::move(a));
  return logged("inspected stroke", hosterr::kNoError);
}
HostErr inspectedLineWidth(HostATECharInspectorRef h, HostATEArrayRealRef* out) {
  Object* o = find(h, Kind::CharInspector);
  if (!o || !out) return logged("inspected line width", hosterr::kBadParameter);
  Object a{Kind::ArrayReal};
  for (const CharFeatures& f : o->inspected) a.reals.push_back(f.lineWidth);
  *out = hand<HostATEArrayRealRef>(std::move(a));
  return logged("inspected line width", hosterr::kNoError);
}
// Serves the features that are plain numbers, one instance a member. Booleans, fonts and dash
// lists need another kind of array and have functions of their own.
template <double CharFeatures::*Member>
HostErr inspectedReals(HostATECharInspectorRef h, HostATEArrayRealRef* out) {
  Object* o = find(h, Kind::CharInspector);
  if (!o || !out) return logged("inspected values", hosterr::kBadParameter);
  Object a{Kind::ArrayReal};
  for (const CharFeatures& f : o->inspected) a.reals.push_back(f.*Member);
  *out = hand<HostATEArrayRealRef>(std::move(a));
  return logged("inspected values", hosterr::kNoError);
}
// Font indices (the default font's where a character has none), handed out as keys.
HostErr inspectedFonts(HostATECharInspectorRef h, HostATEArrayFontRef* out) {
  Object* o = find(h, Kind::CharInspector);
  if (!o || !out) return logged("inspected fonts", hosterr::kBadParameter);
  Object a{Kind::ArrayFont};
  for (const CharFeatures& f : o->inspected)
    a.reals.push_back(f.font >= 0 ? f.font : text::defaultFont());
  *out = hand<HostATEArrayFontRef>(std::move(a));
  return logged("inspected fonts", hosterr::kNoError);
}
HostErr inspectedDashes(HostATECharInspectorRef h, HostATEArrayArrayRealRef* out) {
  Object* o = find(h, Kind::CharInspector);
  if (!o || !out) return logged("inspected dashes", hosterr::kBadParameter);
  Object a{Kind::ArrayArrayReal};
  // Each character contributes its whole dash list, empty ones included, so the outer index still
  // stands for the character.
  for (const CharFeatures& f : o->inspected) a.realArrays.push_back(f.lineDashes);
  *out = hand<HostATEArrayArrayRealRef>(std::move(a));
  return logged("inspected dashes", hosterr::kNoError);
}

using CI = HostATECharInspectorSuite;
const CI kCharInspector =
    SuiteBuilder<CI>()
        .set<&CI::AddRef>(addRef<Kind::CharInspector, HostATECharInspectorRef>)
        .set<&CI::Release>(release<Kind::CharInspector, HostATECharInspectorRef>)
        .set<&CI::GetStroke>(inspectedStroke)
        .set<&CI::GetLineWidth>(inspectedLineWidth)
        .set<&CI::GetLineDashArray>(inspectedDashes)
        .set<&CI::GetHorizontalScale>(inspectedReals<&CharFeatures::horizontalScale>)
        .set<&CI::GetCharacterRotation>(inspectedReals<&CharFeatures::rotation>)
        .set<&CI::GetFont>(inspectedFonts)
        .build();

template <Kind K, class R>
HostErr arraySize(R h, int32_t* size) {
  Object* o = find(h, K);
  if (!o || !size) return logged("array size", hosterr::kBadParameter);
  *size = static_cast<int32_t>(K == Kind::ArrayArrayReal ? o->realArrays.size() : o->reals.size());
  return logged("array size", hosterr::kNoError);
}
template <Kind K, class R>
Object* arrayAt(R h, int32_t index) {
  Object* o = find(h, K);
  // Only arrays of arrays keep their elements in realArrays. Number, boolean and font arrays all
  // use reals, so this one bounds check serves every item function below. A bad handle and an
  // index out of range both give null.
  const size_t n = !o ? 0 : K == Kind::ArrayArrayReal ? o->realArrays.size() : o->reals.size();
  return o && index >= 0 && static_cast<size_t>(index) < n ? o : nullptr;
}
HostErr realItem(HostATEArrayRealRef h, int32_t index, double* value) {
  Object* o = arrayAt<Kind::ArrayReal>(h, index);
  if (!o || !value) return logged("real array item", hosterr::kBadParameter);
  *value = o->reals[static_cast<size_t>(index)];
  return logged("real array item", hosterr::kNoError);
}
HostErr newRealArray(const double* values, int32_t count, HostATEArrayRealRef* out) {
  // At most 100000 values are taken, and a null pointer is fine for an empty array. Any finite
  // number may go in; the narrower limits for dash lengths are applied when the array is set as a
  // feature.
  if (!out || count < 0 || count > 100000 || (count > 0 && !values))
    return logged("new real array", hosterr::kBadParameter);
  Object a{Kind::ArrayReal};
  a.reals.assign(values, values + count);
  for (double v : a.reals)
    if (!std::isfinite(v)) return logged("new real array", hosterr::kBadParameter);
  *out = hand<HostATEArrayRealRef>(std::move(a));
  return logged("new real array", hosterr::kNoError);
}
HostErr boolItem(HostATEArrayBoolRef h, int32_t index, HostBool* value) {
  Object* o = arrayAt<Kind::ArrayBool>(h, index);
  if (!o || !value) return logged("bool array item", hosterr::kBadParameter);
  *value = o->reals[static_cast<size_t>(index)] != 0 ? 1 : 0;
  return logged("bool array item", hosterr::kNoError);
}
HostErr fontItem(HostATEArrayFontRef h, int32_t index, HostFontKey* font) {
  // The stored value is the font's index. The conversion to a key, with its added one, happens
  // only on the way out, so keys from here can be passed directly to the font feature's setter.
  Object* o = arrayAt<Kind::ArrayFont>(h, index);
  if (!o || !font) return logged("font array item", hosterr::kBadParameter);
  *font = Convert<int, HostFontKey>::out(static_cast<int>(o->reals[static_cast<size_t>(index)]));
  return logged("font array item", hosterr::kNoError);
}
HostErr realArrayItem(HostATEArrayArrayRealRef h, int32_t index, HostATEArrayRealRef* value) {
  Object* o = arrayAt<Kind::ArrayArrayReal>(h, index);
  if (!o || !value) return logged("real arrays item", hosterr::kBadParameter);
  // Each call makes a new array object holding a copy of the inner list, and the caller has to
  // release it separately from the outer array.
  Object a{Kind::ArrayReal};
  a.reals = o->realArrays[static_cast<size_t>(index)];
  *value = hand<HostATEArrayRealRef>(std::move(a));
  return logged("real arrays item", hosterr::kNoError);
}

using AR = HostATEArrayRealSuite;
const AR kArrayReal = SuiteBuilder<AR>()
                          .set<&AR::AddRef>(addRef<Kind::ArrayReal, HostATEArrayRealRef>)
                          .set<&AR::Release>(release<Kind::ArrayReal, HostATEArrayRealRef>)
                          .set<&AR::GetSize>(arraySize<Kind::ArrayReal, HostATEArrayRealRef>)
                          .set<&AR::Item>(realItem)
                          .set<&AR::Initialize>(newRealArray)
                          .build();
using AB = HostATEArrayBoolSuite;
const AB kArrayBool = SuiteBuilder<AB>()
                          .set<&AB::AddRef>(addRef<Kind::ArrayBool, HostATEArrayBoolRef>)
                          .set<&AB::Release>(release<Kind::ArrayBool, HostATEArrayBoolRef>)
                          .set<&AB::GetSize>(arraySize<Kind::ArrayBool, HostATEArrayBoolRef>)
                          .set<&AB::Item>(boolItem)
                          .build();
using AF = HostATEArrayFontRefSuite;
const AF kArrayFont = SuiteBuilder<AF>()
                          .set<&AF::AddRef>(addRef<Kind::ArrayFont, HostATEArrayFontRef>)
                          .set<&AF::Release>(release<Kind::ArrayFont, HostATEArrayFontRef>)
                          .set<&AF::GetSize>(arraySize<Kind::ArrayFont, HostATEArrayFontRef>)
                          .set<&AF::Item>(fontItem)
                          .build();
using AA = HostATEArrayArrayRealSuite;
const AA kArrayArrayReal =
    SuiteBuilder<AA>()
        .set<&AA::AddRef>(addRef<Kind::ArrayArrayReal, HostATEArrayArrayRealRef>)
        .set<&AA::Release>(release<Kind::ArrayArrayReal, HostATEArrayArrayRealRef>)
        .set<&AA::GetSize>(arraySize<Kind::ArrayArrayReal, HostATEArrayArrayRealRef>)
        .set<&AA::Item>(realArrayItem)
        .build();

}  // namespace

HostErr hasTextFocus(HostBool* focus) {
  // Text has the focus exactly when the current document has a text selection; no separate state
  // is kept for it.
  if (!focus) return logged("has text focus", hosterr::kBadParameter);
  *focus = text::textSelection(model(), model().currentDocument()).empty() ? 0 : 1;
  return logged("has text focus", hosterr::kNoError);
}

HostErr getTextSelection(HostATETextRangesRef* ranges) {
  // Without a current document this is an error. With one but nothing selected, the call succeeds
  // and the list has the size 0.
  if (!ranges || !model().currentDocument())
    return logged("get text selection", hosterr::kBadParameter);
  Object o{Kind::Ranges};
  o.selection = text::textSelection(model(), model().currentDocument());
  *ranges = hand<HostATETextRangesRef>(std::move(o));
  return logged("get text selection", hosterr::kNoError);
}

// ---- The document's text resources and their find object -----------------------------

HostErr currentTextResources(HostATEDocumentTextResourcesRef* out) {
  // The resources object carries no data of its own. It serves as the handle that getFind asks
  // for.
  if (!out || !model().currentDocument()) return logged("text resources", hosterr::kBadParameter);
  *out = hand<HostATEDocumentTextResourcesRef>(Object{Kind::TextResources});
  return logged("text resources", hosterr::kNoError);
}
HostErr getFind(HostATEDocumentTextResourcesRef h, HostATEFindRef* out) {
  // Each call makes a new find object, with its own texts, range and position, so searches do not
  // disturb each other. It has no frame until setSearchRange gives it one, and findMatch needs
  // that frame's story.
  if (!find(h, Kind::TextResources) || !out) return logged("get find", hosterr::kBadParameter);
  *out = hand<HostATEFindRef>(Object{Kind::Find});
  return logged("get find", hosterr::kNoError);
}

// A find object with its search range held to its story as it is now (the position too).
Live liveFind(HostATEFindRef h) {
  // A find object stores its range like a text range, so liveRange can clamp it. The search
  // position is then held between the clamped start and end, which keeps it usable after the text
  // was shortened.
  Live l = liveRange(h, Kind::Find);
  if (l)
    l.o->at = std::clamp(l.o->at, static_cast<size_t>(l.o->start), static_cast<size_t>(l.o->end));
  return l;
}

HostErr setFindText(HostATEFindRef h, const char16_t* in, bool replacement) {
  constexpr const char* op = "set find text";
  Object* o = find(h, Kind::Find);
  // The text is read up to its terminating zero, as there is no length argument, so a null pointer
  // has to be refused. Neither the range nor the search position changes, so a new search text
  // goes on from where the last one stopped.
  if (!o || !in) return logged(op, hosterr::kBadParameter);
  (replacement ? o->replacement : o->search) = doc::toUtf32(std::u16string(in));
  return logged(op, hosterr::kNoError);
}
HostErr setSearchChars(HostATEFindRef h, const char16_t* in) { return setFindText(h, in, false); }
HostErr setReplaceChars(HostATEFindRef h, const char16_t* in) { return setFindText(h, in, true); }

HostErr setSearchRange(HostATEFindRef h, HostATETextRangeRef range) {
  Object* o = find(h, Kind::Find);
  Live r = liveRange(range);
  if (!o || !r) return logged("set search range", hosterr::kBadParameter);
  // The positions are copied, so moving or releasing the range afterwards has no effect on the
  // search. The search position goes back to the start of the range.
  o->frame = r.o->frame;
  o->start = r.o->start;
  o->end = r.o->end;
  o->at = static_cast<size_t>(r.o->start);
  return logged("set search range", hosterr::kNoError);
}

HostErr findMatch(HostATEFindRef h, HostATETextRangeRef* match, HostBool* found) {
  Live l = liveFind(h);
  if (!l || !match || !found) return logged("find match", hosterr::kBadParameter);
  *match = nullptr;
  *found = 0;
  const std::u32string& chars = l.story->chars;
  // An empty search text would match at every position without moving on, so it is treated as
  // found nowhere. Not finding anything is still a success, with a null match and found at 0.
  const size_t at = l.o->search.empty() ? std::u32string::npos : chars.find(l.o->search, l.o->at);
  // The search itself runs through the whole rest of the story, so a hit has to be checked against
  // the range: a match that reaches past the end does not count. The position then stays where it
  // was.
  if (at != std::u32string::npos && at + l.o->search.size() <= static_cast<size_t>(l.o->end)) {
    const int start = static_cast<int>(at), end = start + static_cast<int>(l.o->search.size());
    *match = hand<HostATETextRangeRef>(rangeObject(l.o->frame, start, end));
    *found = 1;
    // The next search begins after this match, so matches do not overlap: "aa" in "aaaa" is found
    // at 0..2 and 2..4, and then no more.
    l.o->at = static_cast<size_t>(end);
  }
  return logged("find match", hosterr::kNoError);
}

HostErr replaceMatch(HostATEFindRef h, HostATETextRangeRef match) {
  constexpr const char* op = "replace match";
  Live l = liveFind(h);
  Live m = liveRange(match);
  // The match must come from the frame that is being searched, because its positions are used
  // below to adjust the search range.
  if (!l || !m || m.o->frame != l.o->frame) return logged(op, hosterr::kBadParameter);
  // Positions and replacement are copied before the edit. An empty replacement is allowed and
  // deletes the match.
  const int start = m.o->start, end = m.o->end;
  const std::u32string add = l.o->replacement;
  const HostErr e = text::editStory(model(), m.o->frame, [&](Story& s) {
    // The replacement looks like the first character it replaces (else the one before it).
    CharFeatures look = start < end           ? s.features[start]
                        : start > 0           ? s.features[start - 1]
                        : !s.features.empty() ? s.features[0]
                                              : s.defaults;
    look.kerning = 0;
    // The look has been read by now, which must happen before its source is erased. Around the
    // change of the characters, `erasing` comes before and `inserted` after, as each needs the
    // text in that state. The features are then cut and filled in the same places, so both lists
    // stay equally long.
    s.units.erasing(s.chars, static_cast<size_t>(start), static_cast<size_t>(end));
    s.chars.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), add);
    s.units.inserted(s.chars, static_cast<size_t>(start), add.size());
    s.features.erase(s.features.begin() + start, s.features.begin() + end);
    s.features.insert(s.features.begin() + start, add.size(), look);
  });
  if (e) return logged(op, e);
  // For a search range 0..20 and a match 5..8 replaced by five characters, grown is 2: the range
  // becomes 0..22, the match 5..10, and the search goes on at 10. With a shorter replacement grown
  // is negative and the range shrinks.
  const int grown = static_cast<int>(add.size()) - (end - start);
  // Only a match lying inside the search range changes its length. For one outside, the end stays,
  // and liveFind holds the position to the range at the next call.
  if (start >= l.o->start && end <= l.o->end) l.o->end += grown;
  m.o->end = start + static_cast<int>(add.size());
  // Going on after the new text keeps it from being searched itself. Replacing "a" by "aa" would
  // otherwise find a match in its own result again and again.
  l.o->at = static_cast<size_t>(m.o->end);
  return logged(op, hosterr::kNoError);
}

HostErr preReplaceAll(HostATEFindRef h, int32_t* position, int32_t* start) {
  Live l = liveFind(h);
  if (!l || !position || !start) return logged("pre replace all", hosterr::kBadParameter);
  *position = unitsBefore(*l.story, static_cast<int>(l.o->at));
  *start = unitsBefore(*l.story, l.o->start);
  return logged("pre replace all", hosterr::kNoError);
}
HostErr restoreReplaceAll(HostATEFindRef h, int32_t position, int32_t start) {
  Live l = liveFind(h);
  const int at = l ? pointAtUnits(*l.story, position, false) : -1;
  const int from = l ? pointAtUnits(*l.story, start, false) : -1;
  // The values may come from before a series of replacements, so they are checked against the
  // story as it is now. If either is refused, the find object stays as it was.
  if (!l || at < 0 || from < 0 || from > l.o->end)
    return logged("restore replace all", hosterr::kBadParameter);
  // The end is not among the saved values: the range keeps its present end, which replaceMatch has
  // moved along with the text. The position is held between the restored start and that end.
  l.o->start = from;
  l.o->at = static_cast<size_t>(std::clamp(at, from, l.o->end));
  return logged("restore replace all", hosterr::kNoError);
}

using DR = HostATEDocumentTextResourcesSuite;
const DR kDocumentResources =
    SuiteBuilder<DR>()
        .set<&DR::AddRef>(addRef<Kind::TextResources, HostATEDocumentTextResourcesRef>)
        .set<&DR::Release>(release<Kind::TextResources, HostATEDocumentTextResourcesRef>)
        .set<&DR::GetCurrent>(currentTextResources)
        .set<&DR::GetFind>(getFind)
        .build();

using FI = HostATEFindSuite;
const FI kFind = SuiteBuilder<FI>()
                     .set<&FI::AddRef>(addRef<Kind::Find, HostATEFindRef>)
                     .set<&FI::Release>(release<Kind::Find, HostATEFindRef>)
                     .set<&FI::SetSearchChars>(setSearchChars)
                     .set<&FI::SetReplaceChars>(setReplaceChars)
                     .set<&FI::SetSearchRange>(setSearchRange)
                     .set<&FI::FindMatch>(findMatch)
                     .set<&FI::ReplaceMatch>(replaceMatch)
                     .set<&FI::GetPreReplaceAllSettings>(preReplaceAll)
                     .set<&FI::RestorePreReplaceAllSettings>(restoreReplaceAll)
                     .build();

void installTextSuites(Host& host) {
  // The host is given the address of each table, so the tables must outlast it, which they do as
  // constants of the program. A new suite needs its own line here besides its table, or plugins
  // cannot get it.
  offer(host, &kDocumentResources);
  offer(host, &kFind);
  offer(host, &kCharInspector);
  offer(host, &kArrayReal);
  offer(host, &kArrayBool);
  offer(host, &kArrayFont);
  offer(host, &kArrayArrayReal);
  offer(host, &kRanges);
  offer(host, &kTextFrame);
  offer(host, &kATEFrame);
  offer(host, &kRange);
  offer(host, &kRuns);
  offer(host, &kParagraphs);
  offer(host, &kParagraph);
  offer(host, &kLines);
  offer(host, &kLine);
  offer(host, &kGlyphRuns);
  offer(host, &kGlyphRun);
  offer(host, &kLineArray);
  offer(host, &kStory);
  offer(host, &kCharFeatures);
  offer(host, &kParaFeatures);
  offer(host, &kTabStop);
  offer(host, &kTabStops);
  offer(host, &kTabStopsIterator);
  offer(host, &kApplicationPaint);
  offer(host, &kEnginePaint);
}

}  // namespace qxhost::detail
