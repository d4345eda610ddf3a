// Undo steps and the revert of the current context, through the undo suite.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/ArtSuites.h"
#include "qxhost/Commands.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/Undo.h"

namespace qxtest {
namespace {

using namespace qxhost::doc;
namespace undo = qxhost::undo;

class Undo : public ::testing::Test {
 protected:
  void SetUp() override {
    Model::current().clear();
    undo::reset();
    doc = Model::current().newDocument("undo", {0, 100, 100, 0});
    const void* p = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(HostUndoSuite::kName, HostUndoSuite::kVersion, &p),
              0);
    suite = static_cast<const HostUndoSuite*>(p);
    square = path(0);
  }
  void TearDown() override {
    undo::reset();
    Model::current().clear();
  }
  ArtRef path(double x) {
    Model& m = Model::current();
    ArtRef a;
    EXPECT_EQ(m.newArtIn(doc, ArtType::Path, PaintOrder::AboveAll, {}, a), 0);
    EXPECT_EQ(m.setSegmentCount(a, 2), 0);
    Segment s[2] = {};
    s[0].p = s[0].in = s[0].out = {x, 0};
    s[1].p = s[1].in = s[1].out = {x + 10, 10};
    EXPECT_EQ(m.setSegments(a, 0, 2, s), 0);
    return a;
  }
  std::string dump() { return dumpTree(Model::current(), doc); }
  // Everything a context can change: art made, moved, restyled, selected, its dictionary,
  // the document's dictionary, art deleted.
  void changeEverything() {
    Model& m = Model::current();
    path(50);
    Segment s{};
    s.p = s.in = s.out = {3, 4};
    ASSERT_EQ(m.setSegments(square, 0, 1, &s), 0);
    Style st;
    st.strokeWidth = 7;
    ASSERT_EQ(m.setStyle(square, st), 0);
    ASSERT_EQ(m.setUserAttrs(square, attr::kSelected, attr::kSelected), 0);
    DictRef d;
    ASSERT_EQ(m.artDictionary(square, d), 0);
    ASSERT_EQ(m.set(d, "k", Value{int32_t{5}}), 0);
    m.release(d);
    DictRef dd;
    ASSERT_EQ(m.documentDictionary(doc, dd), 0);
    ASSERT_EQ(m.set(dd, "doc", Value{std::string("x")}), 0);
    m.release(dd);
  }

  qxhost::Host host;
  const HostUndoSuite* suite = nullptr;
  DocRef doc;
  ArtRef square;
};

TEST_F(Undo, UndoingTheCurrentContextRestoresTheDocumentExactly) {
  const std::string before = dump();
  DictRef dd;
  ASSERT_EQ(Model::current().documentDictionary(doc, dd), 0);
  undo::beginContext();
  changeEverything();
  ArtRef doomed = path(70);
  ASSERT_EQ(Model::current().disposeArt(square), 0);
  ASSERT_NE(dump(), before);
  ASSERT_EQ(suite->UndoChanges(), 0);
  EXPECT_EQ(dump(), before);
  undo::endContext();
  // The art of before works again; the art of the context is gone for good.
  EXPECT_TRUE(Model::current().valid(square));
  EXPECT_FALSE(Model::current().valid(doomed));
  ArtRef again = path(80);
  EXPECT_FALSE(Model::current().valid(doomed));
  EXPECT_TRUE(Model::current().valid(again));
  Style st;
  ASSERT_EQ(Model::current().style(square, st), 0);
  EXPECT_EQ(st.strokeWidth, 1);
  uint32_t selected = 1;
  ASSERT_EQ(Model::current().userAttrs(square, attr::kSelected, selected), 0);
  EXPECT_EQ(selected, 0u);
  EXPECT_EQ(Model::current().get(dd, "doc"), nullptr);
  Model::current().release(dd);
  // A reverted context leaves no step behind.
  int32_t past = -1, future = -1;
  ASSERT_EQ(suite->CountTransactions(&past, &future), 0);
  EXPECT_EQ(past, 0);
}

TEST_F(Undo, OutsideAContextThereIsNothingToRevert) { EXPECT_NE(suite->UndoChanges(), 0); }

// A press through its release is one context, although each gesture is a command of its
// own: what changed since the press is taken back from a later message, and the gesture
// leaves one step whose undo brings back the document of the press.
TEST_F(Undo, APressThroughItsReleaseIsOneContext) {
  const std::string before = dump();
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  ASSERT_TRUE(sc.run(host, "press 1 1\n"));
  path(40);
  ASSERT_TRUE(sc.run(host, "drag 2 2\n"));
  const std::string changed = dump();
  ASSERT_NE(changed, before);
  ASSERT_EQ(suite->UndoChanges(), 0);
  EXPECT_EQ(dump(), before) << "the change of the press's context taken back";
  path(60);
  const std::string after = dump();
  int32_t past = -1, future = -1;
  ASSERT_EQ(suite->CountTransactions(&past, &future), 0);
  EXPECT_EQ(past, 0) << "no step before the release";
  ASSERT_TRUE(sc.run(host, "release 3 3\n"));
  ASSERT_EQ(suite->CountTransactions(&past, &future), 0);
  EXPECT_EQ(past, 1);
  ASSERT_TRUE(undo::undo());
  EXPECT_EQ(dump(), before);
  ASSERT_TRUE(undo::redo());
  EXPECT_EQ(dump(), after);
  // A press never released joins the gesture of the next press: one step at its release.
  ASSERT_TRUE(sc.run(host, "press 1 1\n"));
  path(70);
  ASSERT_TRUE(sc.run(host, "press 1 1\nrelease 1 1\n"));
  ASSERT_EQ(suite->CountTransactions(&past, &future), 0);
  EXPECT_EQ(past, 2);
}

TEST_F(Undo, EachChangingContextIsAStepThatUndoesAndRedoes) {
  const std::string start = dump();
  undo::beginContext();
  changeEverything();
  undo::endContext();
  const std::string changed = dump();
  undo::beginContext();  // changes nothing: no step
  undo::endContext();
  undo::beginContext();  // silent: no step of its own, it joins the one before
  ASSERT_EQ(suite->SetSilent(1), 0);
  HostBool silent = 0;
  ASSERT_EQ(suite->IsSilent(&silent), 0);
  EXPECT_EQ(silent, 1);
  path(90);
  undo::endContext();
  const std::string silentChange = dump();
  int32_t past = 0, future = 0;
  ASSERT_EQ(suite->CountTransactions(&past, &future), 0);
  EXPECT_EQ(past, 1);
  EXPECT_EQ(future, 0);
  ASSERT_TRUE(undo::undo());
  EXPECT_EQ(dump(), start);
  ASSERT_EQ(suite->CountTransactions(&past, &future), 0);
  EXPECT_EQ(past, 0);
  EXPECT_EQ(future, 1);
  EXPECT_FALSE(undo::undo());
  ASSERT_TRUE(undo::redo());
  EXPECT_NE(dump(), changed);
  EXPECT_EQ(dump(), silentChange);  // the silent change went with the step it followed
  ASSERT_EQ(suite->PurgeAllUndos(), 0);
  EXPECT_EQ(undo::pastSteps(), 0);
}

// Undo brings deleted art back under its old handle. The handle of art that an undone step
// made in the same slot stays dead, also when later art takes the slot again.
TEST_F(Undo, AHandleOfUndoneArtNeverNamesLaterArt) {
  Model& m = Model::current();
  undo::beginContext();
  ASSERT_EQ(m.disposeArt(square), 0);
  const ArtRef undone = path(20);
  undo::endContext();
  ASSERT_EQ(undone.index, square.index) << "the fixture expects the freed slot to be taken";
  ASSERT_TRUE(undo::undo());
  EXPECT_TRUE(m.valid(square));
  EXPECT_FALSE(m.valid(undone));
  for (int round = 0; round < 3; ++round) {
    undo::beginContext();
    ASSERT_EQ(m.disposeArt(square), 0);
    square = path(30 + round);
    undo::endContext();
    EXPECT_EQ(square.index, undone.index);
    EXPECT_TRUE(m.valid(square));
    EXPECT_FALSE(m.valid(undone)) << "round " << round;
  }
}

// A context that changes only a dictionary or array the document keeps (its own
// dictionary, or one held inside it or inside an art's dictionary) is a step that undo
// takes back, and the document is modified; a scratch dictionary no document holds is not.
TEST_F(Undo, ChangesOfDictionariesTheDocumentKeepsAreSteps) {
  Model& m = Model::current();
  DictRef docDict, artDict;
  ASSERT_EQ(m.documentDictionary(doc, docDict), 0);
  ASSERT_EQ(m.artDictionary(square, artDict), 0);
  DictRef inDoc = m.newDictionary(), inArt = m.newDictionary(), deeper = m.newDictionary(),
          scratch = m.newDictionary();
  ArrayRef list = m.newArray();
  ASSERT_EQ(m.insertAt(list, 0, Value{int32_t{1}}), 0);
  ASSERT_EQ(m.set(inDoc, "deeper", Value{deeper}), 0);
  ASSERT_EQ(m.set(inDoc, "list", Value{list}), 0);
  ASSERT_EQ(m.set(docDict, "inner", Value{inDoc}), 0);
  ASSERT_EQ(m.set(artDict, "inner", Value{inArt}), 0);
  undo::purge();
  m.setDocumentModified(doc, false);
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> changed;  // whether the change is there
    bool step;
  };
  auto has = [&m](DictRef d) { return m.get(d, "k") != nullptr; };
  const std::vector<Case> cases = {
      {"the document's dictionary", [&] { ASSERT_EQ(m.set(docDict, "k", Value{true}), 0); },
       [&] { return has(docDict); }, true},
      {"a dictionary in it", [&] { ASSERT_EQ(m.set(inDoc, "k", Value{2.5}), 0); },
       [&] { return has(inDoc); }, true},
      {"a dictionary two levels down", [&] { ASSERT_EQ(m.set(deeper, "k", Value{true}), 0); },
       [&] { return has(deeper); }, true},
      {"an array in it", [&] { ASSERT_EQ(m.setAt(list, 0, Value{int32_t{7}}), 0); },
       [&] { return *m.at(list, 0) == Value{int32_t{7}}; }, true},
      {"a dictionary in an art's dictionary", [&] { ASSERT_EQ(m.set(inArt, "k", Value{true}), 0); },
       [&] { return has(inArt); }, true},
      {"a scratch dictionary", [&] { ASSERT_EQ(m.set(scratch, "k", Value{true}), 0); },
       [&] { return has(scratch); }, false},
  };
  for (const Case& c : cases) {
    m.setDocumentModified(doc, false);
    const int before = undo::pastSteps();
    undo::beginContext();
    c.change();
    undo::endContext();
    ASSERT_TRUE(c.changed()) << c.what;
    EXPECT_EQ(undo::pastSteps(), before + (c.step ? 1 : 0)) << c.what;
    EXPECT_EQ(m.documentModified(doc), c.step) << c.what;
    if (!c.step) continue;
    ASSERT_TRUE(undo::undo()) << c.what;
    EXPECT_FALSE(c.changed()) << c.what << ": undo took it back";
    ASSERT_TRUE(undo::redo()) << c.what;
    EXPECT_TRUE(c.changed()) << c.what << ": redo brought it again";
  }
  for (DictRef d : {docDict, artDict, inDoc, inArt, deeper, scratch}) m.release(d);
  m.release(list);
}

// What the host renders for art (its appearance, held outside the tree) is no change of
// the document: no step, no modified document. Art the document keeps outside its tree
// (in a dictionary, as a mask) is content: its changes are steps.
TEST_F(Undo, RenderedAppearancesAreNoStepsButDetachedContentIs) {
  Model& m = Model::current();
  struct Row {
    const char* what;
    bool appearance;
  };
  for (const Row& row : {Row{"appearance", true}, Row{"art kept in a dictionary", false}}) {
    undo::purge();
    m.setDocumentModified(doc, false);
    undo::beginContext();
    ArtRef holder, inner;
    ASSERT_EQ(row.appearance ? m.newAppearanceArt(doc, holder)
                             : m.newDetachedArt(doc, ArtType::Group, holder),
              0);
    ASSERT_EQ(m.duplicateArt(square, PaintOrder::InsideOnTop, holder, inner), 0);
    Segment s{};
    s.p = s.in = s.out = {7, 7};
    ASSERT_EQ(m.setSegments(inner, 0, 1, &s), 0);
    ASSERT_EQ(m.disposeArt(holder), 0);
    undo::endContext();
    EXPECT_EQ(undo::pastSteps(), row.appearance ? 0 : 1) << row.what;
    EXPECT_EQ(m.documentModified(doc), !row.appearance) << row.what;
  }
}

// Opening or closing a document is no step, and the steps before it go with it: undo
// never closes a document it did not make, nor opens one again.
TEST_F(Undo, OpeningADocumentIsNoStepAndUndoLeavesItOpen) {
  Model& m = Model::current();
  undo::beginContext();
  path(30);
  undo::endContext();
  ASSERT_EQ(undo::pastSteps(), 1);
  undo::beginContext();
  const DocRef opened = m.newDocument("opened", {0, 100, 100, 0});
  undo::endContext();
  EXPECT_EQ(undo::pastSteps(), 0);
  EXPECT_FALSE(undo::undo());
  EXPECT_TRUE(m.valid(opened));
  undo::beginContext();
  ArtRef a;
  ASSERT_EQ(m.newArtIn(opened, ArtType::Path, PaintOrder::AboveAll, {}, a), 0);
  undo::endContext();
  ASSERT_TRUE(undo::undo());
  EXPECT_FALSE(m.valid(a));
  EXPECT_TRUE(m.valid(opened));
  EXPECT_EQ(m.documents().size(), 2u);
  undo::beginContext();
  ASSERT_EQ(m.closeDocument(opened), 0);
  undo::endContext();
  EXPECT_FALSE(undo::redo());  // the redo went with the closed document's history
  EXPECT_EQ(m.documents().size(), 1u);
}

// Steps of edits to a large drawing keep only what each edit changed beside what the
// steps share, and undo still puts every state back exactly (checked against the tree
// dumped at each state).
TEST_F(Undo, StepsOfALargeDrawingShareWhatTheyDidNotChange) {
  Model& m = Model::current();
  std::vector<ArtRef> paths;
  for (int i = 0; i < 5000; ++i) paths.push_back(path(i % 90));
  std::vector<std::string> states{dump()};
  for (int step = 0; step < 20; ++step) {
    undo::beginContext();
    Segment s{};
    s.p = s.in = s.out = {1.0 + step, 2.0};
    ASSERT_EQ(m.setSegments(paths[static_cast<size_t>(step) * 250], 0, 1, &s), 0);
    undo::endContext();
    states.push_back(dump());
  }
  EXPECT_EQ(undo::pastSteps(), 20);
  for (size_t i = states.size() - 1; i-- > 0;) {
    ASSERT_TRUE(undo::undo());
    EXPECT_EQ(dump(), states[i]) << i;
  }
  for (size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(undo::redo());
    EXPECT_EQ(dump(), states[i]) << i;
  }
  // One path changed between two snapshots: the second holds of its own only the run of
  // 256 slots with that path and the one with its ancestors (their stamps change), two
  // of the drawing's twenty.
  const auto before = m.snapshot();
  Segment s{};
  s.p = s.in = s.out = {5, 5};
  ASSERT_EQ(m.setSegments(paths[4000], 0, 1, &s), 0);
  const auto after = m.snapshot();
  const size_t whole = Model::snapshotBytes(*after, nullptr),
               own = Model::snapshotBytes(*after, before.get());
  EXPECT_LT(own * 5, whole) << own << " of " << whole;
}

// A step of a one-object edit holds that object's record and the few nodes above it, not
// its neighbours nor its ancestors (deep in groups of a drawing of 20,000 paths), and undo
// puts back that object alone.
TEST_F(Undo, AOneObjectEditOfALargeDrawingHoldsLittleMoreThanTheObject) {
  Model& m = Model::current();
  std::vector<ArtRef> paths;
  for (int g = 0; g < 200; ++g) {
    ArtRef outer, inner;
    ASSERT_EQ(m.newArtIn(doc, ArtType::Group, PaintOrder::AboveAll, {}, outer), 0);
    ASSERT_EQ(m.newArtIn(doc, ArtType::Group, PaintOrder::AboveAll, {}, inner), 0);
    ASSERT_EQ(m.reorderArt(inner, PaintOrder::InsideOnTop, outer), 0);
    for (int i = 0; i < 100; ++i) {
      paths.push_back(path(i % 90));
      ASSERT_EQ(m.reorderArt(paths.back(), PaintOrder::InsideOnTop, inner), 0);
    }
  }
  const std::string original = dump();
  for (int step = 0; step < 2; ++step) {
    undo::beginContext();
    Style st;
    st.strokeWidth = 2.0 + step;
    ASSERT_EQ(m.setStyle(paths[10000 + static_cast<size_t>(step)], st), 0);
    undo::endContext();
  }
  ASSERT_EQ(undo::pastSteps(), 2);
  // The record of the path (its two segments) and of the document, and their nodes: the
  // drawing's 20,401 records would take some 20 MB.
  EXPECT_LT(undo::lastStepBytes(), 10u * 1024u);
  EXPECT_GT(undo::lastStepBytes(), 2 * sizeof(Style));
  ASSERT_TRUE(undo::undo());
  ASSERT_TRUE(undo::undo());
  EXPECT_EQ(dump(), original);
}

// The host's Select All and Deselect All are no steps (the modules still hear of the
// selection): the steps before stay what undo takes back. Other changes of the selection
// are steps, and so is Select All in a context that changes more.
TEST_F(Undo, SelectAllAndDeselectAllAreNoSteps) {
  Model& m = Model::current();
  undo::beginContext();
  Style st;
  st.strokeWidth = 3;
  ASSERT_EQ(m.setStyle(square, st), 0);
  undo::endContext();
  ASSERT_EQ(undo::pastSteps(), 1);
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  ASSERT_TRUE(sc.run(host, "command Select All"));
  uint32_t selected = 0;
  ASSERT_EQ(m.userAttrs(square, attr::kSelected, selected), 0);
  EXPECT_EQ(selected, attr::kSelected);
  ASSERT_TRUE(sc.run(host, "command Deselect All"));
  EXPECT_EQ(undo::pastSteps(), 1);
  undo::beginContext();
  ASSERT_EQ(m.setUserAttrs(square, attr::kTargeted, attr::kTargeted), 0);
  undo::endContext();
  EXPECT_EQ(undo::pastSteps(), 2);
  undo::beginContext();
  ASSERT_EQ(qxhost::commands::invoke("Select All"), 0);
  st.strokeWidth = 4;
  ASSERT_EQ(m.setStyle(square, st), 0);
  undo::endContext();
  EXPECT_EQ(undo::pastSteps(), 3);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(undo::undo());
  Style back;
  ASSERT_EQ(m.style(square, back), 0);
  EXPECT_EQ(back.strokeWidth, Style{}.strokeWidth);
  EXPECT_FALSE(undo::undo());
}

// Selecting modifies no art: a step that selects 2,500 of 5,000 paths holds their
// selection's bits (a byte a path), not copies of their records (each larger than its
// style); no art's own time stamp moves; undo and redo put the selection back as a walk
// sees it.
TEST_F(Undo, AStepOfASelectionHoldsItsBitsNotTheArt) {
  Model& m = Model::current();
  std::vector<ArtRef> paths{square};
  for (int i = 1; i < 5000; ++i) paths.push_back(path(i % 90));
  undo::beginContext();  // the first step holds the whole drawing
  Style st;
  st.strokeWidth = 3;
  ASSERT_EQ(m.setStyle(square, st), 0);
  undo::endContext();
  auto stamps = [&] {
    std::vector<uint64_t> out;
    for (ArtRef a : paths) EXPECT_EQ(m.timeStamp(a, 1, out.emplace_back()), 0);
    return out;
  };
  auto walked = [&] {
    std::vector<ArtRef> out;
    m.forEachArt(doc, [&](ArtRef a, int) {
      uint32_t bits = 0;
      EXPECT_EQ(m.userAttrs(a, attr::kSelected, bits), 0);
      if (bits) out.push_back(a);
    });
    return out;
  };
  auto matched = [&] { return m.matching(doc, {{-1, attr::kSelected, attr::kSelected}}); };
  const std::string none = dump();
  const std::vector<uint64_t> stampsBefore = stamps();
  undo::beginContext();
  for (size_t i = 0; i < paths.size(); i += 2)
    ASSERT_EQ(m.setUserAttrs(paths[i], attr::kSelected, attr::kSelected), 0);
  undo::endContext();
  ASSERT_EQ(undo::pastSteps(), 2);
  EXPECT_LT(undo::lastStepBytes(), paths.size() * sizeof(Style) / 20);
  EXPECT_EQ(stamps(), stampsBefore);
  const std::string half = dump();
  const std::vector<ArtRef> halfSelected = walked();
  EXPECT_EQ(halfSelected.size(), paths.size() / 2);
  EXPECT_EQ(matched(), halfSelected);
  ASSERT_TRUE(undo::undo());
  EXPECT_EQ(dump(), none);
  EXPECT_TRUE(walked().empty());
  EXPECT_TRUE(matched().empty());
  ASSERT_TRUE(undo::redo());
  EXPECT_EQ(dump(), half);
  EXPECT_EQ(matched(), halfSelected);
}

// Snapshots share the model's records: what the model hands out to read stays where it
// is and current as the art changes after a snapshot, and the snapshot keeps what it was.
TEST_F(Undo, RecordsStayWhereTheyAreAcrossSnapshots) {
  Model& m = Model::current();
  const std::vector<Segment>* segs = m.pathSegments(square);
  ASSERT_NE(segs, nullptr);
  const std::vector<Segment> original = *segs;
  const std::string before = dump();
  const auto saved = m.snapshot();
  Segment s{};
  s.p = s.in = s.out = {40, 40};
  ASSERT_EQ(m.setSegments(square, 1, 1, &s), 0);
  EXPECT_EQ(m.pathSegments(square), segs);
  EXPECT_EQ((*segs)[1].p, (Point{40, 40}));
  const auto edited = m.snapshot();
  const std::string after = dump();
  s.p = s.in = s.out = {60, 60};
  ASSERT_EQ(m.setSegments(square, 1, 1, &s), 0);
  m.restore(*saved);
  EXPECT_EQ(m.pathSegments(square), segs);
  EXPECT_EQ(*segs, original);
  EXPECT_EQ(dump(), before);
  m.restore(*edited);
  EXPECT_EQ((*segs)[1].p, (Point{40, 40}));
  EXPECT_EQ(dump(), after);
}

// Contexts that change nothing take no copy of the drawing (the snapshot kept from before
// serves), and steps made between them still undo and redo to the saved form each had,
// down to a nested dictionary's entry that moves no clock of its own.
TEST_F(Undo, StepsBetweenContextsThatChangeNothingRestoreTheSavedForm) {
  Model& m = Model::current();
  std::vector<ArtRef> paths;
  for (int i = 0; i < 3000; ++i) paths.push_back(path(i % 90));
  DictRef docDict, inner;
  ASSERT_EQ(m.documentDictionary(doc, docDict), 0);
  inner = m.newDictionary();
  ASSERT_EQ(m.set(inner, "depth", Value{int32_t{1}}), 0);
  ASSERT_EQ(m.set(docDict, "inner", Value{inner}), 0);
  ArrayRef list = m.newArray();
  ASSERT_EQ(m.insertAt(list, 0, Value{std::string("first")}), 0);
  ASSERT_EQ(m.set(docDict, "list", Value{list}), 0);
  m.release(docDict);
  auto innerNow = [&] {
    DictRef d;
    EXPECT_EQ(m.documentDictionary(doc, d), 0);
    const Value* v = m.get(d, "inner");
    m.release(d);
    return v ? std::get<DictRef>(*v) : DictRef{};
  };
  auto listNow = [&] {
    DictRef d;
    EXPECT_EQ(m.documentDictionary(doc, d), 0);
    const Value* v = m.get(d, "list");
    m.release(d);
    return v ? std::get<ArrayRef>(*v) : ArrayRef{};
  };
  undo::purge();
  auto nothing = [&] {
    for (int k = 0; k < 3; ++k) {
      undo::beginContext();
      Rect r;
      EXPECT_EQ(m.artBounds(paths[1234], 0, r), 0);
      undo::endContext();
    }
  };
  nothing();
  const auto kept = m.snapshot();
  nothing();
  EXPECT_EQ(m.snapshot(), kept);  // the same snapshot, no copy

  // Each step changes something else; the saved form before and after each is the oracle.
  const std::vector<std::function<void()>> steps{
      [&] {  // a segment and, in the same context, a nested entry and an array item
        Segment s{};
        s.p = s.in = s.out = {7, 8};
        ASSERT_EQ(m.setSegments(paths[2500], 0, 1, &s), 0);
        ASSERT_EQ(m.set(innerNow(), "depth", Value{int32_t{2}}), 0);
        ASSERT_EQ(m.setAt(listNow(), 0, Value{std::string("second")}), 0);
      },
      [&] {  // art removed and art made
        ASSERT_EQ(m.disposeArt(paths[10]), 0);
        path(77);
      },
      [&] {  // a style, a name and a document setting
        Style st;
        st.strokeWidth = 3;
        ASSERT_EQ(m.setStyle(paths[2999], st), 0);
        ASSERT_EQ(m.setArtName(paths[1500], "named"), 0);
        ASSERT_EQ(m.setRulerOrigin(doc, {12, 34}), 0);
      },
  };
  std::vector<std::string> saved{svgText(m, doc)};
  for (const auto& change : steps) {
    undo::beginContext();
    change();
    undo::endContext();
    nothing();
    saved.push_back(svgText(m, doc));
    EXPECT_NE(saved.back(), saved[saved.size() - 2]) << "the saved form shows the change";
  }
  ASSERT_EQ(undo::pastSteps(), 3);
  for (size_t i = saved.size() - 1; i-- > 0;) {
    ASSERT_TRUE(undo::undo());
    nothing();
    EXPECT_EQ(svgText(m, doc), saved[i]) << "undo to " << i;
  }
  auto entries = [&] {
    const Value* depth = m.get(innerNow(), "depth");
    const Value* item = m.at(listNow(), 0);
    return std::to_string(depth ? std::get<int32_t>(*depth) : -1) + " " +
           (item ? std::get<std::string>(*item) : std::string("none"));
  };
  EXPECT_EQ(entries(), "1 first");
  for (size_t i = 1; i < saved.size(); ++i) {
    ASSERT_TRUE(undo::redo());
    nothing();
    EXPECT_EQ(svgText(m, doc), saved[i]) << "redo to " << i;
  }
  EXPECT_EQ(entries(), "2 second");
}

TEST_F(Undo, SuspendedRecordingMakesNoSteps) {
  ASSERT_EQ(suite->SetRecordingSuspended(1), 0);
  HostBool on = 0;
  ASSERT_EQ(suite->IsRecordingSuspended(&on), 0);
  EXPECT_EQ(on, 1);
  undo::beginContext();
  path(20);
  undo::endContext();
  EXPECT_EQ(undo::pastSteps(), 0);
  ASSERT_EQ(suite->SetRecordingSuspended(0), 0);
  undo::beginContext();
  path(30);
  undo::endContext();
  EXPECT_EQ(undo::pastSteps(), 1);
}

TEST_F(Undo, ScenarioCommandsUndoAndRedo) {
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  EXPECT_FALSE(sc.run(host, "undo\n"));
  const std::string start = dump();
  undo::beginContext();
  changeEverything();
  undo::endContext();
  const std::string changed = dump();
  EXPECT_TRUE(sc.run(host, "expect-undo-steps 1\nundo\nexpect-undo-steps 0\n"))
      << (sc.failures().empty() ? "" : sc.failures().back());
  EXPECT_EQ(dump(), start);
  EXPECT_TRUE(sc.run(host, "redo\nexpect-undo-steps 1\n"));
  EXPECT_EQ(dump(), changed);
  EXPECT_FALSE(sc.run(host, "redo\n"));
}

}  // namespace
}  // namespace qxtest
