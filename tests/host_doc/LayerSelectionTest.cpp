// The layer suite's selection operations and new layers at a place, through the suite
// tables; what is selected is read back art by art through the art suite.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/ArtSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace qxtest {
namespace {

using namespace qxhost::doc;

// Runs the layer and art suite tables against one document in the shared model and checks four
// things: selecting by layer, placing new layers, walking layers in preorder and moving them. The
// fixture empties the model, makes the document and only then acquires the two suites, so each
// test starts from the layer the new document gives it. Art made through the fixture is filed by
// name, and the selection is read back from that list. Where a test calls the model directly, it
// turns suite handles into model references by their bits.
class LayerSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    Model::current().clear();
    Model::current().newDocument("layers", {0, 100, 100, 0});
    art = acquire<HostArtSuite>();
    layers = acquire<HostLayerSuite>();
  }
  void TearDown() override { Model::current().clear(); }
  // Name and version come from the suite type itself, so the cast fits the table that was asked
  // for. A failed request is recorded but does not stop the test.
  template <class T>
  const T* acquire() {
    const void* p = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(T::kName, T::kVersion, &p), 0) << T::kName;
    return static_cast<const T*>(p);
  }
  // New art on top inside `container` (a group or a layer's group), with those attributes.
  HostArtHandle make(const char* name, HostArtHandle container, int32_t attrs = 0,
                     int16_t type = hostart::kPath) {
    HostArtHandle a = nullptr;
    EXPECT_EQ(art->NewArt(type, hostart::kPlaceInsideOnTop, container, &a), 0);
    // The attributes are passed as both mask and value, so these bits are switched on and the
    // others are left alone.
    if (attrs) art->SetArtUserAttr(a, attrs, attrs);
    // Names must be unique within a test: a second use replaces the handle, and selected() no
    // longer looks at the first art.
    names[name] = a;
    return a;
  }
  HostArtHandle groupOf(HostLayerHandle l) {
    HostArtHandle g = nullptr;
    EXPECT_EQ(art->GetFirstArtOfLayer(l, &g), 0);
    return g;
  }
  // The names of the selected art, in name order.
  std::string selected() {
    std::string out;
    for (const auto& [name, a] : names) {
      int32_t v = 0;
      art->GetArtUserAttr(a, hostart::kSelected, &v);
      if (v) out += name;
    }
    return out;
  }
  bool hasSelected(HostLayerHandle l) {
    // 2 is neither answer, and only an exact 1 counts as true, so an output left unwritten reads
    // as false.
    HostBool has = 2;
    EXPECT_EQ(layers->LayerHasSelectedArt(l, &has), 0);
    return has == 1;
  }

  qxhost::Host host;
  const HostArtSuite* art = nullptr;
  const HostLayerSuite* layers = nullptr;
  std::map<std::string, HostArtHandle> names;
};

TEST_F(LayerSelection, SelectsWhatTheUserCouldAndTellsWhichLayersHoldSelection) {
  HostLayerHandle top = nullptr, other = nullptr, sub = nullptr, lockedSub = nullptr;
  layers->GetCurrentLayer(&top);
  ASSERT_EQ(layers->InsertLayer(top, hostart::kPlaceBelow, &other), 0);
  ASSERT_EQ(layers->InsertLayer(top, hostart::kPlaceInsideOnTop, &sub), 0);
  ASSERT_EQ(layers->InsertLayer(top, hostart::kPlaceInsideOnBottom, &lockedSub), 0);
  make("A", groupOf(top));
  make("B", groupOf(top), hostart::kLocked);
  make("C", groupOf(top), hostart::kHidden);
  HostArtHandle g = make("G", groupOf(top), 0, hostart::kGroup);
  make("D", g);
  HostArtHandle closedGroup = make("K", groupOf(top), hostart::kLocked, hostart::kGroup);
  make("L", closedGroup);  // inside locked art
  make("E", groupOf(sub));
  make("F", groupOf(lockedSub));
  // F is put on the sublayer before the layer is closed to editing, so the setup does not rely on
  // adding art to a locked layer.
  layers->SetLayerEditable(lockedSub, 0);
  make("H", groupOf(other));

  EXPECT_FALSE(hasSelected(top));
  ASSERT_EQ(layers->SelectArtOnLayer(top), 0);
  // A is plain, G is an open group with D inside, and E is on a sublayer. Left out are B (locked),
  // C (hidden), K (locked), L (unlocked itself, but inside K), F (its sublayer is locked) and H
  // (on another layer).
  EXPECT_EQ(selected(), "ADEG");
  EXPECT_TRUE(hasSelected(top));
  EXPECT_TRUE(hasSelected(sub)) << "a sublayer holding selected art";
  EXPECT_FALSE(hasSelected(other));

  // H is selected directly so that a deselect reaching past the given layer and its sublayers
  // would show.
  art->SetArtUserAttr(names["H"], hostart::kSelected, hostart::kSelected);
  ASSERT_EQ(layers->DeselectArtOnLayer(top), 0);
  EXPECT_EQ(selected(), "H") << "the other layer keeps its selection";
  EXPECT_FALSE(hasSelected(top));
  EXPECT_TRUE(hasSelected(other));

  // H must be deselected first; otherwise the empty result below could not show that selecting on
  // a locked layer adds nothing. The call itself still returns 0 there.
  ASSERT_EQ(layers->DeselectArtOnLayer(other), 0);
  layers->SetLayerEditable(other, 0);
  ASSERT_EQ(layers->SelectArtOnLayer(other), 0);
  EXPECT_EQ(selected(), "") << "nothing on a locked layer";
}

// Whether a layer holds selected art follows each change of the selection and of the
// tree between two questions, and counts the path of a text frame on it; checked against
// a walk of the layer's art through the art suite.
TEST_F(LayerSelection, HoldingSelectedArtFollowsEachChange) {
  HostLayerHandle top = nullptr, other = nullptr;
  layers->GetCurrentLayer(&top);
  ASSERT_EQ(layers->InsertLayer(top, hostart::kPlaceBelow, &other), 0);
  HostArtHandle a = make("A", groupOf(top));
  HostArtHandle g = make("G", groupOf(other), 0, hostart::kGroup);
  make("D", g);
  Model& m = Model::current();
  // A suite handle carries the bits of the model's reference as its pointer value; pathOfFrame
  // below goes the other way.
  auto ref = [](HostArtHandle h) { return ArtRef::fromBits(reinterpret_cast<uintptr_t>(h)); };
  ArtRef frame, framePath;
  ASSERT_EQ(m.newArt(ArtType::TextFrame, PaintOrder::InsideOnTop, ref(groupOf(top)), frame), 0);
  ASSERT_EQ(m.newArt(ArtType::Path, PaintOrder::InsideOnTop, frame, framePath), 0);
  const HostArtHandle pathOfFrame = reinterpret_cast<HostArtHandle>(framePath.bits());
  // The parameter is a copy used as the cursor: it steps to the first child, then along the
  // siblings, and each one is searched in turn. The container's own selection is not looked at. An
  // empty group gives a null cursor and so false.
  std::function<bool(HostArtHandle)> walkFinds = [&](HostArtHandle c) {
    for (art->GetArtFirstChild(c, &c); c; art->GetArtSibling(c, &c)) {
      int32_t v = 0;
      art->GetArtUserAttr(c, hostart::kSelected, &v);
      if (v || walkFinds(c)) return true;
    }
    return false;
  };
  const auto select = [&](HostArtHandle h, bool on) {
    // A failed assertion leaves only this lambda; the remaining steps still run.
    ASSERT_EQ(art->SetArtUserAttr(h, hostart::kSelected, on ? hostart::kSelected : 0), 0);
  };
  // The steps build on one another, so their order matters. The move changes no attribute itself,
  // so there the answer has to follow the tree alone.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"nothing selected", [] {}},
      {"A selected", [&] { select(a, true); }},
      {"A moved into the other layer's group",
       [&] { ASSERT_EQ(art->ReorderArt(a, hostart::kPlaceInsideOnTop, g), 0); }},
      {"A deselected", [&] { select(a, false); }},
      {"the text frame's path selected", [&] { select(pathOfFrame, true); }},
      {"the path deselected, D selected",
       [&] {
         select(pathOfFrame, false);
         select(names["D"], true);
       }},
  };
  for (const auto& [what, step] : steps) {
    step();
    // Both layers are asked after every step, so an answer remembered from the step before shows
    // up on the layer that lost the selection as well as on the one that gained it.
    for (HostLayerHandle l : {top, other}) EXPECT_EQ(hasSelected(l), walkFinds(groupOf(l))) << what;
  }
  // Fixed answers for the final state, where D inside G is the selected art: comparing with the
  // walk alone would also pass if both sides always said no.
  EXPECT_TRUE(hasSelected(other));
  EXPECT_FALSE(hasSelected(top));
}

TEST_F(LayerSelection, InsertLayerPlacesTheNewLayer) {
  HostLayerHandle top = nullptr, below = nullptr, above = nullptr, inTop = nullptr,
                  inBottom = nullptr;
  layers->GetCurrentLayer(&top);
  ASSERT_EQ(layers->InsertLayer(top, hostart::kPlaceBelow, &below), 0);
  ASSERT_EQ(layers->InsertLayer(top, hostart::kPlaceAbove, &above), 0);
  ASSERT_EQ(layers->InsertLayer(top, hostart::kPlaceInsideOnTop, &inTop), 0);
  ASSERT_EQ(layers->InsertLayer(top, hostart::kPlaceInsideOnBottom, &inBottom), 0);
  // Top-level layers, top first: above, top, below.
  HostLayerHandle l = nullptr;
  std::vector<HostLayerHandle> order;
  for (layers->GetFirstLayer(&l); l; layers->GetNextLayer(l, &l)) order.push_back(l);
  // Both new layers are placed relative to top, so it ends up between them.
  EXPECT_EQ(order, (std::vector<HostLayerHandle>{above, top, below}));
  HostLayerHandle first = nullptr, second = nullptr, parent = nullptr;
  layers->GetLayerFirstChild(top, &first);
  layers->GetLayerSibling(first, &second);
  EXPECT_EQ(first, inTop);
  EXPECT_EQ(second, inBottom);
  layers->GetLayerParent(inBottom, &parent);
  EXPECT_EQ(parent, top);

  HostLayerHandle none = nullptr;
  // Placing above everything does not refer to the given layer, so it is refused, as is a null
  // layer; neither call may write a handle.
  EXPECT_NE(layers->InsertLayer(top, hostart::kPlaceAboveAll, &none), 0)
      << "no place relative to it";
  EXPECT_NE(layers->InsertLayer(nullptr, hostart::kPlaceAbove, &none), 0);
  EXPECT_EQ(none, nullptr);
  int32_t count = 0;
  layers->CountLayers(&count);
  // Five layers exist, but the two sublayers are not counted. The refused insertions added none.
  EXPECT_EQ(count, 3);
}

// Layers in preorder: A, its sublayers A1 (with A1a inside) and A2, then B; the walk is
// checked against a recursive walk over first children and siblings.
TEST_F(LayerSelection, PreorderVisitsParentsBeforeTheirSublayers) {
  HostLayerHandle a = nullptr, b = nullptr, a1 = nullptr, a1a = nullptr, a2 = nullptr;
  layers->GetCurrentLayer(&a);
  ASSERT_EQ(layers->InsertLayer(a, hostart::kPlaceBelow, &b), 0);
  ASSERT_EQ(layers->InsertLayer(a, hostart::kPlaceInsideOnTop, &a1), 0);
  ASSERT_EQ(layers->InsertLayer(a, hostart::kPlaceInsideOnBottom, &a2), 0);
  ASSERT_EQ(layers->InsertLayer(a1, hostart::kPlaceInsideOnTop, &a1a), 0);
  std::vector<HostLayerHandle> expected;
  std::function<void(HostLayerHandle)> visit = [&](HostLayerHandle l) {
    // Each layer is listed before its children, and its children before its next sibling. A null
    // child ends the inner call at once.
    for (; l != nullptr; layers->GetLayerSibling(l, &l)) {
      expected.push_back(l);
      HostLayerHandle child = nullptr;
      layers->GetLayerFirstChild(l, &child);
      visit(child);
    }
  };
  HostLayerHandle first = nullptr;
  layers->GetFirstLayer(&first);
  visit(first);
  // The reference walk is held to a written-out order first, so the comparison below cannot pass
  // with both walks wrong in the same way.
  ASSERT_EQ(expected, (std::vector<HostLayerHandle>{a, a1, a1a, a2, b}));
  std::vector<HostLayerHandle> walked;
  for (HostLayerHandle l = first; l != nullptr;) {
    walked.push_back(l);
    // The same variable is input and output, and null after the last layer ends the loop. The
    // assertion matters: an error that left it unchanged would otherwise loop forever.
    ASSERT_EQ(layers->GetNextPreorderLayer(l, &l), 0);
  }
  EXPECT_EQ(walked, expected);
  HostLayerHandle next = a;
  EXPECT_NE(layers->GetNextPreorderLayer(nullptr, &next), 0);
}

// A layer moved with its sublayers: into another, above and below it; never into itself.
TEST_F(LayerSelection, LayersMoveWithTheirSublayers) {
  HostLayerHandle a = nullptr, b = nullptr, a1 = nullptr, a1a = nullptr;
  layers->GetCurrentLayer(&a);
  ASSERT_EQ(layers->InsertLayer(a, hostart::kPlaceBelow, &b), 0);
  ASSERT_EQ(layers->InsertLayer(a, hostart::kPlaceInsideOnTop, &a1), 0);
  ASSERT_EQ(layers->InsertLayer(a1, hostart::kPlaceInsideOnTop, &a1a), 0);
  auto ref = [](HostLayerHandle h) { return LayerRef::fromBits(reinterpret_cast<uintptr_t>(h)); };
  auto order = [&] {
    std::vector<HostLayerHandle> out;
    HostLayerHandle l = nullptr;
    for (layers->GetFirstLayer(&l); l != nullptr; layers->GetNextPreorderLayer(l, &l))
      out.push_back(l);
    return out;
  };
  Model& m = Model::current();
  ASSERT_EQ(m.moveLayer(ref(a1), PaintOrder::InsideOnBottom, ref(b)), 0);
  EXPECT_EQ(order(), (std::vector<HostLayerHandle>{a, b, a1, a1a}));
  HostLayerHandle parent = nullptr;
  layers->GetLayerParent(a1a, &parent);
  // The preorder list does not show depth: a, b, a1, a1a comes out both with a1 inside b and with
  // a1 beside it at the top level. The parent is therefore checked separately.
  EXPECT_EQ(parent, a1);
  ASSERT_EQ(m.moveLayer(ref(a1), PaintOrder::Above, ref(a)), 0);
  EXPECT_EQ(order(), (std::vector<HostLayerHandle>{a1, a1a, a, b}));
  ASSERT_EQ(m.moveLayer(ref(a1), PaintOrder::Below, ref(b)), 0);
  EXPECT_EQ(order(), (std::vector<HostLayerHandle>{a, b, a1, a1a}));
  // A layer placed inside its own sublayer would become its own ancestor, and a place relative to
  // itself means nothing. Both are refused, and the order must stay as it was.
  EXPECT_NE(m.moveLayer(ref(a1), PaintOrder::InsideOnTop, ref(a1a)), 0);
  EXPECT_NE(m.moveLayer(ref(a1), PaintOrder::Above, ref(a1)), 0);
  EXPECT_EQ(order(), (std::vector<HostLayerHandle>{a, b, a1, a1a}));
}

// The next layer in preorder that is not inside the given one: the sibling, else the
// nearest ancestor's sibling (worked out on the tree A {A1 {A1a}, A2}, B).
TEST_F(LayerSelection, NonChildPreorderSkipsTheLayersOwnSublayers) {
  HostLayerHandle a = nullptr, b = nullptr, a1 = nullptr, a1a = nullptr, a2 = nullptr;
  layers->GetCurrentLayer(&a);
  ASSERT_EQ(layers->InsertLayer(a, hostart::kPlaceBelow, &b), 0);
  ASSERT_EQ(layers->InsertLayer(a, hostart::kPlaceInsideOnTop, &a1), 0);
  ASSERT_EQ(layers->InsertLayer(a, hostart::kPlaceInsideOnBottom, &a2), 0);
  ASSERT_EQ(layers->InsertLayer(a1, hostart::kPlaceInsideOnTop, &a1a), 0);
  // a1a has no sibling, so the search climbs to a1 and takes a2; from a2 it climbs to a and takes
  // b. After b nothing is left, which is a null result with return 0, not an error.
  const std::pair<HostLayerHandle, HostLayerHandle> cases[] = {
      {a, b}, {a1, a2}, {a1a, a2}, {a2, b}, {b, nullptr}};
  for (const auto& [from, expected] : cases) {
    // Starts at a, which is no case's answer, so an output left unwritten fails even where null is
    // expected.
    HostLayerHandle next = a;
    ASSERT_EQ(layers->GetNextNonChildPreorderLayer(from, &next), 0);
    EXPECT_EQ(next, expected);
  }
  HostLayerHandle next = nullptr;
  EXPECT_NE(layers->GetNextNonChildPreorderLayer(nullptr, &next), 0);
}

}  // namespace
}  // namespace qxtest
