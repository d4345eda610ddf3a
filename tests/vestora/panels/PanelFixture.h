// The dialog manager and the headless host with a document, the product helpers' suites,
// Vestora's resources loaded as a module, and a panel state made current; editors of
// the tests' own that record what the panels ask of them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "qxhost/Document.h"
#include "vestora/panels/VestoraPanels.h"

namespace vestora::paneltest {

// An editor of one kind and position, with a contour where its kind has one.
class FakeEditor : public EditableLE {
 public:
  FakeEditor(int kind, int position) : kind_(kind), position_(position) {}
  int kind() const override { return kind_; }
  int effectPosition() const override { return position_; }
  void setEffectPosition(int position) override { position_ = position; }
  bool customColor(EditorSpotColor& colour) const override {
    if (!hasSpot) return false;
    colour = spot;
    return true;
  }
  void setCustomColorHandle(HostCustomColorHandle handle) override { spot.handle = handle; }
  void resetColor() override { hasSpot = false; }
  void resetToDefaults() override { ++resets; }
  void readParameters(HostDictionaryRef, bool) override { ++reads; }
  void writeParameters(HostDictionaryRef, bool) const override {}
  bool hasContour() const override {
    return kind_ == editorkind::kDropShadow || kind_ == editorkind::kFeather ||
           kind_ == editorkind::kOuterGlow || kind_ == editorkind::kGaussianBlur;
  }
  bool contourRequiresRasterize() const override { return kind_ == editorkind::kFeather; }
  Contour* contour() override { return hasContour() ? &contour_ : nullptr; }

  bool hasSpot = false;
  EditorSpotColor spot;
  int resets = 0, reads = 0;

 private:
  int kind_, position_;
  Contour contour_;
};

class PanelTest : public qxdmtest::DialogTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A closed square with a post-effect of each named host effect, in that order.
  HostArtHandle squareWith(double x, const std::vector<std::string>& effects,
                           int32_t firstKind = 0);
  void setTargeted(HostArtHandle art, bool on);
  // One prototype per kind, and editors collected from each art's recognised instances.
  void useFakeEditors();

  VestoraPanels panels;
  qxshared::ViewState view;
  HostPluginRef resources = nullptr;
};

}  // namespace vestora::paneltest
