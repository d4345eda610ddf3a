/*
 * Reflects the companion application's asset status in a small dialog: the envoy handlers change
 * the flags of the current panel, and updateState turns those flags into lights, button text and
 * tips. Connecting starts a spinner; an asset message, a failed request, a lost connection or the
 * time limit ends it. A click either sends a navigation request or asks for an update check and
 * spins until the answer comes. Dialog callbacks and handlers find the panel through a global
 * pointer set by the constructor, so the panel object must exist before its dialog is created.
 */
#include "qxhub/BMPanel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "QXDM/ADMSuites.h"
#include "QXDM/Dialog.h"
#include "QXDM/DialogPictures.h"
#include "QXDM/Startup.h"
#include "envoy/EnvoyModule.h"
#include "envoy/Registry.h"
#include "envoy/Routing.h"
#include "envoy/TaskQueue.h"
#include "plugin_base/Envoy.h"
#include "pluginbase/HubHostSuites.h"
#include "qxhub/QXHubPlugin.h"

namespace qxhub {

namespace {

// The destructor clears this only if it still points to the object being destroyed, so the end of
// an older panel leaves a newer one registered.
BMPanel* gPanel = nullptr;

constexpr const char* kUserChanged = "ADM User Changed Notifier";
constexpr const char* kBoundsChanged = "ADM Bounds Changed Notifier";

// The fallback body for a click in the changed state while navigationRequest is empty.
nlohmann::json defaultNavigationRequest() {
  return {{"type", "navigation_request"},
          {"targetPage", "assets_manager"},
          {"arguments", "domain=team&scope=illustrator"},
          {"message", "User clicked See Changes button"}};
}

nlohmann::json updateCheck() {
  return {{"type", "asset_update_check"},
          {"message", "User clicked Refresh button to check for asset updates"}};
}

// The dialog manager passes no panel pointer, hence the lookup through current(). With no panel
// registered this reports success and leaves the dialog empty.
ADMErr panelInitProc(ADMDialogRef dialog) {
  BMPanel* panel = BMPanel::current();
  return panel ? panel->init(dialog) : 0;
}

void panelNotifyProc(ADMDialogRef dialog, ADMNotifierRef note) {
  // Notes that belong to an item are skipped: only a bounds change of the dialog itself may resize
  // the banner.
  if (!admNotifierSuite->IsNotifierType(note, kBoundsChanged) || admNotifierSuite->GetItem(note))
    return;
  ADMRect r{};
  admDialogSuite->GetLocalRect(dialog, &r);
  // The banner takes the dialog's new width but keeps its height: a dialog 300 wide gets a banner
  // of 300 by 16.
  r.bottom = 16;
  if (ADMItemRef banner = admDialogSuite->GetItem(dialog, kBannerItem))
    admItemSuite->SetBoundsRect(banner, &r);
}

// Loads the strip anew at each draw; when the resource is not found, the banner just stays
// cleared.
void bannerDrawProc(ADMItemRef item, ADMDrawerRef drawer) {
  admDrawerSuite->Clear(drawer);
  if (ADMIconRef strip =
          admIconSuite->GetFromResource(admItemSuite->GetPluginRef(item), nullptr, 5100, 0)) {
    const ADMPoint origin{0, 0};
    admDrawerSuite->DrawIcon(drawer, strip, &origin);
    // The record is ours; the image cache keeps the bitmaps for the next draw.
    admImageSuite->Destroy(strip);
  }
}

void buttonNotifyProc(ADMItemRef item, ADMNotifierRef note) {
  // The default handling comes first, since the click below can change the button's text and
  // enabled state through updateState.
  admItemSuite->DefaultNotify(item, note);
  if (admNotifierSuite->IsNotifierType(note, kUserChanged))
    if (BMPanel* panel = BMPanel::current()) panel->onSeeChangesButtonClicked();
}

void setIcon(ADMDialogRef dialog, int32_t id) {
  if (ADMIconRef icon =
          admIconSuite->GetFromResource(admDialogSuite->GetPluginRef(dialog), nullptr, id, 0)) {
    // The host panel keeps the icon's picture ids; the record of the resource is ours.
    admDialogSuite->SetPanelIcon(dialog, 0, icon, 0);
    admImageSuite->Destroy(icon);
  }
}

// The default frame timing: half a second on the connection thread, then back to the
// main thread through the envoy module's message window.
void scheduleOnConnectionThread(BMPanel& panel) {
  // The pointer is compared with the current panel before it is used, so a step that arrives after
  // the panel is gone does nothing.
  BMPanel* target = &panel;
  envoy::postTask(envoy::rloop::makeTask([target] {
    std::this_thread::sleep_for(BMPanel::kFrameTime);
    envoy::Envoy_Module::instance().window().post([target] {
      if (BMPanel::current() == target) target->advanceSpinnerFrame();
    });
  }));
}

}  // namespace

std::string hostKey(int32_t major, int32_t minor) {
  return "AICC" + std::to_string(major) + "_" + std::to_string(minor);
}

// The closing underscore keeps major versions apart: the prefix for 2 is "AICC2_", which does not
// match "AICC29_0".
std::string majorPrefix(int32_t major) { return "AICC" + std::to_string(major) + "_"; }

std::optional<nlohmann::json> findNavigationRequest(const nlohmann::json& body, int32_t major,
                                                    int32_t minor) {
  // A body that is no object, or lacks the member, counts as no request rather than as an error.
  if (!body.is_object() || !body.contains("navigationRequests")) return std::nullopt;
  const nlohmann::json& n = body["navigationRequests"];
  // For host 29.1 and the members AICC29_2 and AICC29_10, the exact key AICC29_1 is missing and
  // the loop below returns AICC29_10: names compare as text, and "1" sorts before "2".
  const std::string key = hostKey(major, minor), prefix = majorPrefix(major);
  // Reading members of a string, number, boolean or non-empty array throws, as the
  // library does for items() of a value without members.
  if (n.is_null() || (n.is_array() && n.empty())) return std::nullopt;
  if (!n.is_object()) throw nlohmann::json::invalid_iterator::create(214, "cannot get value", &n);
  // Each read by name follows a contains(), because operator[] on a const object requires that the
  // key exists.
  if (n.contains(key)) return n[key];
  for (const auto& [name, value] : n.items())  // std::map order: ascending names
    if (name.size() >= prefix.size() && name.compare(0, prefix.size(), prefix) == 0) return value;
  if (n.contains("")) return n[""];
  return std::nullopt;
}

// Frame 0 gives the bare word and frames 1 to 3 the one with a dot, so in a cycle of four the text
// changes only on entering frames 0 and 1.
std::u16string spinnerText(int frame) { return frame % 4 == 0 ? u"Loading" : u"Loading."; }

// ---------------------------------------------------------------- panel

BMPanel::BMPanel() : scheduler(scheduleOnConnectionThread) { gPanel = this; }

BMPanel::~BMPanel() {
  if (gPanel == this) gPanel = nullptr;
  // The dialog manager may have destroyed the dialog at its own shut-down already: then
  // nothing of it is touched, not even to stop the spinner.
  const auto& all = QXDM::allDialogs();
  if (dialog && std::find(all.begin(), all.end(), dialog) == all.end()) dialog = nullptr;
  // The spinner stops while the dialog still exists, as stopping repaints the items; with a null
  // dialog stopSpinner returns at once.
  if (spinning) stopSpinner();
  if (dialog) admDialogSuite->Destroy(dialog);
  dialog = nullptr;
  navigationRequest.reset();
}

BMPanel* BMPanel::current() { return gPanel; }

bool BMPanel::create(HostPluginRef plugin) {
  ADMDialogRef d =
      admDialogSuite->Create(plugin, kPanelName, kPanelDialogID, kPanelStyle, panelInitProc, 0, 0);
  if (!d) {
    std::cerr << "Failed to create BMPanel dialog" << std::endl;
    return false;
  }
  dialog = d;
  admDialogSuite->Show(d, 0);
  if (spinning) stopSpinner();
  // The flags are reset before updateState reads them, so a new dialog starts as Not Connected
  // with its button disabled.
  connected = false;
  assetsChanged = false;
  updateState();
  return true;
}

// Keeps the handle, then builds the items from one table. The first item that cannot be made ends
// the build with an error code. updateState looks up both lights and the button by id and does
// nothing if one is absent, so these entries must stay.
ADMErr BMPanel::init(ADMDialogRef d) {
  dialog = d;
  struct Item {
    int32_t id;
    const char* type;
    ADMRect bounds;
    const char* failure;
  };
  // Bounds are left, top, right, bottom in dialog coordinates: the label spans 8 to 74 across and
  // 34 to 46 down, inside the 240 by 62 panel set at the end.
  static const Item kItems[] = {
      {kBannerItem, "ADM User Type", {0, 0, 240, 16}, "Failed to create panel banner item"},
      {kLabelItem,
       "ADM Text Static Type",
       {8, 34, 74, 46},
       "Failed to create asset status label item"},
      {kGreenLight,
       "ADM Picture Static Type",
       {73, 24, 103, 54},
       "Failed to create green light item"},
      {kRedLight, "ADM Picture Static Type", {105, 24, 135, 54}, "Failed to create red light item"},
      {kStatusButton,
       "ADM Text Push Button Type",
       {142, 30, 232, 49},
       "Failed to create see changes button item"},
  };
  const HostPluginRef plugin = admDialogSuite->GetPluginRef(d);
  for (const Item& it : kItems) {
    ADMItemRef item = admDialogSuite->CreateItem(d, it.id, it.type, &it.bounds, nullptr, 0, 0);
    if (!item) {
      std::cerr << it.failure << std::endl;
      return 0x5041524D;  // 'PARM'
    }
    switch (it.id) {
      case kBannerItem:
        admItemSuite->SetDrawProc(item, bannerDrawProc);
        admItemSuite->SetItemStyle(item, 2);
        admItemSuite->SetCursorID(item, plugin, -9);
        break;
      case kLabelItem: admItemSuite->SetTextW(item, u"Asset Status:"); break;
      case kGreenLight:
      case kRedLight:
        // Each light has its own lit picture and both share the disabled one, so updateState can
        // switch a light just by enabling or disabling its item.
        admItemSuite->SetPictureID(item, it.id == kGreenLight ? 3000 : 3002, nullptr);
        admItemSuite->SetDisabledPictureID(item, 3004, nullptr);
        admItemSuite->SetItemStyle(item, 2);
        if (it.id == kGreenLight) admItemSuite->SetTipStringW(item, u"All assets are up-to-date");
        else admItemSuite->Enable(item, 0);
        break;
      case kStatusButton:
        admItemSuite->SetTextW(item, u"Not Connected");
        admItemSuite->SetNotifyProc(item, buttonNotifyProc);
        admItemSuite->SetTipStringW(item, u"Ensure the Brivel Manager is running");
        admItemSuite->Enable(item, 0);
        break;
    }
  }
  admDialogSuite->SetNotifyProc(d, panelNotifyProc);
  setIcon(d, 8698);
  const ADMRect size{0, 0, 240, 62};
  admDialogSuite->SetLocalRect(d, &size);
  return 0;
}

bool BMPanel::isVisible() const { return dialog && admDialogSuite->IsVisible(dialog); }

void BMPanel::show(bool visible) {
  if (!dialog) return;
  admDialogSuite->Show(dialog, visible ? 1 : 0);
  if (visible) savePicture();
}

void BMPanel::savePicture() {
  if (dialog && isVisible()) QXDM::saveDialogPicture(dialog, "BrivelManager");
}

// Connecting begins with a fresh spinner: a running one is stopped first, so its frame and its
// time limit start over. The connected flag is set before stopSpinner because that call already
// repaints from it.
void BMPanel::setConnected(bool c) {
  if (!dialog) return;
  connected = c;
  if (spinning) stopSpinner();
  // A change reported before the link was lost no longer counts; a later asset message sets the
  // flag anew.
  if (!c) assetsChanged = false;
  if (c && !spinning) startSpinner();
  updateState();
}

// Only stores the flag; the caller must run updateState to make it visible.
void BMPanel::setAssetsChanged(bool changed) { assetsChanged = changed; }

void BMPanel::setNavigationRequest(std::optional<nlohmann::json> value) {
  navigationRequest = std::move(value);
}

// A second start while spinning is ignored, so it neither extends the time limit nor begins a
// second chain of frames. updateState sets the tip and disables the button; the first frame then
// writes the text.
void BMPanel::startSpinner() {
  if (!dialog || spinning) return;
  spinning = true;
  spinnerFrame = 0;
  spinnerShown = false;
  spinnerStart = clock();
  updateState();
  advanceSpinnerFrame();
}

// The flag is cleared before updateState, which would otherwise go on showing the waiting state. A
// queued frame that arrives while the spinner is stopped returns without scheduling another.
void BMPanel::stopSpinner() {
  if (!dialog || !spinning) return;
  spinning = false;
  updateState();
}

// One link of a chain: each step shows its frame and schedules the next, until a stop, the time
// limit or a missing dialog breaks it.
void BMPanel::advanceSpinnerFrame() {
  if (!dialog || !spinning) return;
  // Without an answer for 20 seconds, about 40 frames of 500 ms, the spinner gives up; if still
  // connected, updateState then enables the button again.
  if (clock() - spinnerStart >= kSpinnerLimit) {
    spinning = false;
    updateState();
    return;
  }
  // A frame repaints the button's rectangle alone, and only when its text changes (the
  // tip was set when the spinner started): a repaint of the whole panel every frame held
  // the main thread for up to 2 ms.
  const int previous = (spinnerFrame + 3) % 4;
  const bool first = spinnerFrame == 0 && !spinnerShown;
  if (first || spinnerText(spinnerFrame) != spinnerText(previous)) {
    if (ADMItemRef button = admDialogSuite->GetItem(dialog, kStatusButton)) {
      admItemSuite->SetTextW(button, spinnerText(spinnerFrame).c_str());
      admItemSuite->Invalidate(button);
    }
  }
  spinnerShown = true;
  spinnerFrame = (spinnerFrame + 1) % 4;
  if (spinning) scheduleNextSpinnerFrame();
}

void BMPanel::scheduleNextSpinnerFrame() {
  if (scheduler) scheduler(*this);
}

// Derives the whole panel from three flags in a fixed precedence: a missing connection hides
// everything else, a spinner hides a pending change, and only then does assetsChanged choose
// between See Changes and Refresh. It changes no flag, so callers set the flags first and may call
// it repeatedly.
void BMPanel::updateState() {
  if (!dialog) return;
  ADMItemRef green = admDialogSuite->GetItem(dialog, kGreenLight);
  ADMItemRef red = admDialogSuite->GetItem(dialog, kRedLight);
  ADMItemRef button = admDialogSuite->GetItem(dialog, kStatusButton);
  if (!green || !red || !button) return;
  // An unlit light gets an empty tip, so the null passed along with false is never used.
  auto light = [](ADMItemRef item, bool lit, const char16_t* tip) {
    admItemSuite->Enable(item, lit ? 1 : 0);
    admItemSuite->SetTipStringW(item, lit ? tip : u"");
  };
  bool enabled = true;
  if (!connected) {
    light(green, false, nullptr);
    light(red, false, nullptr);
    admItemSuite->SetTextW(button, u"Not Connected");
    admItemSuite->SetTipStringW(button, u"Ensure the Brivel Manager is running");
    enabled = false;
  } else if (spinning) {
    light(green, false, nullptr);
    light(red, false, nullptr);
    // The button's text is left alone in this branch, because advanceSpinnerFrame writes it.
    admItemSuite->SetTipStringW(button, u"Please wait, whilst we check for updates...");
    enabled = false;
  } else if (assetsChanged) {
    light(green, false, nullptr);
    light(red, true, u"Some assets have changed");
    admItemSuite->SetTextW(button, u"See Changes...");
    admItemSuite->SetTipStringW(button, u"Click to see asset changes in the Brivel Manager");
  } else {
    light(green, true, u"All assets are up-to-date");
    light(red, false, nullptr);
    admItemSuite->SetTextW(button, u"Refresh");
    admItemSuite->SetTipStringW(button, u"Check now for any available asset pack updates");
  }
  admItemSuite->Enable(button, enabled ? 1 : 0);
  admDialogSuite->Invalidate(dialog);
  // Spinner frames are not saved; a picture is taken once a settled state shows.
  if (!spinning) savePicture();
}

// Runs when the host's interface brightness changes. Invalidating the banner is enough to renew
// it, as bannerDrawProc loads its strip at the next draw.
void BMPanel::refreshIcon() {
  if (!dialog) return;
  setIcon(dialog, 8198);
  if (ADMItemRef banner = admDialogSuite->GetItem(dialog, kBannerItem))
    admItemSuite->Invalidate(banner);
  admDialogSuite->Invalidate(dialog);
}

void BMPanel::onSeeChangesButtonClicked() {
  if (assetsChanged) {
    // The flag drops before the send, so the button turns to Refresh at once. A failure, reported
    // by outcome or by exception, sets it again and brings See Changes back.
    assetsChanged = false;
    updateState();
    const nlohmann::json body = navigationRequest ? *navigationRequest : defaultNavigationRequest();
    try {
      // The callback holds a plain this, so it must not run once the panel is destroyed.
      envoy::send("ui", body, [this](std::error_code outcome) {
        if (outcome) {
          if (spinning) stopSpinner();
          std::cerr << "BMPanel: Error sending navigation request: " << outcome.message()
                    << std::endl;
          assetsChanged = true;
          updateState();
        } else {
          // The request is dropped only after a send without error; after a failure it stays for
          // the next click.
          navigationRequest.reset();
        }
      });
    } catch (const std::exception& e) {
      if (spinning) stopSpinner();
      std::cerr << "BMPanel: Exception sending navigation request: " << e.what() << std::endl;
      assetsChanged = true;
      updateState();
    }
    return;
  }
  // The spinner starts before the send, so a failure reported even during the call finds it
  // running and stops it. After a good send it keeps turning until an asset message or the time
  // limit.
  startSpinner();
  try {
    envoy::send("tray", updateCheck(), [this](std::error_code outcome) {
      if (!outcome) return;
      if (spinning) stopSpinner();
      std::cerr << "BMPanel: Error sending refresh request: " << outcome.message() << std::endl;
      updateState();
    });
  } catch (const std::exception& e) {
    if (spinning) stopSpinner();
    std::cerr << "BMPanel: Exception sending refresh request: " << e.what() << std::endl;
    updateState();
  }
}

// ---------------------------------------------------------------- handlers

void handleAssetMessage(BMPanel* panel, const std::string& text, int32_t major, int32_t minor) {
  try {
    const nlohmann::json message = envoy::parseEnvelope(text);
    if (!envoy::isAssetChangeMessage(message)) return;
    if (!message.is_object() || !message.contains("recipient")) {
      std::cout << "QXHubPlugin: Discarding message - no recipient field found" << std::endl;
      return;
    }
    const std::string recipient = message["recipient"].get<std::string>();
    if (recipient != kHubRecipientId) {
      std::cout << "QXHubPlugin: Discarding message - recipient mismatch. "
                << "Expected: " << kHubRecipientId << ", Got: " << recipient << std::endl;
      return;
    }
    // A missing body is read as null, for which no request is found; the panel then shows its
    // assets as up to date.
    std::optional<nlohmann::json> found =
        findNavigationRequest(message.value("body", nlohmann::json()), major, minor);
    if (found && panel && panel->dialog) panel->setNavigationRequest(std::move(found));
    if (panel && panel->dialog) {
      // has_value() still holds after the move above, since a moved-from optional stays engaged.
      // The flag is set before stopSpinner, whose repaint already shows it.
      panel->setAssetsChanged(found.has_value());
      if (panel->spinning) panel->stopSpinner();
      panel->updateState();
    }
  } catch (const envoy::OtherRecipient&) {
    // A message for a product: not ours, and no fault.
  } catch (const std::exception& e) {
    std::cout << "QXHubPlugin: Error handling envoy message: " << e.what() << std::endl;
  }
}

void handleConnected(BMPanel* panel) {
  if (panel) panel->setConnected(true);
}

void handleDisconnected(BMPanel* panel, const char* reason) {
  std::cout << "QXHubPlugin: Envoy disconnected: " << (reason ? reason : "") << std::endl;
  if (panel) panel->setConnected(false);
}

namespace {

// Without the runtime suite both numbers are 0; onEnvoyMessage goes on regardless, and the host
// key becomes AICC0_0.
bool hostVersion(int32_t& major, int32_t& minor) {
  major = minor = 0;
  const HostRuntimeSuite* runtime = QXDM::hostSuites().runtime;
  if (!runtime) return false;
  runtime->GetAppMajorVersion(&major);
  runtime->GetAppMinorVersion(&minor);
  return true;
}

bool noInstance() {
  if (QXHubPlugin::instance()) return false;
  std::cout << "QXHubPlugin: No instance available for message handling" << std::endl;
  return true;
}

}  // namespace

// Answers 0 on every path, even without an instance, whereas the connect and disconnect handlers
// answer -1 then.
int onEnvoyMessage(const char*, const char* text) {
  if (noInstance()) return 0;
  // Most traffic is for the products; it needs neither the parse nor the host version.
  if (envoy::message_relay::isPlainMessage(text)) return 0;
  if (text && envoy::acceptedAndNoAssetChange(text)) return 0;
  int32_t major = 0, minor = 0;
  hostVersion(major, minor);
  handleAssetMessage(BMPanel::current(), text ? text : "", major, minor);
  return 0;
}

int onEnvoyConnected() {
  if (noInstance()) return -1;
  handleConnected(BMPanel::current());
  return 0;
}

int onEnvoyDisconnected(const char* reason) {
  if (noInstance()) return -1;
  handleDisconnected(BMPanel::current(), reason);
  return 0;
}

}  // namespace qxhub
