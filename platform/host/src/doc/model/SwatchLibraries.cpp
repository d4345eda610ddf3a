// Swatch libraries (qxhost/SwatchLibraries.h): a drawing read into the model for as long as
// its swatches and custom colours are copied out, then closed again.
#include "qxhost/SwatchLibraries.h"

#include <mutex>

#include "qxhost/Color.h"

namespace qxhost::color {

namespace {

std::mutex librariesLock;
// Built on first use, so it does not depend on the order in which static objects of other sources
// are set up.
std::vector<SwatchLibrary>& libraries() {
  static std::vector<SwatchLibrary> open;
  return open;
}

// A custom colour's definition at a tint (0 the full colour, 1 paper) as process values:
// inks scaled by the strength, light drawn towards white; Lab through the profiles to RGB.
HostColor processAt(const CustomColor& def, double tint) {
  // The strength of the colour. A tint of 0.25 gives 0.75: an ink of 0.8 becomes 0.6, and a red
  // light of 0.2 becomes 1 - 0.8 * 0.75 = 0.4.
  const double s = 1.0 - tint;
  HostColor c{colorkind::kNone, {}};
  double rgb[3] = {def.c[0], def.c[1], def.c[2]};
  switch (def.kind) {
    case CustomColor::Kind::CMYK:
      c.kind = colorkind::kFour;
      c.c.four = {def.c[0] * s, def.c[1] * s, def.c[2] * s, def.c[3] * s};
      return c;
    case CustomColor::Kind::Lab: {
      const float lab[3] = {static_cast<float>(def.c[0]), static_cast<float>(def.c[1]),
                            static_cast<float>(def.c[2])};
      float out[3] = {};
      // A failed conversion gives the none colour, as c has no other kind yet.
      if (convertSample(hostcolor::kLab, lab, hostcolor::kRGB, out) != hosterr::kNoError) return c;
      for (int k = 0; k < 3; ++k) rgb[k] = out[k];
      break;
    }
    case CustomColor::Kind::RGB: break;
  }
  c.kind = colorkind::kThree;
  c.c.three = {1 - (1 - rgb[0]) * s, 1 - (1 - rgb[1]) * s, 1 - (1 - rgb[2]) * s};
  return c;
}

}  // namespace

// Fails only when the drawing cannot be opened, and then adds no library. Warnings from reading it
// are dropped.
bool openSwatchLibrary(doc::Model& m, const std::filesystem::path& file, std::string& error) {
  // Kept so that the user's document can be made current again once the library is closed.
  const doc::DocRef before = m.currentDocument();
  std::vector<std::string> warnings;
  const doc::DocRef d = doc::openSvg(m, file, warnings, error);
  if (!d) return false;
  Resources& res = Resources::current();
  SwatchLibrary lib;
  lib.name = file.filename().string();
  for (SwatchRef s : res.swatches(d)) {
    LibrarySwatch one;
    // Gradients and patterns belong to the drawing and go with it, so such a swatch is listed by
    // name with LibrarySwatch's default colour. Custom colours are turned into process values for
    // the same reason.
    HostColor c{colorkind::kNone, {}};
    res.swatchName(s, one.name);
    res.swatchColor(s, c);
    if (c.kind == colorkind::kCustom) {
      CustomColor def;
      if (res.customColor(refOf<CustomColorRef>(c.c.custom.color), def) == hosterr::kNoError)
        one.color = processAt(def, c.c.custom.tint);
    } else if (c.kind == colorkind::kGray || c.kind == colorkind::kFour ||
               c.kind == colorkind::kThree) {
      one.color = c;
    }
    lib.swatches.push_back(std::move(one));
  }
  for (CustomColorRef c : res.customColors(d)) {
    LibraryColor one;
    // A colour is taken over only when both its name and its definition can be read.
    if (res.customColorName(c, one.name) == hosterr::kNoError &&
        res.customColor(c, one.definition) == hosterr::kNoError)
      lib.colors.push_back(std::move(one));
  }
  // Must come after the copying: refs into the drawing stop resolving once it is closed.
  m.closeDocument(d);
  if (before) m.setCurrentDocument(before);
  // Taken only for the append, so reading a large file does not hold up others who want the lock.
  std::lock_guard<std::mutex> hold(librariesLock);
  libraries().push_back(std::move(lib));
  return true;
}

// This is the list itself, not a copy, so later opens and closes show through it.
const std::vector<SwatchLibrary>& swatchLibraries() { return libraries(); }

void closeSwatchLibraries() {
  std::lock_guard<std::mutex> hold(librariesLock);
  libraries().clear();
}

// The first match wins, in the order the libraries were opened. The pointer leads into the list,
// so use it before a library is opened or the libraries are closed.
const LibraryColor* findLibraryColor(const std::string& name) {
  for (const SwatchLibrary& lib : libraries())
    for (const LibraryColor& c : lib.colors)
      if (c.name == name) return &c;
  return nullptr;
}

}  // namespace qxhost::color
