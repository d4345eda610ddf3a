// Pointer and colour entries, array entries of dictionaries, layer options, artboards,
// the document's XMP packet, rotated bounds and fill/stroke queries through the C tables,
// and what of them a saved drawing keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/PaintRecords.h"
#include "host/HostAppSuites.h"
#include "host/PaintSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/Undo.h"

namespace qxtest {
namespace {

using namespace qxhost::doc;

// Fixture for calls made through the C suite tables. Those tables work on the process-wide model,
// so the tests set up and inspect that same model directly through m instead of owning one. Many
// suite calls name no document and act on the current one, which is why reopen() switches it.
class DocumentOptions : public ::testing::Test {
 protected:
  // The model outlives each test, so it is emptied before the document is made; layers, documents
  // or colours left by an earlier test would otherwise change counts and lookups.
  void SetUp() override {
    m.clear();
    doc = m.newDocument("options", {0, 100, 100, 0});
  }
  void TearDown() override { m.clear(); }

  // The suite type supplies its own name and version, so a test cannot pair a table with the wrong
  // version. The function returns a value, which rules out ASSERT; a failed lookup is recorded and
  // the test goes on.
  template <class T>
  const T* acquire() {
    const void* p = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(T::kName, T::kVersion, &p), 0) << T::kName;
    return static_cast<const T*>(p);
  }
  // Saves the current document as SVG and opens the text again as the current document.
  DocRef reopen() {
    std::string text = svgText(m, doc);
    std::vector<std::string> warnings;
    std::string error;
    DocRef d = openSvgText(m, text, "reopened", warnings, error);
    EXPECT_TRUE(d) << error;
    // front() is evaluated only when the check fails, that is, when there is at least one warning
    // to show.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // The suites read the current document, so later calls that name none see the reopened
    // drawing. The doc member still refers to the first document, which stays open; tests use the
    // returned reference for the new one.
    m.setCurrentDocument(d);
    return d;
  }
  // Makes a closed square with its lower edge at y = 0: x = 5 and side = 30 cover 5 to 35 across
  // and 0 to 30 up. With a null into the order argument is ignored and the path goes above all
  // other art of the document.
  ArtRef square(ArtRef into, PaintOrder order, double x, double side) {
    ArtRef a;
    EXPECT_EQ(into ? m.newArtIn(doc, ArtType::Path, order, into, a)
                   : m.newArtIn(doc, ArtType::Path, PaintOrder::AboveAll, {}, a),
              0);
    std::vector<Segment> s;
    for (Point p : {Point{x, 0}, Point{x + side, 0}, Point{x + side, side}, Point{x, side}})
      s.push_back({p, p, p, true});
    // The count is set first so that the four segments have places to go into.
    m.setSegmentCount(a, 4);
    m.setSegments(a, 0, 4, s.data());
    m.setClosed(a, true);
    return a;
  }

  // Declared first, so the host exists before anything else in the fixture, including members of
  // derived fixtures that acquire suites while they are constructed.
  qxhost::Host host;
  Model& m = Model::current();
  DocRef doc;
};

// Starts from an empty record and fills in the kind and level, because the tests compare whole
// records byte by byte.
HostColor gray(double g) {
  HostColor c{};
  c.kind = colorkind::kGray;
  c.c.gray = g;
  return c;
}

// Each colour takes two routes, through the dictionary and through a free-standing entry, and must
// come back bit for bit from both. The same keys are read once more after saving.
TEST_F(DocumentOptions, ColourAndPointerEntriesKeepTheirValuesAndTypes) {
  auto* dict = acquire<HostDictionarySuite>();
  auto* entry = acquire<HostEntrySuite>();
  auto* docs = acquire<HostDocumentSuite>();
  auto* counted = acquire<HostCountedObjectSuite>();
  HostDictionaryRef d = nullptr;
  ASSERT_EQ(docs->GetDictionary(&d), 0);

  HostColor rgb{}, cmyk{}, none{}, custom{};
  rgb.kind = colorkind::kThree;
  // 0.1 and 1/3 have no exact binary form, so a save that wrote too few digits would change the
  // last bits and fail the memcmp after reopening.
  rgb.c.three = {0.1, 0.2, 1.0 / 3};
  cmyk.kind = colorkind::kFour;
  cmyk.c.four = {0.25, 0.5, 0.75, 0.1};
  none.kind = colorkind::kNone;
  custom.kind = colorkind::kCustom;
  const HostColor colours[] = {gray(0.3), rgb, cmyk, none};
  const char* keys[] = {"gray", "rgb", "cmyk", "none"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(keys[i]);
    ASSERT_EQ(dict->SetColorEntry(d, dict->Key(keys[i]), &colours[i]), 0);
    HostColor back{};
    ASSERT_EQ(dict->GetColorEntry(d, dict->Key(keys[i]), &back), 0);
    EXPECT_EQ(std::memcmp(&back, &colours[i], sizeof back), 0);
    // The same through an entry, both ways.
    HostEntryRef e = entry->FromAIColor(&colours[i]);
    ASSERT_NE(e, nullptr);
    // Starts at a value that is no expected type, so a getter that reports success without writing
    // is noticed.
    int32_t type = -1;
    EXPECT_EQ(entry->GetType(e, &type), 0);
    EXPECT_EQ(type, hostentry::kColor);
    HostColor viaEntry{};
    EXPECT_EQ(entry->ToAIColor(e, &viaEntry), 0);
    EXPECT_EQ(std::memcmp(&viaEntry, &colours[i], sizeof viaEntry), 0);
    // An entry made by a From call belongs to the caller, who gives it back with Release.
    entry->Release(e);
  }
  // A custom colour that names no colour of the document: refused, nothing stored.
  EXPECT_NE(dict->SetColorEntry(d, dict->Key("custom"), &custom), 0);
  EXPECT_EQ(entry->FromAIColor(&custom), nullptr);
  EXPECT_FALSE(dict->IsKnown(d, dict->Key("custom")));

  int anchor = 0;
  // The variable only lends an address that is certain to be distinct; the test compares it as a
  // number and does not read through it.
  auto address = reinterpret_cast<intptr_t>(&anchor);
  ASSERT_EQ(dict->SetPointerEntry(d, dict->Key("ptr"), address), 0);
  intptr_t p = 0;
  EXPECT_EQ(dict->GetPointerEntry(d, dict->Key("ptr"), &p), 0);
  EXPECT_EQ(p, address);
  HostEntryRef pe = entry->FromPointer(address);
  intptr_t q = 0;
  EXPECT_EQ(entry->ToPointer(pe, &q), 0);
  EXPECT_EQ(q, address);
  entry->Release(pe);

  // No getter converts: the wrong type leaves the output alone.
  HostColor untouched = gray(0.5);
  // A key holding another type and a key that is absent give different codes, so a caller can tell
  // a mismatch from a missing entry.
  EXPECT_EQ(dict->GetColorEntry(d, dict->Key("ptr"), &untouched), hostCode("TYP!"));
  EXPECT_EQ(untouched.c.gray, 0.5);
  intptr_t keep = 7;
  EXPECT_EQ(dict->GetPointerEntry(d, dict->Key("rgb"), &keep), hostCode("TYP!"));
  EXPECT_EQ(dict->GetPointerEntry(d, dict->Key("missing"), &keep), hosterr::kNotFound);
  // Still 7 after both refusals above, one for the type and one for the missing key.
  EXPECT_EQ(keep, 7);
  counted->Release(d);

  // Saved: colours exactly; a pointer is an address of this process and is not.
  reopen();
  // Asked for anew, because reopen() made another document current and that one has its own
  // dictionary.
  HostDictionaryRef d2 = nullptr;
  ASSERT_EQ(docs->GetDictionary(&d2), 0);
  for (int i = 0; i < 4; ++i) {
    HostColor back{};
    ASSERT_EQ(dict->GetColorEntry(d2, dict->Key(keys[i]), &back), 0) << keys[i];
    EXPECT_EQ(std::memcmp(&back, &colours[i], sizeof back), 0) << keys[i];
  }
  EXPECT_FALSE(dict->IsKnown(d2, dict->Key("ptr")));
  counted->Release(d2);
}

// Dictionary entries naming a gradient of the document.
class ColorObjectEntries : public DocumentOptions {
 protected:
  // The base SetUp has to run first: it clears the model and makes the document that the gradient
  // is then added to.
  void SetUp() override {
    DocumentOptions::SetUp();
    ASSERT_EQ(r.newGradient(doc, g), 0);
  }
  // These initializers run during construction, before SetUp. That works because the base class,
  // with its host, is already constructed by then.
  const HostDictionarySuite* dict = acquire<HostDictionarySuite>();
  const HostCountedObjectSuite* counted = acquire<HostCountedObjectSuite>();
  qxhost::color::Resources& r = qxhost::color::Resources::current();
  qxhost::color::GradientRef g;
};

// Gradients and custom colours: alone (by handle) or as colour records of their kinds.
TEST_F(ColorObjectEntries, GradientAndCustomColourEntriesNameTheirObjects) {
  using namespace qxhost::color;
  auto* entry = acquire<HostEntrySuite>();
  auto* docs = acquire<HostDocumentSuite>();
  CustomColorRef c;
  ASSERT_EQ(r.newCustomColor(doc, "Spot", {CustomColor::Kind::CMYK, {0, 1, 1, 0}, 1}, c), 0);
  // The C tables take handles and the resource store takes references; handleOf and refOf convert
  // between them, so both sides of the test speak of the same objects.
  const auto gh = handleOf<HostGradientHandle>(g);
  const auto ch = handleOf<HostCustomColorHandle>(c);
  HostColor gradient{}, custom{};
  gradient.kind = colorkind::kGradient;
  gradient.c.gradient = {gh, {5, 6}, 30, 40, {1, 0, 0, 1, 2, 3}, 10, 0.5};
  custom.kind = colorkind::kCustom;
  custom.c.custom = {ch, 0.25};

  HostDictionaryRef d = nullptr;
  ASSERT_EQ(docs->GetDictionary(&d), 0);
  // Each object is named in two ways: g and c hold the object alone, gc and cc hold a colour
  // record that refers to it. The entry types checked below differ accordingly, and a gradient
  // inside a colour record counts as a colour.
  const HostDictKey kG = dict->Key("g"), kC = dict->Key("c"), kGc = dict->Key("gc"),
                    kCc = dict->Key("cc");
  ASSERT_EQ(dict->SetGradientEntry(d, kG, gh), 0);
  ASSERT_EQ(dict->SetCustomColorEntry(d, kC, ch), 0);
  ASSERT_EQ(dict->SetColorEntry(d, kGc, &gradient), 0);
  ASSERT_EQ(dict->SetColorEntry(d, kCc, &custom), 0);
  const std::pair<HostDictKey, int32_t> types[] = {{kG, hostentry::kGradient},
                                                   {kC, hostentry::kCustomColor},
                                                   {kGc, hostentry::kColor},
                                                   {kCc, hostentry::kColor}};
  for (auto [k, type] : types) {
    int32_t t = -1;
    EXPECT_EQ(dict->GetEntryType(d, k, &t), 0);
    EXPECT_EQ(t, type) << dict->GetKeyString(k);
  }
  HostGradientHandle gBack = nullptr;
  HostCustomColorHandle cBack = nullptr;
  ASSERT_EQ(dict->GetGradientEntry(d, kG, &gBack), 0);
  EXPECT_EQ(gBack, gh);
  ASSERT_EQ(dict->GetCustomColorEntry(d, kC, &cBack), 0);
  EXPECT_EQ(cBack, ch);
  EXPECT_EQ(dict->GetCustomColorEntry(d, kG, &cBack), hostCode("TYP!"));  // no conversion
  // Comparing the pointer picks the key, so both records go through the same dictionary and
  // free-standing entry checks.
  for (const HostColor* want : {&gradient, &custom}) {
    HostColor back{};
    ASSERT_EQ(dict->GetColorEntry(d, want == &gradient ? kGc : kCc, &back), 0);
    EXPECT_EQ(std::memcmp(&back, want, sizeof back), 0) << want->kind;
    HostEntryRef e = entry->FromAIColor(want);
    ASSERT_NE(e, nullptr);
    HostColor viaEntry{};
    EXPECT_EQ(entry->ToAIColor(e, &viaEntry), 0);
    EXPECT_EQ(std::memcmp(&viaEntry, want, sizeof viaEntry), 0);
    entry->Release(e);
  }
  // A gradient colour may name no gradient; a custom colour must name one.
  HostColor noGradient{};
  noGradient.kind = colorkind::kGradient;
  ASSERT_EQ(dict->SetColorEntry(d, dict->Key("none"), &noGradient), 0);
  // Filled with a real gradient first, so the null read back must have been written by the getter.
  HostColor back = gradient;
  ASSERT_EQ(dict->GetColorEntry(d, dict->Key("none"), &back), 0);
  EXPECT_EQ(back.c.gradient.gradient, nullptr);
  // The colour record above may leave its gradient empty, but an entry that consists of nothing
  // but a gradient has to name one.
  EXPECT_EQ(dict->SetGradientEntry(d, dict->Key("x"), nullptr), hosterr::kBadParameter);

  // In use while an entry names it, as while art paints with it.
  EXPECT_EQ(r.deleteGradient(g), hosterr::kBadParameter);
  EXPECT_EQ(r.deleteCustomColor(c), hosterr::kBadParameter);

  // An object of another document is refused.
  const DocRef second = m.newDocument("second", {0, 100, 100, 0});
  GradientRef foreign;
  ASSERT_EQ(r.newGradient(second, foreign), 0);
  // The first document is made current again before the entry is tried, so the gradient is foreign
  // both to the dictionary's document and to the current one.
  m.setCurrentDocument(doc);
  EXPECT_EQ(dict->SetGradientEntry(d, dict->Key("x"), handleOf<HostGradientHandle>(foreign)),
            hosterr::kBadParameter);
  EXPECT_FALSE(dict->IsKnown(d, dict->Key("x")));

  // Saved under the objects' names and found again by them.
  ASSERT_EQ(r.setCustomColorName(c, "Spot 2"), 0);  // the name when saved counts
  // Copied before reopening, to be compared with the id of the gradient that the saved entry leads
  // to.
  const std::string gradientName = r.gradient(g)->id;
  counted->Release(d);
  const DocRef again = reopen();
  ASSERT_EQ(docs->GetDictionary(&d), 0);
  ASSERT_EQ(dict->GetGradientEntry(d, kG, &gBack), 0);
  // The first document is still open with its own gradient, so the entry read back must name a
  // different object: the one belonging to the reopened drawing, as the owner check below
  // confirms.
  ASSERT_NE(gBack, gh);
  EXPECT_EQ(r.gradient(refOf<GradientRef>(gBack))->id, gradientName);
  DocRef of;
  int index = -1;
  ASSERT_EQ(r.gradientIndex(refOf<GradientRef>(gBack), of, index), 0);
  EXPECT_EQ(of, again);
  ASSERT_EQ(dict->GetCustomColorEntry(d, kC, &cBack), 0);
  std::string name;
  ASSERT_EQ(r.customColorName(refOf<CustomColorRef>(cBack), name), 0);
  EXPECT_EQ(name, "Spot 2");
  HostColor reread{};
  ASSERT_EQ(dict->GetColorEntry(d, kGc, &reread), 0);
  EXPECT_EQ(reread.c.gradient.gradient, gBack);
  // The handle is the one part that has to differ after reopening. It is checked on its own, then
  // swapped for the old one so that memcmp can hold every other value to exact equality.
  reread.c.gradient.gradient = gh;
  EXPECT_EQ(std::memcmp(&reread, &gradient, sizeof reread), 0);
  ASSERT_EQ(dict->GetColorEntry(d, kCc, &reread), 0);
  EXPECT_EQ(reread.c.custom.color, cBack);
  EXPECT_EQ(reread.c.custom.tint, 0.25);
  // Still in use in the drawing read back; released by removing the entries.
  EXPECT_EQ(r.deleteGradient(refOf<GradientRef>(gBack)), hosterr::kBadParameter);
  EXPECT_EQ(r.deleteCustomColor(refOf<CustomColorRef>(cBack)), hosterr::kBadParameter);
  // Two entries name the gradient, one alone and one inside a colour record, and both have to go
  // before the deletion succeeds.
  for (HostDictKey k : {kG, kGc}) ASSERT_EQ(dict->DeleteEntry(d, k), 0);
  EXPECT_EQ(r.deleteGradient(refOf<GradientRef>(gBack)), 0);
  EXPECT_EQ(dict->GetGradientEntry(d, kG, &gBack), hosterr::kNotFound);
  counted->Release(d);
}

// Setting an entry on art is one undoable step: undo takes the entry away and redo brings it back
// naming the same gradient.
TEST_F(ColorObjectEntries, GradientEntriesOfArtAreUndone) {
  using qxhost::color::handleOf;
  auto* art = acquire<HostArtSuite>();
  const ArtRef a = square({}, PaintOrder::AboveAll, 0, 10);
  HostDictionaryRef d = nullptr;
  ASSERT_EQ(art->GetDictionary(reinterpret_cast<HostArtHandle>(a.bits()), &d), 0);
  const HostDictKey k = dict->Key("g");
  // Drops whatever the set-up recorded, so the single undo below can only reach the entry set
  // between beginContext and endContext.
  qxhost::undo::reset();
  qxhost::undo::beginContext();
  ASSERT_EQ(dict->SetGradientEntry(d, k, handleOf<HostGradientHandle>(g)), 0);
  qxhost::undo::endContext();
  EXPECT_EQ(r.deleteGradient(g), hosterr::kBadParameter);
  ASSERT_TRUE(qxhost::undo::undo());
  EXPECT_FALSE(dict->IsKnown(d, k));
  ASSERT_TRUE(qxhost::undo::redo());
  HostGradientHandle back = nullptr;
  ASSERT_EQ(dict->GetGradientEntry(d, k, &back), 0);
  EXPECT_EQ(back, handleOf<HostGradientHandle>(g));
  counted->Release(d);
  // The history is not part of the fixture, so it is emptied here rather than left for the next
  // test.
  qxhost::undo::reset();
}

// Follows the dictionary's count through the test: one on creation, two once the array holds it,
// three after the getter. Releasing the getter's count and ours leaves the array's, and releasing
// the array ends the dictionary.
TEST_F(DocumentOptions, ArraysHoldDictionariesAndAppendEntries) {
  auto* array = acquire<HostArraySuite>();
  auto* entry = acquire<HostEntrySuite>();
  auto* counted = acquire<HostCountedObjectSuite>();
  auto* dict = acquire<HostDictionarySuite>();
  HostArrayRef a = nullptr;
  ASSERT_EQ(array->CreateArray(&a), 0);
  HostDictionaryRef ih = nullptr;
  ASSERT_EQ(dict->CreateDictionary(&ih), 0);
  dict->SetIntegerEntry(ih, dict->Key("k"), 5);
  // Index == size appends; a dead dictionary is refused.
  ASSERT_EQ(array->SetDictEntry(a, 0, ih), 0);
  EXPECT_EQ(array->SetDictEntry(a, 5, ih), hosterr::kNotFound);
  HostEntryRef two = entry->FromInteger(2);
  // The same entry is appended twice and then released; the array keeps its values, giving a size
  // of 1 + 2 = 3.
  ASSERT_EQ(array->AppendEntry(a, two), 0);
  ASSERT_EQ(array->AppendEntry(a, two), 0);
  entry->Release(two);
  EXPECT_EQ(array->Size(a), 3);
  int32_t v = 0;
  EXPECT_EQ(array->GetIntegerEntry(a, 2, &v), 0);
  EXPECT_EQ(v, 2);

  HostDictionaryRef back = nullptr;
  ASSERT_EQ(array->GetDictEntry(a, 0, &back), 0);
  EXPECT_EQ(back, ih);
  int32_t count = 0;
  counted->GetRefCount(back, &count);
  EXPECT_EQ(count, 3);  // ours, the array's and the getter's
  counted->Release(back);
  HostDictionaryRef untouched = ih;
  EXPECT_EQ(array->GetDictEntry(a, 1, &untouched), hostCode("TYP!"));
  EXPECT_EQ(array->GetDictEntry(a, 9, &untouched), hosterr::kNotFound);
  EXPECT_EQ(untouched, ih);
  counted->Release(ih);
  // Our reference is gone but the handle still works, since the array's count keeps the dictionary
  // alive.
  EXPECT_EQ(dict->GetIntegerEntry(ih, dict->Key("k"), &v), 0);  // the array still holds it
  counted->Release(a);
  // The array held the last count, so releasing it ends the dictionary too, and the old handle is
  // reported as a bad reference instead of being read.
  EXPECT_EQ(dict->GetIntegerEntry(ih, dict->Key("k"), &v), qxhost::doc::err::kBadRef);
  EXPECT_EQ(array->AppendEntry(a, nullptr), qxhost::doc::err::kBadRef);
}

TEST_F(DocumentOptions, LayerOptionsArtboardsRulersAndXmpAreKeptWithTheDocument) {
  auto* layers = acquire<HostLayerSuite>();
  auto* boards = acquire<HostArtboardSuite>();
  auto* docs = acquire<HostDocumentSuite>();
  HostLayerHandle l = nullptr;
  ASSERT_EQ(layers->GetFirstLayer(&l), 0);
  HostBool on = 0;
  // A new layer prints and previews and is no template. The changes below go against these
  // defaults, so a saved file that lost them would show.
  ASSERT_EQ(layers->GetLayerPrinted(l, &on), 0);
  EXPECT_EQ(on, 1);
  ASSERT_EQ(layers->GetLayerPreview(l, &on), 0);
  EXPECT_EQ(on, 1);
  ASSERT_EQ(layers->GetLayerIsTemplate(l, &on), 0);
  EXPECT_EQ(on, 0);
  EXPECT_EQ(layers->SetLayerPrinted(l, 0), 0);
  EXPECT_EQ(layers->SetLayerIsTemplate(l, 1), 0);
  HostLayerHandle top = nullptr;
  // The new layer goes above l, so after reopening it is at index 0 and l is at index 1.
  ASSERT_EQ(layers->AddLayer(l, hostart::kPlaceAbove, &top), 0);
  EXPECT_EQ(layers->SetLayerPreview(top, 0), 0);
  // Options are the layer's own: the other layer keeps its defaults.
  ASSERT_EQ(layers->GetLayerPrinted(top, &on), 0);
  EXPECT_EQ(on, 1);

  HostArtboardList list = nullptr;
  ASSERT_EQ(boards->GetArtboardList(&list), 0);
  HostArtboardProperties props = nullptr;
  ASSERT_EQ(boards->Init(&props), 0);
  // The order is left, top, right, bottom with y pointing up, so the top value is the larger: this
  // board is 100 by 100.
  HostRealRect r{200, 50, 300, -50};
  ASSERT_EQ(boards->SetPosition(props, &r), 0);
  int32_t index = -1;
  ASSERT_EQ(boards->AddNew(list, props, &index), 0);
  // The document already has its first artboard at index 0.
  EXPECT_EQ(index, 1);
  r = {400, 0, 450, -20};
  boards->SetPosition(props, &r);
  HostRealPoint origin{12.25, -3.5};
  ASSERT_EQ(boards->SetRulerOrigin(props, &origin), 0);
  ASSERT_EQ(boards->AddNew(list, props, &index), 0);
  // The boards are now 0, 1 and 2, so 2 is the last valid index and 3 is refused. Deleting board 1
  // moves the active board from 2 to 1 and leaves two.
  EXPECT_EQ(boards->SetActive(list, 2), 0);
  EXPECT_EQ(boards->SetActive(list, 3), hosterr::kBadParameter);
  // Deleting a board in front of the active one keeps the same board active.
  EXPECT_EQ(boards->Delete(list, 1), 0);
  int32_t active = -1, count = 0;
  EXPECT_EQ(boards->GetActive(list, &active), 0);
  EXPECT_EQ(active, 1);
  EXPECT_EQ(boards->GetCount(list, &count), 0);
  EXPECT_EQ(count, 2);
  boards->Dispose(props);

  // Holds what a careless XML round trip changes: a CR LF pair, which parsers turn into a plain
  // line feed, a tab, quotes, and an entity that must not be unescaped once too often.
  const std::string packet =
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\r\n  <rdf:RDF>&amp; \"quoted\"\t</rdf:RDF>\n"
      "</x:xmpmeta>";
  ASSERT_EQ(docs->SetDocumentXMP(packet.c_str()), 0);
  ASSERT_EQ(docs->SetDocumentRulerUnits(7), 0);
  EXPECT_EQ(docs->SetDocumentRulerUnits(12), hosterr::kBadParameter);
  size_t size = 0;
  // With no buffer the call reports the room needed, which is the text plus one for its
  // terminating zero.
  ASSERT_EQ(docs->GetDocumentXMP(nullptr, &size), 0);
  EXPECT_EQ(size, packet.size() + 1);
  std::vector<char> small(4);
  // On input the size is the buffer's capacity. Four bytes cannot hold the packet, so the call is
  // refused rather than cutting the text short.
  size = small.size();
  EXPECT_EQ(docs->GetDocumentXMP(small.data(), &size), hosterr::kBadParameter);

  DocRef d = reopen();
  std::vector<LayerRef> ls = m.layers(d);
  ASSERT_EQ(ls.size(), 2u);
  // Each starts at the opposite of the expected value, so an option that was not read fails the
  // check.
  bool printed = true, preview = true, templ = false;
  m.layerOption(ls[1], Model::LayerOption::Printed, printed);
  m.layerOption(ls[1], Model::LayerOption::Template, templ);
  m.layerOption(ls[0], Model::LayerOption::Preview, preview);
  EXPECT_FALSE(printed);
  EXPECT_TRUE(templ);
  EXPECT_FALSE(preview);
  ASSERT_EQ(m.artboards(d)->size(), 2u);
  EXPECT_EQ((*m.artboards(d))[1].rect, (Rect{400, 0, 450, -20}));
  // The active index is the one left by the deletion, so the saved drawing has to record it as
  // well as the boards.
  EXPECT_EQ(m.activeArtboard(d), 1);
  EXPECT_EQ((*m.artboards(d))[1].rulerOrigin, (Point{12.25, -3.5}));
  int16_t units = 0;
  ASSERT_EQ(docs->GetDocumentRulerUnits(&units), 0);
  EXPECT_EQ(units, 7);
  std::vector<char> text(packet.size() + 1);
  size = text.size();
  ASSERT_EQ(docs->GetDocumentXMP(text.data(), &size), 0);
  EXPECT_EQ(std::string(text.data()), packet);
}

TEST_F(DocumentOptions, RotatedBoundsAndPaintQueries) {
  auto* art = acquire<HostArtSuite>();
  ArtRef a = square({}, PaintOrder::AboveAll, 0, 10);
  auto h = reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(a.bits()));
  HostRealRect b{};
  // atan(1) is a quarter of pi: the angle is in radians and stands for 45 degrees.
  ASSERT_EQ(art->GetArtRotatedBounds(h, std::atan(1.0), 0, &b), 0);
  // A square turned by 45 degrees stands on a corner: as wide as its diagonal.
  EXPECT_NEAR(b.right - b.left, 10 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(b.top - b.bottom, 10 * std::sqrt(2.0), 1e-9);
  // Fixes the direction as well as the size. Turned counterclockwise about the origin, the corner
  // (10, 0) goes to about (7.07, 7.07) and (10, 10) to (0, 14.14), so nothing falls below 0.
  // Clockwise, the bottom would be about -7.07.
  EXPECT_NEAR(b.bottom, 0, 1e-9);
  EXPECT_EQ(art->GetArtRotatedBounds(nullptr, 0, 0, &b), qxhost::doc::err::kBadRef);

  Style s;
  m.style(a, s);
  // A new path starts with a fill and no stroke; the style is then turned round so that both
  // queries have to change their answer.
  EXPECT_TRUE(art->ArtHasFill(h));
  EXPECT_FALSE(art->ArtHasStroke(h));
  s.fill.kind = Paint::Kind::None;
  s.stroke.kind = Paint::Kind::Color;
  m.setStyle(a, s);
  EXPECT_FALSE(art->ArtHasFill(h));
  EXPECT_TRUE(art->ArtHasStroke(h));
  // A group has no fill of its own to report.
  ArtRef g;
  m.newArtIn(doc, ArtType::Group, PaintOrder::AboveAll, {}, g);
  EXPECT_FALSE(art->ArtHasFill(reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(g.bits()))));
}

TEST_F(DocumentOptions, SublayersAndClipPathOrderSurviveSaving) {
  LayerRef top = m.layers(doc).front(), sub;
  ASSERT_EQ(m.newSublayer(top, sub), 0);
  m.setLayerTitle(sub, "Inner");
  m.setLayerOption(sub, Model::LayerOption::Template, true);
  square(m.layerGroup(sub), PaintOrder::InsideOnTop, 0, 10);
  // A clip group whose clip path is its backmost child.
  ArtRef g;
  m.newArtIn(doc, ArtType::Group, PaintOrder::InsideOnBottom, m.layerGroup(top), g);
  // Each square is put on top inside the group, so the one made first, the clip path, ends up at
  // the back. Adding it later would change the order this test is about.
  ArtRef clip = square(g, PaintOrder::InsideOnTop, 0, 20);
  square(g, PaintOrder::InsideOnTop, 5, 30);
  square(g, PaintOrder::InsideOnTop, 8, 40);
  m.setUserAttrs(clip, attr::kClipMask, attr::kClipMask);
  m.setClipped(g, true);
  // Taken before saving and used as the reference for both the first and the second reopening.
  std::string before = dumpTree(m, doc);

  DocRef d = reopen();
  EXPECT_EQ(dumpTree(m, d), before);
  std::vector<LayerRef> all = m.allLayers(d);
  ASSERT_EQ(all.size(), 2u);
  std::string title;
  m.layerTitle(all[1], title);
  EXPECT_EQ(title, "Inner");
  EXPECT_EQ(m.parentLayer(all[1]), all[0]);
  bool templ = false;
  m.layerOption(all[1], Model::LayerOption::Template, templ);
  EXPECT_TRUE(templ);
  // Twice: the order holds through a second save too.
  std::vector<std::string> warnings;
  // title serves here merely as the place for an error message; its earlier value has already been
  // checked.
  DocRef again = openSvgText(m, svgText(m, d), "again", warnings, title);
  EXPECT_EQ(dumpTree(m, again), before);
}

// Layer colours: the default, exact 16-bit values set per layer (sublayers too), a change
// undone, and the values kept by a saved drawing; bad handles and records refused.
TEST_F(DocumentOptions, LayerColoursAreExactUndoneAndKeptWithTheDrawing) {
  auto* layers = acquire<HostLayerSuite>();
  HostLayerHandle top = nullptr, sub = nullptr;
  ASSERT_EQ(layers->GetFirstLayer(&top), 0);
  ASSERT_EQ(layers->InsertLayer(top, hostart::kPlaceInsideOnTop, &sub), 0);
  HostLayerColor c{};
  ASSERT_EQ(layers->GetLayerColor(top, &c), 0);
  EXPECT_EQ(c.red, kHostDefaultLayerColor.red);
  EXPECT_EQ(c.green, kHostDefaultLayerColor.green);
  EXPECT_EQ(c.blue, kHostDefaultLayerColor.blue);
  // 65534 and 1 lie one step from the ends of the 16-bit range, so passing them through 8 bits a
  // channel would round them to 65535 and 0. Black shows that zeros are kept as a set colour and
  // not replaced by the default.
  const HostLayerColor odd{65534, 1, 43434}, black{0, 0, 0};
  ASSERT_EQ(layers->SetLayerColor(top, &odd), 0);
  // The colour of the top layer was set before this point, so the undo below can only take back
  // the change to the sublayer.
  qxhost::undo::reset();
  qxhost::undo::beginContext();
  ASSERT_EQ(layers->SetLayerColor(sub, &black), 0);
  qxhost::undo::endContext();
  ASSERT_TRUE(qxhost::undo::undo());
  ASSERT_EQ(layers->GetLayerColor(sub, &c), 0);
  EXPECT_EQ(c.blue, kHostDefaultLayerColor.blue);
  ASSERT_TRUE(qxhost::undo::redo());
  qxhost::undo::reset();
  EXPECT_NE(layers->GetLayerColor(nullptr, &c), 0);
  EXPECT_NE(layers->SetLayerColor(top, nullptr), 0);

  reopen();
  ASSERT_EQ(layers->GetFirstLayer(&top), 0);
  ASSERT_EQ(layers->GetLayerFirstChild(top, &sub), 0);
  ASSERT_EQ(layers->GetLayerColor(top, &c), 0);
  EXPECT_EQ(c.red, 65534);
  EXPECT_EQ(c.green, 1);
  EXPECT_EQ(c.blue, 43434);
  ASSERT_EQ(layers->GetLayerColor(sub, &c), 0);
  // The channels cannot be negative, so a sum of zero means that all three are zero.
  EXPECT_EQ(c.red + c.green + c.blue, 0);
}

// A new document from a preset: its title, first artboard, ruler units and colour model;
// presets the host cannot honour are refused and make no document.
TEST_F(DocumentOptions, NewDocumentsFollowTheirPreset) {
  auto* list = acquire<HostDocumentListSuite>();
  auto* docs = acquire<HostDocumentSuite>();
  const void* p = nullptr;
  // This table is asked for by its name and version constants, not through acquire().
  ASSERT_EQ(
      host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, &p),
      0);
  const auto* strings = static_cast<const HostUnicodeStringSuite*>(p);
  HostUnicodeString none = nullptr, name = nullptr;
  ASSERT_EQ(strings->NewFromUTF8("", -1, &none), 0);
  ASSERT_EQ(strings->NewFromUTF8("Separations", -1, &name), 0);
  HostNewDocumentPreset preset{none, 300, 400, 3, 2};
  HostDocumentHandle made = nullptr;
  ASSERT_EQ(list->New(name, &preset, 0, &made), 0);
  const DocRef d = DocRef::fromBits(reinterpret_cast<uintptr_t>(made));
  // The document just made is also the current one, which the document suite calls below depend
  // on.
  ASSERT_EQ(m.currentDocument(), d);
  std::string title;
  ASSERT_EQ(m.documentName(d, title), 0);
  EXPECT_EQ(title, "Separations");
  EXPECT_EQ(m.colorModel(d), 2);
  EXPECT_EQ(m.rulerUnits(d), 3);
  HostDocumentSetup setup{};
  ASSERT_EQ(docs->GetDocumentSetup(&setup), 0);
  EXPECT_EQ(setup.width, 300);
  EXPECT_EQ(setup.height, 400);
  // A large-canvas document is ten times the ordinary canvas.
  auto* limits = acquire<HostLimitsSuite>();
  double large = 0;
  ASSERT_EQ(limits->GetLargeCanvasScale(&large), 0);
  EXPECT_EQ(large, 10);
  // The page origin is the document's own.
  HostRealPoint origin{1, 1};
  ASSERT_EQ(docs->GetDocumentPageOrigin(&origin), 0);
  // The record started at 1 and 1, so a getter that wrote nothing would give a sum of 2.
  EXPECT_EQ(origin.h + origin.v, 0);
  const HostRealPoint moved{-12.5, 30}, bad{NAN, 0};
  ASSERT_EQ(docs->SetDocumentPageOrigin(&moved), 0);
  EXPECT_EQ(docs->SetDocumentPageOrigin(&bad), hosterr::kBadParameter);
  // The refused origin leaves the one set before it in place.
  ASSERT_EQ(docs->GetDocumentPageOrigin(&origin), 0);
  EXPECT_EQ(origin.h, -12.5);
  EXPECT_EQ(origin.v, 30);
  const size_t count = m.documents().size();
  // Each preset spoils one value and keeps the others usable: a width of 0, a height that is not a
  // number, a ruler unit of 12 and a colour model of 3. The document count afterwards shows that a
  // refusal leaves nothing half made.
  for (HostNewDocumentPreset bad : {HostNewDocumentPreset{nullptr, 0, 400, 3, 2},
                                    HostNewDocumentPreset{nullptr, 300, NAN, 3, 2},
                                    HostNewDocumentPreset{nullptr, 300, 400, 12, 2},
                                    HostNewDocumentPreset{nullptr, 300, 400, 3, 3}})
    EXPECT_EQ(list->New(name, &bad, 0, &made), hosterr::kBadParameter);
  EXPECT_EQ(m.documents().size(), count);
  // Strings made through the suite belong to the caller, who disposes of them.
  strings->Dispose(none);
  strings->Dispose(name);
}

// The registration colour is made once, flagged and at full strength in every ink, and
// found again afterwards.
TEST_F(DocumentOptions, TheRegistrationColourIsMadeOnceAndFoundAgain) {
  auto* colours = acquire<HostCustomColorSuite>();
  // The list is counted before the first request rather than assumed empty. Two requests may add
  // just one colour: the first makes it and the second returns the same handle.
  int32_t before = 0;
  ASSERT_EQ(colours->CountCustomColors(&before), 0);
  HostCustomColorHandle first = nullptr, again = nullptr;
  ASSERT_EQ(colours->GetRegistrationColor(&first), 0);
  ASSERT_EQ(colours->GetRegistrationColor(&again), 0);
  EXPECT_EQ(first, again);
  int32_t after = 0;
  ASSERT_EQ(colours->CountCustomColors(&after), 0);
  EXPECT_EQ(after, before + 1);
  HostCustomColor def{};
  ASSERT_EQ(colours->GetCustomColor(first, &def), 0);
  // The flag is masked out before comparing, so other flags on the colour do not matter.
  EXPECT_EQ(def.flags & hostpaint::kRegistrationColor, hostpaint::kRegistrationColor);
  EXPECT_EQ(def.kind, hostpaint::kCustomFourColor);
  for (double v : def.c) EXPECT_EQ(v, 1);
  EXPECT_EQ(colours->GetRegistrationColor(nullptr), hosterr::kBadParameter);
}

}  // namespace
}  // namespace qxtest
