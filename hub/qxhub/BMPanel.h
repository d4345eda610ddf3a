// The "Brivel Manager" panel: the asset status that the companion application reports,
// shown with two lights and a button, a spinner while an answer is awaited; and the three
// envoy handlers that feed it.
#pragma once

// libuv (which the panel's sources reach through the envoy) before <windows.h> (through the
// dialog manager's types), as libuv needs on Windows.
#include <uv.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "QXDM/ADMTypes.h"
#include "host/HostTypes.h"

namespace qxhub {

inline constexpr const char* kHubRecipientId = "com.qx.qxhub";
inline constexpr const char* kPanelName = "Brivel Manager";
inline constexpr int32_t kPanelDialogID = 16020;
inline constexpr int32_t kPanelStyle = 3;

enum PanelItem : int32_t {
  kBannerItem = 99,
  kLabelItem = 1,
  kGreenLight = 2,
  kRedLight = 3,
  kStatusButton = 4
};

// "AICC<major>_<minor>", the key of this host in navigation requests, and its major prefix.
std::string hostKey(int32_t major, int32_t minor);
std::string majorPrefix(int32_t major);

// The navigation request of an asset-status body for this host: the member under the host
// key, else the first (in name order) under the major prefix, else the one of the empty
// name. Throws the JSON library's errors for a value that has no members to read.
std::optional<nlohmann::json> findNavigationRequest(const nlohmann::json& body, int32_t major,
                                                    int32_t minor);

class BMPanel {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // Arranges one later call of advanceSpinnerFrame (on the main thread).
  using FrameScheduler = std::function<void(BMPanel&)>;

  BMPanel();
  ~BMPanel();
  BMPanel(const BMPanel&) = delete;
  BMPanel& operator=(const BMPanel&) = delete;

  // The panel that exists, or null.
  static BMPanel* current();

  // Makes the hidden panel dialog; false when it cannot be made.
  bool create(HostPluginRef plugin);
  bool isVisible() const;
  void show(bool visible);
  void setConnected(bool connected);
  void setAssetsChanged(bool changed);
  void setNavigationRequest(std::optional<nlohmann::json> value);
  void startSpinner();
  void stopSpinner();
  void advanceSpinnerFrame();
  void scheduleNextSpinnerFrame();
  void updateState();
  void refreshIcon();
  void onSeeChangesButtonClicked();

  // Builds the items (the dialog's init procedure).
  ADMErr init(ADMDialogRef dialog);

  ADMDialogRef dialog = nullptr;
  std::optional<nlohmann::json> navigationRequest;
  std::atomic<bool> assetsChanged{false};
  std::atomic<bool> connected{false};
  std::atomic<bool> spinning{false};
  int spinnerFrame = 0;
  bool spinnerShown = false;  // the button shows a frame of this spinner's
  std::chrono::steady_clock::time_point spinnerStart{};

  // The spinner's time source and frame timing; tests replace them.
  Clock clock = [] { return std::chrono::steady_clock::now(); };
  FrameScheduler scheduler;

  // Saves a picture of the shown panel into the folder QX_PICTURE_DIR names, if any.
  void savePicture();

  static constexpr std::chrono::seconds kSpinnerLimit{20};
  static constexpr std::chrono::milliseconds kFrameTime{500};
};

// The spinner's button text for a frame.
std::u16string spinnerText(int frame);

// The work of the three envoy handlers, for a given panel (may be null) and host version.
void handleAssetMessage(BMPanel* panel, const std::string& text, int32_t major, int32_t minor);
void handleConnected(BMPanel* panel);
void handleDisconnected(BMPanel* panel, const char* reason);

// The handlers registered with the envoy suite.
int onEnvoyMessage(const char* source, const char* text);
int onEnvoyConnected();
int onEnvoyDisconnected(const char* reason);

}  // namespace qxhub
