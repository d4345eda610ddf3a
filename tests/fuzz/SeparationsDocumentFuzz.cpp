// Separations documents whose dictionaries come from the input: the document's marker, each
// plate's ink entry (of any type: a process number of any value, a spot colour, a real, a
// flag or none), its black flag, its stored kind and four values (any bits), and the marks
// layer's offset and rectangle. Through the document state, the black switch of every plate
// both ways, the colour bars re-inked, the marks redrawn and the release (in inks or as
// black): no crash, and every spot colour still there holds a sound definition (a known
// kind with finite values in its range) whatever the plates stored.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzBytes.h"
#include "SharedTierSuiteRows.h"
#include "host/DictionarySuites.h"
#include "host/PaintSuites.h"
#include "host/SuiteRow.h"
#include "huefinder/separations/Generation.h"
#include "huefinder/separations/PrintersMarks.h"
#include "huefinder/separations/SeparationsDocument.h"
#include "huefinder/shell/Huefinder.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

// A macro, so that __LINE__ is the line of the failing check and not one inside checkAt().
#define check(ok) checkAt((ok), __LINE__)
void checkAt(bool ok, int line) {
  if (!ok) {
    std::fprintf(stderr, "SeparationsDocumentFuzz: check at line %d failed\n", line);
    std::abort();
  }
}

using qxfuzz::Bytes;

// Built once and kept for all inputs: it owns the host that the suite pointers refer to and the
// memory behind the plug-in's globals.
struct Fixture {
  Fixture() {
    // The basic suite comes first, because the rows below are acquired through it.
    gBasicSuite = host.basicSuite();
    std::vector<HostSuiteRow> rows = qxtest::sharedTierSuiteRows();
    rows.push_back({HostBlockSuite::kName, HostBlockSuite::kVersion, hostSuiteSlot(&sAIBlock)});
    rows.push_back({HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
                    hostSuiteSlot(&sAICustomColor)});
    rows.push_back(
        {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)});
    rows.push_back({HostRasterSuite::kName, HostRasterSuite::kVersion, hostSuiteSlot(&sAIRaster)});
    rows.push_back({HostLayerSuite::kName, HostLayerSuite::kVersion,
                    hostSuiteSlot(&huefinder::sHuefinderLayer)});
    rows.push_back(
        {HostArtboardSuite::kName, HostArtboardSuite::kVersion, hostSuiteSlot(&sAIArtboard)});
    rows.push_back({HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)});
    if (acquireSuiteRows(gBasicSuite, rows) != 0) std::abort();
    // The globals are a zero-filled block whose size is asked of the plug-in. The context keeps a
    // bare pointer into this vector, so it must not be resized afterwards.
    block.assign(huefinder::pluginGlobalsSize(1), 0);
    huefinder::context().globals = reinterpret_cast<huefinder::PluginGlobals*>(block.data());
    huefinder::context().adjust.documentColorModel = qxadjust::DocumentColorModel::Cmyk;
  }
  qxhost::Host host;
  std::vector<unsigned char> block;
};

HostDictKey key(const char* k) { return sAIDictionary->Key(k); }

// Null means that the layer could not be inserted; callers test for it or pass it on to
// dictionaryOf(), which accepts null.
HostLayerHandle layerAt(HostLayerHandle where, int16_t order, const char* title) {
  HostLayerHandle made = nullptr;
  if (huefinder::sHuefinderLayer->InsertLayer(where, order, &made) != 0) return nullptr;
  huefinder::sHuefinderLayer->SetLayerTitle(made,
                                            pluginbase::HostString::fromPlatform(title).get());
  return made;
}

// A layer's entries are kept in the dictionary of its first art. The tests stop at the first
// failure, so no dictionary is asked of a null group. The caller must release the result.
HostDictionaryRef dictionaryOf(HostLayerHandle layer) {
  HostArtHandle group = nullptr;
  HostDictionaryRef d = nullptr;
  if (layer == nullptr || sAIArt->GetFirstArtOfLayer(layer, &group) != 0 ||
      sAIArt->GetDictionary(group, &d) != 0)
    return nullptr;
  return d;
}

// A value as the input gives it: mostly plain, now and then any bits.
double real(Bytes& in) {
  // The first byte picks the form and further bytes give the value: 1 then 18 is 0.7, since 18 %
  // 11 is 7, and 4 then 10 is 5.0. Form 0 takes the raw bits of a double and may therefore be NaN
  // or huge.
  switch (in.byte() % 5) {
    case 0: return in.raw<double>();
    case 1: return (in.byte() % 11) / 10.0;
    case 2: return in.byte() % 2 ? NAN : INFINITY;
    case 3: return -static_cast<double>(in.byte());
    default: return in.byte() * 0.5;
  }
}

// An entry of the plate's dictionary of whatever type the input chooses (none included).
void entry(Bytes& in, HostDictionaryRef d, const char* name, HostCustomColorHandle spot) {
  // Values 4 and 5 write nothing, so an entry can also be absent.
  switch (in.byte() % 6) {
    case 0:
      sAIDictionary->SetIntegerEntry(d, key(name),
                                     in.byte() % 3 ? in.byte() % 6 - 1 : in.raw<int32_t>());
      break;
    case 1: sAIDictionary->SetRealEntry(d, key(name), real(in)); break;
    case 2: sAIDictionary->SetBooleanEntry(d, key(name), in.byte() & 1); break;
    case 3:
      // Process plates and the marks layer pass no spot, and for them this choice leaves the entry
      // out.
      if (spot != nullptr) sAIDictionary->SetCustomColorEntry(d, key(name), spot);
      break;
    default: break;  // none
  }
}

// Draws a closed 20 by 20 square in the group, from left to left + 20 and from 10 to 30. It does
// nothing if the path cannot be made.
void square(HostArtHandle group, double left, const HostColor& fill) {
  HostArtHandle a = nullptr;
  if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &a) != 0) return;
  // Each segment repeats its corner for both handles, which makes the sides straight.
  const HostPathSegment s[4] = {{{left, 10}, {left, 10}, {left, 10}, false},
                                {{left + 20, 10}, {left + 20, 10}, {left + 20, 10}, false},
                                {{left + 20, 30}, {left + 20, 30}, {left + 20, 30}, false},
                                {{left, 30}, {left, 30}, {left, 30}, false}};
  sAIPath->SetPathSegments(a, 0, 4, s);
  sAIPath->SetPathClosed(a, 1);
  HostPathStyle style{};
  // The present style is read first, so that setting the fill and switching off the stroke leaves
  // its other fields as they were.
  sAIPathStyle->GetPathStyle(a, &style, nullptr);
  style.fillPaint = 1;
  style.fill.color = fill;
  style.strokePaint = 0;
  sAIPathStyle->SetPathStyle(a, &style);
}

bool sound(const HostCustomColor& c) {
  // All the stored components must be finite, including one that the kind does not use.
  for (double v : c.c)
    if (!std::isfinite(v)) return false;
  if (c.kind == hostpaint::kCustomLab)
    return c.c[0] >= 0 && c.c[0] <= 100 && c.c[1] >= -128 && c.c[1] <= 127 && c.c[2] >= -128 &&
           c.c[2] <= 127;
  if (c.kind != hostpaint::kCustomFourColor && c.kind != hostpaint::kCustomThreeColor) return false;
  // The 0..1 range applies to the components in use: {0.2, 0.7, 0.05, 5} is sound as three colours
  // and unsound as four.
  const int used = c.kind == hostpaint::kCustomFourColor ? 4 : 3;
  for (int i = 0; i < used; ++i)
    if (c.c[i] < 0 || c.c[i] > 1) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  Bytes in{data, size};
  qxhost::doc::Model& m = qxhost::doc::Model::current();
  m.clear();
  // Colour resources are kept apart from the drawing and need their own clearing, or the spots of
  // the previous input would still be there.
  qxhost::color::Resources::current().clear();
  const qxhost::doc::DocRef d = m.newDocument("fuzz", {0, 200, 200, 0});
  m.setColorModel(d, 2);

  HostLayerHandle top = nullptr;
  if (huefinder::sHuefinderLayer->GetFirstLayer(&top) != 0) return 0;
  huefinder::sHuefinderLayer->SetLayerTitle(
      top, pluginbase::HostString::fromPlatform("DO NOT MODIFY").get());
  // The plates: four process, then up to two spots.
  const int spots = in.byte() % 3;
  std::vector<HostLayerHandle> plates;
  std::vector<HostCustomColorHandle> spotColors;
  HostLayerHandle above = nullptr;
  for (int i = 0; i < 4 + spots; ++i) {
    const char* title = i < 4 ? "Plate" : "Spot";
    // The first plate goes inside the top layer and each later one below the last plate made, so
    // the stacking order is the order of creation. A failed insertion leaves "above" alone and the
    // chain goes on from there.
    HostLayerHandle plate = above == nullptr ? layerAt(top, hostart::kPlaceInsideOnTop, title)
                                             : layerAt(above, hostart::kPlaceBelow, title);
    if (plate == nullptr) continue;
    above = plate;
    HostCustomColorHandle spot = nullptr;
    if (i >= 4) {
      // The two spots differ in their first component and name: i = 4 gives 0.1 and "Spot 1", i =
      // 5 gives 0.2 and "Spot 2".
      const HostCustomColor def{
          hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0.1 * (i - 3), 0.7, 0.05, 0}};
      const std::string name = "Spot " + std::to_string(i - 3);
      sAICustomColor->NewCustomColor(&def, pluginbase::HostString::fromPlatform(name.c_str()).get(),
                                     &spot);
      // The handle is kept even if it is null; the last loop of the run skips those.
      spotColors.push_back(spot);
    }
    HostDictionaryRef dict = dictionaryOf(plate);
    // A plate without a dictionary is left out of "plates" and takes no entry bytes from the
    // input.
    if (dict == nullptr) continue;
    entry(in, dict, huefinder::kSeparationColorKey, spot);
    entry(in, dict, huefinder::kSeparationBlackKey, spot);
    entry(in, dict, huefinder::kSeparationKindKey, spot);
    for (const char* value : huefinder::kSeparationValueKeys) entry(in, dict, value, spot);
    HostColor fill{colorkind::kFour, {}};
    // A process plate is inked with half of its own component: i = 1 gives {0, 0.5, 0, 0}. For a
    // spot plate all four are zero and the spot's handle replaces them below.
    fill.c.four = {i == 0 ? 0.5 : 0, i == 1 ? 0.5 : 0, i == 2 ? 0.5 : 0, i == 3 ? 0.5 : 0};
    if (spot != nullptr) {
      fill.kind = colorkind::kCustom;
      fill.c.custom = {spot, 0};
    }
    HostArtHandle group = nullptr;
    sAIArt->GetFirstArtOfLayer(plate, &group);
    // Steps of 25 keep the 20-wide squares apart: the first starts at 10, and the sixth ends at
    // 155, inside the 200-wide page.
    square(group, 10 + 25 * i, fill);
    sAICountedObject->Release(dict);
    plates.push_back(plate);
  }
  const HostLayerHandle marks = layerAt(top, hostart::kPlaceInsideOnTop, "Printer's Marks");
  layerAt(marks, hostart::kPlaceInsideOnTop, "Color Marks");
  layerAt(marks, hostart::kPlaceInsideOnTop, "Registration Marks");
  layerAt(marks, hostart::kPlaceInsideOnTop, "Trim Marks");
  if (HostDictionaryRef dict = dictionaryOf(marks)) {
    entry(in, dict, huefinder::kPrinterOffsetKey, nullptr);
    entry(in, dict, huefinder::kPrinterBBoxKey, nullptr);
    sAICountedObject->Release(dict);
  }
  HostDictionaryRef doc = nullptr;
  if (sAIDocument->GetDictionary(&doc) == 0) {
    entry(in, doc, huefinder::kSeparationsKey, nullptr);
    sAICountedObject->Release(doc);
  }
  // Done after the plates and marks are in place, so that building them is not affected and the
  // calls below start from a locked top layer.
  huefinder::sHuefinderLayer->SetLayerEditable(top, 0);

  const int32_t state = huefinder::readSeparationsDocumentState();
  check(state >= -1 && state <= 3);
  std::vector<huefinder::SeparationRow> rows{{0, nullptr}};
  // With four process plates and two spots the numbers are 1, 2, 3, 4, 6 and 7; 5 is left out. The
  // row numbered 0 has no layer.
  for (size_t i = 0; i < plates.size(); ++i)
    rows.push_back({i < 4 ? static_cast<int32_t>(i) + 1 : static_cast<int32_t>(i) + 2, plates[i]});
  while (in.more()) {
    const uint8_t op = in.byte();
    // Without plates the modulo below would divide by zero.
    if (plates.empty()) break;
    // One byte holds the whole step: its value modulo the plate count picks the plate, bits 4 and
    // 5 the action, bit 3 the on or off state. With four plates, 0x18 shows the first plate and
    // inks the colour marks again.
    const HostLayerHandle plate = plates[op % plates.size()];
    switch ((op >> 4) % 4) {
      case 0: huefinder::setSeparationBlack(plate, (op & 8) != 0); break;
      case 1:
        huefinder::sHuefinderLayer->SetLayerVisible(plate, (op & 8) != 0);
        huefinder::updateColorMarks(rows);
        break;
      case 2: {
        // real() can give NaN, an infinity or a negative number; the result has to be finite and
        // within 0..72 before it is used for drawing.
        const double offset = huefinder::sanitisedOffset(real(in));
        check(std::isfinite(offset) && offset >= 0 && offset <= 72);
        // The second argument runs from -2 to 253 and the last from 1 to 10.
        huefinder::drawPrintersMarks(offset, static_cast<int32_t>(in.byte()) - 2, false,
                                     1 + in.byte() % 10);
        break;
      }
      default: break;
    }
  }
  // An odd byte asks for the release and the next byte picks its mode; an even one leaves the
  // plates as the steps above made them.
  if (in.byte() & 1) huefinder::releaseSeparations((in.byte() & 1) != 0);
  for (HostCustomColorHandle spot : spotColors) {
    HostCustomColor def{};
    // The release may have removed a spot, so a handle that no longer gives a definition is passed
    // over, not counted as a failure.
    if (spot == nullptr || sAICustomColor->GetCustomColor(spot, &def) != 0) continue;
    check(sound(def));
  }
  return 0;
}
