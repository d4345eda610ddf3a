// Dialogs from layout resources: the three entries that build a dialog, or the items of a
// layout inside an existing dialog, from a "QXEV" resource of the calling module.
//
// A failed build (a text that is not a layout, an attribute of the wrong type) never
// leaves a half-built dialog running: the modal entry destroys the dialog and answers -1,
// the floating entry answers null, the into-existing entry (0, 0); the reason goes to the
// error text when the caller passes one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "QXDM/ADMTypes.h"
#include "QXDM/ADMProcs.h"
#include "host/HostTypes.h"

namespace Eve {

// Resources of type "QXEV" hold the layout texts; dialogs built from them have this id.
inline constexpr const char* kLayoutResourceType = "QXEV";
inline constexpr int32_t kLayoutDialogID = 19999;
inline constexpr const char* kResourceReadFailed = "Resource read failed";

// The set-up of a dialog built from a layout, run once the layout's items are in place;
// a result other than 0 is the dialog's init result.
using LayoutInit = std::function<ADMErr(ADMDialogRef dialog)>;

// Runs the layout as a modal dialog of the default style and options, set up by `init`
// (empty: nothing to set up); `userData` is the dialog's user data, which its items'
// procedures read. The id of the item that ended it, -1 when the resource cannot be read
// or the layout cannot be built. Every modal layout dialog of the products runs through it.
int32_t runModalLayout(HostPluginRef plugin, const char* name, int32_t layoutID,
                       const LayoutInit& init, intptr_t userData = 0,
                       std::string* errorText = nullptr);
int32_t runModalLayoutText(HostPluginRef plugin, const char* name, std::string_view text,
                           const LayoutInit& init, intptr_t userData = 0,
                           std::string* errorText = nullptr);

// Builds and shows the layout as a non-modal dialog; null on failure.
ADMDialogRef floatingLayoutDialog(HostPluginRef plugin, const char* name, int32_t layoutID,
                                  int32_t style, ADMDialogInitProc initProc, intptr_t userData,
                                  int32_t options, std::string* errorText);
ADMDialogRef floatingLayoutDialog(HostPluginRef plugin, const char* name, int32_t layoutID,
                                  int32_t style, ADMDialogInitProc initProc, intptr_t userData,
                                  int32_t options);
// Builds the layout's items into `dialog`, ids shifted by `idOffset`, each added to
// `group` when one is given; the layout's size, (0, 0) on failure.
std::pair<int32_t, int32_t> layoutIntoDialog(HostPluginRef plugin, int32_t layoutID,
                                             ADMDialogRef dialog, ADMItemRef group,
                                             int32_t idOffset, std::string* errorText = nullptr);

// The same two with the layout text given directly.
ADMDialogRef floatingLayoutText(HostPluginRef plugin, const char* name, std::string_view text,
                                int32_t style, ADMDialogInitProc initProc, intptr_t userData,
                                int32_t options, std::string* errorText = nullptr);
std::pair<int32_t, int32_t> layoutTextIntoDialog(HostPluginRef plugin, std::string_view text,
                                                 ADMDialogRef dialog, ADMItemRef group,
                                                 int32_t idOffset,
                                                 std::string* errorText = nullptr);

// The bytes of a "QXEV" resource of the plug-in's module (only the low 16 bits of the id
// count); false when there is none.
bool loadLayoutResource(HostPluginRef plugin, int32_t layoutID, std::string& text);

// The init procedure the binding gives the dialogs it builds (the engine is the dialog's
// user data while it runs).
ADMErr layoutInitProc(ADMDialogRef dialog);

}  // namespace Eve
