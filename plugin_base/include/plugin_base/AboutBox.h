// The About box of a product: the product's splash picture with its web domain, name,
// version and notices, and the "Learn" button that sends the product's topic to the
// companion application and opens its web page.
#pragma once

#include <cstdint>
#include <string>

#include "host/HostTypes.h"

namespace pluginbase {

inline constexpr int32_t kAboutLayoutID = 16000;
inline constexpr int32_t kAboutPicture = 5018;
inline constexpr int32_t kAboutStrings = 18000;
inline constexpr int32_t kAboutLearnItem = 1;
inline constexpr int32_t kAboutAccountItem = 5;

struct AboutProduct {
  const char* name;  // "Vestora"
  const char* version;  // "4.1.0"
  const char* learnTopic;  // topic identifier sent by "Learn"
  const char* webPage;  // opened by "Learn"
  // The product's About layout (products differ in their resource numbers).
  int32_t layout = kAboutLayoutID;
  // Opened by "My Account" (item 5), in the layouts that have it.
  const char* accountPage = nullptr;
  // The picture item 4 draws (products differ in their resource numbers too).
  int32_t picture = kAboutPicture;
};

// The texts of the About image: the domain line (entry 2 of string list 18000), the name
// and version, the product's own notice and the second notice (entry 4). A missing entry
// leaves its text empty.
struct AboutTexts {
  std::string domain;
  std::string nameAndVersion;
  std::u16string notice;
  std::string secondNotice;
};
AboutTexts aboutTexts(HostPluginRef plugin, const AboutProduct& product);

// Runs "<name> About" from the product's layout; answers the item that closed it.
int32_t showAboutBox(HostPluginRef plugin, const AboutProduct& product);

}  // namespace pluginbase
