// The Replace section's three buttons over the located list.
#include "seekswap/replace/ReplaceArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "QXDM/ADMSuites.h"
#include "host/DictionarySuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/Outlines.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/criteria/ArtKinds.h"
#include "seekswap/criteria/SearchArtQueries.h"
#include "seekswap/find/FindMatchingArt.h"
#include "seekswap/panel/SearchPanel.h"
#include "seekswap/replace/Replacement.h"
#include "seekswap/select/SelectAction.h"

namespace seekswap {

namespace {

constexpr const char* kReplaceTopic = "skw1:98a87e7a-5b34-44c3-a3ad-71e5961da751";
constexpr double kTwoPi = 2 * 3.141592653589793;
constexpr double kGuideTolerance = 1e-4;
constexpr uint32_t kTransformFlags = 0x47F;

constexpr HostErr code(const char (&c)[5]) {
  return static_cast<HostErr>((static_cast<uint32_t>(static_cast<unsigned char>(c[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(c[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(c[2])) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(c[3])));
}
constexpr HostErr kWrongArtType = code("~VAT"), kNestingTooDeep = code("NEST");

uint64_t randomDeviceSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) | device();
}
uint64_t (*gShuffleSeed)() = randomDeviceSeed;

int16_t typeOf(HostArtHandle art) { return pluginbase::artType(art); }

HostRealRect locateBounds(HostArtHandle art) { return matchingBounds(art, currentMatchContext()); }

bool firstAnchor(HostArtHandle path, HostRealPoint& p) {
  HostPathSegment s{};
  if (sAIPath->GetPathSegments(path, 0, 1, &s) != 0) return false;
  p = s.p;
  return true;
}

bool groupOfRulerGuides(HostArtHandle art, bool (*test)(HostArtHandle)) {
  if (typeOf(art) != hostart::kGroup) return test(art);
  qxartkit::ArtList leaves;
  qxartkit::collectLeafArt(art, leaves);
  bool any = false;
  for (HostArtHandle leaf : leaves) {
    if (typeOf(leaf) == hostart::kGroup) continue;
    if (!test(leaf)) return false;
    any = true;
  }
  return any;
}

struct ReplacementObject {
  HostArtHandle art = nullptr;
  int16_t kind = 0;
  double rotation = 0;
  HostRealPoint reference{};
  double size = 0;
  bool horizontalGuide = false;
  bool verticalGuide = false;
};

// The reference point, size and guide flags of one object (after its align marker).
void measureObject(ReplacementObject& o, bool hasReference) {
  o.rotation = artRotation(o.art);
  HostRealRect b = locateBounds(o.art);
  if (o.rotation != 0) {
    HostRealRect r{};
    if (sAIArt->GetArtRotatedBounds(o.art, -o.rotation, 0, &r) == 0) b = r;
  }
  const bool horizontal = isHorizontalRulerGuide(o.art), vertical = isVerticalRulerGuide(o.art);
  if (horizontal || vertical) sAIArt->GetArtBounds(o.art, &b);
  if (!hasReference) {
    o.reference = centreOf(b);
    if (o.rotation != 0) o.reference = rotated(o.reference, o.rotation);
  }
  o.size = largerSide(b);
  o.horizontalGuide = groupOfRulerGuides(o.art, isHorizontalRulerGuide);
  o.verticalGuide = groupOfRulerGuides(o.art, isVerticalRulerGuide);
}

bool isGuideObject(const ReplacementObject& o) { return o.horizontalGuide || o.verticalGuide; }

// The ruler guides shown in the document, by their coordinate across.
void collectRulerGuides(std::vector<double>& horizontal, std::vector<double>& vertical) {
  HostArtHandle* matches = nullptr;
  int32_t count = 0;
  const HostMatchingArtSpec spec{hostart::kPath, 0, 0};
  if (sAIMatchingArt->GetMatchingArt(&spec, 1, &matches, &count) != 0 || matches == nullptr) return;
  for (int32_t i = 0; i < count; ++i) {
    HostArtHandle a = matches[i];
    if (pluginbase::isArtOrAncestorHidden(a)) continue;
    HostRealPoint p{};
    if (!firstAnchor(a, p)) continue;
    if (isHorizontalRulerGuide(a)) horizontal.push_back(p.v);
    else if (isVerticalRulerGuide(a)) vertical.push_back(p.h);
  }
  if (sAIBlock != nullptr) sAIBlock->DisposeBlock(matches);
}

bool nearAny(const std::vector<double>& list, double x) {
  return std::any_of(list.begin(), list.end(),
                     [x](double y) { return std::fabs(x - y) < kGuideTolerance; });
}

void setSelected(HostArtHandle art, bool on) {
  const int32_t value = on ? hostart::kSelected : 0;
  sAIArt->SetArtUserAttr(art, hostart::kSelected, value);
  qxartkit::ArtList leaves;
  qxartkit::collectLeafArt(art, leaves);
  for (HostArtHandle leaf : leaves) sAIArt->SetArtUserAttr(leaf, hostart::kSelected, value);
}

void clearSelection(HostArtHandle art) {
  constexpr int32_t kSelection = hostart::kSelected | hostart::kFullySelected | hostart::kTargeted;
  sAIArt->SetArtUserAttr(art, kSelection, 0);
  qxartkit::ArtList leaves;
  qxartkit::collectLeafArt(art, leaves);
  for (HostArtHandle leaf : leaves) sAIArt->SetArtUserAttr(leaf, kSelection, 0);
}

bool scaleLineWeight() {
  HostBool on = 1;
  if (sAIPreference == nullptr ||
      sAIPreference->GetBooleanPreference(nullptr, "scaleLineWeight", &on) != 0)
    return true;
  return on != 0;
}

// Moves the group's children out above it, one by one, and deletes the group.
void dissolveGroup(HostArtHandle group) {
  for (HostArtHandle child : pluginbase::artChildren(group))
    sAIArt->ReorderArt(child, hostart::kPlaceAbove, group);
  sAIArt->DisposeArt(group);
}


void enable(int32_t id, bool on) {
  if (ADMDialogRef panel = searchPanel())
    if (ADMItemRef item = admDialogSuite->GetItem(panel, id)) admItemSuite->Enable(item, on);
}

void alert(const char16_t* text) {
  if (sAIUser != nullptr) sAIUser->MessageAlert(text);
}

void dropDeadArt(std::vector<HostArtHandle>& list) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](HostArtHandle a) { return !sAIArt->ValidArt(a, 1); }),
             list.end());
}

// Locate next: the object at the position marked and the view centred on it.
void locateNext(SeekswapPlugin& p, int32_t item, bool newSearch, bool alt) {
  p.locatedArtBounds.clear();
  dropDeadArt(p.locatedArt);
  const auto n = static_cast<int32_t>(p.locatedArt.size());
  if (n == 0) {
    resetLocatedMatches();
    return;
  }
  if (!newSearch && item == panelitem::kFindNext) p.locatedPosition = (p.locatedPosition + 1) % n;
  if (p.locatedPosition < 0 || p.locatedPosition >= n) p.locatedPosition = 0;
  if (item == panelitem::kReplace && alt) {
    p.locatedPosition = p.locatedPosition <= 0 ? n - 1 : p.locatedPosition - 1;
    enable(panelitem::kReplace, false);
    p.invalidateLocatedArt(p.documentView);
    return;
  }
  const HostRealRect r = locateBounds(p.locatedArt[static_cast<size_t>(p.locatedPosition)]);
  p.locatedArtBounds.push_back(r);
  if (sAIDocumentView != nullptr) {
    const HostRealPoint centre = centreOf(r);
    sAIDocumentView->SetDocumentViewCenter(nullptr, &centre);
  }
  p.invalidateLocatedArt(p.documentView);
}

// The objects of the copy: the copy itself, or its top-level members moved out above it.
std::vector<ReplacementObject> replacementObjects(const SeekswapPlugin& p, HostArtHandle copy,
                                                  std::vector<HostArtHandle>& movedOut) {
  std::vector<ReplacementObject> objects;
  const bool members =
      p.prefs.pickFromGroup && typeOf(copy) == hostart::kGroup && !isAlignmentGroup(copy);
  if (!members) {
    objects.push_back({copy, typeOf(copy), 0, {}, 0, false, false});
    return objects;
  }
  for (HostArtHandle child : pluginbase::artChildren(copy)) {
    sAIArt->ReorderArt(child, hostart::kPlaceAbove, copy);
    movedOut.push_back(child);
    objects.push_back({child, typeOf(child), 0, {}, 0, false, false});
  }
  return objects;
}

// An align group puts its marker's anchor on the target: a group of the marker and one
// other object is that object alone.
bool resolveAlignMarker(ReplacementObject& o, std::vector<HostArtHandle>& movedOut) {
  if (!isAlignmentGroup(o.art)) return false;
  const std::vector<HostArtHandle> children = pluginbase::artChildren(o.art);
  HostArtHandle marker = nullptr;
  for (HostArtHandle c : children)
    if (isAlignmentPoint(c)) {
      marker = c;
      break;
    }
  if (marker == nullptr || !firstAnchor(marker, o.reference)) return false;
  if (children.size() == 2) {
    HostArtHandle other = children[0] == marker ? children[1] : children[0];
    sAIArt->ReorderArt(other, hostart::kPlaceAbove, o.art);
    const auto at = std::find(movedOut.begin(), movedOut.end(), o.art);
    sAIArt->DisposeArt(o.art);
    if (at != movedOut.end()) *at = other;
    else movedOut.push_back(other);
    o.art = other;
    o.kind = hostart::kPath;
  } else {
    sAIArt->DisposeArt(marker);
  }
  return true;
}

void retainAttributes(const SeekswapPreferences& prefs, const ReplacementObject& t,
                      HostArtHandle match, HostArtHandle duplicate) {
  HostArtHandle source = nullptr;
  if (isGroupOfPaths(match)) {
    qxartkit::ArtList leaves;
    qxartkit::collectLeafArt(match, leaves);
    std::vector<HostArtHandle> nonGroup;
    for (HostArtHandle l : leaves)
      if (typeOf(l) != hostart::kGroup) nonGroup.push_back(l);
    if (nonGroup.size() == 1) source = nonGroup.front();
  }
  const int16_t matchType = typeOf(match);
  const bool matchIsPath = matchType == hostart::kPath || matchType == hostart::kCompoundPath;
  if (prefs.retainAllButGeometry &&
      (t.kind == hostart::kPath || t.kind == hostart::kCompoundPath || isGroupOfPaths(t.art))) {
    if (matchIsPath && source == nullptr) source = match;
    if (source == nullptr) return;
    constexpr uint64_t kEverything = ~uint64_t{0};
    if (typeOf(duplicate) == hostart::kGroup) {
      qxartkit::ArtList leaves;
      qxartkit::collectLeafArt(duplicate, leaves);
      for (HostArtHandle l : leaves)
        if (typeOf(l) != hostart::kGroup) sAIArt->TransferAttributes(source, l, kEverything);
    } else {
      sAIArt->TransferAttributes(source, duplicate, kEverything);
      if (pluginbase::isClipMaskPath(match))
        sAIArt->SetArtUserAttr(duplicate, hostart::kClipMask, hostart::kClipMask);
    }
    return;
  }
  if (prefs.retainTransparency) {
    sAIArt->TransferAttributes(match, duplicate, hostart::kTransferOpacityMask);
    if (sAIBlendStyle != nullptr) {
      sAIBlendStyle->SetBlendingMode(duplicate, sAIBlendStyle->GetBlendingMode(match));
      sAIBlendStyle->SetOpacity(duplicate, sAIBlendStyle->GetOpacity(match));
    }
  }
}

void recordRotation(HostArtHandle duplicate, double a) {
  std::vector<HostArtHandle> targets;
  if (typeOf(duplicate) == hostart::kGroup) {
    qxartkit::ArtList leaves;
    qxartkit::collectLeafArt(duplicate, leaves);
    for (HostArtHandle l : leaves)
      if (typeOf(l) == hostart::kPath) targets.push_back(l);
  } else {
    targets.push_back(duplicate);
  }
  for (HostArtHandle art : targets) {
    double r = 0;
    if (!qxartkit::readAccumRotation(art, r) || !std::isfinite(r)) r = 0;
    qxartkit::writeAccumRotation(art, reduceAngle(r + a));
  }
}

// The matrix taking the object's reference to P, scaled by Q and turned by a about it.
HostRealMatrix placementMatrix(const HostRealPoint& reference, double q, double a,
                               const HostRealPoint& target) {
  const double c = a != 0 ? std::cos(a) : 1, s = a != 0 ? std::sin(a) : 0;
  HostRealMatrix m{q * c, q * s, -q * s, q * c, 0, 0};
  m.tx = target.h - (m.a * reference.h + m.c * reference.v);
  m.ty = target.v - (m.b * reference.h + m.d * reference.v);
  return m;
}

// ---- The steps of a Find Next, Replace or Replace All ----

// A new search when the matches are not valid (or Replace All comes without Find Next
// first): the located list refilled, groups left out for kind Any when the preferences say
// so. False when nothing was found ("No objects found" reported); `newSearch` says whether
// it searched.
bool refreshMatches(SeekswapPlugin& p, int32_t item, bool& newSearch) {
  newSearch = false;
  if ((item != panelitem::kReplaceAll || p.findNextArmed) && p.locatedValid) return true;
  searchMatchingArt(p);
  auto& list = p.locatedArt;
  if (p.prefs.ignoreGroupsReplacingArtKindAny && p.searches.panelCriteria.art_kind == kAnyKind)
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](HostArtHandle a) { return typeOf(a) == hostart::kGroup; }),
               list.end());
  if (list.empty()) {
    p.locatedValid = false;
    showStatus(p, "No objects found");
    return false;
  }
  p.locatedValid = true;
  p.locatedPosition = 0;
  p.locatedArtBounds.clear();
  newSearch = true;
  return true;
}

// The copy of the replacement art (a symbol instance, or the stored art), directly above
// `first`; null when there is none (an alert when the stored art cannot be copied).
HostArtHandle makeReplacementCopy(HostArtHandle first) {
  HostArtHandle copy = nullptr;
  if (replacementIsSymbol()) {
    HostPatternHandle symbol = replacementSymbol();
    if (symbol == nullptr || qxartkit::sAISymbol == nullptr ||
        qxartkit::sAISymbol->NewInstanceCenteredAtPoint(symbol, {0, 0}, hostart::kPlaceAbove, first,
                                                        &copy) != 0)
      return nullptr;
    return copy;
  }
  const CopyOut got = copyReplacementArt(hostart::kPlaceAbove, first, copy);
  if (got == CopyOut::kFailed && admBasicSuite != nullptr)
    admBasicSuite->ErrorAlert("Can't get replacement art");
  return got == CopyOut::kCopied ? copy : nullptr;
}

// What one run places: the replacement objects in their order, the member to place next,
// the ruler guides already there, and the counts for the report.
struct ReplaceRun {
  std::vector<ReplacementObject> objects;
  std::vector<HostArtHandle> movedOut;
  int32_t order = 0, count = 0, next = 0;
  double rotation0 = 0;
  bool lineScaleOn = false, ranOut = false;
  std::vector<double> horizontalGuides, verticalGuides;
  int32_t replaced = 0, typeFailures = 0, nestFailures = 0;
};

// The replacement objects of the copy, shuffled for "once through", each measured (about
// its align marker when it has one), the shared engine seeded and the first member drawn.
void prepareRun(SeekswapPlugin& p, HostArtHandle copy, ReplaceRun& run) {
  run.objects = replacementObjects(p, copy, run.movedOut);
  run.count = static_cast<int32_t>(run.objects.size());
  run.order = std::clamp(p.prefs.pickFromGroupOrder, 0, 3);
  if (run.order == kPickOnceThrough && run.count > 1) {
    const std::vector<int32_t> shuffled = onceThroughOrder(run.count, gShuffleSeed());
    std::vector<ReplacementObject> reordered;
    for (int32_t k : shuffled) reordered.push_back(run.objects[static_cast<size_t>(k)]);
    run.objects.swap(reordered);
  }
  run.rotation0 = p.prefs.masterRotation / 180 * (kTwoPi / 2);
  p.random.sharedRandomEngine.seed(p.random.nextJkiss());
  for (ReplacementObject& o : run.objects) {
    const bool marked = resolveAlignMarker(o, run.movedOut);
    measureObject(o, marked);
  }
  collectRulerGuides(run.horizontalGuides, run.verticalGuides);
  run.next = firstMember(run.order, run.count, p.random.sharedRandomEngine);
  run.lineScaleOn = scaleLineWeight();
}

// The matches replaced: all of them, or the one at the located position.
std::vector<HostArtHandle> replaceRange(SeekswapPlugin& p, int32_t item) {
  if (item == panelitem::kReplaceAll) return p.locatedArt;
  if (p.locatedPosition < 0 || p.locatedPosition >= static_cast<int32_t>(p.locatedArt.size()))
    p.locatedPosition = 0;
  p.selectionChangeSkips = 1;
  return {p.locatedArt[static_cast<size_t>(p.locatedPosition)]};
}

// Where a match's copies go and at what scale: its centre at the size and rotation the
// preferences keep, or (placement on the path) points along a path or compound path.
std::vector<Placement> matchPlacements(const SeekswapPlugin& p, const ReplaceRun& run,
                                       HostArtHandle g, const MatchMeasure& measure, double& q) {
  const ReplacementObject& first = run.objects[static_cast<size_t>(run.next)];
  q = 1;
  double a = 0;
  if (!isGuideObject(first)) {
    // An object of no size keeps the master scale alone.
    if (p.prefs.retainSize && measure.size != 0 && first.size > 0) q = measure.size / first.size;
    q *= p.prefs.masterScale;
    a = run.rotation0;
    if (p.prefs.retainRotation) a = reduceAngle(measure.rotation - first.rotation + run.rotation0);
  }
  const int16_t type = typeOf(g);
  if (p.prefs.replacePositioning == 0 || (type != hostart::kPath && type != hostart::kCompoundPath))
    return {{measure.centre, a}};
  std::vector<Placement> places = pathPlacements(g, p.prefs.replacePositioning);
  const bool keepAngles = p.prefs.retainRotation && !isGuideObject(first);
  for (Placement& pl : places) {
    if (!keepAngles) pl.angle = 0;
    if (p.prefs.masterRotation != 0 && !isGuideObject(first))
      pl.angle = reduceAngle(pl.angle + run.rotation0);
  }
  return places;
}

// A copied ruler guide on a line that already has one is dropped (true); else its line is
// noted.
bool dropRepeatedGuide(ReplaceRun& run, HostArtHandle duplicate) {
  HostRealPoint anchor{};
  std::vector<double>* guides = nullptr;
  double at = 0;
  if (isHorizontalRulerGuide(duplicate) && firstAnchor(duplicate, anchor)) {
    guides = &run.horizontalGuides;
    at = anchor.v;
  } else if (isVerticalRulerGuide(duplicate) && firstAnchor(duplicate, anchor)) {
    guides = &run.verticalGuides;
    at = anchor.h;
  } else {
    return false;
  }
  if (nearAny(*guides, at)) {
    sAIArt->DisposeArt(duplicate);
    return true;
  }
  guides->push_back(at);
  return false;
}

enum class Placed { kDone, kNotMade, kRefused };

// One copy of the current member above the match `g` at `place`: moved or scaled and
// turned there, the match's attributes kept as the preferences say, selected like the match,
// an "align" group dissolved. kNotMade: no copy came (the same member goes on); kRefused:
// the host cannot put that art there (counted).
Placed placeMember(SeekswapPlugin& p, ReplaceRun& run, int32_t item, HostArtHandle g,
                   const Placement& place, double q) {
  const ReplacementObject& o = run.objects[static_cast<size_t>(run.next)];
  HostArtHandle duplicate = nullptr;
  const HostErr made = sAIArt->DuplicateArt(o.art, hostart::kPlaceAbove, g, &duplicate);
  if (made == kWrongArtType || made == kNestingTooDeep) {
    (made == kWrongArtType ? run.typeFailures : run.nestFailures) += 1;
    return Placed::kRefused;
  }
  if (made != 0 || duplicate == nullptr) return Placed::kNotMade;
  const double qo = isGuideObject(o) ? 1 : q;
  const double ao = place.angle;
  if (qo == 1 && ao == 0) {
    HostRealMatrix move{1, 0, 0, 1, place.at.h - o.reference.h, place.at.v - o.reference.v};
    if (o.horizontalGuide) move.tx = 0;
    if (o.verticalGuide) move.ty = 0;
    sAITransformArt->TransformArt(duplicate, &move, 1, kTransformFlags);
  } else {
    const HostRealMatrix mm = placementMatrix(o.reference, qo, ao, place.at);
    sAITransformArt->TransformArt(duplicate, &mm, run.lineScaleOn ? qo : 1, kTransformFlags);
  }
  retainAttributes(p.prefs, o, g, duplicate);
  if (ao != 0) recordRotation(duplicate, ao);
  if (dropRepeatedGuide(run, duplicate)) return Placed::kDone;
  if (pluginbase::hasUserAttribute(g, hostart::kSelected)) {
    setSelected(duplicate, true);
    if (item == panelitem::kReplace) p.selectionChangeSkips = 2;
  } else {
    // The stored art was picked from the selection: its copies must not look selected.
    clearSelection(duplicate);
  }
  if (isGroupNamedAlign(duplicate)) dissolveGroup(duplicate);
  return Placed::kDone;
}

// Every placement of one match until the members run out; the match disposed of (kept with
// Shift, and deselected unless Alt is held too) when none was refused.
void replaceMatch(SeekswapPlugin& p, ReplaceRun& run, int32_t item, HostArtHandle g, bool shift,
                  bool alt) {
  MatchMeasure measure;
  if (!measureMatch(g, currentMatchContext(), measure)) return;
  double q = 1;
  const std::vector<Placement> places = matchPlacements(p, run, g, measure, q);
  bool failed = false;
  for (const Placement& place : places) {
    const Placed placed = placeMember(p, run, item, g, place, q);
    if (placed == Placed::kRefused) {
      failed = true;
      break;
    }
    if (placed == Placed::kNotMade) continue;
    if (!nextMember(run.order, run.next, run.count, p.random.sharedRandomEngine)) {
      run.ranOut = true;
      break;
    }
  }
  if (shift && !alt) setSelected(g, false);
  if (!failed) {
    if (!shift) sAIArt->DisposeArt(g);
    ++run.replaced;
  }
}

// The status line's count, the undo name, and an alert for each kind of refusal.
std::string reportRun(SeekswapPlugin& p, const ReplaceRun& run) {
  std::string text;
  if (run.replaced > 0) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d object%s replaced", run.replaced,
                  run.replaced >= 2 ? "s" : "");
    text = buffer;
    pluginbase::setUndoRedoNames("Replace Matching Art");
  } else {
    text = "No objects replaced";
  }
  showStatus(p, text);
  if (run.typeFailures > 0)
    alert(
        u"Some art could not be replaced, because the replacement art is the wrong type. For "
        u"example, the subpath of a compound path cannot be replaced by anything other than a "
        u"simple path.");
  if (run.nestFailures > 0)
    alert(
        u"Some art could not be replaced, because it would cause the nesting limit to be "
        u"exceeded.");
  return text;
}

// After a Replace: the replaced match leaves the located list and the next is located;
// after Replace All (or with none left) the matches are reset.
void advanceMatches(SeekswapPlugin& p, int32_t item, bool alt) {
  auto& list = p.locatedArt;
  if (item != panelitem::kReplaceAll && p.locatedPosition >= 0 &&
      p.locatedPosition < static_cast<int32_t>(list.size()))
    list.erase(list.begin() + p.locatedPosition);
  if (item == panelitem::kReplaceAll || list.empty()) {
    resetLocatedMatches();
    return;
  }
  if (p.locatedPosition >= static_cast<int32_t>(list.size())) p.locatedPosition = 0;
  locateNext(p, item, false, alt);
}

}  // namespace

void setShuffleSeedSource(uint64_t (*source)()) {
  gShuffleSeed = source != nullptr ? source : randomDeviceSeed;
}

std::string runReplaceOperation(SeekswapPlugin& p, int32_t item, bool shift, bool alt) {
  if (item < panelitem::kFindNext || item > panelitem::kReplaceAll) return {};
  if (!confirmSearchScope(p)) return {};
  bool newSearch = false;
  if (!refreshMatches(p, item, newSearch)) return "No objects found";
  dropDeadArt(p.locatedArt);
  if (p.locatedArt.empty()) return {};
  if (item == panelitem::kFindNext) {
    enable(panelitem::kReplace, true);
    p.findNextArmed = true;
    locateNext(p, item, newSearch, alt);
    return {};
  }

  qxshared::panelitems::sendHelpTopic(kReplaceTopic);
  HostArtHandle copy = makeReplacementCopy(p.locatedArt.front());
  if (copy == nullptr) return {};
  ReplaceRun run;
  prepareRun(p, copy, run);
  for (HostArtHandle g : replaceRange(p, item)) {
    if (run.ranOut) break;
    if (sAIArt->ValidArt(g, 1)) replaceMatch(p, run, item, g, shift, alt);
  }
  const std::string text = reportRun(p, run);
  for (HostArtHandle a : run.movedOut)
    if (sAIArt->ValidArt(a, 1)) sAIArt->DisposeArt(a);
  if (sAIArt->ValidArt(copy, 1)) sAIArt->DisposeArt(copy);
  advanceMatches(p, item, alt);
  return text;
}

void replaceMatchingArt(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (admNotifierSuite->IsNotifierType(notifier, qxshared::panelitems::kUserChanged) == 0) return;
  SeekswapPlugin* p = seekswapPlugin();
  if (p == nullptr) return;
  AppContextScope context(p->pluginRef);
  runReplaceOperation(*p, admItemSuite->GetID(item), qxshared::panelitems::shiftKeyDown(),
                      qxshared::panelitems::altKeyDown());
}

}  // namespace seekswap
