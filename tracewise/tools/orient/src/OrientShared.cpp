// What the orientation tools share: their point snapping, turning matrices, the accumulated
// rotation of turned art and the reference lines kept in the document.
#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>
#include <vector>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "host/TextEngineSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/Outlines.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/PathHits.h"
#include "tracewise/toolbase/PathQueries.h"
#include "tracewise/toolbase/SymbolAnchors.h"
#include "tracewise/tools/Orient.h"

namespace tracewise {

namespace {

// The host's own snapping never reaches farther than this for the orientation tools.
constexpr int32_t kHostSnapPixelsCap = 8;
// The host snaps from a point moved off the cursor by this much, so that a result on the
// cursor itself tells "not snapped" apart.
constexpr double kHostSnapNudge = 0.00005;
// A snapped point this close to an anchor lies on it.
constexpr double kOnAnchorTolerance = 0.005;
// The nearest-point search starts from this value; a candidate must beat it as well as lie within
// the tolerance.
constexpr double kNoDistance = 999999;
constexpr const char* kSnapTolerancePreference = "snappingTolerance";
// Indexes into gHeldSuites. The accessors cast the entry without a check, so a slot number and the
// suite type in its cast have to change together.
constexpr int32_t kTransformArtSlot = 26, kTransformAgainSlot = 27;
// The host's art type of text frames.
constexpr int16_t kTextFrameArt = 12;

const HostArraySuite* arraySuite() {
  return static_cast<const HostArraySuite*>(gHeldSuites[kArraySlot]);
}

// Sets the host's snapping tolerance for its lifetime and puts the old value back on every
// way out.
class SnapToleranceScope {
 public:
  explicit SnapToleranceScope(int32_t pixels) {
    if (sAIPreference == nullptr) return;
    // The old value is read before the new one is written. If the read fails nothing is written,
    // because the destructor would have no real value to put back.
    held_ = sAIPreference->GetIntegerPreference(nullptr, kSnapTolerancePreference, &old_) == 0;
    if (held_) sAIPreference->PutIntegerPreference(nullptr, kSnapTolerancePreference, pixels);
  }
  ~SnapToleranceScope() {
    if (held_) sAIPreference->PutIntegerPreference(nullptr, kSnapTolerancePreference, old_);
  }
  // A copy would put the old value back a second time, possibly over a later setting.
  SnapToleranceScope(const SnapToleranceScope&) = delete;
  SnapToleranceScope& operator=(const SnapToleranceScope&) = delete;

 private:
  bool held_ = false;
  int32_t old_ = 0;
};

// The box is grown by d on every side with its edges included: sides at 10 and 20 with d = 3
// accept 7 to 23. Taking min and max lets the bounds come in either order. Art whose bounds cannot
// be read counts as not near.
bool inGrownBounds(HostArtHandle art, const HostRealPoint& p, double d) {
  HostRealRect b{};
  if (sAIArt->GetArtBounds(art, &b) != 0) return false;
  return p.h >= (std::min)(b.left, b.right) - d && p.h <= (std::max)(b.left, b.right) + d &&
         p.v >= (std::min)(b.top, b.bottom) - d && p.v <= (std::max)(b.top, b.bottom) + d;
}

// A point-text frame's anchor: where its frame matrix puts the frame's origin.
bool pointTextAnchor(HostArtHandle frame, HostRealPoint& anchor) {
  const auto* frames =
      static_cast<const HostATETextFrameSuite*>(gTextEngineSuite<HostATETextFrameSuite>);
  const auto* texts = static_cast<const HostTextFrameSuite*>(gHeldSuites[kTextFrameSlot]);
  HostATETextFrameRef engineFrame = nullptr;
  if (frames == nullptr || texts == nullptr || texts->GetATETextFrame(frame, &engineFrame) != 0 ||
      engineFrame == nullptr)
    return false;
  HostATEMatrix m{};
  const HostErr read = frames->GetMatrix(engineFrame, &m);
  // Released before the result is looked at, so the early return below cannot leak the frame
  // reference.
  frames->Release(engineFrame);
  // A value that is not finite would spoil the distance comparisons of the callers, so such a
  // frame has no anchor.
  if (read != 0 || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return false;
  anchor = {m.tx, m.ty};
  return true;
}

// The ends of a point-text frame's first baseline: the start of its first segment and the
// end of its last, in artwork coordinates. False when the frame sets no line or its first
// line has no baseline.
bool firstBaselineEnds(HostArtHandle frame, HostRealPoint& first, HostRealPoint& last) {
  const auto* frames =
      static_cast<const HostATETextFrameSuite*>(gTextEngineSuite<HostATETextFrameSuite>);
  const auto* texts = static_cast<const HostTextFrameSuite*>(gHeldSuites[kTextFrameSlot]);
  const auto* iterators =
      static_cast<const HostATETextLinesIteratorSuite*>(gHeldSuites[kATETextLinesIteratorSlot]);
  const auto* lines = static_cast<const HostATETextLineSuite*>(gHeldSuites[kATETextLineSlot]);
  const auto* arrays = static_cast<const HostATEArrayLineSuite*>(gHeldSuites[kATEArrayLineSlot]);
  const auto* hardSoft = static_cast<const HostHardSoftSuite*>(gHeldSuites[kHardSoftSlot]);
  if (frames == nullptr || texts == nullptr || iterators == nullptr || lines == nullptr ||
      arrays == nullptr || hardSoft == nullptr)
    return false;
  HostATETextFrameRef engineFrame = nullptr;
  if (texts->GetATETextFrame(frame, &engineFrame) != 0 || engineFrame == nullptr) return false;
  // The references start as null so that the cleanup at the end can tell which of them were
  // obtained, wherever the chain below stops.
  HostATETextLinesIteratorRef it = nullptr;
  HostATETextLineRef line = nullptr;
  HostATEArrayLineRef baselines = nullptr;
  HostBool done = 1;
  bool found = false;
  // Each step needs the object the step before it returned, and the short circuit stops at the
  // first failure. Only the first item of the iterator is read, hence only the first line.
  if (frames->GetTextLinesIterator(engineFrame, &it) == 0 && it != nullptr &&
      iterators->IsDone(it, &done) == 0 && !done && iterators->Item(it, &line) == 0 &&
      line != nullptr && lines->GetBaselines(line, &baselines) == 0 && baselines != nullptr) {
    int32_t n = 0;
    HostATELine a{}, b{};
    // With a single baseline segment, n - 1 is 0 and both ends come from that segment. The outputs
    // may be half written when a later step fails, so callers may use them only after true.
    found = arrays->GetSize(baselines, &n) == 0 && n > 0 && arrays->Item(baselines, 0, &a) == 0 &&
            arrays->Item(baselines, n - 1, &b) == 0 &&
            hardSoft->HardenPoint(&a.start, &first) == 0 &&
            hardSoft->HardenPoint(&b.end, &last) == 0 && std::isfinite(first.h) &&
            std::isfinite(first.v) && std::isfinite(last.h) && std::isfinite(last.v);
  }
  if (baselines != nullptr) arrays->Release(baselines);
  if (line != nullptr) lines->Release(line);
  if (it != nullptr) iterators->Release(it);
  frames->Release(engineFrame);
  return found;
}

// Whether a visible point-text anchor lies within `d` of the point.
bool nearPointTextAnchor(const HostRealPoint& p, double d) {
  HostArtSet set = nullptr;
  size_t count = 0;
  collectVisibleTextImageSymbolArt(set, count);
  if (set == nullptr) return false;
  bool close = false;
  // The search ends at the first anchor near enough, since only a yes or no is wanted, and still
  // passes the disposal of the set below.
  for (size_t i = 0; i < count && !close; ++i) {
    HostArtHandle art = nullptr;
    HostRealPoint anchor{};
    close = sAIArtSet->IndexArtSet(set, i, &art) == 0 && art != nullptr &&
            pluginbase::artType(art) == kTextFrameArt && pointTextAnchor(art, anchor) &&
            std::hypot(anchor.h - p.h, anchor.v - p.v) <= d;
  }
  sAIArtSet->DisposeArtSet(&set);
  return close;
}

// Anchors and first-baseline ends of point text, corners of placed, raster and symbol art, and the
// anchors of a symbol's definition where the instance places them, within the tolerance; the
// nearest wins, the first found on ties.
bool snapToObjects(const HostRealPoint& p, double d, HostRealPoint& out) {
  HostArtSet set = nullptr;
  size_t count = 0;
  collectVisibleTextImageSymbolArt(set, count);
  if (set == nullptr) return false;
  double best = kNoDistance;
  bool found = false;
  auto consider = [&](const HostRealPoint& q) {
    const double dist = std::hypot(q.h - p.h, q.v - p.v);
    // The strict comparison with the best keeps the first of equals. With d = 2.5 and distances 3,
    // 2, 2 the first is too far, the second is taken and the third changes nothing. If no
    // candidate fits, out keeps the value the caller put in.
    if (dist <= d && dist < best) {
      best = dist;
      out = q;
      found = true;
    }
  };
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
    const int16_t type = pluginbase::artType(art);
    if (type == hostart::kSymbol) {
      qxartkit::Quad quad{};
      if (qxartkit::symbolQuad(art, quad))
        for (const HostRealPoint& q : quad) consider(q);
      // Walking the symbol's definition is left out when the cursor is outside the grown bounds.
      // The quad's corners have been considered by then, so they do not depend on this test.
      if (!inGrownBounds(art, p, d)) continue;
      std::vector<HostRealPoint> inside;
      collectSymbolInstanceArt(art, inside, {1, 0, 0, 1, 0, 0});
      for (const HostRealPoint& q : inside) consider(q);
      continue;
    }
    if (!inGrownBounds(art, p, d)) continue;
    if (type == kTextFrameArt) {
      HostRealPoint anchor{}, first{}, last{};
      if (pointTextAnchor(art, anchor)) consider(anchor);
      if (firstBaselineEnds(art, first, last)) {
        consider(first);
        consider(last);
      }
    } else if (type == hostart::kPlaced || type == hostart::kRaster) {
      HostRealPoint corners[4] = {};
      if (pluginbase::getPlacedOrRasterCorners(art, corners))
        for (const HostRealPoint& q : corners) consider(q);
    }
  }
  sAIArtSet->DisposeArtSet(&set);
  return found;
}

}  // namespace

// Three sources are asked in a fixed order and the first that answers wins: paths, then points of
// text, images and symbols, then the host's own snapping. A path hit therefore beats a text anchor
// even when the anchor is nearer. If none answers, the point stays at the cursor.
OrientSnap snapOrientPoint(TracewiseNeoPlugin& plugin, const HostToolMessage& message,
                           int32_t tolerancePixels, bool objectsOnly) {
  OrientSnap r;
  const HostRealPoint p = message.cursor;
  r.point = p;
  const double zoom = currentViewZoom(plugin);
  // Converts the tolerance from screen pixels to artwork units: 8 pixels at zoom 2 are 4 units. A
  // zoom of zero or less counts as 1, which avoids dividing by zero.
  const double d = tolerancePixels / (zoom > 0 ? zoom : 1.0);
  // The finder is static and so shared by all calls; both searches in this function use it with
  // the same options.
  static PathHitFinder finder;
  PathHit hit;
  const PathHitOptions options{true, false, true};
  if (finder.findWithin(d, p, options, hit) && hit.path != nullptr) {
    r.snapped = true;
    // A hit elsewhere on a path also snaps, but only an anchor counts as a point.
    r.onPoint = hit.kind == hitkind::kAnchor;
    r.point = hit.point;
    return r;
  }
  if (snapToObjects(p, d, r.point)) {
    r.snapped = r.onPoint = true;
    return r;
  }
  const HostDocumentView view = plugin.tool.currentView;
  if (view == nullptr || sAICursorSnap == nullptr) return r;
  // The lowered tolerance stays in force until the function returns, on each of the exits below. A
  // tolerance of 12 is cut to 8, while 5 stays 5.
  const SnapToleranceScope scope((std::min)(tolerancePixels, kHostSnapPixelsCap));
  const HostRealPoint moved{p.h + kHostSnapNudge, p.v + kHostSnapNudge};
  // Starting at the moved point makes an output the host leaves alone read as not snapped. For a
  // cursor at 100 the host gets 100.00005; an answer of exactly 100 differs from that and so
  // counts as a snap.
  HostRealPoint out = moved;
  if (sAICursorSnap->Track(view, &moved, &message.event, objectsOnly ? "AB v o" : "ATFGPM v i o",
                           &out) != 0)
    return r;
  r.snapped = !(out.h == moved.h && out.v == moved.v);
  if (!r.snapped) return r;
  r.point = out;
  PathHit onAnchor;
  // The host's answer is used only as a position, so whether it is a point is found out by
  // searching again around it, first for a path anchor and then for a point-text anchor.
  r.onPoint = (finder.findWithin(kOnAnchorTolerance, out, options, onAnchor) &&
               onAnchor.kind == hitkind::kAnchor) ||
              nearPointTextAnchor(out, kOnAnchorTolerance);
  return r;
}

// Positive angles turn counterclockwise with the vertical axis pointing up. A quarter turn about
// (10, 0) gives tx = 10 and ty = -10: the pivot maps to itself and (12, 0) goes to (10, 2).
HostRealMatrix rotationAbout(const HostRealPoint& pivot, double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  // x' = c x - s y + tx with the pivot fixed.
  return {c, s, -s, c, pivot.h - c * pivot.h + s * pivot.v, pivot.v - s * pivot.h - c * pivot.v};
}

void addBBAccumRotation(HostArtHandle art, double radians) {
  auto add = [radians](HostArtHandle a) {
    double old = 0;
    // Art without a readable rotation starts from zero, so the first turn is recorded as it is.
    // Later turns add up, and the sum is handed on without being wrapped.
    if (!qxartkit::readAccumRotation(a, old)) old = 0;
    qxartkit::writeAccumRotation(a, old + radians);
  };
  const int16_t type = pluginbase::artType(art);
  if (type != hostart::kGroup && type != hostart::kCompoundPath) {
    add(art);
    return;
  }
  // For groups and compound paths the turn is recorded on each item the walk returns.
  qxartkit::ArtList leaves;
  qxartkit::collectLeafArt(art, leaves);
  for (HostArtHandle a : leaves) add(a);
}

// Drops items that lie inside another item of the list, so that a transformation of the container
// does not reach them twice. A group G, its member P and a separate Q give G and Q, in the order
// they came. This relies on collectLeafArt not listing the very item it is given, which would
// otherwise remove itself.
std::vector<HostArtHandle> outermostOf(const std::vector<HostArtHandle>& arts) {
  std::unordered_set<HostArtHandle> below;
  for (HostArtHandle a : arts) {
    qxartkit::ArtList leaves;
    qxartkit::collectLeafArt(a, leaves);
    below.insert(leaves.begin(), leaves.end());
  }
  std::vector<HostArtHandle> out;
  for (HostArtHandle a : arts)
    if (below.count(a) == 0) out.push_back(a);
  return out;
}

void writeReferenceLine(const char* key, const HostRealPoint& start, const HostRealPoint& end) {
  const double v[4] = {start.h, start.v, end.h, end.v};
  // Checked before the document is touched: a bad coordinate leaves the line stored earlier as it
  // is.
  for (double x : v)
    if (!std::isfinite(x)) return;
  const HostArraySuite* arrays = arraySuite();
  HostDictionaryRef dict = nullptr;
  if (arrays == nullptr || sAIDocument == nullptr || sAIDocument->GetDictionary(&dict) != 0 ||
      dict == nullptr)
    return;
  const HostDictKey k = sAIDictionary->Key(key);
  // The old entry goes first, so if no array can be created the document holds no line rather than
  // an outdated one.
  sAIDictionary->DeleteEntry(dict, k);
  HostArrayRef array = nullptr;
  if (arrays->CreateArray(&array) == 0 && array != nullptr) {
    // The order is start h, start v, end h, end v, and readReferenceLine relies on it.
    for (double x : v)
      if (HostEntryRef e = sAIEntry->FromReal(x)) {
        arrays->AppendEntry(array, e);
        sAIEntry->Release(e);
      }
    sAIDictionary->SetArrayEntry(dict, k, array);
    sAICountedObject->Release(array);
  }
  sAICountedObject->Release(dict);
}

void reloadReferenceLineOnHistory(TracewiseNeoPlugin& plugin, const char* toolName,
                                  std::function<void()> reload) {
  // Each matching notifier row gets a new handler wrapped around the one it had. The earlier
  // handler runs first, so several tools can hook the same notifier and run in the order they were
  // installed. The new handlers keep a reference to the tool's row, so the rows must not move in
  // memory afterwards.
  for (pluginbase::ToolRow& row : plugin.tools) {
    if (!pluginbase::sameName(row.name, toolName)) continue;
    for (pluginbase::NotifierRow& n : plugin.notifierRows)
      if (pluginbase::sameName(n.type, "AI Command Notifier: After Undo") ||
          pluginbase::sameName(n.type, "AI Command Notifier: After Redo") ||
          pluginbase::sameName(n.type, "AI Document Opened Notifier"))
        n.react = [before = std::move(n.react), reload, &row](const HostNotifierMessage& m) {
          if (before) before(m);
          // Tested when the notification arrives, not at installation, so only the tool selected
          // at that moment reloads.
          if (row.isSelected) reload();
        };
  }
}

bool readReferenceLine(const char* key, HostRealPoint& start, HostRealPoint& end) {
  const HostArraySuite* arrays = arraySuite();
  HostDictionaryRef dict = nullptr;
  if (arrays == nullptr || sAIDocument == nullptr || sAIDocument->GetDictionary(&dict) != 0 ||
      dict == nullptr)
    return false;
  HostArrayRef array = nullptr;
  // An array of another length is refused, and so is one with an entry that is not a finite
  // number. The outputs are assigned only after all four values have passed, so on false the
  // caller's points are unchanged.
  bool ok = sAIDictionary->GetArrayEntry(dict, sAIDictionary->Key(key), &array) == 0 &&
            array != nullptr && arrays->Size(array) == 4;
  double v[4] = {};
  for (int32_t i = 0; ok && i < 4; ++i)
    ok = arrays->GetRealEntry(array, i, &v[i]) == 0 && std::isfinite(v[i]);
  if (array != nullptr) sAICountedObject->Release(array);
  sAICountedObject->Release(dict);
  if (!ok) return false;
  start = {v[0], v[1]};
  end = {v[2], v[3]};
  return true;
}

bool transformPatternsOn() {
  HostBool on = 0;
  return sAIPreference != nullptr &&
         sAIPreference->GetBooleanPreference(nullptr, "transformPatterns", &on) == 0 && on != 0;
}

std::vector<HostArtHandle> selectedArtButLayerGroups() {
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedArtSet(set, count);
  std::vector<HostArtHandle> out;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle a = nullptr;
    HostBool layer = 0;
    if (sAIArtSet->IndexArtSet(set, i, &a) != 0 || a == nullptr) continue;
    // Art is left out only when the host confirms that it is a layer's group; if the query fails
    // the item is kept.
    if (sAIArt->IsArtLayerGroup(a, &layer) == 0 && layer) continue;
    out.push_back(a);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return out;
}

void setArtSelected(HostArtHandle art, bool on) {
  // The first constant is the mask and the second the value, so no other attribute of the art
  // changes.
  sAIArt->SetArtUserAttr(art, hostart::kSelected, on ? hostart::kSelected : 0);
}

// May be null when the suite is not held; callers test the result before using it.
const HostTransformArtSuite* transformArtSuite() {
  return static_cast<const HostTransformArtSuite*>(gHeldSuites[kTransformArtSlot]);
}
const HostTransformAgainSuite* transformAgainSuite() {
  return static_cast<const HostTransformAgainSuite*>(gHeldSuites[kTransformAgainSlot]);
}

}  // namespace tracewise
