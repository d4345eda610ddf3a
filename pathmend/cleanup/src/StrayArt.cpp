// Stray points and empty text paths.
#include "pathmend/cleanup/StrayArt.h"

#include <string>

#include "host/TextEngineSuites.h"
#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/PointCleanups.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {

namespace {

const HostATETextRangeSuite* textRanges() {
  return static_cast<const HostATETextRangeSuite*>(gTextEngineSuite<HostATETextRangeSuite>);
}

const HostATECharFeaturesSuite* charFeatures() {
  return static_cast<const HostATECharFeaturesSuite*>(gTextEngineSuite<HostATECharFeaturesSuite>);
}

// The range's whole text; false when the host cannot give it.
bool rangeText(const HostATETextRangeSuite* ranges, HostATETextRangeRef range,
               std::u16string& text) {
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
  return ok;
}

// Every character of the range has its underline off (underlined spaces show).
bool underlineOff(const HostATETextRangeSuite* ranges, HostATETextRangeRef range) {
  const HostATECharFeaturesSuite* features = charFeatures();
  HostATECharFeaturesRef f = nullptr;
  if (features == nullptr || ranges->GetUniqueCharFeatures(range, &f) != 0 || f == nullptr)
    return false;
  HostBool assigned = 0, on = 0;
  const bool off = features->GetUnderline(f, &assigned, &on) == 0 && assigned != 0 && on == 0;
  features->Release(f);
  return off;
}

}  // namespace

bool textIsBlank(const char16_t* text, int32_t length) {
  for (int32_t i = 0; i < length; ++i) {
    switch (text[i]) {
      case u' ':
      case u'\u0003':  // end of text
      case u'\t':
      case u'\r':  // paragraph break
      case u'\u2002':  // en space
      case u'\u2003':  // em space
      case u'\u2009':  // thin space
        break;
      default: return false;
    }
  }
  return true;
}

bool textFrameIsBlank(HostArtHandle frame) {
  const HostATETextRangeSuite* ranges = textRanges();
  if (qxartkit::sAITextFrame == nullptr || ranges == nullptr) return false;
  HostATETextRangeRef range = nullptr;
  if (qxartkit::sAITextFrame->GetATETextRange(frame, &range) != 0 || range == nullptr) return false;
  std::u16string text;
  bool blank = rangeText(ranges, range, text);
  if (blank && !text.empty())
    blank =
        textIsBlank(text.data(), static_cast<int32_t>(text.size())) && underlineOff(ranges, range);
  ranges->Release(range);
  return blank;
}

bool isEmptyTextPath(HostArtHandle frame) {
  if (qxartkit::sAITextFrame == nullptr ||
      pluginbase::artType(frame) != qxartkit::arttype::kTextFrame || !textFrameIsBlank(frame))
    return false;
  int32_t type = hosttextframe::kPoint;
  if (qxartkit::sAITextFrame->GetType(frame, &type) != 0) return false;
  if (type == hosttextframe::kPoint) return true;
  // A frame whose path is painted is a visible shape the user drew: it stays.
  HostArtHandle path = nullptr;
  if (qxartkit::sAITextFrame->GetPathObject(frame, &path) != 0 || path == nullptr) return false;
  return hasNoVisiblePaint(path);
}

namespace {

// The operation's set in the scope, cleaned by `clean`.
int32_t cleanScope(const CleanupScope& scope, int32_t operation,
                   int32_t (*clean)(HostArtSet, IssueList&, bool)) {
  HostArtSet set = nullptr;
  uint64_t count = 0;
  if (!collectOperationArt(operation, scope.selection, scope.affectLocked, set, count) ||
      set == nullptr)
    return 0;
  IssueList issues;
  const int32_t done = clean(set, issues, false);
  sAIArtSet->DisposeArtSet(&set);
  return done;
}

}  // namespace

int32_t removeStrayPoints(const CleanupScope& scope) {
  return cleanScope(scope, 0, removeStrayPoints);
}

int32_t removeEmptyTextPaths(const CleanupScope& scope) {
  return cleanScope(scope, 3, removeEmptyTextPaths);
}

}  // namespace pathmend
