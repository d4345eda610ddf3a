// The Select-menu commands of TintwellNeo: spot-coloured art, images of one colour model,
// and art carrying one of the product's live effects. Each command is a small object that
// adds its menu item (and an action of the same name, so that a recorded run replays),
// replaces the selection with what it finds when chosen, and names the host's Undo and
// Redo entries after itself when it selected something.
//
// Everything here runs on the host's main thread inside a menu or action message.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "host/ArtSuites.h"
#include "host/EffectSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostMessages.h"
#include "host/RasterSuites.h"
#include "products/shared/adjust/AdjustContext.h"

// The layer suite the commands clear the selection with; the module's import table fills it.
extern const HostLayerSuite* sTintwellLayer;

namespace tintwell {

// The menu group all seven commands join.
inline constexpr const char* kSelectMenuGroup = "SelectExternal";

// A menu command with its own host menu item (one) and, optionally, an action event.
class SMenuAction {
 public:
  virtual ~SMenuAction() = default;

  // Adds the item to the Select menu (and its action); the concrete commands then ask the
  // host to enable the item by itself while a document is open.
  virtual HostErr addToMenu();
  // "S!Fd" without the menu suite, "NAM?" when the item name or menu text is empty, else
  // the host's answer (the action registration's when an action is registered).
  virtual HostErr registerMenuItems(const char* group, bool registerAction);
  virtual bool recordsAction() const { return true; }
  virtual void removeMenuItems();
  // The item's unique name (also the action's event name), its menu text and the action's
  // title in the host's Actions list.
  virtual const char* getItemName() const = 0;
  virtual const char* getMenuText() const = 0;
  virtual const char* getActionTitle() const = 0;
  virtual HostMenuItemHandle getMenuItem(int32_t index) const;
  virtual void setMenuItem(HostMenuItemHandle item, int32_t index);
  virtual int32_t countMenuItems() const { return 1; }
  virtual bool ownsMenuItem(HostMenuItemHandle item) const;
  // Runs the command.
  virtual HostErr go() = 0;
  virtual HostErr notify(const HostNotifierMessage& message);
  virtual void updateMenuItems() {}

 protected:
  // addToMenu's registration followed by the host's automatic enabling.
  HostErr addWithAutoUpdate();

 private:
  HostMenuItemHandle item_ = nullptr;
};

// A command that replaces the selection.
class SSelector : public SMenuAction {
 public:
  HostErr addToMenu() override { return addWithAutoUpdate(); }
};

// Images of one colour model.
class SBitmapSelector : public SSelector {
 public:
  HostErr go() override;
  virtual bool matchesRaster(HostArtHandle raster, const HostRasterRecord& record) const = 0;
  virtual void setUndoTexts() const = 0;
};

class SRGBBitmapSelector : public SBitmapSelector {
 public:
  const char* getItemName() const override { return "Tintwell Select RGB Bitmaps"; }
  const char* getMenuText() const override { return "RGB Images"; }
  const char* getActionTitle() const override { return "Tintwell Select RGB Images"; }
  bool matchesRaster(HostArtHandle, const HostRasterRecord& record) const override;
  void setUndoTexts() const override;
};

class SCMYKBitmapSelector : public SBitmapSelector {
 public:
  const char* getItemName() const override { return "Tintwell Select CMYK Bitmaps"; }
  const char* getMenuText() const override { return "CMYK Images"; }
  const char* getActionTitle() const override { return "Tintwell Select CMYK Images"; }
  bool matchesRaster(HostArtHandle, const HostRasterRecord& record) const override;
  void setUndoTexts() const override;
};

class SGrayBitmapSelector : public SBitmapSelector {
 public:
  const char* getItemName() const override { return "Tintwell Select Gray Bitmaps"; }
  const char* getMenuText() const override { return "Gray Images"; }
  const char* getActionTitle() const override { return "Tintwell Select Gray Images"; }
  bool matchesRaster(HostArtHandle, const HostRasterRecord& record) const override;
  void setUndoTexts() const override;
};

class SColGrayBitmapSelector : public SBitmapSelector {
 public:
  const char* getItemName() const override { return "Tintwell Select Colorized Bitmaps"; }
  const char* getMenuText() const override { return "Colorized Images"; }
  const char* getActionTitle() const override { return "Tintwell Select Colorized Images"; }
  bool matchesRaster(HostArtHandle raster, const HostRasterRecord& record) const override;
  void setUndoTexts() const override;
};

class SNChannelBitmapSelector : public SBitmapSelector {
 public:
  const char* getItemName() const override { return "Tintwell Select NChannel Bitmaps"; }
  const char* getMenuText() const override { return "NChannel Images"; }
  const char* getActionTitle() const override { return "Tintwell Select NChannel Images"; }
  bool matchesRaster(HostArtHandle, const HostRasterRecord& record) const override;
  void setUndoTexts() const override;
};

// Art whose style holds a live effect of this product.
class SEffectsSelector : public SSelector {
 public:
  const char* getItemName() const override { return "Tintwell Select Effects"; }
  const char* getMenuText() const override { return "Tintwell Effects"; }
  const char* getActionTitle() const override { return "Tintwell Select Effects"; }
  HostErr go() override;
};

// Visible, unlocked art that uses a spot colour.
class SSpotSelector : public SSelector {
 public:
  explicit SSpotSelector(qxadjust::AdjustContext& context) : context_(context) {}
  const char* getItemName() const override { return "Tintwell Select Spot Colors"; }
  const char* getMenuText() const override { return "Spot Colors"; }
  const char* getActionTitle() const override { return "Tintwell Select Spot Colors"; }
  HostErr go() override;
  // Selects the art deeply when its contents use a spot colour; answers whether it did.
  bool selectIfSpotContent(HostArtHandle art);

 private:
  qxadjust::AdjustContext& context_;
};

// The seven commands in the order of their menu items.
using SelectCommands = std::array<std::unique_ptr<SMenuAction>, 7>;
SelectCommands makeSelectCommands(qxadjust::AdjustContext& context);

// Whether a live-effect name is one of this product's: its first eight characters are
// "Tintwell", compared exactly.
bool isTintwellEffectName(const char* name);
bool isTintwellLiveEffect(HostLiveEffectHandle effect);
// Selects the art and everything below it when its style holds one of this product's live
// effects; otherwise looks into a group's or compound path's children (and answers false
// even when one of them was selected).
bool artHasTintwellEffect(HostArtHandle art);
// Deselects all art of every layer that holds selected art.
void clearSelectionByLayer();

}  // namespace tintwell
