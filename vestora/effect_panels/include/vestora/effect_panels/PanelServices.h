// What the Offset and Block Shadow panels need from the rest of the module: the effect
// instances of art (counted, read and written by the effects' parameter code and the
// shell's setters), the tools' caches, and the settings folders with their shared
// dialogs. The plug-in object fills these when it wires the panels; an empty entry
// means "nothing there": no instance is counted or read, nothing is written, and a
// missing dialog ends a save or manage as a cancel would.
#pragma once

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "host/HostTypes.h"
#include "vestora/helpers/EffectParams.h"

namespace vestora {

// A value written into one key of an effect instance's parameter dictionary.
using EffectValue = std::variant<double, int32_t, bool, ParamColor>;

template <class Params>
struct EffectInstanceAccess {
  // The number of instances of the effect in the art's style.
  std::function<int32_t(HostArtHandle art)> count;
  // The same number from a style (art of one style hold the same instances); when given,
  // the panel counts once per style met instead of once per art.
  std::function<int32_t(HostArtStyleHandle style)> countInStyle;
  // Instance `index` of the art into `params` (which holds the defaults); false when the
  // art has no such instance or its parameters cannot be had.
  std::function<bool(HostArtHandle art, int32_t index, Params& params)> read;
  // One key of instance `index`; true when it wrote.
  std::function<bool(HostArtHandle art, int32_t index, const char* key, const EffectValue& value)>
      write;
  // Every key of instance `index` from the parameters.
  std::function<bool(HostArtHandle art, int32_t index, const Params& params)> writeAll;
  // A new instance made from the parameters (Apply): the last pre-effect of the art's style
  // when `aboveStrokes` is set (Offset only), else the last post-effect.
  std::function<bool(HostArtHandle art, const Params& params, bool aboveStrokes)> add;
  // Every instance removed from the art.
  std::function<void(HostArtHandle art)> remove;
  // The art's effect result turned into plain art next to it; the new art is appended.
  std::function<void(HostArtHandle art, std::vector<HostArtHandle>& detached)> detach;
  // The tool's cache of the art is out of date / every preview of the tool is.
  std::function<void(HostArtHandle art)> refreshToolTarget;
  std::function<void()> clearToolPreviews;
  // The art the panel acts on; empty entries: the host's targeted and selected art.
  std::function<std::vector<HostArtHandle>()> targetedArt;
  std::function<std::vector<HostArtHandle>()> selectedArt;
  // Every visible, unlocked art of the document; empty entry: the host's.
  std::function<std::vector<HostArtHandle>()> visibleArt;
};

// A preference switch of a panel that other parts of the module read and change as well
// (the tools' "don't show again" answers, the effect's time warning): the plug-in object
// links it to the one place it keeps the value; until then the panel keeps its own.
class SharedFlag {
 public:
  explicit SharedFlag(bool initial) : own_(initial) {}
  SharedFlag(const SharedFlag&) = delete;
  SharedFlag& operator=(const SharedFlag&) = delete;
  // Null: back to the panel's own value.
  void link(bool* at) { at_ = at ? at : &own_; }
  operator bool() const { return *at_; }
  SharedFlag& operator=(bool value) {
    *at_ = value;
    return *this;
  }

 private:
  bool own_;
  bool* at_ = &own_;
};

// The named settings of one effect kind: the kind's settings folder and the shared
// Save and Manage dialogs.
struct SettingsFolderAccess {
  int32_t kind = 0;  // settingskind::kOffset or settingskind::kBlockShadow
  // The shared save dialog with the proposed name; 1 with the confirmed name (65 units).
  std::function<int32_t(std::vector<SettingsFileEntry>& list, const char16_t* proposed,
                        char16_t* confirmed)>
      saveDialog;
  // The shared manage dialog: sets delete flags and new names; 1 on OK.
  std::function<int32_t(std::vector<SettingsFileEntry>& list)> manageDialog;
};

}  // namespace vestora
