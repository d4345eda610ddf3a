// Create Symbol Variants: each targeted object becomes a symbol named as a variant of a
// chosen base symbol (base + "_var_" + a three-digit number), after a small dialog (layout
// 16005) that picks the base and whether the source art goes.
#pragma once

#include <cstdint>
#include <string>

#include "QXDM/ADMSuites.h"
#include "dotsmith/params/VariantNames.h"
#include "dotsmith/shell/DotsmithPlugin.h"

namespace dotsmith {

inline constexpr const char* kVariantsDialogName = "CreateSymbolVariants";
inline constexpr int32_t kVariantsDialogLayout = 16005;
inline constexpr const char* kVariantsDialogPosKey = "CSVDlgPos";
inline constexpr const char* kVariantsHelpTopic = "dsmd2:3b9b3980-f2fe-472f-b22e-8c7a2003783f";
inline constexpr const char* kVariantsFailedText =
    "One or more artwork objects could not be converted to symbols.";
// Bases this long or longer are not offered: base + "_var_" + three digits must stay
// within 63 units.
inline constexpr size_t kVariantBaseUnits = 56;

// The menu command, and its dialog's procedures.
void createSymbolVariants(DotsmithPlugin& plugin);
ADMErr initVariantsDialog(ADMDialogRef dialog);
void onVariantsDialogOK(ADMItemRef item, ADMNotifierRef notifier);

// Links the command to its menu item.
void installSymbolVariantsCommand(DotsmithPlugin& plugin);

}  // namespace dotsmith
