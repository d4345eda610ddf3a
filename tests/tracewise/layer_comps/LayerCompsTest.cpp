// Layer comps against the headless host: the comp arrays in the document dictionary built
// by hand entry by entry, the reload's marks and equality, and the comps' capture, apply,
// broken test, removal and repair on a document of layers A (shown; A1 shown, A2 hidden)
// and B (hidden; B1 shown).
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <set>
#include <string>

#include "HostSuiteFixture.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "qxhost/Actions.h"
#include "tracewise/layer_comps/LayerComp.h"
#include "tracewise/layer_comps/LayerCompCommands.h"

namespace {

using tracewise::LayerComp;
using tracewise::LayerId;

// Copies at most 8 characters. strncpy adds no terminator to a text of 8 or more, so the zeros
// from `id{}` end the string.
LayerId idOf(const char* text) {
  LayerId id{};
  std::strncpy(id.data(), text, 8);
  return id;
}

// Reads up to the first zero, so it relies on the fixed array being terminated.
std::u16string nameOf(const LayerComp& c) { return std::u16string(c.name.data()); }
// The array is cleared first, or a shorter name would keep the tail of the longer one before it.
// `n` must leave room for a closing zero, because nothing here checks its length.
void setName(LayerComp& c, const std::u16string& n) {
  c.name.fill(0);
  std::copy(n.begin(), n.end(), c.name.begin());
}

// The tested code reaches the host through shared suite pointers, which SetUp fills and TearDown
// clears. The storage tests write raw arrays under the "BrivelLC" key by hand, so that the reader
// is checked against the format itself and not against the product's own writer; the others work
// on the five layers of makeLayers.
class LayerComps : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("comps", 400, 300);
    acquire(sAIArt);
    acquire(sAIDictionary);
    acquire(sAIDocument);
    acquire(sAIDocumentList);
    acquire(sAIDocumentView);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    acquire(sAIEntry);
    acquire(sAICountedObject);
    layers = acquire<HostLayerSuite>();
    arrays = acquire<HostArraySuite>();
    // The comp code takes its suites and its random generator from this one bundle. It holds the
    // address of a member of this fixture, so TearDown has to empty it before the fixture goes.
    tracewise::layerCompSuites() = {layers, arrays, &generator};
  }
  void TearDown() override {
    tracewise::layerCompSuites() = {};
    sAIArt = nullptr;
    sAIDictionary = nullptr;
    sAIDocument = nullptr;
    sAIDocumentList = nullptr;
    sAIDocumentView = nullptr;
    sAIUnicodeString = nullptr;
    sAIEntry = nullptr;
    sAICountedObject = nullptr;
    HostSuiteTest::TearDown();
  }

  // ---- raw arrays, entry by entry
  HostArrayRef newArray() {
    HostArrayRef a = nullptr;
    EXPECT_EQ(arrays->CreateArray(&a), 0);
    return a;
  }
  // Releases the entry after appending it, so a caller can create one right in the argument list,
  // and must not use it again afterwards.
  void add(HostArrayRef a, HostEntryRef e) {
    EXPECT_EQ(arrays->AppendEntry(a, e), 0);
    sAIEntry->Release(e);
  }
  void addText(HostArrayRef a, const std::u16string& text) {
    pluginbase::HostString s = pluginbase::HostString::fromUTF16(text.c_str());
    add(a, sAIEntry->FromUnicodeString(s.get()));
  }
  // A comp array of format `version` with the given view and identifiers.
  HostArrayRef compArray(int32_t version, const std::u16string& name, double cx, double zoom,
                         std::vector<std::string> ids = {}, bool current = false) {
    // The order is the stored format: 0 version, 1 name, 2 description, 3 current, 4 broken, 5
    // captures centre, 6 and 7 the centre, 8 captures zoom, 9 zoom, and identifiers from 10 on.
    // Moving a line here would put a value into another field.
    HostArrayRef a = newArray();
    add(a, sAIEntry->FromInteger(version));
    addText(a, name);
    addText(a, u"about it");
    add(a, sAIEntry->FromBoolean(current));
    add(a, sAIEntry->FromBoolean(false));
    add(a, sAIEntry->FromBoolean(true));
    add(a, sAIEntry->FromReal(cx));
    add(a, sAIEntry->FromReal(5));
    add(a, sAIEntry->FromBoolean(true));
    add(a, sAIEntry->FromReal(zoom));
    // Each byte becomes one UTF-16 unit with no decoding, so the two bytes "\xc3\xa9" arrive as
    // two odd characters, not one.
    for (const std::string& id : ids) addText(a, std::u16string(id.begin(), id.end()));
    return a;
  }
  // Replaces the document's stored comps. It takes over the arrays passed in and releases each
  // one, so a test can't store the same array twice.
  void storeRaw(const std::vector<HostArrayRef>& comps) {
    HostArrayRef outer = newArray();
    for (HostArrayRef c : comps) {
      add(outer, sAIEntry->FromArray(c));
      sAICountedObject->Release(c);
    }
    HostDictionaryRef d = nullptr;
    ASSERT_EQ(sAIDocument->GetDictionary(&d), 0);
    ASSERT_EQ(sAIDictionary->SetArrayEntry(d, sAIDictionary->Key("BrivelLC"), outer), 0);
    sAICountedObject->Release(outer);
    sAICountedObject->Release(d);
  }
  // Tells a removed key from a stored empty list, which `loaded` would show alike.
  bool keyPresent() {
    HostDictionaryRef d = nullptr;
    EXPECT_EQ(sAIDocument->GetDictionary(&d), 0);
    const bool known = sAIDictionary->IsKnown(d, sAIDictionary->Key("BrivelLC")) != 0;
    sAICountedObject->Release(d);
    return known;
  }
  // Reads the document afresh on each call, so it shows what was stored, whatever a test's own
  // state holds.
  std::vector<LayerComp> loaded() {
    std::vector<LayerComp> out;
    tracewise::loadLayerCompsFromDocument(out);
    return out;
  }

  // ---- the A/A1/A2/B/B1 document
  void makeLayers() {
    // A is the layer the document opened with. The preorder becomes A, A1, A2, B, B1. B1 keeps its
    // own visible flag although its parent B is hidden, and several tests turn on that difference.
    layers->GetCurrentLayer(&A);
    ASSERT_EQ(layers->InsertLayer(A, hostart::kPlaceBelow, &B), 0);
    ASSERT_EQ(layers->InsertLayer(A, hostart::kPlaceInsideOnTop, &A1), 0);
    ASSERT_EQ(layers->InsertLayer(A, hostart::kPlaceInsideOnBottom, &A2), 0);
    ASSERT_EQ(layers->InsertLayer(B, hostart::kPlaceInsideOnTop, &B1), 0);
    layers->SetLayerVisible(A2, false);
    layers->SetLayerVisible(B, false);
  }
  bool visible(HostLayerHandle l) {
    HostBool v = 0;
    layers->GetLayerVisible(l, &v);
    return v != 0;
  }
  // Names the layers whose own flag is on, whatever their parents show. Right after makeLayers it
  // gives "A A1 B1", B1 included under the hidden B.
  std::string shown() {
    std::string out;
    const std::pair<const char*, HostLayerHandle> all[] = {
        {"A", A}, {"A1", A1}, {"A2", A2}, {"B", B}, {"B1", B1}};
    for (auto [n, l] : all)
      if (visible(l)) out += std::string(out.empty() ? "" : " ") + n;
    return out;
  }
  // Expects the layer to have an identifier already, so it is called after a capture or a write
  // has given it one.
  LayerId idOfLayer(HostLayerHandle l) {
    LayerId id{};
    EXPECT_TRUE(tracewise::readLayerId(l, id));
    return id;
  }

  const HostLayerSuite* layers = nullptr;
  const HostArraySuite* arrays = nullptr;
  // A fixed seed, so the identifiers drawn are the same on each run.
  std::mt19937 generator{5489u};
  HostLayerHandle A = nullptr, A1 = nullptr, A2 = nullptr, B = nullptr, B1 = nullptr;
};

TEST_F(LayerComps, StoredCompsReadBackClampedCutAndSkipped) {
  EXPECT_TRUE(loaded().empty()) << "no key";
  const std::u16string seventy(70, u'n');
  HostArrayRef shortOne = newArray();
  add(shortOne, sAIEntry->FromInteger(1));
  // Each value lies outside its limit: centre -20000 is read as -16383 and 20000 as 16383, zoom
  // 100 as 64 and 0.01 as 0.03125, the ten-letter identifier keeps 8 letters and the 70-letter
  // name 63.
  storeRaw({compArray(1, u"Day", -20000, 100, {"ABCDEFGHIJ", "xyz"}), compArray(2, u"Future", 0, 1),
            compArray(1, seventy, 20000, 0.01), shortOne});
  const std::vector<LayerComp> comps = loaded();
  // Two of the four arrays survive, so comps[1] below is the third one stored.
  ASSERT_EQ(comps.size(), 2u) << "format 2 and the short array are skipped";
  EXPECT_EQ(nameOf(comps[0]), u"Day");
  EXPECT_EQ(std::u16string(comps[0].description.data()), u"about it");
  EXPECT_EQ(comps[0].centerX, -16383);
  EXPECT_EQ(comps[0].centerY, 5);
  EXPECT_EQ(comps[0].zoom, 64);
  ASSERT_EQ(comps[0].layerIds.size(), 2u);
  EXPECT_STREQ(comps[0].layerIds[0].data(), "ABCDEFGH");
  EXPECT_STREQ(comps[0].layerIds[1].data(), "xyz");
  EXPECT_EQ(nameOf(comps[1]), seventy.substr(0, 63));
  EXPECT_EQ(comps[1].centerX, 16383);
  EXPECT_EQ(comps[1].zoom, 0.03125);
  EXPECT_TRUE(comps[1].layerIds.empty()) << "ten entries hold no identifier";
  // A cut that would split a surrogate pair keeps the whole character out; an identifier
  // of other than plain characters shows them as '?'.
  const std::u16string paired = std::u16string(62, u'p') + u"\U0001F600" + u"tail";
  storeRaw({compArray(1, paired, 0, 1, {}), compArray(1, u"Odd", 0, 1, {"ab\xc3\xa9"})});
  const std::vector<LayerComp> cut = loaded();
  ASSERT_EQ(cut.size(), 2u);
  // The emoji takes units 62 and 63. A cut at 63 would keep its first half, so the name ends after
  // the 62 letters.
  EXPECT_EQ(nameOf(cut[0]), std::u16string(62, u'p'));
  ASSERT_EQ(cut[1].layerIds.size(), 1u);
  EXPECT_STREQ(cut[1].layerIds[0].data(), "ab??");

  // Written back and read again: the same records, descriptions included.
  tracewise::storeLayerCompsInDocument(comps);
  const std::vector<LayerComp> again = loaded();
  ASSERT_TRUE(tracewise::layerCompsEqual(comps, again));
  // Checked on its own, because the equality above ignores descriptions.
  EXPECT_EQ(std::u16string(again[0].description.data()), u"about it");
  tracewise::storeLayerCompsInDocument({});
  EXPECT_FALSE(keyPresent()) << "an empty list removes the key";
}

// Each entry is judged by itself: one of the wrong type leaves its own field at the default and
// the fields after it are still read.
TEST_F(LayerComps, AFailedEntryKeepsItsDefault) {
  HostArrayRef a = newArray();
  add(a, sAIEntry->FromInteger(1));
  add(a, sAIEntry->FromInteger(7));  // no text
  addText(a, u"");
  add(a, sAIEntry->FromBoolean(true));
  add(a, sAIEntry->FromReal(3));  // no boolean
  add(a, sAIEntry->FromBoolean(true));
  addText(a, u"wide");  // no real
  // The array ends at entry 6, so the zoom entry is missing and reads as 1.0. Seven entries still
  // make a comp, while the array holding just a version in the test above was skipped.
  storeRaw({a});
  const std::vector<LayerComp> comps = loaded();
  ASSERT_EQ(comps.size(), 1u);
  EXPECT_EQ(comps[0].name[0], 0);
  EXPECT_EQ(comps[0].isCurrent, 1);
  EXPECT_EQ(comps[0].isBroken, 0);
  EXPECT_EQ(comps[0].capturesCenter, 1);
  EXPECT_EQ(comps[0].centerX, 0);
  EXPECT_EQ(comps[0].zoom, 1.0);
}

// A stored real that is no finite number keeps its default (centre 0, zoom 1): a clamp
// would place an infinity on the limit as if it were meant.
TEST_F(LayerComps, NonFiniteRealsKeepTheirDefaults) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double v : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(v);
    // The same value goes in as centre x and as zoom, so one comp covers both defaults. Each pass
    // replaces the comps stored by the one before.
    storeRaw({compArray(1, u"Odd", v, v)});
    const std::vector<LayerComp> comps = loaded();
    ASSERT_EQ(comps.size(), 1u);
    EXPECT_EQ(comps[0].centerX, 0);
    EXPECT_EQ(comps[0].zoom, 1.0);
  }
}

TEST_F(LayerComps, EqualityIgnoresDescriptionsAndWhatIsNotCaptured) {
  LayerComp a;
  a.name[0] = u'X';
  a.capturesZoom = 0;
  a.zoom = 2;
  a.layerIds = {idOf("abc")};
  LayerComp b = a;
  b.description[0] = u'd';
  b.zoom = 3;
  EXPECT_TRUE(tracewise::layerCompRecordsEqual(a, b));
  // Turning the capture on in both records makes the zooms, 2 and 3, count, with nothing else
  // changed.
  b.capturesZoom = a.capturesZoom = 1;
  EXPECT_FALSE(tracewise::layerCompRecordsEqual(a, b));
  b = a;
  b.centerX = 4;
  // A new LayerComp does not capture its centre, so the 4 against 0 is left out of the comparison.
  EXPECT_TRUE(tracewise::layerCompRecordsEqual(a, b)) << "centre not captured";
  b.layerIds = {idOf("abd")};
  EXPECT_FALSE(tracewise::layerCompRecordsEqual(a, b));
  LayerComp moved = std::move(b);
  EXPECT_EQ(moved.layerIds.size(), 1u);
  EXPECT_TRUE(b.layerIds.empty());  // NOLINT(bugprone-use-after-move): moving empties it
}

TEST_F(LayerComps, ReloadKeepsOneCurrentMarkAndRebuildsOnlyOnAChange) {
  tracewise::LayerCompsState state;
  bool panel = false;
  int changes = 0;
  // Captures `panel` by reference, so setting it to true later is enough to let the reload go
  // ahead.
  state.panelExists = [&] { return panel; };
  state.listChanged = [&] { ++changes; };
  storeRaw({compArray(1, u"One", 0, 1, {}, true), compArray(1, u"Two", 0, 1, {}, true)});
  tracewise::reloadLayerComps(state);
  EXPECT_TRUE(state.layerComps.empty()) << "no panel, no reload";
  panel = true;
  tracewise::reloadLayerComps(state);
  ASSERT_EQ(state.layerComps.size(), 2u);
  // Both stored comps carry the mark; the first one keeps it.
  EXPECT_EQ(state.layerComps[0].isCurrent, 1);
  EXPECT_EQ(state.layerComps[1].isCurrent, 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(loaded()[1].isCurrent, 1) << "the reload writes nothing back";
  // Only the descriptions differ: nothing is rebuilt.
  state.layerComps[0].description[0] = u'z';
  // The document still marks the second comp as current while the state does not, yet this reload
  // counts no change either.
  tracewise::reloadLayerComps(state);
  EXPECT_EQ(changes, 1);
  // The 'z' lives in the state alone, so its survival shows that the list was not replaced by the
  // stored one.
  EXPECT_EQ(state.layerComps[0].description[0], u'z');
}

TEST_F(LayerComps, LastDocumentStatesOfClosedDocumentsGo) {
  tracewise::LayerCompsState state;
  HostDocumentHandle open = nullptr;
  ASSERT_EQ(sAIDocumentList->GetNthDocument(&open, 0), 0);
  state.lastDocumentStates[open] = LayerComp{};
  // A made-up handle stands for a closed document. It is a map key here and matches no open
  // document.
  state.lastDocumentStates[reinterpret_cast<HostDocumentHandle>(uintptr_t{0x7777})] = LayerComp{};
  tracewise::pruneLastDocumentStates(state);
  ASSERT_EQ(state.lastDocumentStates.size(), 1u);
  EXPECT_EQ(state.lastDocumentStates.begin()->first, open);
  qxhost::doc::Model::current().clear();
  tracewise::pruneLastDocumentStates(state);
  EXPECT_TRUE(state.lastDocumentStates.empty());
}

TEST_F(LayerComps, CaptureListsEffectivelyVisibleLayersAndApplySetsEveryLayer) {
  makeLayers();
  LayerComp comp;
  comp.captureLayerStates();
  // A2 is hidden itself. B1 has its own flag on but sits in the hidden B, so it is left out as
  // well, which leaves A and A1.
  ASSERT_EQ(comp.layerIds.size(), 2u);
  EXPECT_TRUE(tracewise::layerCompRecordsEqual(comp, comp));
  EXPECT_STREQ(comp.layerIds[0].data(), idOfLayer(A).data());
  EXPECT_STREQ(comp.layerIds[1].data(), idOfLayer(A1).data());
  for (HostLayerHandle l : {A2, B, B1}) idOfLayer(l);  // every layer got one
  for (const LayerId& id : comp.layerIds)
    for (char c : std::string(id.data())) {
      // Identifier characters are drawn from codes 48 to 122, the range the repair test's
      // distribution uses.
      EXPECT_GE(c, 48);
      EXPECT_LE(c, 122);
    }

  // Turn everything over and add a shown layer: apply gives the captured states back.
  for (HostLayerHandle l : {A, A1}) layers->SetLayerVisible(l, false);
  for (HostLayerHandle l : {A2, B, B1}) layers->SetLayerVisible(l, true);
  // Added after the capture, so the comp can't list it; apply is expected to hide it.
  HostLayerHandle later = nullptr;
  ASSERT_EQ(layers->InsertLayer(A, hostart::kPlaceAbove, &later), 0);
  comp.apply();
  // B1's own flag was on at the capture and is off now. Apply sets each layer from the list, so
  // the result is "A A1" and not the "A A1 B1" that the flags first read.
  EXPECT_EQ(shown(), "A A1");
  EXPECT_FALSE(visible(later));
  EXPECT_FALSE(comp.checkBroken());
}

TEST_F(LayerComps, ApplyMovesTheViewOnlyBeyondItsTolerances) {
  struct Case {
    double now, stored;
    bool captures, moved;
  };
  // A stored zoom of 2 leaves a view at 2.00005 alone, moves one at 2.001, and leaves one at 3
  // alone when the zoom is not captured.
  const Case cases[] = {
      {2.00005, 2.0, true, false}, {2.001, 2.0, true, true}, {3.0, 2.0, false, false}};
  for (const Case& c : cases) {
    ASSERT_EQ(sAIDocumentView->SetDocumentViewZoom(nullptr, c.now), 0);
    const HostRealPoint centre{10, 20};
    ASSERT_EQ(sAIDocumentView->SetDocumentViewCenter(nullptr, &centre), 0);
    LayerComp comp;
    comp.capturesZoom = c.captures;
    comp.zoom = c.stored;
    comp.capturesCenter = 0;
    // A centre that must not be used: if the uncaptured centre were applied, `at.h` would read 99
    // instead of 10.
    comp.centerX = 99;
    comp.applyView();
    double zoom = 0;
    HostRealPoint at{};
    sAIDocumentView->GetDocumentViewZoom(nullptr, &zoom);
    sAIDocumentView->GetDocumentViewCenter(nullptr, &at);
    EXPECT_EQ(zoom, c.moved ? c.stored : c.now) << c.now;
    EXPECT_EQ(at.h, 10) << "the centre is not captured";
  }
  LayerComp comp;
  comp.capturesCenter = 1;
  // The view still stands at 10, 20 from the last case. The x differs by just 0.0005 and the y by
  // 20, and both arrive exactly as stored.
  comp.centerX = 10.0005;
  comp.centerY = 40;
  comp.applyView();
  HostRealPoint at{};
  sAIDocumentView->GetDocumentViewCenter(nullptr, &at);
  EXPECT_EQ(at.h, 10.0005);
  EXPECT_EQ(at.v, 40);
}

TEST_F(LayerComps, DeletedOrMovedLayersBreakACompAndRemovalDropsThem) {
  makeLayers();
  LayerComp comp;
  comp.captureLayerStates();
  // Read while the document is whole, to compare with the one identifier that should be left after
  // each removal.
  const LayerId a = idOfLayer(A);
  // A1 moved into the hidden layer B: B is not in the comp.
  auto ref = [](HostLayerHandle h) {
    return qxhost::doc::LayerRef::fromBits(reinterpret_cast<uintptr_t>(h));
  };
  ASSERT_EQ(qxhost::doc::Model::current().moveLayer(ref(A1), qxhost::doc::PaintOrder::InsideOnTop,
                                                    ref(B)),
            0);
  HostLayerHandle parent = nullptr;
  layers->GetLayerParent(A1, &parent);
  ASSERT_EQ(parent, B);
  // A1 still exists, but its new parent B is not in the comp, so applying the comp could no longer
  // show it.
  EXPECT_TRUE(comp.checkBroken());
  // Works on a copy, so that `comp` still lists A1 for the deletion case below.
  LayerComp moved = comp;
  moved.removeBrokenIds();
  ASSERT_EQ(moved.layerIds.size(), 1u);
  EXPECT_STREQ(moved.layerIds[0].data(), a.data());
  // A1 deleted.
  ASSERT_EQ(layers->DeleteLayer(A1), 0);
  EXPECT_TRUE(comp.checkBroken());
  comp.removeBrokenIds();
  ASSERT_EQ(comp.layerIds.size(), 1u);
  EXPECT_STREQ(comp.layerIds[0].data(), a.data());
  EXPECT_FALSE(comp.checkBroken());
  // Without a document the test answers false and the removal does nothing.
  LayerComp stale;
  stale.layerIds = {idOf("gone")};
  qxhost::doc::Model::current().clear();
  EXPECT_FALSE(stale.checkBroken());
  stale.removeBrokenIds();
  // The unknown identifier stays: with no document there is nothing to check it against, so an
  // absent document does not empty a comp.
  EXPECT_EQ(stale.layerIds.size(), 1u);
}

TEST_F(LayerComps, RepairGivesTheEarlierOfTwoLayersANewIdentifierOnce) {
  makeLayers();
  tracewise::LayerCompsState state;
  // Supplies the seed for the generator, fixed so that the oracle below can repeat the draws.
  state.kissDraw = [] { return 1234u; };
  for (HostLayerHandle l : {A, A1, A2, B, B1}) tracewise::writeLayerId(l, idOf("SAMEsame"));
  tracewise::repairDuplicateLayerIds(state);
  EXPECT_STREQ(idOfLayer(B1).data(), "SAMEsame") << "no comps, no repair";
  // One comp, even an empty one, is enough for the repair to run.
  state.layerComps.push_back(LayerComp{});
  tracewise::repairDuplicateLayerIds(state);
  // The repair goes through the layers from the last to the first: B1 is met first and keeps the
  // identifier, then B, A2, A1 and A each get a new one.
  EXPECT_STREQ(idOfLayer(B1).data(), "SAMEsame") << "the last in preorder keeps it";
  std::set<std::string> ids;
  for (HostLayerHandle l : {A, A1, A2, B, B1}) ids.insert(idOfLayer(l).data());
  EXPECT_EQ(ids.size(), 5u);
  // The new identifiers are the reseeded generator's draws, in reverse preorder.
  std::mt19937 oracle(1234u);
  // The library decides how a distribution turns words into numbers, so the expected text comes
  // from the same distribution class and not from fixed strings. Each identifier takes 8 draws,
  // and the next layer goes on where the last one stopped.
  std::uniform_int_distribution<int> chars(48, 122);
  for (HostLayerHandle l : {B, A2, A1, A}) {
    std::string expected;
    for (int k = 0; k < 8; ++k) expected += static_cast<char>(chars(oracle));
    EXPECT_EQ(idOfLayer(l).data(), expected);
  }
  std::vector<std::string> before;
  for (HostLayerHandle l : {A, A1, A2, B, B1}) before.push_back(idOfLayer(l).data());
  tracewise::repairDuplicateLayerIds(state);
  std::vector<std::string> after;
  for (HostLayerHandle l : {A, A1, A2, B, B1}) after.push_back(idOfLayer(l).data());
  EXPECT_EQ(after, before) << "a second repair changes nothing";
}


// ---------------------------------------------------------------- the commands

class LayerCompCommandsTest : public LayerComps {
 protected:
  // Callbacks take the place of the dialogs. The name dialog notes the name it was offered and
  // returns `answer`, with an empty `answer` meaning Cancel; alerts are collected as text. The
  // base SetUp comes first, since makeLayers needs its suites and its document.
  void SetUp() override {
    LayerComps::SetUp();
    acquire(sAIActionManager);
    makeLayers();
    state.kissDraw = [] { return 99u; };
    ui.nameDialog = [this](tracewise::LayerCompNameRequest& r) {
      proposed = r.proposed;
      if (answer.empty()) return false;
      r.entered = answer;
      // Both captures are switched on, so comps made here hold centre and zoom as well as layers.
      r.capturesCenter = r.capturesZoom = true;
      return true;
    };
    ui.alert = [this](const char* text) { alerts.push_back(text); };
  }
  // Recording belongs to the host and not to this fixture, so it is switched off and its record
  // emptied even when a test ended early.
  void TearDown() override {
    sAIActionManager = nullptr;
    qxhost::actions::setRecording(false);
    qxhost::actions::clearRecorded();
    LayerComps::TearDown();
  }
  // A comp of the present layers under that name, made through New.
  void make(const std::u16string& name) {
    // `answer` keeps this name afterwards, so a test that wants a cancelled dialog has to clear it
    // first.
    answer = name;
    ASSERT_TRUE(commands.newLayerComp());
  }
  std::vector<std::u16string> names() const {
    std::vector<std::u16string> out;
    for (const LayerComp& c : state.layerComps) out.push_back(nameOf(c));
    return out;
  }
  void view(double zoom, double x, double y) {
    sAIDocumentView->SetDocumentViewZoom(nullptr, zoom);
    const HostRealPoint c{x, y};
    sAIDocumentView->SetDocumentViewCenter(nullptr, &c);
  }

  // These two come before `commands`, which is built from them. Tests change callbacks in both
  // later on, and the commands use the changed ones.
  tracewise::LayerCompsState state;
  tracewise::LayerCompUi ui;
  tracewise::LayerCompCommands commands{state, ui};
  std::u16string answer, proposed;
  std::vector<std::string> alerts;
};

TEST_F(LayerCompCommandsTest, NewProposesTheFirstFreeNameAndReplacesATakenOne) {
  make(u"Layer Comp 1");
  make(u"Layer Comp 3");
  answer.clear();
  EXPECT_FALSE(commands.newLayerComp()) << "cancelled";
  // Numbers 1 and 3 are taken, so the gap at 2 is offered rather than 4.
  EXPECT_EQ(proposed, u"Layer Comp 2");
  EXPECT_EQ(state.layerComps.size(), 2u);
  make(u"Layer Comp 1");
  // The old "Layer Comp 1" is removed and the new one goes to the end, so "Layer Comp 3" moves up
  // to index 0.
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"Layer Comp 3", u"Layer Comp 1"}));
  EXPECT_EQ(commands.currentLayerCompIndex(), 1);
  EXPECT_EQ(state.selection, std::vector<size_t>{1});
  // The layers read as makeLayers left them: making a comp records the state and changes no layer.
  EXPECT_EQ(shown(), "A A1 B1") << "nothing is applied";
  ASSERT_EQ(loaded().size(), 2u) << "stored";
  EXPECT_EQ(loaded()[1].layerIds.size(), 2u);
}

TEST_F(LayerCompCommandsTest, DuplicatesNumberTheirCopies) {
  struct Case {
    std::u16string name;
    bool suffix;
  };
  // The suffix needs text before it, a blank before "copy" and at most one digit after it: "Sky
  // copy 3" has it, while "Sky copy 12", " copy" and "Skycopy 1" do not.
  const Case cases[] = {{u"Sky copy", true},     {u"Sky copy 3", true}, {u"Sky", false},
                        {u"Sky copy 12", false}, {u" copy", false},     {u"Skycopy 1", false}};
  for (const Case& c : cases)
    EXPECT_EQ(tracewise::nameEndsWithCopySuffix(c.name), c.suffix)
        << std::string(c.name.begin(), c.name.end());
  make(u"Sky");
  // Selects one comp, duplicates it and returns the name of the last comp, where the copy is put.
  auto duplicate = [&](size_t i) {
    state.selection = {i};
    commands.duplicateLayerComp();
    return nameOf(state.layerComps.back());
  };
  EXPECT_EQ(duplicate(0), u"Sky copy");
  EXPECT_EQ(state.layerComps.back().isCurrent, 0) << "a duplicate is never current";
  EXPECT_EQ(state.layerComps.back().layerIds.size(), 2u);
  EXPECT_EQ(duplicate(0), u"Sky copy 1");
  // Index 2 is "Sky copy 1". Its suffix is replaced, not added to, and the next free number is 2.
  EXPECT_EQ(duplicate(2), u"Sky copy 2");
  // Index 1 is "Sky copy". By now 1 and 2 are taken, so its copy gets 3.
  EXPECT_EQ(duplicate(1), u"Sky copy 3");
  // With " copy" the 60 letters would make 65, more than the 63 a name can hold, so no comp is
  // added and one alert appears.
  make(std::u16string(60, u'x'));
  const size_t before = state.layerComps.size();
  duplicate(before - 1);
  EXPECT_EQ(state.layerComps.size(), before);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], "Can't copy the layer comp. The name would become too long.");
}

TEST_F(LayerCompCommandsTest, MoveShiftsRunsPastTheirNeighbour) {
  for (const char16_t* n : {u"a", u"b", u"c", u"d"}) make(n);
  // Comp 0 has no place above it, and that stops the whole move: comp 2 stays too, although it
  // could go up.
  state.selection = {0, 2};
  commands.moveSelectedLayerComps(true);
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}))
      << "comp 0 cannot go up";
  state.selection = {1, 2};
  commands.moveSelectedLayerComps(true);
  // The run b, c passes its neighbour a in one step, and the selection follows it from {1, 2} to
  // {0, 1}.
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"b", u"c", u"a", u"d"}));
  EXPECT_EQ(state.selection, (std::vector<size_t>{0, 1}));
  // "d" was made last and so holds the mark. It did not move, and neither did its mark.
  EXPECT_EQ(state.layerComps[3].isCurrent, 1) << "the mark moves with its comp";
  commands.moveSelectedLayerComps(false);
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
  EXPECT_EQ(state.selection, (std::vector<size_t>{1, 2}));
  EXPECT_EQ(nameOf(loaded()[0]), u"a");
}

TEST_F(LayerCompCommandsTest, NextCyclesThroughAllOrTheSelectedComps) {
  // Comps that show A only, B only and both (each one's layers set by hand first).
  layers->SetLayerVisible(A1, false);
  // With A1 off this comp lists A alone. The next lists B and B1, and the last two both list A, B
  // and B1.
  make(u"A");
  layers->SetLayerVisible(A, false);
  layers->SetLayerVisible(B, true);
  make(u"B");
  layers->SetLayerVisible(A, true);
  make(u"AB");
  make(u"Fourth");
  // An empty selection makes the step go through all the comps.
  state.selection.clear();
  std::vector<int64_t> seen;
  for (int k = 0; k < 5; ++k) {
    commands.stepLayerComp(false);
    seen.push_back(commands.currentLayerCompIndex());
  }
  // "Fourth" was current as the last one made, so the first step wraps round to 0. It shows the
  // same layers as "AB", yet each gets its own turn.
  EXPECT_EQ(seen, (std::vector<int64_t>{0, 1, 2, 3, 0}));
  EXPECT_EQ(shown(), "A") << "comp 0 applied again";
  // Emptied so that the steps below build their cycle from the new selection and do not carry on
  // the one above.
  state.cycleList.clear();
  state.selection = {1, 3};
  seen.clear();
  for (int k = 0; k < 3; ++k) {
    commands.stepLayerComp(false);
    seen.push_back(commands.currentLayerCompIndex());
  }
  // The current comp, 0, is not among the selected ones, so the cycle starts at the first of them.
  EXPECT_EQ(seen, (std::vector<int64_t>{1, 3, 1}));
  EXPECT_EQ(state.selection, (std::vector<size_t>{1, 3})) << "the selection stays";
}

TEST_F(LayerCompCommandsTest, ApplyTakesTheLastDocumentStateOnceAndRestoreReturnsToIt) {
  view(1.5, 30, 40);
  make(u"Day");  // A, A1
  layers->SetLayerVisible(A, false);
  layers->SetLayerVisible(B, true);
  view(2, 70, 80);
  make(u"Night");  // B, B1
  // Stands for the host's notice that a layer changed. It clears the mark although the layers
  // shown are still those of "Night".
  commands.onLayerOptions();
  EXPECT_EQ(commands.currentLayerCompIndex(), -1) << "a layer changed by hand";
  // The user's own state before any comp is applied.
  layers->SetLayerVisible(A, true);
  layers->SetLayerVisible(A2, true);
  view(3, 5, 6);
  // All five layers are on here, a state neither comp holds, so getting it back can't be mistaken
  // for applying a comp.
  const std::string before = shown();
  state.selection = {0};
  commands.applySelectedLayerComp(false);
  EXPECT_EQ(shown(), "A A1");
  commands.onLayerOptions();
  EXPECT_EQ(commands.currentLayerCompIndex(), 0) << "its own visibility changes keep the mark";
  state.selection = {1};
  // Going from one comp straight to another must not save again, or the restore below would return
  // to "Day" and not to the user's own state.
  commands.applySelectedLayerComp(false);
  EXPECT_EQ(shown(), "B B1");
  commands.restoreCommand();
  EXPECT_EQ(shown(), before);
  double zoom = 0;
  HostRealPoint at{};
  sAIDocumentView->GetDocumentViewZoom(nullptr, &zoom);
  sAIDocumentView->GetDocumentViewCenter(nullptr, &at);
  // The view comes back with the layers: zoom 3 and centre 5, 6 were set just before the first
  // comp was applied.
  EXPECT_EQ(zoom, 3);
  EXPECT_EQ(at.h, 5);
  EXPECT_EQ(commands.currentLayerCompIndex(), -1);
}

TEST_F(LayerCompCommandsTest, UpdateAndUnifyShareOneCaptureAndView) {
  for (const char16_t* n : {u"a", u"b", u"c"}) make(n);
  layers->SetLayerVisible(B, true);
  view(2.5, 11, 12);
  state.selection = {1, 2};
  commands.updateSelectedLayerComps();
  // Of the two updated comps, the last one becomes current.
  EXPECT_EQ(commands.currentLayerCompIndex(), 2);
  // Showing B also makes B1 effectively visible, so the capture grows from A and A1 to four
  // layers.
  EXPECT_EQ(state.layerComps[1].layerIds.size(), 4u);
  // The two comps should differ in name and current mark alone, so both are evened out in a copy
  // before comparing.
  EXPECT_TRUE(tracewise::layerCompRecordsEqual(state.layerComps[1], [&] {
    LayerComp c = state.layerComps[2];
    setName(c, u"b");
    c.isCurrent = 0;
    return c;
  }()));
  EXPECT_EQ(state.layerComps[0].layerIds.size(), 2u);
  // Unify from comp 0: every other comp takes its view; the current one no longer matches.
  state.layerComps[0].centerX = 100;
  state.selection = {0};
  commands.unifyLayerCompViews();
  for (const LayerComp& c : state.layerComps) EXPECT_EQ(c.centerX, 100);
  // Comp 2 was current with its centre at 11 and now holds 100. The view itself has not moved, so
  // the comp no longer matches the document.
  EXPECT_EQ(commands.currentLayerCompIndex(), -1);
}

TEST_F(LayerCompCommandsTest, RefreshMarksBrokenCompsAndStoresOnlyOnAChange) {
  make(u"Day");
  HostDictionaryRef d = nullptr;
  ASSERT_EQ(sAIDocument->GetDictionary(&d), 0);
  // The key is taken away by hand, so that a store during the refresh would show by bringing it
  // back.
  sAIDictionary->DeleteEntry(d, sAIDictionary->Key("BrivelLC"));
  commands.refreshLayerCompsPanel();
  EXPECT_FALSE(keyPresent()) << "nothing changed: nothing stored";
  // Put back before the panel is said to exist, because a reload reads the comps from the
  // document.
  tracewise::storeLayerCompsInDocument(state.layerComps);
  ASSERT_EQ(layers->DeleteLayer(A1), 0);
  state.panelExists = [] { return true; };
  commands.refreshLayerCompsPanel();
  ASSERT_EQ(state.layerComps.size(), 1u);
  EXPECT_EQ(state.layerComps[0].isBroken, 1);
  EXPECT_EQ(state.layerComps[0].isCurrent, 0) << "the shown layers no longer match";
  EXPECT_TRUE(keyPresent());
  // Answers that the warning is switched off, so the flag can be cleared with no dialog to reply
  // to.
  ui.warningSuppressed = [] { return true; };
  commands.clearBrokenFlag(0, false, nullptr);
  EXPECT_EQ(state.layerComps[0].isBroken, 0);
  // A1's identifier is dropped along with the flag, which leaves A.
  EXPECT_EQ(state.layerComps[0].layerIds.size(), 1u);
  sAICountedObject->Release(d);
}

TEST_F(LayerCompCommandsTest, AppliedCompsAreRecordedAndPlayedBack) {
  make(u"Day");
  layers->SetLayerVisible(A, false);
  make(u"Night");
  // The host's recorder with its event records read back (the events' registration
  // belongs to the module's shell).
  static const HostActionManagerSuite* real = nullptr;
  static std::vector<std::string>* log = nullptr;
  real = sAIActionManager;
  std::vector<std::string> events;
  log = &events;
  // A copy of the host's function table with one entry replaced, so the other calls still reach
  // the host.
  HostActionManagerSuite recorder = *sAIActionManager;
  recorder.RecordActionEvent = [](const char* event, int32_t status, HostActionParamValue v) {
    int32_t code = 0, index = 0;
    const char* poss = nullptr;
    real->GetInteger(v, hostActionCode("code"), &code);
    real->GetInteger(v, hostActionCode("indx"), &index);
    real->GetString(v, hostActionCode("poss"), &poss);
    // One line per event: name, code, index, the text under "poss", status. A value that can't be
    // read shows as 0 or as nothing.
    log->push_back(std::string(event) + " " + std::to_string(code) + " " + std::to_string(index) +
                   " " + (poss ? poss : "") + " " + std::to_string(status));
    return HostErr{0};
  };
  sAIActionManager = &recorder;
  qxhost::actions::setRecording(true);
  state.selection = {0};
  commands.applySelectedLayerComp(false);
  // True applies the comp's zoom and centre without its layers, and is recorded as an event of its
  // own with code 21.
  commands.applySelectedLayerComp(true);
  commands.restoreCommand();
  qxhost::actions::setRecording(false);
  commands.applySelectedLayerComp(true);  // not recording: no event
  // `recorder` is a local, so the shared pointer goes back to the host's table before the test
  // ends.
  sAIActionManager = real;
  EXPECT_EQ(events,
            (std::vector<std::string>{
                "brivel_tracewise_lcapplycomp 10 0 Apply Layer Comp 1 0",
                "brivel_tracewise_lcsetzoomcenter 21 0 Set Zoom and Center From Layer Comp 1 0",
                "brivel_tracewise_lcapplycomp 10 -1 Apply Last Document State 0"}));
  // Hiding A by hand makes the state that playing back index -1 has to return to.
  layers->SetLayerVisible(A, false);
  commands.playBack(tracewise::kApplyCompCode, 0);
  EXPECT_EQ(shown(), "A A1");
  EXPECT_EQ(commands.currentLayerCompIndex(), 0);
  // There are two comps, so index 7 names none, and the mark stays on comp 0.
  commands.playBack(tracewise::kApplyCompCode, 7);
  EXPECT_EQ(commands.currentLayerCompIndex(), 0) << "beyond the list: nothing";
  // Index -1 is what the recorded restore carried, so playing it back restores the last document
  // state.
  commands.playBack(tracewise::kApplyCompCode, -1);
  EXPECT_EQ(commands.currentLayerCompIndex(), -1);
  EXPECT_FALSE(visible(A)) << "the state before comp 0 came back";
}

TEST_F(LayerCompCommandsTest, EditingStoresOnlyWhatChanged) {
  make(u"Day");
  make(u"Night");
  bool flip = false;
  std::u16string rename;
  // Plays the edit dialog: capture boxes are changed on the comp itself, the name is handed back
  // apart, and an empty `rename` returns the present name.
  ui.editDialog = [&](LayerComp& c, std::u16string& entered) {
    entered = rename.empty() ? nameOf(c) : rename;
    if (flip) c.capturesZoom = !c.capturesZoom;
    return true;
  };
  // Removes the stored comps, so that finding the key afterwards proves the command stored them.
  auto dropKey = [&] {
    HostDictionaryRef d = nullptr;
    ASSERT_EQ(sAIDocument->GetDictionary(&d), 0);
    sAIDictionary->DeleteEntry(d, sAIDictionary->Key("BrivelLC"));
    sAICountedObject->Release(d);
  };
  state.selection = {0};
  dropKey();
  commands.editSelectedLayerComp();
  EXPECT_FALSE(keyPresent()) << "nothing edited, nothing stored";
  flip = true;
  commands.editSelectedLayerComp();
  EXPECT_TRUE(keyPresent()) << "a capture box changed";
  EXPECT_EQ(state.layerComps[0].capturesZoom, 0);
  // Renamed to the other comp's name: that comp goes, the edited one keeps its place.
  flip = false;
  rename = u"Night";
  commands.editSelectedLayerComp();
  EXPECT_EQ(names(), std::vector<std::u16string>{u"Night"});
  // "Day" had its zoom capture switched off above and "Night" had not, so the 0 shows that the
  // edited comp is the one left.
  EXPECT_EQ(state.layerComps[0].capturesZoom, 0);
  EXPECT_EQ(loaded().size(), 1u);
}

}  // namespace
