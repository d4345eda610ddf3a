#include "products/shared/makerhelpers/WebPages.h"

#include "plugin_base/HelpLinks.h"
#include "plugin_base/ProductSuites.h"

namespace qxmaker {

std::string makerPageAddress(const char* path, const char* medium, const char* content,
                             int32_t hostMajor) {
  return std::string(kMakerSite) + path + "?utm_source=illustrator&utm_campaign=win-" +
         std::to_string(hostMajor) + "&utm_medium=" + medium + "&utm_content=" + content;
}

void openWebPage(const char* path, const char* medium, const char* content,
                 const HostURLSuite* url) {
  if (url != nullptr && !url->IsWebAccessAllowed()) return;
  int32_t major = 0;
  if (sAIRuntime != nullptr) sAIRuntime->GetAppMajorVersion(&major);
  // openUrl refuses anything but http and https.
  static_cast<void>(pluginbase::openUrl(makerPageAddress(path, medium, content, major)));
}

}  // namespace qxmaker
