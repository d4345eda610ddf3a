/*
 * Exchanges the places of the targeted objects, and can record that operation as an action and
 * play it back. All objects are measured first, a permutation decides whose place each one takes,
 * and then each is moved, or scaled and moved, using those first measurements. Stacking places are
 * exchanged afterwards through temporary groups, and the recording and undo names come last.
 * Playback runs the same operation with the recorded settings put temporarily into the
 * preferences.
 */
#include "tracewise/tools/SwitchArt.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/DialogManagerSeam.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtWalks.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/ArtUtilities.h"

namespace tracewise {

namespace {

constexpr int32_t kTurnOptions = 0x47F;
constexpr int32_t kTransformArtSlot = 26;
constexpr int kFitPasses = 10;
constexpr double kFitTolerance = 0.0005;
constexpr const char* kUndoNames[3] = {"Cycle Art Down", "Cycle Art Up", "Randomize Art Positions"};
constexpr const char* kModeNames[3] = {"Cycle Down", "Cycle Up", "Randomize"};
constexpr const char* kReferenceNames[3] = {"Art Bounds", "Art First Anchor", "Art Last Anchor"};
constexpr const char* kOrientationNames[9] = {"Top Left",    "Top Middle",    "Top Right",
                                              "Middle Left", "Center",        "Middle Right",
                                              "Bottom Left", "Bottom Middle", "Bottom Right"};
// The companion application's topics: the cycles share one.
constexpr const char* kCycleTopic = "twcd3:4117f132-1ec6-49bc-b560-a2a48b2693f5";
constexpr const char* kRandomizeTopic = "twcd3:eef345c7-8d05-405c-ae5e-fb55480c7efb";

const HostTransformArtSuite* transformSuite() {
  return static_cast<const HostTransformArtSuite*>(gHeldSuites[kTransformArtSlot]);
}

double width(const HostRealRect& r) { return r.right - r.left; }
double height(const HostRealRect& r) { return r.top - r.bottom; }
HostRealPoint centreOf(const HostRealRect& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Scaling by (sx, sy) about c, then moving by (dx, dy).
HostRealMatrix scaleAbout(const HostRealPoint& c, double sx, double sy, double dx, double dy) {
  // The translation keeps c fixed: with c.h = 10 and sx = 2 it is -10, so 10 maps to 10 and 12
  // maps to 14.
  return {sx, 0, 0, sy, c.h - sx * c.h + dx, c.v - sy * c.v + dy};
}

// A missing suite or a failed read counts as off.
bool scaleLineWeights() {
  HostBool on = 0;
  return sAIPreference != nullptr &&
         sAIPreference->GetBooleanPreference(nullptr, "scaleLineWeight", &on) == 0 && on != 0;
}

void transform(HostArtHandle art, const HostRealMatrix& m, double lineScale) {
  if (const HostTransformArtSuite* t = transformSuite())
    t->TransformArt(art, &m, lineScale, kTurnOptions);
}

// A snapshot of one object taken before anything moves. Targets are read from these entries,
// because by the time an object is moved, the one whose place it takes may already have gone
// elsewhere.
struct Entry {
  HostArtHandle art = nullptr;
  HostRealRect bounds{};
  HostRealPoint centre{}, reference{};
};

// The path whose anchor is the object's reference: the path itself, a compound path's first
// member, a group's last path; null for anything else.
HostArtHandle referencePath(HostArtHandle art) {
  const int16_t type = pluginbase::artType(art);
  if (type == hostart::kPath) return art;
  qxartkit::ArtList below;
  if (type == hostart::kCompoundPath) {
    qxartkit::collectLeafArt(art, below);
    return below.empty() ? nullptr : below.front();
  }
  if (type != hostart::kGroup) return nullptr;
  qxartkit::collectPathArt(art, below, true);
  return below.empty() ? nullptr : below.back();
}

Entry entryOf(HostArtHandle art, const TracewisePreferences& s) {
  Entry e;
  e.art = art;
  e.bounds = getArtVisibleBounds(art);
  e.centre = centreOf(e.bounds);
  // The bounds point is the fallback: it is replaced only when a path with at least one anchor is
  // found and its anchor is read without error.
  e.reference = boxReferencePoint(e.bounds, s.SWReferenceOrient);
  if (s.SWReferenceType == 1 || s.SWReferenceType == 2) {
    HostArtHandle path = referencePath(art);
    int16_t n = 0;
    HostPathSegment seg{};
    if (path != nullptr && pluginbase::artType(path) == hostart::kPath &&
        sAIPath->GetPathSegmentCount(path, &n) == 0 && n > 0 &&
        sAIPath->GetPathSegments(path, s.SWReferenceType == 1 ? 0 : static_cast<int16_t>(n - 1), 1,
                                 &seg) == 0)
      e.reference = seg.p;
  }
  return e;
}

// Empty groups made above each entry; deleted on every way out.
class Placeholders {
 public:
  ~Placeholders() {
    // Covers a partly failed creation too, since each group is stored as soon as it is made.
    for (HostArtHandle g : groups_)
      if (g != nullptr) sAIArt->DisposeArt(g);
  }
  // Stops at the first failure; the caller then leaves the stacking order as it was.
  bool make(const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
      HostArtHandle g = nullptr;
      if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAbove, e.art, &g) != 0 || g == nullptr)
        return false;
      groups_.push_back(g);
    }
    return true;
  }
  // Groups are indexed like the entries they were made from.
  HostArtHandle operator[](size_t i) const { return groups_[i]; }

 private:
  std::vector<HostArtHandle> groups_;
};

// While the host records, the operation is stored with its settings; the orientation and
// the fit options are shown only where they take part.
void recordSwitch(int32_t operation, const TracewisePreferences& s) {
  HostBool recording = 0;
  if (sAIActionManager == nullptr || sAIActionManager->InRecordMode(&recording) != 0 ||
      recording == 0)
    return;
  HostActionParamValue v = nullptr;
  if (sAIActionManager->NewActionParamValue(&v) != 0 || v == nullptr) return;
  const auto* a = sAIActionManager;
  const int32_t reference = s.SWReferenceType, orientation = s.SWReferenceOrient;
  a->SetInteger(v, hostActionCode("code"), kSwitchArtActionCode);
  // The operation indexes the table directly, which relies on the range check at the start of
  // switchArt. The two settings below are clamped for their names, while their stored numbers are
  // kept as they are.
  a->SetString(v, hostActionCode("mode"), kModeNames[operation]);
  a->SetInteger(v, hostActionCode("modv"), operation);
  a->SetString(v, hostActionCode("refc"), kReferenceNames[(std::clamp)(reference, 0, 2)]);
  a->SetInteger(v, hostActionCode("refv"), reference);
  a->SetString(v, hostActionCode("ornt"), kOrientationNames[(std::clamp)(orientation, 0, 8)]);
  a->SetInteger(v, hostActionCode("ortv"), orientation);
  a->SetBoolean(v, hostActionCode("uebb"), s.SWUseExistingBB);
  a->SetBoolean(v, hostActionCode("kara"), s.SWKeepAspectRatio);
  a->SetBoolean(v, hostActionCode("ksog"), s.SWRetainStackingOrder);
  const bool bounds = reference == 0;
  a->SetValueVisible(v, hostActionCode("ornt"), bounds);
  a->SetValueVisible(v, hostActionCode("uebb"), bounds);
  // Keeping the aspect ratio matters only when fitting to bounds, so it needs both conditions.
  a->SetValueVisible(v, hostActionCode("kara"), bounds && s.SWUseExistingBB);
  a->RecordActionEvent(kSwitchArtAction, 0, v);
  a->DeleteActionParamValue(v);
}

}  // namespace

// For four entries, cycling down gives 1, 2, 3, 0 and cycling up gives 3, 0, 1, 2. With no entries
// the loop never runs, so there is no division by zero.
std::vector<size_t> switchTargets(int32_t operation, size_t n,
                                  const std::function<size_t(size_t)>& draw) {
  std::vector<size_t> to(n);
  for (size_t i = 0; i < n; ++i) {
    if (operation == switchop::kCycleDown) to[i] = (i + 1) % n;
    else if (operation == switchop::kCycleUp) to[i] = (i + n - 1) % n;
    else to[i] = i;
  }
  if (operation == switchop::kRandomize)
    for (size_t k = 1; k < n; ++k) std::swap(to[k], to[draw(k)]);
  return to;
}

// One division is not enough because visible bounds include strokes, which may not scale with the
// path. A path 100 wide with a stroke of 10 measures 110; for a target of 210 with fixed strokes
// the first factor, 1.909, gives about 200.9, the next, 1.995, about 209.5, closing in on 2.
void fitArtToBox(HostArtHandle art, const HostRealRect& r, double& sx, double& sy) {
  sx = sy = 1;
  const double tw = width(r), th = height(r);
  if (tw == 0 || th == 0) return;
  const HostRealRect b = getArtVisibleBounds(art);
  const HostRealPoint c = centreOf(b);
  // Art without width or height makes the quotient infinite or undefined; the factors then stay at
  // 1.
  if (!(std::isfinite(tw / width(b)) && std::isfinite(th / height(b)))) return;
  sx = tw / width(b);
  sy = th / height(b);
  const bool lines = scaleLineWeights();
  for (int pass = 0; pass < kFitPasses; ++pass) {
    HostArtHandle copy = nullptr;
    if (sAIArt->DuplicateArt(art, hostart::kPlaceAbove, art, &copy) != 0 || copy == nullptr) return;
    // The trial must use the same line scale formula as the caller's final transform, or the
    // factors would fit a different stroke width.
    transform(copy, scaleAbout(c, sx, sy, 0, 0), lines ? (sx + sy) / 2 : 1.0);
    const HostRealRect m = getArtVisibleBounds(copy);
    sAIArt->DisposeArt(copy);
    const double nx = sx * tw / width(m), ny = sy * th / height(m);
    // A measurement of no width or height gives no better factors: keep the last finite ones.
    if (!std::isfinite(nx) || !std::isfinite(ny)) return;
    // Stored before the tolerance test, so the last correction is kept even when the trial was
    // already close enough.
    sx = nx;
    sy = ny;
    if (std::fabs(width(m) - tw) <= kFitTolerance && std::fabs(height(m) - th) <= kFitTolerance)
      return;
  }
}

bool switchArt(int32_t operation, const TracewisePreferences& s,
               const std::function<uint64_t()>& seed) {
  // The operation later indexes the name tables, so anything outside them is refused before any
  // work is done.
  if (operation < switchop::kCycleDown || operation > switchop::kRandomize) return false;
  pluginbase::showHelpTopic(operation == switchop::kRandomize ? kRandomizeTopic : kCycleTopic);
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::collectMatchingArt(set, count,
                                 {{hostart::kAny, hostart::kTargeted, hostart::kTargeted}});
  std::vector<HostArtHandle> arts;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle a = nullptr;
    HostBool layer = 0;
    if (sAIArtSet->IndexArtSet(set, i, &a) != 0 || a == nullptr) continue;
    // Layers are reported as groups as well; they are left out so that whole layers are not moved.
    if (sAIArt->IsArtLayerGroup(a, &layer) == 0 && layer) continue;
    arts.push_back(a);
  }
  // Released before the early return below; the handles needed later are already in the vector.
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  // The second test counts what remains after layers and unreadable members were dropped.
  if (count < 2 || arts.size() < 2) return false;
  std::vector<Entry> entries;
  for (HostArtHandle a : arts) entries.push_back(entryOf(a, s));
  std::mt19937_64 random(seed());
  const std::vector<size_t> to = switchTargets(operation, entries.size(), [&random](size_t k) {
    return std::uniform_int_distribution<size_t>(0, k)(random);
  });
  const bool fit = s.SWReferenceType == 0 && s.SWUseExistingBB;
  // All entries are checked before the first one is changed, so a refusal leaves the artwork as it
  // was. It also keeps the aspect ratios below from dividing by zero.
  if (fit)
    for (const Entry& e : entries)
      if (width(e.bounds) == 0 || height(e.bounds) == 0) {
        pbdm::errorAlert(kZeroSizeAlert);
        return false;
      }
  const bool lines = scaleLineWeights();
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry &e = entries[i], &t = entries[to[i]];
    if (!fit) {
      // A plain move by the difference of the two measured references: from (10, 10) to (50, 30)
      // the object shifts by (40, 20).
      transform(e.art, {1, 0, 0, 1, t.reference.h - e.reference.h, t.reference.v - e.reference.v},
                1.0);
      continue;
    }
    HostRealRect box = t.bounds;
    if (s.SWKeepAspectRatio) {
      const double a = width(e.bounds) / height(e.bounds), ta = width(t.bounds) / height(t.bounds);
      // The box is shrunk about its centre to the object's proportions. Art of 200 by 100 going
      // into 100 by 100 has ratio 2 against 1, so the box becomes 100 by 50; art of 100 by 200
      // gets 50 by 100.
      if (a > ta) {
        const double h = width(t.bounds) / a;
        box.top = t.centre.v + h / 2;
        box.bottom = t.centre.v - h / 2;
      } else if (a < ta) {
        const double w = height(t.bounds) * a;
        box.left = t.centre.h - w / 2;
        box.right = t.centre.h + w / 2;
      }
    }
    double sx = 1, sy = 1;
    fitArtToBox(e.art, box, sx, sy);
    // Scales about the object's own centre and carries that centre to the target's in one step.
    transform(e.art, scaleAbout(e.centre, sx, sy, t.centre.h - e.centre.h, t.centre.v - e.centre.v),
              lines ? (sx + sy) / 2 : 1.0);
    // The shrunken box leaves room on one axis, so the object is measured again and aligned with
    // the chosen reference point instead of staying centred.
    if (s.SWKeepAspectRatio) {
      const HostRealPoint now = boxReferencePoint(getArtVisibleBounds(e.art), s.SWReferenceOrient);
      const HostRealPoint want = boxReferencePoint(t.bounds, s.SWReferenceOrient);
      transform(e.art, {1, 0, 0, 1, want.h - now.h, want.v - now.v}, 1.0);
    }
  }
  if (!s.SWRetainStackingOrder) {
    Placeholders places;
    // Places are marked for all entries before any is reordered. Without the markers, moving one
    // object would take away the position that another still has to be placed against.
    if (places.make(entries))
      for (size_t i = 0; i < entries.size(); ++i)
        sAIArt->ReorderArt(entries[i].art, hostart::kPlaceBelow, places[to[i]]);
  }
  // Reached only after the operation ran, so refused calls record nothing and set no undo name.
  recordSwitch(operation, s);
  pluginbase::setUndoRedoNames(kUndoNames[operation]);
  return true;
}

HostErr playSwitchArt(HostActionParamValue params, TracewisePreferences& s,
                      const std::function<uint64_t()>& seed) {
  const auto* a = sAIActionManager;
  // These initial values stand in for entries missing from the recording; orientation 4 is the
  // centre in the name table.
  int32_t operation = switchop::kCycleDown, reference = s.SWReferenceType, orientation = 4;
  HostBool useBounds = s.SWUseExistingBB, keepAspect = s.SWKeepAspectRatio,
           keepStacking = s.SWRetainStackingOrder;
  a->GetInteger(params, hostActionCode("modv"), &operation);
  a->GetInteger(params, hostActionCode("refv"), &reference);
  a->GetInteger(params, hostActionCode("ortv"), &orientation);
  a->GetBoolean(params, hostActionCode("uebb"), &useBounds);
  a->GetBoolean(params, hostActionCode("kara"), &keepAspect);
  a->GetBoolean(params, hostActionCode("ksog"), &keepStacking);
  // The recording's settings for this run only; the panel's stay as the user left them.
  const TracewisePreferences before = s;
  // The operation reads its settings from this object, so the recorded ones are written into it,
  // clamped to the ranges the name tables cover.
  s.SWReferenceType = (std::clamp)(reference, 0, 2);
  s.SWReferenceOrient = (std::clamp)(orientation, 0, 8);
  s.SWUseExistingBB = useBounds != 0;
  s.SWKeepAspectRatio = keepAspect != 0;
  s.SWRetainStackingOrder = keepStacking != 0;
  switchArt((std::clamp)(operation, switchop::kCycleDown, switchop::kRandomize), s, seed);
  // The result of the run is ignored, so the settings are put back whether or not anything was
  // switched.
  s.SWReferenceType = before.SWReferenceType;
  s.SWReferenceOrient = before.SWReferenceOrient;
  s.SWUseExistingBB = before.SWUseExistingBB;
  s.SWKeepAspectRatio = before.SWKeepAspectRatio;
  s.SWRetainStackingOrder = before.SWRetainStackingOrder;
  return 0;
}

}  // namespace tracewise
