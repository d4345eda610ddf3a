// The tidying operations' host side: one read of every path before (one for all the kinds
// a checkup counts), one write of each changed path after.
#include "pathmend/pathops/PathTidyingRun.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/DocumentTypes.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/pathops/PathTidying.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

namespace {

struct TidySet {
  std::vector<HostArtHandle> arts;
  std::vector<TidyPath> paths;
};

// The set's members in order.
std::vector<HostArtHandle> membersOf(HostArtSet set) {
  std::vector<HostArtHandle> out;
  size_t count = 0;
  if (set == nullptr || sAIArtSet == nullptr || sAIArtSet->CountArtSet(set, &count) != 0)
    return out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art != nullptr) out.push_back(art);
  }
  return out;
}

TidySet readTidySet(const std::vector<HostArtHandle>& members) {
  TidySet out;
  for (HostArtHandle art : members) {
    if (pluginbase::artType(art) != hostart::kPath) continue;
    TidyPath path;
    readPathSegments(art, path.segments, false);
    path.closed = pluginbase::isClosedPath(art);
    out.arts.push_back(art);
    out.paths.push_back(std::move(path));
  }
  return out;
}

// What the tidying kinds of one checkup read: the members of the set and their paths.
struct KeptTidyRead {
  std::vector<HostArtHandle> members;
  TidySet read;
};

// The set's paths, read once for all the tidying kinds of a checkup: while the checkup's
// reuse lives, a set of the same members as the last one read gets that read. Counting
// changes neither the document nor the paths read, so the kinds can share them.
std::shared_ptr<TidySet> sharedTidySet(HostArtSet set, bool countOnly) {
  std::vector<HostArtHandle> members = membersOf(set);
  std::shared_ptr<void>* slot = operationReuseSlot("tidy paths");
  if (slot != nullptr && !countOnly) {
    // A run that changes paths: what was read before may no longer hold.
    slot->reset();
    slot = nullptr;
  }
  if (slot != nullptr && *slot != nullptr) {
    const auto kept = std::static_pointer_cast<KeptTidyRead>(*slot);
    if (kept->members == members) return {kept, &kept->read};
  }
  auto kept = std::make_shared<KeptTidyRead>();
  kept->read = readTidySet(members);
  kept->members = std::move(members);
  if (slot != nullptr) *slot = kept;
  return {kept, &kept->read};
}

void writeChanged(const TidySet& set) {
  for (size_t i = 0; i < set.paths.size(); ++i)
    if (set.paths[i].changed) writePathSegments(set.arts[i], set.paths[i].segments);
}

// `withClosedFlag`: the record carries the path's closed flag (0 otherwise).
void toIssues(const TidySet& set, const std::vector<TidyFinding>& findings, bool withClosedFlag,
              IssueList& issues) {
  for (const TidyFinding& f : findings) {
    const TidyPath& path = set.paths[static_cast<size_t>(f.path)];
    CheckupIssue issue;
    issue.art = set.arts[static_cast<size_t>(f.path)];
    issue.anchorCount = static_cast<int16_t>(path.segments.size());
    issue.reserved = withClosedFlag && path.closed ? 1 : 0;
    issue.anchors = f.anchors;
    issue.markers = f.handles;
    issue.segments = f.segments;
    issues.push_back(std::move(issue));
  }
}

// Runs `work` on the set's paths and finishes as every tidying operation does.
template <class Work>
int32_t tidy(HostArtSet set, IssueList& issues, bool countOnly, bool withClosedFlag,
             const char* undoName, Work work) {
  issues.clear();
  const std::shared_ptr<TidySet> paths = sharedTidySet(set, countOnly);
  std::vector<TidyFinding> findings;
  const int32_t result = work(paths->paths, findings);
  if (countOnly) {
    toIssues(*paths, findings, withClosedFlag, issues);
  } else {
    writeChanged(*paths);
    if (result > 0) pluginbase::setUndoRedoNames(undoName);
  }
  return result;
}

// A scale that cannot divide (0, negative, not a number) counts as 1.
double usableScale(double scale) { return scale > 0 && scale < 1e300 ? scale : 1.0; }

void showProgressText(const std::string& text) {
  if (sAIUser == nullptr || sAIUnicodeString == nullptr) return;
  HostUnicodeString s = nullptr;
  if (sAIUnicodeString->NewFromUTF8(text.c_str(), -1, &s) != 0) return;
  sAIUser->SetProgressText(s);
  sAIUnicodeString->Dispose(s);
}

}  // namespace

std::string toleranceProgressText(const char* lead, double tolerance, int32_t unitCode) {
  int32_t decimals = 3;
  switch (unitCode) {
    case 2:
    case 4:
    case 13:
    case 14:
    case 15:
    case 16: decimals = 4; break;
    default: break;
  }
  char value[128] = {0};
  if (admBasicSuite != nullptr && admBasicSuite->RealValueToString != nullptr)
    admBasicSuite->RealValueToString(tolerance, value, sizeof value, unitCode, decimals, 1);
  else std::snprintf(value, sizeof value, "%.*f", decimals, tolerance);
  return std::string(lead) + "(Tolerance " + value + ")";
}

int32_t alignClosePoints(double tolerance, HostArtSet set, IssueList& issues, bool countOnly,
                         double documentScale) {
  showProgressText(
      toleranceProgressText(countOnly ? "Checking for Close Points " : "Align Close Points ",
                            tolerance, getRulerUnitsCodePM()));
  TidyProgress progress;
  if (sAIUser != nullptr) {
    progress.cancelled = [] { return sAIUser->Cancel() != 0; };
    progress.update = [](int32_t done, int32_t total) { sAIUser->UpdateProgress(done, total); };
  }
  const int32_t result =
      tidy(set, issues, countOnly, false, "Align Close Points",
           [&](std::vector<TidyPath>& paths, std::vector<TidyFinding>& f) {
             return alignClosePointsIn(paths, tolerance, usableScale(documentScale), countOnly, f,
                                       progress);
           });
  // Closed on every way out, a cancelled run's included.
  if (sAIUser != nullptr) sAIUser->CloseProgress();
  return result;
}

int32_t axisAlignPaths(double angleTolerance, double coincidentDistance, HostArtSet set,
                       IssueList& issues, bool countOnly, double documentScale) {
  return tidy(set, issues, countOnly, true, "Axis-Align Paths",
              [&](std::vector<TidyPath>& paths, std::vector<TidyFinding>& f) {
                return axisAlignPathsIn(paths, angleTolerance, coincidentDistance,
                                        usableScale(documentScale), countOnly, f);
              });
}

int32_t retractShortHandles(double tolerance, HostArtSet set, IssueList& issues, bool countOnly,
                            double documentScale) {
  return tidy(set, issues, countOnly, false, "Retract Short Handles",
              [&](std::vector<TidyPath>& paths, std::vector<TidyFinding>& f) {
                return retractShortHandlesIn(paths, tolerance, usableScale(documentScale),
                                             countOnly, f);
              });
}

int32_t removeUnnecessaryHandles(double angleTolerance, HostArtSet set, IssueList& issues,
                                 bool countOnly) {
  return tidy(set, issues, countOnly, true, "Remove Unnecessary Handles",
              [&](std::vector<TidyPath>& paths, std::vector<TidyFinding>& f) {
                return removeUnnecessaryHandlesIn(paths, angleTolerance, countOnly, f);
              });
}

int32_t modifyPointTypes(double angleTolerance, HostArtSet set, IssueList& issues, bool countOnly) {
  return tidy(set, issues, countOnly, false, "Modify Point Types",
              [&](std::vector<TidyPath>& paths, std::vector<TidyFinding>& f) {
                return modifyPointTypesIn(paths, angleTolerance, countOnly, f);
              });
}

namespace {

// The option's range; a NaN reads as the range's low end.
double held(double value, double most) { return value > 0 ? (std::min)(value, most) : 0.0; }

constexpr double kMaxDistance = 6.0;  // points
constexpr double kMaxAxisAngle = 0.08726646259971647;  // 5 degrees
constexpr double kMaxSmoothAngle = 0.2617993877991494;  // 15 degrees
constexpr double kMaxHandleAngle = 0.017453292519943295;  // 1 degree

}  // namespace

std::optional<int32_t> runPathTidying(int32_t operation, const std::array<double, 3>& p,
                                      const OperationRun& run, HostArtSet set, IssueList& issues,
                                      bool countOnly) {
  switch (operation) {
    case 14:
      return retractShortHandles(held(p[0], kMaxDistance), set, issues, countOnly,
                                 run.documentScale);
    case 17:
      return alignClosePoints(held(p[0], kMaxDistance), set, issues, countOnly, run.documentScale);
    case 18:
      return axisAlignPaths(held(p[0], kMaxAxisAngle), held(p[1], kMaxDistance), set, issues,
                            countOnly, run.documentScale);
    case 20: return modifyPointTypes(held(p[0], kMaxSmoothAngle), set, issues, countOnly);
    case 21: return removeUnnecessaryHandles(held(p[0], kMaxHandleAngle), set, issues, countOnly);
    default: return std::nullopt;
  }
}

}  // namespace pathmend
