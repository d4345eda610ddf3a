#include "tracewise/shell/HostMarks.h"

#include <algorithm>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

namespace tracewise {

bool hostHasNewHandleStyle(int32_t major, int32_t minor) {
  return major > 22 || (major == 22 && minor >= 1);
}

void readHostAnchorPreferences(MarkStyle& marks) {
  int32_t major = 0, minor = 0;
  if (sAIRuntime != nullptr && sAIRuntime->GetAppMajorVersion(&major) == 0 &&
      sAIRuntime->GetAppMinorVersion(&minor) == 0)
    marks.newHandleStyle = hostHasNewHandleStyle(major, minor);
  if (sAIPreference == nullptr) return;
  if (marks.newHandleStyle) {
    int32_t size = marks.anchorSize;
    HostBool hollow = marks.hollowHandles ? 1 : 0;
    sAIPreference->GetIntegerPreference(nullptr, "anchorSizePref", &size);
    sAIPreference->GetBooleanPreference(nullptr, "handleTypePref", &hollow);
    marks.anchorSize = (std::max)(size, kMinAnchorSize);
    marks.hollowHandles = hollow != 0;
    return;
  }
  int32_t unselected = 1, selected = 2, handle = 4;
  sAIPreference->GetIntegerPreference(nullptr, "unselectedAnchorMarkType", &unselected);
  sAIPreference->GetIntegerPreference(nullptr, "selectedAnchorMarkType", &selected);
  sAIPreference->GetIntegerPreference(nullptr, "directionHandleMarkType", &handle);
  marks.largeUnselectedAnchors = unselected > 1;
  marks.largeSelectedAnchors = selected > 2;
  marks.directionHandleMark = handle;
}

}  // namespace tracewise
