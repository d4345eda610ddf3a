// The Symbol Stipple dialog (layout 16002): the parameters of one Symbol Stipple instance,
// with a history of the seeds tried, the symbol and its variants, and the live preview with
// the number of symbols the last render placed.
#pragma once

#include <cstdint>

#include "QXDM/ADMSuites.h"
#include "dotsmith/dialogs/CurveGraph.h"
#include "dotsmith/params/SymbolStippleParams.h"
#include "host/EffectSuites.h"

namespace dotsmith {

class DotsmithPlugin;

inline constexpr const char* kSymbolStippleDialogName = "SymbolStippleLEParamsDLOG";
inline constexpr int32_t kSymbolStippleDialogLayout = 16002;
inline constexpr const char* kSymbolStippleDialogPosKey = "SymbolStippleLEDlgPos";
inline constexpr const char* kSymbolTipsDialogName = "SymbolStippleLEVariantTipDLOG";
inline constexpr int32_t kSymbolTipsDialogLayout = 16006;

// The dialog's user data; the curve binding comes first (the graph's procedures read it).
struct SymbolStippleDialogData {
  CurveDialogBinding curve;
  DotsmithPlugin* plugin = nullptr;
  SymbolStippleParams* params = nullptr;
  HostLiveEffectEditParamMessage* message = nullptr;
  uint32_t storedSeed = 0;
  size_t baseVariantCount = 0;
};

// Runs the dialog on the record; the id of the item that ended it (1 OK, 2 Cancel, -1 when
// it could not be built).
int32_t runSymbolStippleDialog(DotsmithPlugin& plugin, SymbolStippleParams& params,
                               HostLiveEffectEditParamMessage& message);

ADMErr initSymbolStippleDialog(ADMDialogRef dialog);
void onSymbolStippleDialogItem(ADMItemRef item, ADMNotifierRef notifier);
void onSymbolStippleDialogOK(ADMItemRef item, ADMNotifierRef notifier);

}  // namespace dotsmith
