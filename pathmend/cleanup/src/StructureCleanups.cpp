// Compound paths of one member, unnecessary groups and zero opacities.
#include "pathmend/cleanup/StructureCleanups.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/DictionarySuites.h"
#include "host/StyleSuites.h"
#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "pathmend/cleanup/PathSegments.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/Outlines.h"
#include "products/shared/ParsedStyle.h"

namespace pathmend {

namespace {

// Finds art that adds nothing to the drawing and removes it: needless compound paths, groups and
// clip groups, duplicates, and art or paints at zero opacity. The remove functions share one
// shape: clear the issue list, gather candidate handles into a vector, test them one by one, then
// return a count. With countOnly set they record issues and leave the candidates as they are;
// without it they edit the document and leave the list empty. Edits can dispose art that is still
// waiting in a gathered vector, so the removing walks ask valid() before working on many of the
// handles. Nested groups are handled from the inside out, because dissolving an inner group
// changes what its parent holds.
CheckupIssue issueOf(HostArtHandle art) {
  CheckupIssue issue;
  issue.art = art;
  return issue;
}

bool listed(const IssueList& issues, HostArtHandle art) {
  return std::any_of(issues.begin(), issues.end(),
                     [art](const CheckupIssue& i) { return i.art == art; });
}

bool isPathOrCompound(HostArtHandle art) {
  const int16_t type = pluginbase::artType(art);
  return type == hostart::kPath || type == hostart::kCompoundPath;
}

// The null test has to come first, since the host is asked about the handle itself. Callers often
// skip this check when counting, because counting disposes no candidates.
bool valid(HostArtHandle art) { return art != nullptr && sAIArt->ValidArt(art, 1) != 0; }

bool insideCompoundPath(HostArtHandle art) {
  // The walk starts at the parent, so a compound path does not count as being inside itself.
  for (HostArtHandle up = pluginbase::artParent(art); up != nullptr; up = pluginbase::artParent(up))
    if (pluginbase::artType(up) == hostart::kCompoundPath) return true;
  return false;
}

HostLayerHandle layerOf(HostArtHandle art) {
  HostLayerHandle layer = nullptr;
  if (sAIArt->GetLayerOfArt(art, &layer) != 0) return nullptr;
  return layer;
}

// The knockout that applies to the art: its own for a group, else its parent's, an
// inherited one resolved.
bool underKnockout(HostArtHandle art) {
  // A group answers for itself and other art through its parent. Art without a parent is under no
  // knockout. Any setting other than plain on or off is looked up a second time as the inherited
  // value.
  HostArtHandle from =
      pluginbase::artType(art) == hostart::kGroup ? art : pluginbase::artParent(art);
  if (from == nullptr) return false;
  int32_t knockout = sAIBlendStyle->GetKnockout(from);
  if (knockout != hostblend::kKnockoutOn && knockout != hostblend::kKnockoutOff)
    knockout = sAIBlendStyle->GetInheritedKnockout(from);
  return knockout == hostblend::kKnockoutOn;
}

// The field's "Opacity" entry reads exactly 0; `attrs` keeps the dictionary (one count).
bool fieldAtZeroOpacity(HostParserPaintField field, HostDictionaryRef& attrs) {
  // Cleared first so that the caller can tell by null whether there is a reference to release. A
  // non-null dictionary can also come back with a false result, for instance when the opacity is
  // 0.5, and it must be released then too.
  attrs = nullptr;
  if (sAIArtStyleParser->GetPaintFieldTransparency(field, &attrs) != 0 || attrs == nullptr)
    return false;
  double opacity = 1;
  return sAIDictionary->GetRealEntry(attrs, sAIDictionary->Key("Opacity"), &opacity) == 0 &&
         opacity == 0;
}

// Stands for "no child" where an index is expected. It lies far above any ordinary child index, so
// the comparison with it in releaseClipGroup drops nothing.
constexpr size_t kNoClippingPath = 9999999;
// Content that does not cover the clip may stick out of it by less than this and still count as
// unclipped.
constexpr double kClipReach = 0.006;
// An edge may fall short of the clip's edge by about this much and still count as reaching it.
constexpr double kCoverSlack = 0.001;

bool hasDefaultStyle(HostArtHandle art) {
  HostArtStyleHandle style = nullptr;
  return sAIArtStyle->GetArtStyle(art, &style) == 0 && sAIArtStyle->IsDefaultArtStyle(style) != 0;
}

bool isClipping(HostArtHandle art) { return pluginbase::hasUserAttribute(art, hostart::kClipMask); }

std::vector<HostArtHandle> groupsOfScope(bool wholeDocument, bool affectLocked) {
  HostArtSet set = nullptr;
  uint64_t n = 0;
  // The selection is used only when the whole document was not asked for and something is
  // selected; with nothing selected the scope falls back to the document. affectLocked matters
  // only on that document branch.
  if (!wholeDocument && documentHasSelectedArt()) collectSelectedGroups(set, n);
  else collectDocumentGroups(set, n, affectLocked);
  std::vector<HostArtHandle> out = artSetMembers(set);
  sAIArtSet->DisposeArtSet(&set);
  return out;
}

void recordOnce(HostArtHandle group, IssueList& issues, int32_t& counter) {
  // A group can be reached more than once, so the list is searched first. This keeps the count
  // equal to the number of recorded groups.
  if (listed(issues, group)) return;
  issues.push_back(issueOf(group));
  ++counter;
}

void removeClipGroupEntirely(HostArtHandle group, IssueList& issues, int32_t& counter,
                             bool countOnly) {
  if (countOnly) recordOnce(group, issues, counter);
  else if (sAIArt->DisposeArt(group) == 0) ++counter;
}

// Drops the child at `k` (none for kNoClippingPath), makes the others plain content and,
// for a group of plain transparency, lets them take its place.
void releaseClipGroup(HostArtHandle group, const std::vector<HostArtHandle>& children, size_t k,
                      IssueList& issues, int32_t& counter, bool countOnly) {
  if (countOnly) {
    recordOnce(group, issues, counter);
    return;
  }
  // Asked before any child is touched, since the answer decides the group's fate below. A group
  // with transparency of its own has to survive, or its effect on the children would be lost with
  // it.
  const bool plain = hasPlainTransparency(group, false);
  std::vector<HostArtHandle> rest;
  for (size_t i = 0; i < children.size(); ++i) {
    if (i == k) {
      sAIArt->DisposeArt(children[i]);
      continue;
    }
    // The remaining children lose their clipping mark, so a styled clip that is being kept becomes
    // ordinary art instead of clipping its new surroundings.
    sAIArt->SetArtUserAttr(children[i], hostart::kClipMask, 0);
    rest.push_back(children[i]);
  }
  if (plain) {
    // The children must leave before the group is disposed, or they would go with it.
    moveChildrenAbove(group, rest);
    sAIArt->DisposeArt(group);
  } else {
    // The group stays as a plain group with its transparency; only the clipping ends. It still
    // counts as one released group.
    sAIGroup->SetGroupClipped(group, 0);
  }
  ++counter;
}

bool readSegments(HostArtHandle path, std::vector<HostPathSegment>& s) {
  int16_t n = 0;
  // Anything but a path with at least one anchor is refused, so after a true result the vector is
  // never empty. A compound path used as a clip therefore yields false.
  if (pluginbase::artType(path) != hostart::kPath || sAIPath->GetPathSegmentCount(path, &n) != 0 ||
      n <= 0)
    return false;
  s.resize(static_cast<size_t>(n));
  return sAIPath->GetPathSegments(path, 0, n, s.data()) == 0;
}

bool samePoint(const HostRealPoint& a, const HostRealPoint& b) { return a.h == b.h && a.v == b.v; }

// One anchor, or two whose facing handles lie on their anchors: it clips to nothing.
bool isDegenerateClip(HostArtHandle clip) {
  std::vector<HostPathSegment> s;
  // A clip whose segments cannot be read is not called degenerate; the caller goes on to judge it
  // by its bounds.
  if (!readSegments(clip, s)) return false;
  if (s.size() == 1) return true;
  return s.size() == 2 && samePoint(s[0].out, s[0].p) && samePoint(s[1].in, s[1].p);
}

// How far the rectangle reaches beyond the clip's, y up.
double reachBeyond(const HostRealRect& r, const HostRealRect& clip) {
  // Gives the largest overshoot of the four sides, not their sum, and never less than 0. With a
  // clip from 0 to 100 across and content from -0.002 to 100.004, inside it vertically, the result
  // is about 0.004, which is under kClipReach. The parentheses keep a max macro from expanding
  // here.
  return (std::max)(
      {0.0, clip.left - r.left, r.right - clip.right, r.top - clip.top, clip.bottom - r.bottom});
}

// A covering rectangle takes the clip's outline; a covering line runs from edge to edge.
void fitToClip(HostArtHandle child, HostArtHandle clip, const HostRealRect& c) {
  if (isAxisAlignedRectangle(child)) {
    std::vector<HostPathSegment> s;
    if (!readSegments(clip, s)) return;
    const auto n = static_cast<int16_t>(s.size());
    // The anchor count is set before the segments because the child and the clip need not have the
    // same number of anchors.
    if (sAIPath->SetPathSegmentCount(child, n) == 0)
      sAIPath->SetPathSegments(child, 0, n, s.data());
    return;
  }
  bool horizontal = false;
  std::vector<HostPathSegment> s;
  if (!isStraightTwoPointPath(child, horizontal) || !readSegments(child, s) || s.size() != 2)
    return;
  // Finds which anchor lies further right or further up, so the path keeps its drawing direction.
  // A vertical line from v = -10 to v = 120 under a clip from 0 to 100 has s[1] as the high end,
  // and becomes 0 to 100 with its h values unchanged.
  const bool firstIsHigh = horizontal ? s[0].p.h > s[1].p.h : s[0].p.v > s[1].p.v;
  HostPathSegment& high = firstIsHigh ? s[0] : s[1];
  HostPathSegment& low = firstIsHigh ? s[1] : s[0];
  if (horizontal) {
    high.p.h = c.right;
    low.p.h = c.left;
  } else {
    high.p.v = c.top;
    low.p.v = c.bottom;
  }
  // Handles hold absolute positions, so they would stay behind at the old ends once the anchors
  // move. Putting them on the anchors keeps the line straight and within the clip.
  for (HostPathSegment& seg : s) seg.in = seg.out = seg.p;
  sAIPath->SetPathSegments(child, 0, 2, s.data());
  HostPathStyle style{};
  HostBool advanced = 0;
  if (sAIPathStyle->GetPathStyle(child, &style, &advanced) == 0) {
    style.clip = 0;
    sAIPathStyle->SetPathStyle(child, &style);
  }
}

void analyseClipGroup(HostArtHandle group, int32_t depth, std::vector<HostArtHandle>& visited,
                      int32_t& counter, bool textByOutline, bool& temporaryOutlines,
                      IssueList& issues, bool countOnly) {
  // The visited list is shared by the whole pass, since a nested group is met both through its
  // parent here and in the list of the scope. The lookup only compares handles, so it can run
  // before the validity check.
  if (std::find(visited.begin(), visited.end(), group) != visited.end()) return;
  visited.push_back(group);
  if (!countOnly && !valid(group)) return;
  std::vector<HostArtHandle> children = pluginbase::artChildren(group);
  bool nested = false;
  // Inner clip groups are settled first so that this group is judged by what remains of them. Clip
  // groups below an ordinary child group are not reached from here; they come from the scope's own
  // list.
  for (HostArtHandle child : children) {
    if (!pluginbase::isClipGroup(child)) continue;
    nested = true;
    analyseClipGroup(child, depth + 1, visited, counter, textByOutline, temporaryOutlines, issues,
                     countOnly);
  }
  // A released inner group may have put its children into this one, and a removed one is gone, so
  // the earlier child list can hold stale handles.
  if (nested) children = pluginbase::artChildren(group);
  size_t clips = 0, k = kNoClippingPath;
  for (size_t i = 0; i < children.size(); ++i)
    if (isClipping(children[i])) {
      ++clips;
      k = i;
    }
  // With no clipping child nothing is being clipped, so the group is released without dropping
  // anything.
  if (children.empty() || clips == 0) {
    releaseClipGroup(group, children, kNoClippingPath, issues, counter, countOnly);
    return;
  }
  // Only clips and no content: the first child's style decides for all of them. If it is the
  // default style the whole group goes, otherwise the children stay as plain art.
  if (clips == children.size()) {
    if (hasDefaultStyle(children.front()))
      removeClipGroupEntirely(group, issues, counter, countOnly);
    else releaseClipGroup(group, children, kNoClippingPath, issues, counter, countOnly);
    return;
  }
  // Groups with several clips beside content are left alone. Past this line there is exactly one
  // clip, at index k, and at least one other child.
  if (clips >= 2) return;
  const HostArtHandle clip = children[k];
  const bool plainClip = hasDefaultStyle(clip);
  const auto disposeOthers = [&] {
    if (countOnly) return;
    for (size_t i = 0; i < children.size(); ++i)
      if (i != k) sAIArt->DisposeArt(children[i]);
    // The list must shrink along with the art, because releaseClipGroup runs over it next and
    // would otherwise touch disposed children.
    children = {clip};
  };
  // The clip shows nothing: the group goes, or a styled clip stays as plain art.
  const auto clipsNothing = [&] {
    if (plainClip) {
      removeClipGroupEntirely(group, issues, counter, countOnly);
      return;
    }
    disposeOthers();
    releaseClipGroup(group, children, kNoClippingPath, issues, counter, countOnly);
  };
  if (isDegenerateClip(clip)) {
    clipsNothing();
    return;
  }
  if (children.size() == 2 && plainClip) {
    // With two children the indices are 0 and 1, so 1 - k is the one that is not the clip. If it
    // is itself a clip group with the same outline, the outer clip repeats the inner one and can
    // be dropped. A styled outer clip is excluded by plainClip, since dropping it would lose its
    // paint.
    const HostArtHandle other = children[1 - k];
    HostArtHandle inner = nullptr;
    if (pluginbase::isClipGroup(other) && singleClippingPathOf(other, inner) &&
        (sAIArt->ArtsHaveEqualPaths(clip, inner) != 0 || pathsMatchWithin(clip, inner))) {
      releaseClipGroup(group, children, k, issues, counter, countOnly);
      return;
    }
  }
  HostRealRect c{};
  if (sAIArt->GetArtBounds(clip, &c) != 0) return;
  std::vector<HostRealRect> bounds(children.size());
  // Tells a real rectangle from the zero-filled one that an unmeasured child leaves in bounds; the
  // reach test below must not trust the latter.
  std::vector<bool> measured(children.size(), false);
  bool anyOverlap = false;
  for (size_t i = 0; i < children.size(); ++i) {
    if (i == k) continue;
    measured[i] = artboardTestBounds(children[i], textByOutline, bounds[i], temporaryOutlines);
    if (measured[i] && sAIRealMath->RectOverlap(&bounds[i], &c) != 0) anyOverlap = true;
  }
  if (!anyOverlap) {
    clipsNothing();
    return;
  }
  // The remaining tests compare bounds only, which is enough just for an upright rectangle: a
  // circle can cut content that lies within its bounds. A clip with visible paint or transparency
  // must stay, as it is part of the picture.
  if (!hasPlainTransparency(clip, false) || !hasNoVisiblePaint(clip) ||
      !isAxisAlignedRectangle(clip))
    return;
  std::vector<bool> covers(children.size(), false);
  // Each content child must either span the clip, so that it can be trimmed to it, or stay within
  // kClipReach of it. Reaching out by 0.004 passes, while 0.01 ends the analysis. No child has
  // been altered yet at that point, so the group is left as it was.
  for (size_t i = 0; i < children.size(); ++i) {
    if (i == k) continue;
    covers[i] = clipCoversContent(children[i], c, countOnly);
    if (covers[i]) continue;
    if (!measured[i] || reachBeyond(bounds[i], c) >= kClipReach) return;
  }
  // Trimming has to come before the release, because fitToClip reads the clip's outline and
  // releaseClipGroup disposes the clip.
  if (!countOnly)
    for (size_t i = 0; i < children.size(); ++i)
      if (covers[i]) fitToClip(children[i], clip, c);
  releaseClipGroup(group, children, k, issues, counter, countOnly);
}

// The parent a removed duplicate may leave holding one object.
HostArtHandle pairGroupOf(HostArtHandle art) {
  // Must be asked while the duplicate still exists: exactly two children now means one after the
  // removal. Layer groups, plugin art and clip groups give null, so they are not dissolved as a
  // side effect.
  const HostArtHandle parent = pluginbase::artParent(art);
  if (parent == nullptr || isLayerGroup(parent) || pluginbase::artType(parent) != hostart::kGroup ||
      isInsidePluginArt(parent) || pluginbase::isClipGroup(parent) ||
      pluginbase::artChildren(parent).size() != 2)
    return nullptr;
  return parent;
}

bool sameMatrix(const HostRealMatrix& a, const HostRealMatrix& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool sameSymbolPlacement(HostArtHandle a, HostArtHandle b) {
  if (qxartkit::sAISymbol == nullptr) return false;
  HostPatternHandle sa = nullptr, sb = nullptr;
  HostRealMatrix ma{}, mb{};
  return qxartkit::sAISymbol->GetSymbolOfInstance(a, &sa) == 0 &&
         qxartkit::sAISymbol->GetSymbolOfInstance(b, &sb) == 0 && sa != nullptr && sa == sb &&
         qxartkit::sAISymbol->GetInstanceMatrix(a, &ma) == 0 &&
         qxartkit::sAISymbol->GetInstanceMatrix(b, &mb) == 0 && sameMatrix(ma, mb);
}

bool editableGuides() {
  HostBool on = 0;
  // A missing suite or a failed read counts as off, and guides are then not compared with each
  // other.
  return sAIPreference != nullptr &&
         sAIPreference->GetBooleanPreference(nullptr, "editableGuides", &on) == 0 && on != 0;
}

// Two open two-anchor guides on the same line with the same handles.
bool sameGuideLine(HostArtHandle a, HostArtHandle b) {
  std::vector<HostPathSegment> x, y;
  if (!readSegments(a, x) || !readSegments(b, y) || x.size() != 2 || y.size() != 2 ||
      pluginbase::isClosedPath(a) || pluginbase::isClosedPath(b))
    return false;
  const auto eq = [](const HostRealPoint& p, const HostRealPoint& q) {
    return sAIRealMath->PointEqual(&p, &q) != 0;
  };
  // Only the handles between the two anchors are compared. The outer two, x[0].in and x[1].out,
  // shape nothing on an open path.
  return eq(x[0].p, y[0].p) && eq(x[0].out, y[0].out) && eq(x[1].p, y[1].p) && eq(x[1].in, y[1].in);
}

void showProgressTitle(const char* text) {
  if (sAIUser == nullptr || sAIUnicodeString == nullptr) return;
  HostUnicodeString s = nullptr;
  if (sAIUnicodeString->NewFromUTF8(text, -1, &s) != 0) return;
  sAIUser->SetProgressText(s);
  sAIUnicodeString->Dispose(s);
}

}  // namespace

int32_t removeUnnecessaryCompoundPaths(HostArtSet set, IssueList& issues, bool countOnly) {
  issues.clear();
  int32_t count = 0;
  for (HostArtHandle art : artSetMembers(set)) {
    if (pluginbase::artType(art) != hostart::kCompoundPath || !valid(art)) continue;
    std::vector<HostArtHandle> members;
    collectCompoundMemberPaths(art, members);
    // Compound paths with no member paths are passed over as well as those with several.
    if (members.size() != 1) continue;
    if (countOnly) {
      issues.push_back(issueOf(art));
      ++count;
      continue;
    }
    HostArtHandle path = members.front();
    // The member must move out first, as disposing the compound path would take it along. If the
    // move fails the compound path stays whole and is not counted.
    if (sAIArt->ReorderArt(path, hostart::kPlaceAbove, art) != 0) continue;
    // Hands the compound path's attributes, with every bit of the mask set, to the path that
    // replaces it, so it keeps its look.
    sAIArt->TransferAttributes(art, path, ~uint64_t{0});
    if (sAIArt->DisposeArt(art) == 0) ++count;
  }
  return count;
}

void ungroupIfUnnecessary(HostArtHandle group, int32_t depth, int32_t& counter, IssueList& issues,
                          bool countOnly) {
  if (!countOnly && !valid(group)) return;
  std::vector<HostArtHandle> children = pluginbase::artChildren(group);
  bool nested = false;
  // Child groups are treated first, so a chain collapses in one call. If G holds only H and H
  // holds one path, H dissolves, G is then seen holding just that path, and both count. Counting
  // alone gives 2 as well, as G has the single child H.
  for (HostArtHandle child : children) {
    if (pluginbase::artType(child) != hostart::kGroup) continue;
    nested = true;
    ungroupIfUnnecessary(child, depth + 1, counter, issues, countOnly);
  }
  if (nested) children = pluginbase::artChildren(group);
  // Inside a compound path a group goes whatever it holds. Elsewhere an empty one goes, and one
  // with a single child goes unless it has an appearance that would be lost.
  const bool unnecessary = insideCompoundPath(group) || children.empty() ||
                           (children.size() == 1 && !artHasAppearanceToKeep(group));
  if (!unnecessary) return;
  if (countOnly) {
    // The same group can arrive from its parent's recursion and again from the caller's list; it
    // is counted once.
    if (listed(issues, group)) return;
    issues.push_back(issueOf(group));
    ++counter;
    return;
  }
  moveChildrenAbove(group, children);
  if (sAIArt->DisposeArt(group) == 0) ++counter;
}

int32_t removeUnnecessaryGroups(IssueList& issues, bool wholeDocument, bool affectLocked,
                                bool countOnly) {
  issues.clear();
  HostArtSet set = nullptr;
  uint64_t n = 0;
  if (!wholeDocument && documentHasSelectedArt()) collectSelectedArt(set, n);
  else collectDocumentArt(set, n, affectLocked);
  const std::vector<HostArtHandle> members = artSetMembers(set);
  sAIArtSet->DisposeArtSet(&set);
  int32_t count = 0;
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    const HostArtHandle art = *it;
    if (!countOnly && !valid(art)) continue;
    if (pluginbase::artType(art) != hostart::kGroup || isInsidePluginArt(art) ||
        isLayerGroup(art) || pluginbase::isClipGroup(art) || artHasAppearanceToKeep(art))
      continue;
    ungroupIfUnnecessary(art, 0, count, issues, countOnly);
  }
  // The undo step is named only when something was really removed.
  if (!countOnly && count > 0) pluginbase::setUndoRedoNames("Remove Unnecessary Groups");
  return count;
}

bool clipCoversContent(HostArtHandle child, const HostRealRect& clip, bool countOnly) {
  if (!countOnly && !valid(child)) return false;
  if (pluginbase::artType(child) != hostart::kPath) return false;
  HostRealRect r{};
  if (isAxisAlignedRectangle(child)) {
    if (!hasPlainTransparency(child, true) || sAIArt->GetArtBounds(child, &r) != 0) return false;
    // The y axis points up, so covering means top at or above and bottom at or below. For a clip
    // whose left edge is 0, a rectangle starting at 0.0005 still covers it and one starting at
    // 0.002 does not.
    return r.left <= clip.left + kCoverSlack && r.right >= clip.right - kCoverSlack &&
           r.top >= clip.top - kCoverSlack && r.bottom <= clip.bottom + kCoverSlack;
  }
  bool horizontal = false;
  std::vector<HostPathSegment> s;
  if (!isStraightTwoPointPath(child, horizontal) || !hasPlainTransparency(child, false) ||
      !readSegments(child, s) || s.size() != 2)
    return false;
  // A line is tested only along its own direction: a horizontal one from -5 to 105 covers a clip
  // from 0 to 100. Either anchor may be the right-hand one, hence the max and min.
  if (horizontal)
    return (std::max)(s[0].p.h, s[1].p.h) > clip.right - kCoverSlack &&
           (std::min)(s[0].p.h, s[1].p.h) < clip.left + kCoverSlack;
  return (std::max)(s[0].p.v, s[1].p.v) > clip.top - kCoverSlack &&
         (std::min)(s[0].p.v, s[1].p.v) < clip.bottom + kCoverSlack;
}

int32_t removeUnnecessaryClipGroups(bool textByOutline, IssueList& issues, bool wholeDocument,
                                    bool affectLocked, bool& temporaryOutlines, bool countOnly) {
  issues.clear();
  const std::vector<HostArtHandle> groups = groupsOfScope(wholeDocument, affectLocked);
  std::vector<HostArtHandle> visited;
  int32_t count = 0;
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    if (isLayerGroup(*it) || (!countOnly && !valid(*it)) || !pluginbase::isClipGroup(*it)) continue;
    analyseClipGroup(*it, 0, visited, count, textByOutline, temporaryOutlines, issues, countOnly);
  }
  // Measuring content can leave temporary outlines behind even when no group was changed. The undo
  // step is then made silent rather than given a name.
  if ((countOnly || count < 1) && temporaryOutlines) {
    if (sAIUndo != nullptr) sAIUndo->SetSilent(1);
  } else if (!countOnly && count > 0) {
    pluginbase::setUndoRedoNames("Remove Unnecessary Clip Groups");
  }
  return count;
}

namespace {

// The paths and compound paths of the stack, filed by what any two of the same geometry
// share whichever way they are drawn: type, member and anchor counts, and the mean anchor
// (within the match's reach of a millionth of a point, so in the same cell of a point's side
// or the next one). An object whose mean is not a number may match anything of its counts
// and is looked at by every object.
class GeometryIndex {
 public:
  struct Key {
    int16_t type;
    size_t members, anchors;
    bool operator<(const Key& o) const {
      if (type != o.type) return type < o.type;
      if (members != o.members) return members < o.members;
      return anchors < o.anchors;
    }
  };
  // Calls must come with rising indices, since anyLaterMatch searches the lists by bisection. For
  // a compound path the anchors of its member paths are summed together, so the order of the
  // members does not matter.
  void add(size_t index, HostArtHandle art, int16_t type) {
    Entry e{Key{type, 0, 0}, 0, 0, true};
    std::vector<HostArtHandle> paths;
    if (type == hostart::kPath) paths.push_back(art);
    else collectCompoundMemberPaths(art, paths);
    e.key.members = paths.size();
    double sx = 0, sy = 0;
    std::vector<HostPathSegment> buffer;
    for (HostArtHandle p : paths) {
      int16_t n = 0;
      // A path that cannot be read adds neither to the sums nor to the anchor count, so the mean
      // is still taken over the anchors actually read.
      if (sAIPath->GetPathSegmentCount(p, &n) != 0 || n <= 0) continue;
      buffer.resize(static_cast<size_t>(n));
      if (sAIPath->GetPathSegments(p, 0, n, buffer.data()) != 0) continue;
      for (const HostPathSegment& seg : buffer) {
        sx += seg.p.h;
        sy += seg.p.v;
      }
      e.key.anchors += static_cast<size_t>(n);
    }
    if (e.key.anchors > 0) {
      // Three anchors at (0,0), (10,0) and (10,5) have the mean (6.67, 1.67) and land in cell (6,
      // 1). With no anchors the cell stays (0, 0), which avoids dividing by zero.
      e.x = std::floor(sx / static_cast<double>(e.key.anchors));
      e.y = std::floor(sy / static_cast<double>(e.key.anchors));
    }
    // Values that are not finite are kept out of the cell map, because a NaN coordinate would
    // break the ordering it relies on.
    e.finite = std::isfinite(e.x) && std::isfinite(e.y);
    entries_[index] = e;
    (e.finite ? cells_[Cell{e.key, e.x, e.y}] : wild_[e.key]).push_back(index);
  }
  // Calls `visit` with every filed index after `index` that may match it, until it answers true.
  template <class Visit>
  bool anyLaterMatch(size_t index, Visit visit) const {
    const auto it = entries_.find(index);
    if (it == entries_.end()) return false;
    const Entry& e = it->second;
    const auto scan = [index, &visit](const std::vector<size_t>& list) {
      // upper_bound skips the object itself and everything before it, so a pair is offered only
      // from its earlier side.
      for (auto at = std::upper_bound(list.begin(), list.end(), index); at != list.end(); ++at)
        if (visit(*at)) return true;
      return false;
    };
    if (const auto w = wild_.find(e.key); w != wild_.end() && scan(w->second)) return true;
    if (!e.finite) {
      // Neither key being less than the other means they are equal. An object without a usable
      // mean has no cell to start from, so all cells with its counts are tried.
      for (const auto& [cell, list] : cells_)
        if (!(cell.key < e.key) && !(e.key < cell.key) && scan(list)) return true;
      return false;
    }
    // Two equal shapes can have means on either side of a whole number, such as 6.9999999 and
    // 7.0000001, which fall into cells 6 and 7. Looking at the nine cells around the mean finds
    // both.
    for (double dx : {-1.0, 0.0, 1.0})
      for (double dy : {-1.0, 0.0, 1.0})
        if (const auto c = cells_.find(Cell{e.key, e.x + dx, e.y + dy});
            c != cells_.end() && scan(c->second))
          return true;
    return false;
  }

 private:
  struct Entry {
    Key key;
    double x, y;
    bool finite;
  };
  struct Cell {
    Key key;
    double x, y;
    bool operator<(const Cell& o) const {
      if (key < o.key) return true;
      if (o.key < key) return false;
      if (x != o.x) return x < o.x;
      return y < o.y;
    }
  };
  std::unordered_map<size_t, Entry> entries_;
  std::map<Cell, std::vector<size_t>> cells_;  // indices ascending
  std::map<Key, std::vector<size_t>> wild_;
};

// Some later path of the stack, of the same type and in the set (the index holds no other),
// has the geometry of the one at `k`.
bool sameGeometryLater(const GeometryIndex& index, const std::vector<HostArtHandle>& list,
                       size_t k) {
  const HostArtHandle art = list[k];
  const int16_t type = pluginbase::artType(art);
  // The index only narrows down the candidates; artsHaveSameGeometry makes the decision.
  return index.anyLaterMatch(k, [&](size_t j) {
    return pluginbase::artType(list[j]) == type && artsHaveSameGeometry(art, list[j]);
  });
}

}  // namespace

bool haveSameAppearance(HostArtHandle a, HostArtHandle b) {
  if (pluginbase::artParent(a) != pluginbase::artParent(b)) return false;
  // The host hands out one style handle per style value.
  HostArtStyleHandle sa = nullptr, sb = nullptr;
  if (sAIArtStyle->GetArtStyle(a, &sa) != 0 || sAIArtStyle->GetArtStyle(b, &sb) != 0 ||
      sa == nullptr || sa != sb)
    return false;
  // Equal style handles do not settle it: opacity, blending, knockout and mask are asked of each
  // object. Anything but full opacity and normal blending rules the pair out, since two
  // see-through copies look different from one.
  for (HostArtHandle art : {a, b}) {
    const qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
    if (!style.parsed() || style.hasEffects()) return false;
    if (sAIBlendStyle->GetOpacity(art) != 1.0 ||
        sAIBlendStyle->GetBlendingMode(art) != hostblend::kNormal ||
        sAIBlendStyle->GetKnockout(art) == hostblend::kKnockoutOn)
      return false;
    // An opacity mask makes it look different (without the mask suite none can be seen).
    HostMaskRef mask = nullptr;
    // The mask comes back as a counted reference, so it is released before returning.
    if (sAIMask != nullptr && sAIMask->GetMask(art, &mask) == 0 && mask != nullptr) {
      sAIMask->Release(mask);
      return false;
    }
  }
  return true;
}

int32_t removeDuplicateArt(HostArtSet set, IssueList& issues, bool geometryOnly, bool countOnly) {
  issues.clear();
  std::vector<HostArtHandle> list;
  collectStackedArt(list);
  if (list.empty()) return 0;
  // The set's members hashed once: asked for every object of the stack, a scan of the set
  // each time would grow with the square of the document.
  const std::vector<HostArtHandle> members = artSetMembers(set);
  const std::unordered_set<HostArtHandle> memberSet(members.begin(), members.end());
  const auto inSet = [&memberSet](HostArtHandle a) { return memberSet.count(a) != 0; };
  std::vector<HostArtHandle> guides;
  if (editableGuides())
    for (HostArtHandle a : list)
      if (pluginbase::artType(a) == hostart::kPath && isGuideArt(a) && inSet(a))
        guides.push_back(a);
  std::vector<HostArtHandle> doomed;
  std::unordered_set<HostArtHandle> doomedSet;
  const auto doom = [&doomed, &doomedSet](HostArtHandle a) {
    // The set refuses a second entry, so an object doomed twice is listed, counted and disposed
    // once, in the order found.
    if (doomedSet.insert(a).second) doomed.push_back(a);
  };
  // Geometry alone: each path is matched against the later paths filed beside it, not
  // against every later object.
  GeometryIndex index;
  if (geometryOnly && list.size() >= 2)
    for (size_t j = 0; j < list.size(); ++j) {
      const int16_t type = pluginbase::artType(list[j]);
      if ((type == hostart::kPath || type == hostart::kCompoundPath) && inSet(list[j]))
        index.add(j, list[j], type);
    }
  if (list.size() >= 2) {
    showProgressTitle("Remove Duplicate Art");
    const auto last = static_cast<int32_t>(list.size() - 1);
    // Looks at neighbours in the stack. By geometry alone an object goes if any later one matches,
    // so of equal A, B, C only C stays. Otherwise the later one of a matching pair goes: A dooms
    // B, B dooms C, and A stays.
    for (size_t i = 1; i < list.size(); ++i) {
      const HostArtHandle l = list[i - 1], m = list[i];
      if (!isGuideArt(l) && inSet(l) && !isMakerTransformArt(l)) {
        const int16_t type = pluginbase::artType(l);
        const bool pathLike = type == hostart::kPath || type == hostart::kCompoundPath;
        if (geometryOnly && pathLike) {
          if (sameGeometryLater(index, list, i - 1)) doom(l);
        } else if (inSet(m)) {
          const bool sameShape = (pathLike && pluginbase::artType(m) == type &&
                                  sAIArt->ArtsHaveEqualPaths(l, m) != 0) ||
                                 (type == hostart::kSymbol && pluginbase::artType(m) == type &&
                                  sameSymbolPlacement(l, m));
          if (sameShape && haveSameAppearance(l, m)) doom(m);
        }
      }
      if (sAIUser != nullptr) {
        sAIUser->UpdateProgress(static_cast<int32_t>(i), last);
        // Cancelling ends the search only; what was doomed up to then is still handled below.
        if (sAIUser->Cancel() != 0) break;
      }
    }
    if (sAIUser != nullptr) sAIUser->CloseProgress();
  }
  for (size_t i = 0; i + 1 < guides.size(); ++i)
    for (size_t j = i + 1; j < guides.size(); ++j) {
      const auto isDoomed = [&doomedSet](HostArtHandle a) { return doomedSet.count(a) != 0; };
      // Doomed guides are skipped on both sides, so the first of several equal guides survives.
      // Writing i + 1 < size in the outer loop avoids wrapping below zero when there are no
      // guides.
      if (!isDoomed(guides[i]) && !isDoomed(guides[j]) && sameGuideLine(guides[i], guides[j]))
        doom(guides[j]);
    }
  int32_t count = 0;
  for (HostArtHandle art : doomed) {
    ++count;
    if (countOnly) {
      issues.push_back(issueOf(art));
      continue;
    }
    // Looked up before the disposal, since afterwards the art can no longer be asked for its
    // parent.
    const HostArtHandle pair = pairGroupOf(art);
    sAIArt->DisposeArt(art);
    if (pair != nullptr) {
      int32_t dissolved = 0;
      IssueList none;
      // Dissolving the leftover group uses its own counter and list, so the result counts
      // duplicates only.
      ungroupIfUnnecessary(pair, 0, dissolved, none, false);
    }
  }
  return count;
}

namespace {

bool clearZeroOpacityPaintsOf(qxshared::ParsedStyle& style, bool countOnly) {
  if (!style.parsed()) return false;
  const HostStyleParser parser = style.parser();
  bool found = false;
  const int32_t fields = sAIArtStyleParser->CountPaintFields(parser);
  for (int32_t i = 0; i < fields; ++i) {
    HostParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(parser, i, &field) != 0 || field == nullptr) continue;
    if (sAIArtStyleParser->IsPaintFieldVisible(field) == 0) continue;
    const bool fill = sAIArtStyleParser->IsFill(field) != 0;
    HostFillStyle fillStyle{};
    HostStrokeStyle strokeStyle{};
    HostErr read = fill ? sAIArtStyleParser->GetFill(field, &fillStyle, nullptr)
                        : sAIArtStyleParser->GetStroke(field, &strokeStyle, nullptr);
    if (read != 0) continue;
    // Refers to the colour inside whichever style was read, so the change below is already part of
    // the struct handed to SetFill or SetStroke.
    HostColor& color = fill ? fillStyle.color : strokeStyle.color;
    // A field without paint has nothing to clear. This also keeps an already cleared field from
    // being found again.
    if (color.kind == colorkind::kNone) continue;
    HostDictionaryRef attrs = nullptr;
    if (fieldAtZeroOpacity(field, attrs)) {
      found = true;
      if (!countOnly) {
        color = HostColor{};
        color.kind = colorkind::kNone;
        if (fill) sAIArtStyleParser->SetFill(field, &fillStyle);
        else sAIArtStyleParser->SetStroke(field, &strokeStyle);
        // The opacity goes back to 1 along with the paint's removal, so a colour given to this
        // field later will be visible. The edited dictionary is then set on the field again.
        sAIDictionary->SetRealEntry(attrs, sAIDictionary->Key("Opacity"), 1.0);
        sAIArtStyleParser->SetPaintFieldTransparency(field, attrs);
      }
    }
    // Stands outside the test above because the dictionary may be held even when the opacity was
    // not zero.
    if (attrs != nullptr) sAICountedObject->Release(attrs);
  }
  // The fields are edited in the parsed style first and applied to the art once, after the last of
  // them.
  if (found && !countOnly) style.apply();
  return found;
}

}  // namespace

bool clearZeroOpacityPaints(HostArtHandle art, bool countOnly) {
  HostArtStyleHandle handle = nullptr;
  // A count changes nothing: while a checkup's reuse lives it is asked once per style.
  if (countOnly && art != nullptr && sAIArtStyle != nullptr && sAIArtStyleParser != nullptr &&
      pluginbase::artStyleQuery(art, handle) == 0 && handle != nullptr)
    return keptPerStyle<bool>("zero opacity paint of style", handle, [&] {
      // The answer is kept under the style handle, so other art with the same style need not be
      // parsed again. That holds for counting only, as a removal must write to each object.
      qxshared::ParsedStyle style(art, handle);
      return clearZeroOpacityPaintsOf(style, true);
    });
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  return clearZeroOpacityPaintsOf(style, countOnly);
}

int32_t removeZeroOpacities(HostArtSet set, IssueList& issues, bool countOnly) {
  issues.clear();
  int32_t count = 0;
  std::vector<HostLayerHandle> deletedLayers;
  for (HostArtHandle art : artSetMembers(set)) {
    // Deleting a layer takes its art along, so members of that layer still waiting in the list are
    // passed over.
    if (!deletedLayers.empty() &&
        std::find(deletedLayers.begin(), deletedLayers.end(), layerOf(art)) != deletedLayers.end())
      continue;
    if (!countOnly && !valid(art)) continue;
    if (isGuideArt(art) || isInsideBlend(art) || isTextWrapObject(art) || isCompoundMember(art))
      continue;
    if (isPathOrCompound(art) && pluginbase::hasUserAttribute(art, hostart::kClipMask)) continue;
    // In a knockout group even fully transparent art can hide what lies beneath it, so removing it
    // could change the picture.
    if (underKnockout(art)) continue;
    if (sAIBlendStyle->GetOpacity(art) == 0) {
      ++count;
      if (countOnly) {
        issues.push_back(issueOf(art));
      } else if (isLayerGroup(art)) {
        // A layer's own group is removed by deleting the layer. The layer is remembered only if
        // that succeeded, so otherwise its other art is still examined.
        const HostLayerHandle layer = layerOf(art);
        if (layer != nullptr && sAILayer->DeleteLayer(layer) == 0) deletedLayers.push_back(layer);
      } else {
        sAIArt->DisposeArt(art);
      }
      continue;
    }
    // Reached only by art whose overall opacity is not zero: the object stays and just its fills
    // and strokes at zero opacity are cleared. It counts once however many paints that affects.
    if (isPathOrCompound(art) && clearZeroOpacityPaints(art, countOnly)) {
      ++count;
      if (countOnly) issues.push_back(issueOf(art));
    }
  }
  if (!countOnly && count > 0) pluginbase::setUndoRedoNames("Remove Zero Opacities");
  return count;
}

}  // namespace pathmend
