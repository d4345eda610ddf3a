// The document-level notifiers: documents opened and closed, the layer list and the
// current layer, the art objects changed with their UUID lists, and the hooks the colour
// model and the document code call.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ChangeProbe.h"
#include "host/DocumentNotices.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/Notices.h"
#include "qxhost/Undo.h"
#include "qxhost/Views.h"

namespace qxtest {
namespace {

using namespace qxhost::doc;
namespace undo = qxhost::undo;

// One record for each notice the probe module passes on, kept in arrival order in gHeard. A test
// makes its change through inContext, which empties the list, runs the change as one undo context
// and returns the types alone. The test then reads the data pointers and UUIDs of the same records
// from gHeard, so those must be read before the next inContext call. The UUIDs are copied at
// delivery, so the checks do not rely on the notifier's own lists outliving the call.
struct Heard {
  std::string type;
  const void* data;
  std::vector<uint64_t> inserted, removed, modified;  // art objects changed: the UUIDs
};
std::vector<Heard> gHeard;

// Packs bytes 0 to 7 of each UUID into a number, lowest byte first, to compare with what
// Model::uuid gives: bytes 1, 2 and then zeros become 1 + 2 * 256 = 513. The cast comes before the
// shift because a byte promoted to int could not be shifted by 32 or more.
std::vector<uint64_t> ids(const HostUUIDList& l) {
  std::vector<uint64_t> out;
  for (int32_t i = 0; i < l.count; ++i) {
    uint64_t id = 0;
    for (int b = 0; b < 8; ++b) id |= static_cast<uint64_t>(l.uuids[i][b]) << (8 * b);
    out.push_back(id);
  }
  return out;
}
void heard(const char* type, const void* data) {
  Heard h{type, data, {}, {}, {}};
  // The type is held as a std::string, so this compares text and not pointers. The cast below is
  // valid for this notifier alone; the others carry different data.
  if (h.type == kHostArtObjectsChangedNotifier) {
    auto* d = static_cast<const HostArtObjectsChangedData*>(data);
    h.inserted = ids(d->inserted);
    h.removed = ids(d->removed);
    h.modified = ids(d->modified);
  }
  gHeard.push_back(std::move(h));
}
HostArtHandle noTarget() { return nullptr; }
// The suite passes no count, so the null entry has to stay last. The properties and document
// notices are heard by these tests without being listed here.
const char* const kExtra[] = {kHostDocumentClosedNotifier,         kHostDocumentNewNotifier,
                              kHostDocumentOpenedNotifier,         kHostLayerSetNotifier,
                              kHostCurrentLayerNotifier,           kHostArtObjectsChangedNotifier,
                              kHostSwatchListChangedNotifier,      kHostGradientStopChangedNotifier,
                              kHostDocumentScaleConvertedNotifier, nullptr};
constexpr ChangeProbeSuite kProbe = {&heard, &noTarget, kExtra};

class DocumentNotices : public ::testing::Test {
 protected:
  // The model, the undo steps and the views are shared by all tests in the process, so they are
  // reset first. The suite is added before the module is loaded, so it is there whenever the
  // module first asks for it. The last clear drops what start-up announced.
  void SetUp() override {
    Model::current().clear();
    undo::reset();
    qxhost::views::reset();
    host.addSuite(kChangeProbeSuite, kChangeProbeSuiteVersion, &kProbe, 3);
    ASSERT_NE(host.load(std::string(QX_VIEWS_PROBE_DIR) + "/ChangeProbe.aip"), nullptr);
    ASSERT_EQ(host.startAll(), 0);
    gHeard.clear();
  }
  void TearDown() override {
    host.shutdownAll();
    undo::reset();
    Model::current().clear();
  }
  // Everything changed inside the callback is announced as one context: two paths made in one call
  // give one art objects notice that lists both.
  template <class F>
  std::vector<std::string> inContext(F change) {
    gHeard.clear();
    undo::beginContext();
    change(Model::current());
    undo::endContext();
    std::vector<std::string> out;
    for (const auto& h : gHeard) out.push_back(h.type);
    return out;
  }
  static uint64_t uuidOf(ArtRef a) {
    uint64_t id = 0;
    // EXPECT is used because ASSERT cannot return from a function with a value; after a failure
    // the id stays 0 and the test goes on.
    EXPECT_EQ(Model::current().uuid(a, id), 0);
    return id;
  }

  qxhost::Host host;
};

const std::string kSel = kSelectionNotice;
const std::string kProps = kPropertiesNotice;
const std::string kDoc = kDocumentNotice;

TEST_F(DocumentNotices, OpenedClosedAndTheLayerList) {
  DocRef d;
  // A new document comes first, then what becoming the current one changed.
  std::vector<std::string> types = inContext([&](Model& m) {
    d = m.newDocument("a", {0, 100, 100, 0});
  });
  // Only the first two types and the last are fixed below; what comes between them may vary. The
  // size check keeps the indexing in range.
  ASSERT_GE(types.size(), 3u);
  EXPECT_EQ(types[0], kHostDocumentNewNotifier);
  EXPECT_EQ(types[1], kHostDocumentOpenedNotifier);
  EXPECT_EQ(types.back(), kDoc);
  EXPECT_EQ(gHeard[0].data, reinterpret_cast<void*>(static_cast<uintptr_t>(d.bits())));
  LayerRef second;
  types =
      inContext([&](Model& m) { ASSERT_EQ(m.newLayer(d, PaintOrder::AboveAll, {}, second), 0); });
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(types[0], kHostLayerSetNotifier);
  EXPECT_EQ(types.back(), kDoc);
  // The ASSERT inside a lambda leaves only the lambda, so the list of types is compared even after
  // a failed call.
  EXPECT_EQ(inContext([&](Model& m) { ASSERT_EQ(m.setCurrentLayer(second), 0); }),
            (std::vector<std::string>{kHostCurrentLayerNotifier, kDoc}));
  EXPECT_EQ(inContext([&](Model& m) { ASSERT_EQ(m.closeDocument(d), 0); }),
            (std::vector<std::string>{kHostDocumentClosedNotifier}));
  EXPECT_EQ(gHeard[0].data, reinterpret_cast<void*>(static_cast<uintptr_t>(d.bits())));
}

TEST_F(DocumentNotices, ArtObjectsChangedCarryTheInsertedRemovedAndChangedUuids) {
  DocRef d = Model::current().newDocument("a", {0, 100, 100, 0});
  ArtRef a, b;
  // Gives a pointer into gHeard, which the next inContext call empties, so it is looked up again
  // after each change.
  auto objects = [&]() -> const Heard* {
    for (const auto& h : gHeard)
      if (h.type == kHostArtObjectsChangedNotifier) return &h;
    return nullptr;
  };
  EXPECT_EQ(inContext([&](Model& m) {
              ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, a), 0);
              ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, b), 0);
            }),
            (std::vector<std::string>{kProps, kHostArtObjectsChangedNotifier, kDoc}));
  ASSERT_NE(objects(), nullptr);
  EXPECT_EQ(objects()->inserted, (std::vector<uint64_t>{uuidOf(a), uuidOf(b)}));
  EXPECT_TRUE(objects()->removed.empty());
  EXPECT_TRUE(objects()->modified.empty());
  // Read while b still exists, because the removed list is checked after b has been disposed of.
  const uint64_t bId = uuidOf(b);
  inContext([&](Model& m) {
    Style st;
    st.strokeWidth = 4;
    ASSERT_EQ(m.setStyle(a, st), 0);
    ASSERT_EQ(m.disposeArt(b), 0);
  });
  ASSERT_NE(objects(), nullptr);
  EXPECT_TRUE(objects()->inserted.empty());
  EXPECT_EQ(objects()->removed, (std::vector<uint64_t>{bId}));
  EXPECT_EQ(objects()->modified, (std::vector<uint64_t>{uuidOf(a)}));
  // Selecting changes no art object.
  inContext([&](Model& m) { ASSERT_EQ(m.setUserAttrs(a, attr::kSelected, attr::kSelected), 0); });
  for (const auto& h : gHeard) EXPECT_NE(h.type, kHostArtObjectsChangedNotifier);
}

// Only art of the document's tree is listed and found by its UUID: the members of a group
// kept outside the tree (a dictionary's art, a mask) are neither, also when undo brings
// art back.
TEST_F(DocumentNotices, ArtObjectsChangedListAndFindOnlyArtOfTheTree) {
  DocRef d = Model::current().newDocument("a", {0, 100, 100, 0});
  ArtRef placed, kept, member;
  inContext([&](Model& m) {
    ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, placed), 0);
    ASSERT_EQ(m.newDetachedArt(d, ArtType::Group, kept), 0);
    // The member starts in the tree and is moved into the detached group within the same context.
    // The inserted list must reflect where it ends up, not that it was once placed.
    ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, member), 0);
    ASSERT_EQ(m.reorderArt(member, PaintOrder::InsideOnTop, kept), 0);
  });
  const Heard* objects = nullptr;
  for (const auto& h : gHeard)
    if (h.type == kHostArtObjectsChangedNotifier) objects = &h;
  ASSERT_NE(objects, nullptr);
  EXPECT_EQ(objects->inserted, (std::vector<uint64_t>{uuidOf(placed)}));
  Model& m = Model::current();
  EXPECT_EQ(m.artByUuid(d, uuidOf(placed)), placed);
  // Both pieces do have a UUID, which uuidOf checks; it is the lookup through the document that
  // must not find them.
  EXPECT_FALSE(m.artByUuid(d, uuidOf(member)));
  EXPECT_FALSE(m.artByUuid(d, uuidOf(kept)));
  // A change of the kept group's member changes no art of the tree.
  inContext([&](Model& m) { ASSERT_EQ(m.setArtName(member, "inside"), 0); });
  for (const auto& h : gHeard) EXPECT_NE(h.type, kHostArtObjectsChangedNotifier);
  // Deleted, the art is found no more; undone, it is found again, in its slot.
  const uint64_t id = uuidOf(placed);
  // The deletion is a context of its own, so one undo brings back exactly this art, and the ref
  // taken before it is valid again.
  inContext([&](Model& m) { ASSERT_EQ(m.disposeArt(placed), 0); });
  EXPECT_FALSE(m.artByUuid(d, id));
  ASSERT_TRUE(undo::undo());
  EXPECT_EQ(m.artByUuid(d, id), placed);
  EXPECT_FALSE(m.artByUuid(DocRef{}, id));
}

TEST_F(DocumentNotices, HooksOfTheColourModelAndTheDocumentCode) {
  DocRef d = Model::current().newDocument("a", {0, 100, 100, 0});
  // Making the document may itself have been announced, and the count below must cover the three
  // hooks alone. They are called outside a context and are heard at once.
  gHeard.clear();
  qxhost::notices::swatchListChanged(d);
  qxhost::notices::gradientChanged(d);
  qxhost::notices::documentScaleConverted(d);
  ASSERT_EQ(gHeard.size(), 3u);
  EXPECT_EQ(gHeard[0].type, kHostSwatchListChangedNotifier);
  EXPECT_EQ(gHeard[1].type, kHostGradientStopChangedNotifier);
  EXPECT_EQ(gHeard[2].type, kHostDocumentScaleConvertedNotifier);
  for (const auto& h : gHeard)
    EXPECT_EQ(h.data, reinterpret_cast<void*>(static_cast<uintptr_t>(d.bits())));
}

}  // namespace
}  // namespace qxtest
