// Stray points and empty text paths.
#include "pathmend/cleanup/StrayArt.h"

#include <string>

#include "host/TextEngineSuites.h"
#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/ArtSets.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {

namespace {

// The art set of `operation` (the stray points' paths or the empty text's art) as a list.
std::vector<HostArtHandle> collectScope(const CleanupScope& scope, int32_t operation) {
  std::vector<HostArtHandle> out;
  HostArtSet set = nullptr;
  uint64_t count = 0;
  if (!collectOperationArt(operation, scope.selection, scope.affectLocked, set, count) ||
      set == nullptr)
    return out;
  for (uint64_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0) break;
    out.push_back(art);
  }
  sAIArtSet->DisposeArtSet(&set);
  return out;
}

const HostATETextRangeSuite* textRanges() {
  return static_cast<const HostATETextRangeSuite*>(gTextEngineSuite<HostATETextRangeSuite>);
}

// The frame's whole text; false when the host cannot give it.
bool frameText(HostArtHandle frame, std::u16string& text) {
  const HostATETextRangeSuite* ranges = textRanges();
  if (qxartkit::sAITextFrame == nullptr || ranges == nullptr) return false;
  HostATETextRangeRef range = nullptr;
  if (qxartkit::sAITextFrame->GetATETextRange(frame, &range) != 0 || range == nullptr) return false;
  // A first call without a buffer asks for the length (the host may answer 'PARM' for the
  // missing buffer, the length is given all the same).
  int32_t length = -1;
  static_cast<void>(ranges->GetContents(range, nullptr, 0, &length));
  bool ok = length >= 0;
  text.clear();
  if (ok && length > 0) {
    text.assign(static_cast<size_t>(length), u'\0');
    ok = ranges->GetContents(range, text.data(), length, &length) == 0;
  }
  ranges->Release(range);
  return ok;
}

}  // namespace

std::vector<HostArtHandle> collectScopePaths(const CleanupScope& scope) {
  return collectScope(scope, 0);
}

std::vector<HostArtHandle> collectScopeArt(const CleanupScope& scope) {
  return collectScope(scope, 3);
}

bool isStrayPoint(HostArtHandle art) {
  if (sAIPath == nullptr || pluginbase::artType(art) != hostart::kPath) return false;
  if (pluginbase::isClipMaskPath(art) || pluginbase::isClosedPath(art)) return false;
  if (pluginbase::isGuidePath(art) || isMakerTransformArt(art)) return false;
  int16_t segments = 0;
  if (sAIPath->GetPathSegmentCount(art, &segments) != 0) return false;
  return segments == 1;
}

bool textIsBlank(const char16_t* text, int32_t length) {
  for (int32_t i = 0; i < length; ++i) {
    switch (text[i]) {
      case u' ':
      case u'\t':
      case u'\r':
      case u'\n':
      case u'\u00A0':  // no-break space
      case u'\u2028':  // forced line break
      case u'\u2029':
      case u'\u3000':  // ideographic space
      case u'\u0003':  // end of text
        break;
      default: return false;
    }
  }
  return true;
}

bool isEmptyTextPath(HostArtHandle frame) {
  if (qxartkit::sAITextFrame == nullptr ||
      pluginbase::artType(frame) != qxartkit::arttype::kTextFrame)
    return false;
  std::u16string text;
  if (!frameText(frame, text) || !textIsBlank(text.data(), static_cast<int32_t>(text.size())))
    return false;
  int32_t type = hosttextframe::kPoint;
  if (qxartkit::sAITextFrame->GetType(frame, &type) != 0) return false;
  if (type == hosttextframe::kPoint) return true;
  // A frame whose path is painted is a visible shape the user drew: it stays.
  HostArtHandle path = nullptr;
  if (qxartkit::sAITextFrame->GetPathObject(frame, &path) != 0 || path == nullptr) return false;
  return !pluginbase::hasPaint(path);
}

namespace {

template <class Test>
int32_t disposeEach(const std::vector<HostArtHandle>& scope, Test test) {
  std::vector<HostArtHandle> doomed;
  for (HostArtHandle art : scope)
    if (test(art)) doomed.push_back(art);
  int32_t count = 0;
  for (HostArtHandle art : doomed)
    if (sAIArt->DisposeArt(art) == 0) ++count;
  return count;
}

}  // namespace

int32_t removeStrayPoints(const CleanupScope& scope) {
  return disposeEach(collectScopePaths(scope), isStrayPoint);
}

int32_t removeEmptyTextPaths(const CleanupScope& scope) {
  return disposeEach(collectScopeArt(scope), isEmptyTextPath);
}

}  // namespace pathmend
