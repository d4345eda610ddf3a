// What the module's parts reach without the plug-in object's operations: the notifier
// types, the pointer to the object and the showing of its panels (kept apart, so that a part's
// tests link none of the object's operations).
#include <string>

#include "QXDM/ADMSuites.h"
#include "QXDM/DialogPictures.h"
#include "ShellTables_p.h"
#include "vestora/VestoraPlugin.h"

namespace vestora {

const std::array<const char*, kNoticeCount> kNoticeTypes = {
    "AI Preference Changed Notifier",
    "AI Document Opened Notifier",
    "AI Document Closed Notifier",
    "AI Document Changed Notifier",
    "AI Document View Changed Notifier",
    "AI Document View Style Active View Changed Notifier",
    "AI Document Write Preprocess Notifier",
    "AI Art Selection Changed Notifier",
    "AI Art Properties Changed Notifier",
    "AI Current Layer Notifier",
    "AI Layer Set Notifier",
    "AI Layer Options Notifier",
    "AI Command Notifier: After Undo",
    "AI Command Notifier: After Redo",
    "AI Command Notifier: After Lock",
    "AI Command Notifier: After Unlock All",
    "AI Document Ruler Unit Changed Notifier",
    "AI Document Color Model Changed Notifier",
    "AI Tool Suspend Notifier",
    "AI Tool Resume Notifier",
    "AI Tool Suspended by Cmd Key Notifier",
    "AI Tool Resumed by Cmd Key Notifier",
    "AI Tool Suspended by Spacebar Notifier",
    "AI Tool Resumed by Spacebar Notifier",
    "AI Current Coordinate System Changed Notifier",
    "AI Document Ruler Origin Changed Notifier",
    "AI UI Brightness Changed Notifier",
    "Brivel Show All Panels Notifier",
    "Brivel Refresh Panel Graphs Notifier",
    "AI All Plug-ins Started Notifier",
    "AI Command Notifier: After Expand Style",
    "AI Swatch List Changed Notifier",
    "AI Alignment Key Art Changed Notifier",
    "AI Art Objects Changed Notifier",
    "AI Application Shutdown Notifier",
    "AI Document Scale Converted Notifier",
};

VestoraPlugin* plugin() { return static_cast<VestoraPlugin*>(gPlugin); }

void showPanel(VestoraPlugin& p, Panel panel) {
  ADMDialogRef dialog = p.panels[static_cast<int>(panel)].dialog;
  if (dialog == nullptr) return;
  admDialogSuite->Show(dialog, 1);
  std::string stem = kPanelRows[static_cast<int>(panel)].name;
  std::erase(stem, ' ');
  QXDM::saveDialogPicture(dialog, stem);
}

}  // namespace vestora
