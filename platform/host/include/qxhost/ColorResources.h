// A document's colour resources: custom colours (process or spot, CMYK, RGB or Lab) that
// every art referring to them shares, and handles of the document's gradients. Handles
// carry a generation and the document they belong to: once the colour is deleted or its
// document closed, the handle is stale and answered with hosterr::kBadParameter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qxhost/Document.h"

namespace qxhost::color {

using CustomColorRef = doc::Ref<struct CustomColorTag>;
using GradientRef = doc::Ref<struct GradientTag>;
using SymbolRef = doc::Ref<struct SymbolTag>;

struct CustomColor {
  enum class Kind : int32_t { CMYK = 0, RGB = 1, Lab = 2 };
  Kind kind = Kind::CMYK;
  double c[4] = {0, 0, 0, 0};  // CMYK 0..1; RGB 0..1; Lab L 0..100, a, b
  uint32_t flags = 0;  // kSpot, kRegistration
  static constexpr uint32_t kSpot = 0x1, kRegistration = 0x2;
  bool operator==(const CustomColor&) const = default;
};

// The custom colours and gradient handles of every document of the current model.
class Resources {
 public:
  static Resources& current();
  void clear();

  // Names are unique within a document; a new colour with a taken name answers
  // hostCode("NAME") (see kNameTaken).
  HostErr newCustomColor(doc::DocRef d, const std::string& name, const CustomColor& c,
                         CustomColorRef& out);
  HostErr deleteCustomColor(CustomColorRef c);
  HostErr customColor(CustomColorRef c, CustomColor& out) const;
  HostErr setCustomColor(CustomColorRef c, const CustomColor& value);
  HostErr customColorName(CustomColorRef c, std::string& out) const;
  HostErr setCustomColorName(CustomColorRef c, const std::string& name);
  CustomColorRef customColorByName(doc::DocRef d, const std::string& name) const;
  std::vector<CustomColorRef> customColors(doc::DocRef d) const;  // in making order
  bool valid(CustomColorRef c) const;
  // True only for a live colour of the model's current document.
  bool isCurrentDocumentColor(CustomColorRef c) const;
  // The colour's appearance at `tint` (0 full colour, 1 paper) in RGB 0..1: CMYK and Lab
  // definitions through the host's colour profiles.
  HostErr customColorRGB(CustomColorRef c, double tint, double rgb[3]) const;

  // A handle of the document's gradient at `index` (the same handle each time).
  HostErr gradientHandle(doc::DocRef d, int index, GradientRef& out);
  // The gradient a live handle names; null when stale.
  const doc::Gradient* gradient(GradientRef g) const;
  HostErr gradientIndex(GradientRef g, doc::DocRef& d, int& index) const;
  bool valid(GradientRef g) const;
  bool isCurrentDocumentGradient(GradientRef g) const;

  // Symbols: a definition (a copy of the given art, kept outside the tree) that
  // instances draw under their own matrix. An instance is symbol art whose record names
  // the symbol and carries the definition's bounds as its extent, so its bounds,
  // rasterizing and hit tests follow the instance matrix.
  HostErr newSymbol(doc::DocRef d, const std::string& name, doc::ArtRef definitionArt,
                    SymbolRef& out);
  HostErr deleteSymbol(SymbolRef s);  // kBadParameter while instances remain
  doc::ArtRef symbolDefinition(SymbolRef s) const;
  HostErr symbolName(SymbolRef s, std::string& out) const;
  SymbolRef symbolByName(doc::DocRef d, const std::string& name) const;
  std::vector<SymbolRef> symbols(doc::DocRef d) const;
  bool valid(SymbolRef s) const;
  HostErr placeSymbol(SymbolRef s, const doc::Matrix& m, doc::ArtRef& instance);
  SymbolRef symbolOf(doc::ArtRef instance) const;
  // Replaces the instance with a copy of the definition under its matrix.
  HostErr breakLink(doc::ArtRef instance, doc::ArtRef& out);

  static constexpr HostErr kNameTaken = hostCode("NAME");

 private:
  struct ColorSlot {
    uint32_t gen = 1;
    bool live = false;
    doc::DocRef doc;
    std::string name;
    CustomColor value;
  };
  struct GradientSlot {
    uint32_t gen = 1;
    bool live = false;
    doc::DocRef doc;
    int index = 0;
  };
  struct SymbolSlot {
    uint32_t gen = 1;
    bool live = false;
    doc::DocRef doc;
    std::string name;
    doc::ArtRef definition;
  };
  const SymbolSlot* slot(SymbolRef s) const;
  ColorSlot* slot(CustomColorRef c);
  const ColorSlot* slot(CustomColorRef c) const;
  const GradientSlot* slot(GradientRef g) const;

  std::vector<ColorSlot> colors_ = std::vector<ColorSlot>(1);  // slot 0 is "none"
  std::vector<GradientSlot> gradients_ = std::vector<GradientSlot>(1);
  std::vector<SymbolSlot> symbols_ = std::vector<SymbolSlot>(1);
};

}  // namespace qxhost::color
