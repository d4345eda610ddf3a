// The layout binding's engine and widgets (one engine per entry call).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "layoutengine/Parser.h"
#include "layoutengine/Solver.h"
#include "layoutengine/Value.h"

namespace Eve {

// Kinds of the enumerated values of the layout constants.
enum EnumKind : int { kFontKind = 1, kUnitsKind = 2, kJustifyKind = 3, kTextEditStyleKind = 4 };

class Widget;

class EveEngineImpl {
 public:
  explicit EveEngineImpl(HostPluginRef plugin);
  ~EveEngineImpl();

  // 0, the product init proc's result, or 'PARM' when the layout fails.
  ADMErr build(ADMDialogRef dialog);
  eve::Value lookupConstant(std::string_view name) const;
  eve::ViewPosition addView(const eve::ViewEvent& view);
  void releaseWidgets();

  ADMDialogRef dialog = nullptr;
  ADMDialogSuite* dialogSuite;
  ADMItemSuite* itemSuite;
  ADMListSuite* listSuite;
  ADMEntrySuite* entrySuite;
  ADMIconSuite* iconSuite;
  std::string errorText;
  bool failed = false;  // the last build did not complete
  ADMItemRef itemGroup = nullptr;
  int32_t itemIdOffset = 0;
  bool intoExisting = false;
  int32_t size[2] = {0, 0};
  HostPluginRef plugin;
  std::string layoutText;
  LayoutInit productInit;
  intptr_t userData = 0;

 private:
  std::unique_ptr<eve::Solver> solver_;
  std::vector<std::unique_ptr<Widget>> widgets_;
  std::vector<Widget*> byPosition_;  // solver position -> widget
};

class Widget {
 public:
  Widget(Widget* parent, EveEngineImpl* engine, const eve::Dictionary& arguments);
  virtual ~Widget() = default;

  virtual bool isContainer() { return false; }
  virtual void calculate(eve::Extents& extents);
  virtual void calculateVertical(int32_t width, eve::AxisExtents& vertical);
  virtual void place(const eve::Place& place);
  virtual bool isPlaceable() { return true; }
  virtual bool vsnap() { return readBool("vsnap", true); }
  virtual bool hsnap() { return readBool("hsnap", false); }
  virtual bool suppressGuidePropagation() { return readBool("suppress_guide_propagation", false); }
  virtual int32_t spacing() { return readLength("spacing", 8); }
  virtual int32_t margin() { return readLength("margin", 0); }
  int32_t marginTop() { return readLength("margin_top", margin()); }
  int32_t marginBottom() { return readLength("margin_bottom", margin()); }
  int32_t marginLeft() { return readLength("margin_left", margin()); }
  int32_t marginRight() { return readLength("margin_right", margin()); }
  int32_t frame() { return readLength("frame", 0); }
  int32_t outset() { return readLength("outset", 0); }
  virtual int placement() { return eve::kPlaceLeaf; }
  virtual int horizontal() { return readNumber("horizontal", eve::kAlignDefault); }
  int vertical() { return readNumber("vertical", eve::kAlignDefault); }
  int childHorizontal() { return readNumber("child_horizontal", eve::kAlignForward); }
  int childVertical() { return readNumber("child_vertical", eve::kAlignForward); }

  bool hasAttribute(std::string_view name) const;
  int32_t readNumber(std::string_view name, int32_t fallback) const;
  // A size, margin, frame or spacing: within +-kLargestLength, so that the sums the
  // layout makes of them stay far inside int32_t.
  int32_t readLength(std::string_view name, int32_t fallback) const;
  // The item's id (`item_id`) shifted by the engine's offset.
  int32_t shiftedItemId() const;
  static constexpr int32_t kLargestLength = 100000;
  // A value for a float setting (0 when absent or not a number, the largest float beyond).
  float readFloat(std::string_view name) const;
  double readDouble(std::string_view name, double fallback) const;
  std::string readString(std::string_view name, const std::string& fallback) const;
  bool readBool(std::string_view name, bool fallback) const;
  int32_t readEnum(std::string_view name, int kind, int32_t fallback) const;

  void applyAttributes(ADMItemRef item);
  void applyAttributesToOwnItem() { applyAttributes(item); }

  Widget* parent;
  ADMItemRef item = nullptr;
  EveEngineImpl* engine;
  eve::Dictionary arguments;

 protected:
  // Frames and outsets on both axes, and a horizontal guide at 0 with hsnap.
  void framesAndOutsets(eve::Extents& extents);
  // Lengths through the item (the item widgets' horizontal pass).
  void measureThroughItem(eve::Extents& extents);
  void measureVerticalThroughItem(ADMItemRef measured, int32_t width, eve::AxisExtents& vertical);
  void moveItem(const eve::Place& place);
  // Moves a frame item, or makes it (with this widget's item ID) at its first placing.
  void placeFrame(const eve::Place& place, ADMItemRef& frame);
};

// The widget of a keyword; null for a keyword that makes nothing.
std::unique_ptr<Widget> makeWidget(Widget* parent, EveEngineImpl* engine,
                                   const std::string& keyword, const eve::Dictionary& arguments);

std::u16string utf8ToUtf16(std::string_view text);

}  // namespace Eve
