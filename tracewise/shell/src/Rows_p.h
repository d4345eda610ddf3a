// The module's constant rows: what it registers with the host, in registration order.
#pragma once

#include <cstdint>

#include "host/ActionSuites.h"
#include "host/DocumentTypes.h"
#include "plugin_base/ProductShell.h"

namespace tracewise {

inline constexpr const char* kProductName = "Tracewise";
inline constexpr const char* kProductVersion = "4.9.4";
inline constexpr const char* kLearnTopic = "twcd3:4035ee2f-529f-4e42-9850-9c61756d3e9a";

// The rows of the product in the maker's groups and the About box.
pluginbase::ProductRows productRows();

// The maker's Help items that only the first product to start makes: each opens the
// maker's page `path` through the suite's shared page builder (the same address whichever
// product made the item).
struct SharedHelpItem {
  const char* key;
  const char* text;
  const char* path;
  const char* content;
};
inline constexpr SharedHelpItem kSharedHelpItems[] = {
    {"com.brivelgraphics.helpnew", "Brivel Graphics Support...", "/support", "support"},
    {"com.brivelgraphics.myaccount", "Brivel Graphics My Account...", "/myaccount", "account"},
};

inline constexpr const char* kCreateColorStampKey = "QXCreateColorStamp";
inline constexpr const char* kPixelsToVectorKey = "QXPixelsToVector";
// Object masks of the automatic enabling: any selected object, selected raster art. The
// host reads a mask as one bit per art type (1 << type).
inline constexpr int32_t kAnySelection = static_cast<int32_t>(0xFFFFFFFFu);
inline constexpr int32_t kRasterSelection = 1 << hostart::kRaster;

inline constexpr const char* kGARecalculateTimer = "QX TW GARecalculate Timer";
inline constexpr const char* kOneFifthSecondTimer = "QX TW OneFifthSecond Timer";
// Periods in host ticks of 1/60 s: the gradient recalculation runs at 20 Hz, the other
// timer every fifth of a second.
inline constexpr int32_t kGARecalculatePeriod = 3;
inline constexpr int32_t kOneFifthSecondPeriod = 12;

extern const char* const kNotifierTypes[35];
extern const char* const kAnnotatorNames[16];
extern const pluginbase::ToolNames kToolRows[15];
extern const pluginbase::ActionNames kActionRows[24];
extern const pluginbase::PanelNames kPanelRows[6];

inline constexpr uint32_t kCodeKey = hostActionCode("code");

}  // namespace tracewise
