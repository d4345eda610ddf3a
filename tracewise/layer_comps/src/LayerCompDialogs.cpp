// The layer comps' three modal dialogs: the name of a new comp, the edit dialog, and the
// warning before a comp's warning flag is cleared. The name field is checked as it changes.
#include <algorithm>
#include <string>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "tracewise/layer_comps/LayerComp.h"
#include "tracewise/layer_comps/LayerCompCommands.h"
#include "tracewise/layer_comps/LayerCompsPanel.h"

namespace tracewise {
namespace {

constexpr int32_t kNameLayout = 16120, kWarningLayout = 16121, kEditLayout = 16122;
constexpr const char* kUserChanged = "ADM User Changed Notifier";
// showMessage compares this pointer, not its characters, to decide whether OK is enabled, so
// compNameMessage has to return this very constant and not a copy of the text.
constexpr const char* kEmptyName = "The name must include at least one non-space character.";
constexpr const char* kTakenName = "That name already exists; saving will overwrite it.";
// The name field holds 63 units and a terminator.
constexpr int32_t kNameCapacity = 64;

namespace newitem {
// The two name dialogs number their items differently, so each has its own notify procedure. OK is
// 1 in all three layouts, which showMessage relies on.
inline constexpr int32_t kOK = 1, kName = 4, kIcon = 5, kMessage = 6, kCentre = 7, kZoom = 8;
}
namespace edititem {
inline constexpr int32_t kOK = 1, kOriginal = 3, kName = 5, kIcon = 6, kMessage = 7, kCentre = 8,
                         kZoom = 9;
}
namespace warnitem {
inline constexpr int32_t kOK = 1, kDontShow = 3;
}

ADMItemRef itemOf(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }

// What the dialog being run works on (one modal dialog at a time).
struct Running {
  TracewiseNeoPlugin* plugin = nullptr;
  const LayerCompsState* state = nullptr;
  LayerCompNameRequest* request = nullptr;
  LayerComp* comp = nullptr;
  // entered is the field's text as last read; reference is the edited comp's present name, which
  // that comp may keep.
  std::u16string entered, reference;
};
// The notify procedures receive just an item and a notifier, so they find their data here. Each
// run function fills it before the modal loop and empties it afterwards, so no pointer to a
// caller's object outlives the dialog.
Running gRun;

std::u16string readName(ADMItemRef field) {
  // Starting from zeros, the buffer reads as an empty name if the call writes nothing.
  char16_t text[kNameCapacity] = {};
  admItemSuite->GetTextW(field, text, kNameCapacity);
  pluginbase::trimTrailingBlanks(text);
  return std::u16string(text);
}

// A null text hides both icon and message; any other text is set first and then shown with the
// icon.
void showMessage(ADMDialogRef d, int32_t icon, int32_t message, const char* text) {
  ADMItemRef i = itemOf(d, icon), m = itemOf(d, message);
  if (text != nullptr && m != nullptr) {
    admItemSuite->SetText(m, text);
    admItemSuite->Invalidate(m);
  }
  for (ADMItemRef x : {i, m})
    if (x != nullptr) admItemSuite->Show(x, text != nullptr);
  // This compares addresses. An empty name disables OK, while a taken name leaves it enabled,
  // because overwriting is allowed.
  if (ADMItemRef ok = itemOf(d, 1)) admItemSuite->Enable(ok, text != kEmptyName);
}

void validate(ADMDialogRef d, const std::u16string* reference, int32_t icon, int32_t message) {
  showMessage(d, icon, message, compNameMessage(gRun.entered, reference, *gRun.state));
}

void onNewCompItem(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef d = admItemSuite->GetDialog(item);
  const int32_t id = admItemSuite->GetID(item);
  // The text is read again on each notification, OK's included, so entered is up to date when the
  // dialog ends.
  if (ADMItemRef field = itemOf(d, newitem::kName)) gRun.entered = readName(field);
  if (id == newitem::kName) {
    admItemSuite->DefaultNotify(item, notifier);
    validate(d, nullptr, newitem::kIcon, newitem::kMessage);
    return;
  }
  if (id == newitem::kOK && admNotifierSuite->IsNotifierType(notifier, kUserChanged)) {
    auto on = [&](int32_t box) {
      ADMItemRef b = itemOf(d, box);
      return b != nullptr && admItemSuite->GetBooleanValue(b) != 0;
    };
    // The boxes are copied out when OK is chosen, before its default handling; a cancelled dialog
    // changes neither the request nor the preferences.
    gRun.request->capturesCenter = on(newitem::kCentre);
    gRun.request->capturesZoom = on(newitem::kZoom);
    // The preferences keep the choice, and the next new-comp dialog ticks its boxes from them.
    gRun.plugin->preferences.LCNewCompCapturesCenterPos = gRun.request->capturesCenter;
    gRun.plugin->preferences.LCNewCompCapturesZoom = gRun.request->capturesZoom;
  }
  admItemSuite->DefaultNotify(item, notifier);
}

void onEditCompItem(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef d = admItemSuite->GetDialog(item);
  const int32_t id = admItemSuite->GetID(item);
  if (ADMItemRef field = itemOf(d, edititem::kName)) gRun.entered = readName(field);
  if (id == edititem::kName) {
    admItemSuite->DefaultNotify(item, notifier);
    // Passing the reference lets the comp keep its own name, which would otherwise be found in the
    // list and reported as taken.
    validate(d, &gRun.reference, edititem::kIcon, edititem::kMessage);
    return;
  }
  if (id == edititem::kOK && admNotifierSuite->IsNotifierType(notifier, kUserChanged)) {
    auto on = [&](int32_t box) {
      ADMItemRef b = itemOf(d, box);
      return b != nullptr && admItemSuite->GetBooleanValue(b) != 0;
    };
    // The two flags go straight into the comp, but a changed name does not: it goes back to the
    // caller through entered.
    gRun.comp->capturesCenter = on(edititem::kCentre);
    gRun.comp->capturesZoom = on(edititem::kZoom);
  }
  admItemSuite->DefaultNotify(item, notifier);
}

void setUpNameField(ADMItemRef field, const std::u16string& text) {
  if (field == nullptr) return;
  admItemSuite->SetMaxTextLength(field, kNameCapacity);
  admItemSuite->SetTextW(field, text.c_str());
  admItemSuite->Activate(field, 1);
  // With everything selected, the first character typed replaces the proposed text.
  admItemSuite->SelectAll(field);
}

void check(ADMDialogRef d, int32_t id, bool on) {
  if (ADMItemRef b = itemOf(d, id)) admItemSuite->SetBooleanValue(b, on);
}

void hide(ADMDialogRef d, std::initializer_list<int32_t> ids) {
  for (int32_t id : ids)
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->Show(i, 0);
}

}  // namespace

// Null means there is nothing to object to. With comps "A" and "B" and reference "A", the entry
// "A" gives null, "B" gives kTakenName and "" gives kEmptyName; without a reference "A" is taken
// as well. Names are compared unit by unit, so "a" does not clash with "A".
const char* compNameMessage(const std::u16string& entered, const std::u16string* reference,
                            const LayerCompsState& state) {
  if (entered.empty()) return kEmptyName;
  if (reference != nullptr && entered == *reference) return nullptr;
  for (const LayerComp& c : state.layerComps)
    if (entered == c.name.data()) return kTakenName;
  return nullptr;
}

bool runNewCompDialog(TracewiseNeoPlugin& plugin, const LayerCompsState& state,
                      LayerCompNameRequest& request) {
  // entered starts as the proposed name, so there is a usable result even if no notification ever
  // reads the field.
  gRun = Running{&plugin, &state, &request, nullptr, request.proposed, {}};
  const int32_t answer = Eve::runModalLayout(
      plugin.pluginRef, "LCNameCompDLOG", kNameLayout, [&](ADMDialogRef d) -> ADMErr {
        for (int32_t id : {newitem::kOK, newitem::kName})
          if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetNotifyProc(i, onNewCompItem);
        setUpNameField(itemOf(d, newitem::kName), request.proposed);
        hide(d, {newitem::kIcon, newitem::kMessage});
        check(d, newitem::kCentre, plugin.preferences.LCNewCompCapturesCenterPos);
        check(d, newitem::kZoom, plugin.preferences.LCNewCompCapturesZoom);
        return 0;
      });
  // This has to come before gRun is emptied. It also runs after a cancel, so the caller must go by
  // the return value and not by the text.
  request.entered = gRun.entered.substr(0, kLayerCompNameUnits);
  gRun = Running{};
  return answer == 1;
}

bool runEditCompDialog(TracewiseNeoPlugin& plugin, const LayerCompsState& state, LayerComp& comp,
                       std::u16string& entered) {
  // A copy, so the shown name and the reference do not depend on the comp while the dialog runs.
  const std::u16string name(comp.name.data());
  gRun = Running{&plugin, &state, nullptr, &comp, name, name};
  const int32_t answer = Eve::runModalLayout(
      plugin.pluginRef, "LCEditLayerCompDLOG", kEditLayout,
      [&](ADMDialogRef d) -> ADMErr {
        for (int32_t id : {edititem::kOK, edititem::kName})
          if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetNotifyProc(i, onEditCompItem);
        // A single "&" would be taken for a mnemonic marker.
        std::u16string shown = u"Original Name: ";
        // Each ampersand is doubled for display alone: "R&D" is shown as "R&&D", while name itself
        // stays as it is for the field and the comparison.
        for (char16_t c : name) {
          shown += c;
          if (c == u'&') shown += c;
        }
        if (ADMItemRef i = itemOf(d, edititem::kOriginal)) admItemSuite->SetTextW(i, shown.c_str());
        setUpNameField(itemOf(d, edititem::kName), name);
        hide(d, {edititem::kIcon, edititem::kMessage});
        check(d, edititem::kCentre, comp.capturesCenter != 0);
        check(d, edititem::kZoom, comp.capturesZoom != 0);
        return 0;
      },
      reinterpret_cast<intptr_t>(&comp));
  entered = gRun.entered.substr(0, kLayerCompNameUnits);
  gRun = Running{};
  return answer == 1;
}

bool runClearBrokenWarningDialog(TracewiseNeoPlugin& plugin) {
  gRun = Running{&plugin, nullptr, nullptr, nullptr, {}, {}};
  const int32_t answer = Eve::runModalLayout(
      plugin.pluginRef, "LCClearBrokenWarningDLOG", kWarningLayout, [](ADMDialogRef d) -> ADMErr {
        if (ADMItemRef ok = itemOf(d, warnitem::kOK))
          admItemSuite->SetNotifyProc(ok, [](ADMItemRef item, ADMNotifierRef n) {
            // The box counts only through OK's procedure; ticking it and then cancelling leaves
            // the preference as it was.
            ADMItemRef box = itemOf(admItemSuite->GetDialog(item), warnitem::kDontShow);
            if (box != nullptr && admItemSuite->GetBooleanValue(box) != 0 && gRun.plugin)
              gRun.plugin->preferences.LCClearBrokenWarningDisabled = true;
            admItemSuite->DefaultNotify(item, n);
          });
        return 0;
      });
  gRun = Running{};
  return answer == 1;
}

}  // namespace tracewise
