// A separations document built by hand on the headless host: the locked top layer "DO NOT
// MODIFY" holding the marks layer (trim, registration, colour sublayers) and one plate per
// ink, each plate's group marked with its ink as the generation marks it.
#pragma once

#include <string>
#include <vector>

#include "HuefinderFixture.h"
#include "host/DictionarySuites.h"
#include "host/ServiceSuites.h"
#include "huefinder/separations/PrintersMarks.h"
#include "huefinder/separations/SeparationsDocument.h"
#include "plugin_base/TextHelpers.h"

namespace huefindertest {

// A test calls buildSeparations once, then works through the handles it leaves in the members. The
// vectors are only appended to and start empty because GoogleTest makes a new fixture object for
// each test; a second call in the same test would add its plates behind the first ones.
class SeparationsTest : public HuefinderTest {
 protected:
  void SetUp() override {
    // The base has to run first: sAIDocument, used at the end of this method, is not set here.
    HuefinderTest::SetUp();
    sAIArtboard = acquire<HostArtboardSuite>();
    huefinder::sHuefinderIsolationMode = acquire<HostIsolationModeSuite>();
    // Model 2 is CMYK. Under model 1 readSeparationsDocumentState answers -1, whatever else the
    // document holds.
    ASSERT_EQ(sAIDocument->SetDocumentColorModel(2), 0);
  }
  void TearDown() override {
    // These suite pointers are globals that outlast the fixture, so they are cleared before the
    // base is torn down.
    huefinder::sHuefinderIsolationMode = nullptr;
    sAIArtboard = nullptr;
    HuefinderTest::TearDown();
  }

  // The meaning of where depends on order: the parent for kPlaceInsideOnTop, a sibling for
  // kPlaceBelow or kPlaceAbove. A failed insert is reported, but the test goes on with a null
  // layer.
  HostLayerHandle layerAt(HostLayerHandle where, int16_t order, const char* title) {
    HostLayerHandle made = nullptr;
    EXPECT_EQ(huefinder::sHuefinderLayer->InsertLayer(where, order, &made), 0);
    EXPECT_EQ(huefinder::sHuefinderLayer->SetLayerTitle(
                  made, pluginbase::HostString::fromPlatform(title).get()),
              0);
    return made;
  }
  // A layer's first art is the group that holds its contents; a plate's keys live in the
  // dictionary of this group.
  HostArtHandle group(HostLayerHandle layer) {
    HostArtHandle g = nullptr;
    EXPECT_EQ(sAIArt->GetFirstArtOfLayer(layer, &g), 0);
    return g;
  }
  // The caller owns the returned reference and has to release it through sAICountedObject.
  HostDictionaryRef dictionaryOf(HostLayerHandle layer) {
    HostDictionaryRef d = nullptr;
    EXPECT_EQ(sAIArt->GetDictionary(group(layer), &d), 0);
    return d;
  }
  std::string title(HostLayerHandle layer) {
    pluginbase::HostString s = pluginbase::HostString::fromPlatform("");
    EXPECT_EQ(huefinder::sHuefinderLayer->GetLayerTitle(layer, s.get()), 0);
    const char16_t* text = nullptr;
    int32_t n = 0;
    EXPECT_EQ(sAIUnicodeString->GetUTF16(s.get(), &text, &n), 0);
    std::string out;
    // Each UTF-16 unit is narrowed to one char, which fits the ASCII titles used in these tests.
    for (int32_t i = 0; i < n; ++i) out += static_cast<char>(text[i]);
    return out;
  }
  HostDictKey key(const char* k) { return sAIDictionary->Key(k); }
  // A square of the given colour inside the group, at the bottom.
  HostArtHandle square(HostArtHandle into, double left, double bottom, double side,
                       const HostColor& fill) {
    HostArtHandle a = newPath({{left, bottom},
                               {left + side, bottom},
                               {left + side, bottom + side},
                               {left, bottom + side}},
                              true, into);
    // The style is read first so that the fields not set below keep the values the host gave the
    // path.
    HostPathStyle style{};
    EXPECT_EQ(sAIPathStyle->GetPathStyle(a, &style, nullptr), 0);
    style.fillPaint = 1;
    style.fill.color = fill;
    style.strokePaint = 0;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(a, &style), 0);
    return a;
  }
  // Only the colour is returned; whether the path is filled at all is not checked.
  HostColor fillOf(HostArtHandle a) {
    HostPathStyle style{};
    EXPECT_EQ(sAIPathStyle->GetPathStyle(a, &style, nullptr), 0);
    return style.fill.color;
  }
  static HostColor cmyk(double c, double m, double y, double k) {
    HostColor out{colorkind::kFour, {}};
    out.c.four = {c, m, y, k};
    return out;
  }
  std::vector<HostArtHandle> children(HostArtHandle g) {
    std::vector<HostArtHandle> out;
    HostArtHandle c = nullptr;
    // Each step overwrites c with its next sibling, and null ends the walk, so art without
    // children gives an empty list.
    for (sAIArt->GetArtFirstChild(g, &c); c != nullptr; sAIArt->GetArtSibling(c, &c))
      out.push_back(c);
    return out;
  }
  // Every path below the art, in paint order from the top.
  void pathsBelow(HostArtHandle a, std::vector<HostArtHandle>& out) {
    // The art itself counts if it is a path, and out is appended to, not cleared. As children come
    // from the top down, out.back() is the lowest path.
    int16_t type = 0;
    sAIArt->GetArtType(a, &type);
    if (type == hostart::kPath) out.push_back(a);
    for (HostArtHandle c : children(a)) pathsBelow(c, out);
  }
  std::vector<HostPathSegment> segments(HostArtHandle path) {
    int16_t n = 0;
    EXPECT_EQ(sAIPath->GetPathSegmentCount(path, &n), 0);
    std::vector<HostPathSegment> s(static_cast<size_t>(n));
    // Skipped for an empty path, whose vector may have a null data pointer.
    if (n) EXPECT_EQ(sAIPath->GetPathSegments(path, 0, n, s.data()), 0);
    return s;
  }

  // The tree, with the plates' art: a square 100..200 x 100..200 on each plate painted in
  // its own ink (the spot plates with their spot colour).
  void buildSeparations(int spots) {
    HostLayerHandle first = nullptr;
    // A fatal assertion returns from this function only; the calling test carries on with the
    // handles made so far.
    ASSERT_EQ(huefinder::sHuefinderLayer->GetFirstLayer(&first), 0);
    ASSERT_EQ(huefinder::sHuefinderLayer->SetLayerTitle(
                  first, pluginbase::HostString::fromPlatform("DO NOT MODIFY").get()),
              0);
    // The document's existing first layer becomes the top layer; no new one is inserted for it.
    top = first;
    const char* inks[] = {"Cyan", "Magenta", "Yellow", "Black"};
    HostLayerHandle above = nullptr;
    for (int i = 0; i < 4 + spots; ++i) {
      // The first plate goes inside the top layer and each later one directly below its
      // predecessor, giving Cyan, Magenta, Yellow, Black and then the spots from top to bottom.
      HostLayerHandle plate =
          above == nullptr ? layerAt(top, hostart::kPlaceInsideOnTop, i < 4 ? inks[i] : "Spot")
                           : layerAt(above, hostart::kPlaceBelow, i < 4 ? inks[i] : "Spot");
      above = plate;
      HostDictionaryRef d = dictionaryOf(plate);
      // Each plate starts in its own ink, not switched to black.
      sAIDictionary->SetBooleanEntry(d, key(huefinder::kSeparationBlackKey), 0);
      if (i < 4) {
        // The same key holds an integer for a process ink and a custom colour for a spot plate, so
        // a reader has to expect either type.
        sAIDictionary->SetIntegerEntry(d, key(huefinder::kSeparationColorKey), i);
        double v[4] = {0, 0, 0, 0};
        // Plate 1, for example, is painted 0, 0.5, 0, 0.
        v[i] = 0.5;
        square(group(plate), 100, 100, 100, cmyk(v[0], v[1], v[2], v[3]));
      } else {
        // The first spot has i = 4 and is named "Spot 1"; its layer is titled just "Spot", like
        // that of any other spot.
        const std::string name = "Spot " + std::to_string(i - 3);
        // Cyan differs from spot to spot (0.1, then 0.2), while magenta is always 0.7, the value
        // tests look for to see that a definition was restored.
        const HostCustomColor def{
            hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0.1 * (i - 3), 0.7, 0.05, 0}};
        HostCustomColorHandle c = nullptr;
        EXPECT_EQ(sAICustomColor->NewCustomColor(
                      &def, pluginbase::HostString::fromPlatform(name.c_str()).get(), &c),
                  0);
        spotColours.push_back(c);
        sAIDictionary->SetCustomColorEntry(d, key(huefinder::kSeparationColorKey), c);
        // The spot's kind and four values are kept with the plate because turning it black
        // rewrites the swatch; setSeparationBlack with false takes the definition back from these
        // entries.
        sAIDictionary->SetIntegerEntry(d, key(huefinder::kSeparationKindKey), def.kind);
        for (int k = 0; k < 4; ++k)
          sAIDictionary->SetRealEntry(d, key(huefinder::kSeparationValueKeys[k]), def.c[k]);
        HostColor spot{colorkind::kCustom, {}};
        // Tint 0 is the spot at full strength.
        spot.c.custom = {c, 0};
        square(group(plate), 100, 100, 100, spot);
      }
      sAICountedObject->Release(d);
      plates.push_back(plate);
    }
    // Made after the plates and placed on top, so the marks lie above all of them.
    marks = layerAt(top, hostart::kPlaceInsideOnTop, "Printer's Marks");
    // Each of the three goes in above the last, so from the top they read Trim, Registration,
    // Color.
    colourMarks = layerAt(marks, hostart::kPlaceInsideOnTop, "Color Marks");
    registrationMarks = layerAt(marks, hostart::kPlaceInsideOnTop, "Registration Marks");
    trimMarks = layerAt(marks, hostart::kPlaceInsideOnTop, "Trim Marks");
    HostDictionaryRef doc = nullptr;
    ASSERT_EQ(sAIDocument->GetDictionary(&doc), 0);
    // The entry's presence marks a separations document. With 0 the state reads 0, with 1 it reads
    // 2, and before the entry exists it reads 1.
    sAIDictionary->SetBooleanEntry(doc, key(huefinder::kSeparationsKey), 0);
    sAICountedObject->Release(doc);
    // Locked last, once everything below it is in place; the tests check that changes to the
    // plates leave it locked again.
    ASSERT_EQ(huefinder::sHuefinderLayer->SetLayerEditable(top, 0), 0);
  }
  bool editable(HostLayerHandle l) {
    HostBool v = 0;
    EXPECT_EQ(huefinder::sHuefinderLayer->GetLayerEditable(l, &v), 0);
    return v != 0;
  }
  bool visible(HostLayerHandle l) {
    HostBool v = 0;
    EXPECT_EQ(huefinder::sHuefinderLayer->GetLayerVisible(l, &v), 0);
    return v != 0;
  }

  // All null until buildSeparations has run.
  HostLayerHandle top = nullptr, marks = nullptr, trimMarks = nullptr, registrationMarks = nullptr,
                  colourMarks = nullptr;
  // Process plates are at 0 to 3 and spots from 4 on, so plates[4] belongs to spotColours[0].
  std::vector<HostLayerHandle> plates;
  std::vector<HostCustomColorHandle> spotColours;
};

// The separations fixture with the host's limits, which generating the separations asks;
// the sublayers of a layer, from the top.
class GenerationFixture : public SeparationsTest {
 protected:
  void SetUp() override {
    SeparationsTest::SetUp();
    huefinder::sHuefinderLimits = acquire<HostLimitsSuite>();
  }
  void TearDown() override {
    huefinder::sHuefinderLimits = nullptr;
    SeparationsTest::TearDown();
  }
  // Lists direct children only; layers nested deeper, such as the three kinds of marks, need a
  // call of their own.
  std::vector<HostLayerHandle> sublayers(HostLayerHandle l) {
    std::vector<HostLayerHandle> out;
    HostLayerHandle c = nullptr;
    for (huefinder::sHuefinderLayer->GetLayerFirstChild(l, &c); c != nullptr;
         huefinder::sHuefinderLayer->GetNextLayer(c, &c))
      out.push_back(c);
    return out;
  }
};

}  // namespace huefindertest
