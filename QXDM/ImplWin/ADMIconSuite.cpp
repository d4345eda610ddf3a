// The ADM Icon suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"

#include "QXDM/Picture.h"


namespace {

// ---- positions not offered
[[noreturn]] void Create() { QXDM_NOT_IMPLEMENTED(Create, "QXDM/ImplWin/ADMIconSuite"); }
// Icons handed out by GetFromResource cannot be released through this suite, because this position
// ends in the macro.
[[noreturn]] void Destroy() { QXDM_NOT_IMPLEMENTED(Destroy, "QXDM/ImplWin/ADMIconSuite"); }
[[noreturn]] void GetType() { QXDM_NOT_IMPLEMENTED(GetType, "QXDM/ImplWin/ADMIconSuite"); }
[[noreturn]] void GetData() { QXDM_NOT_IMPLEMENTED(GetData, "QXDM/ImplWin/ADMIconSuite"); }
[[noreturn]] void IsFromResource() {
  QXDM_NOT_IMPLEMENTED(IsFromResource, "QXDM/ImplWin/ADMIconSuite");
}
[[noreturn]] void CreateFromImage() {
  QXDM_NOT_IMPLEMENTED(CreateFromImage, "QXDM/ImplWin/ADMIconSuite");
}


// ---- implemented positions

ADMIconRef GetFromResource(HostPluginRef plugin, const char*, int32_t pictureID, int32_t index) {
  // The index is an offset on the number: picture 300 with index 2 loads 302. The name argument is
  // ignored.
  return QXDM::pictureFromResource(plugin, pictureID + index);
}
// Both sizes come straight from the picture helpers; the icon is not checked here.
int32_t GetWidth(ADMIconRef icon) { return QXDM::pictureLayoutWidth(icon); }
int32_t GetHeight(ADMIconRef icon) { return QXDM::pictureLayoutHeight(icon); }

// The order is the interface, so new functions replace a stub in its place.
ADMIconSuite sTable = {
    GetFromResource,  // 0
    Create,  // 1
    Destroy,  // 2
    GetType,  // 3
    GetWidth,  // 4
    GetHeight,  // 5
    GetData,  // 6
    IsFromResource,  // 7
    CreateFromImage,  // 8
};

}  // namespace

ADMIconSuite* admIconSuite = &sTable;
