// The maker's live content made plain on documents built through the host's tables: notes,
// dictionary marks, mirrored copies, plug-in groups nested in one another, opacity masks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CleanupFixture.h"
#include "HostLog.h"
#include "host/DictionarySuites.h"
#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/pathops/ActiveContent.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {
namespace {

// These tests build documents through the host's suites and check what the active-content removal
// functions strip and what they leave alone. The fixture registers two plug-in groups, one
// standing for the maker's content and one for the host's blends, and its helpers write and read
// notes, dictionary marks and locks. Each test creates art, runs a removal function, then compares
// its result with the state of the art. Many repeat the call to show that a second run finds
// nothing. Dictionary references taken by the helpers collect in the fixture and are released when
// it is destroyed.
class PathmendActiveContent : public PathmendCleanupTest {
 protected:
  void SetUp() override {
    PathmendCleanupTest::SetUp();
    acquire(sAIExpand);
    acquire(qxartkit::sAISymbol);
    // The order matters: pluginArt picks from groups by position, so index 0 is the maker's group
    // and index 1 the host's blends.
    for (const char* name : {"BrivelTMPUG", "Adobe Path Blends"}) {
      HostPluginGroupHandle entry = nullptr;
      ASSERT_EQ(sAIPluginGroup->AddAIPluginGroup(nullptr, name, nullptr, 0, &entry), 0);
      groups.push_back(entry);
    }
  }
  void TearDown() override {
    // The log is read before the base class's TearDown runs. A match fails the test even when all
    // its own checks passed, and the whole log is printed with the failure.
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    PathmendCleanupTest::TearDown();
  }
  // A failing ASSERT here leaves only this helper: the failure is recorded, but the calling test
  // runs on with the note unset.
  void setNote(HostArtHandle a, const char* text) {
    HostUnicodeString s = nullptr;
    ASSERT_EQ(sAIUnicodeString->NewFromUTF8(text, -1, &s), 0);
    ASSERT_EQ(sAIArt->SetNote(a, s), 0);
    sAIUnicodeString->Dispose(s);
  }
  // Gives an empty string both for art without a note and when reading fails. Each UTF-16 unit is
  // narrowed to one char, so the result is exact only for ASCII notes such as the ones used here.
  std::string noteOf(HostArtHandle a) {
    HostUnicodeString s = nullptr;
    EXPECT_EQ(sAIUnicodeString->NewFromUTF8("", 0, &s), 0);
    std::string out;
    const char16_t* text = nullptr;
    int32_t length = 0;
    if (sAIArt->GetNote(a, s) == 0 && sAIUnicodeString->GetUTF16(s, &text, &length) == 0)
      for (int32_t i = 0; i < length; ++i) out.push_back(static_cast<char>(text[i]));
    sAIUnicodeString->Dispose(s);
    return out;
  }
  // Each call adds one more reference to dictionaries, even for the same art, and the destructor
  // releases them one by one. Callers must not release the returned reference themselves.
  HostDictionaryRef dictionaryOf(HostArtHandle a) {
    HostDictionaryRef d = nullptr;
    EXPECT_EQ(sAIArt->GetDictionary(a, &d), 0);
    dictionaries.push_back(d);
    return d;
  }
  void mark(HostArtHandle a, const char* key, int32_t value = 1) {
    ASSERT_EQ(sAIDictionary->SetIntegerEntry(dictionaryOf(a), sAIDictionary->Key(key), value), 0);
  }
  bool marked(HostArtHandle a, const char* key) {
    // Art without a dictionary answers false here, before dictionaryOf is called, so the question
    // neither fails an expectation nor adds a reference to the list.
    if (sAIArt->HasDictionary(a) == 0) return false;
    return sAIDictionary->IsKnown(dictionaryOf(a), sAIDictionary->Key(key)) != 0;
  }
  bool exists(HostArtHandle a) { return sAIArt->ValidArt(a, 1) != 0; }
  bool locked(HostArtHandle a) {
    int32_t attr = 0;
    // Only the kLocked bit is asked for, so any non-zero value means locked.
    EXPECT_EQ(sAIArt->GetArtUserAttr(a, hostart::kLocked, &attr), 0);
    return attr != 0;
  }
  // Plug-in art of the group `which` (0 the maker's, 1 the host's blends) whose result art
  // is `inside` (filled by the caller).
  HostArtHandle pluginArt(int which, HostArtHandle& result, HostArtHandle inside = nullptr) {
    // The art handle is returned and the result art comes back through the reference, so a caller
    // can nest content by passing one group's result as the parent of the next. `which` indexes
    // groups directly and has to be 0 or 1.
    HostArtHandle art = newArt(hostart::kPluginGroup, inside);
    EXPECT_EQ(sAIPluginGroup->UseAIPluginGroup(art, groups[static_cast<size_t>(which)]), 0);
    EXPECT_EQ(sAIPluginGroup->GetPluginArtResultArt(art, &result), 0);
    return art;
  }
  // Every art object of the document by its note, for art whose handle an expansion changed.
  std::vector<std::string> notesInDocument() {
    std::vector<std::string> out;
    for (HostArtHandle a : allDocumentArt()) {
      // Art without a note is skipped, so an empty list means that no art walked here carries one.
      const std::string n = noteOf(a);
      if (!n.empty()) out.push_back(n);
    }
    return out;
  }
  std::vector<HostPluginGroupHandle> groups;
  std::vector<HostDictionaryRef> dictionaries;

 public:
  ~PathmendActiveContent() override {
    // GoogleTest destroys the fixture after TearDown, so these releases come after the base class
    // has finished its own, hence the check of the suite pointer. A null entry stands for a
    // GetDictionary call that failed.
    for (HostDictionaryRef d : dictionaries)
      if (d != nullptr && sAICountedObject != nullptr) sAICountedObject->Release(d);
  }
};

// A note goes only when it is one of the marks as a whole: a mark with a space after it, or
// a note that merely holds one, stays.
TEST_F(PathmendActiveContent, MarkNotesAsAWhole) {
  struct Case {
    const char* note;
    bool removed;
  };
  // Nine exact marks, then five near misses. Besides the space and the embedded mark,
  // "QXMakeShape_Star" shows that starting with a mark is not enough, and "qxve1offset" that case
  // counts.
  const Case cases[] = {{"QXVE1BlockShadow", true},
                        {"QXVE1BlockConsumingShadow", true},
                        {"QXVE1Offset", true},
                        {"QXVE1Architect", true},
                        {"QXVE1Splatter", true},
                        {"QXMakeShape_", true},
                        {"QXTransformStartEndPath", true},
                        {"QXTransformRotatePath", true},
                        {"QXTransformScalePath", true},
                        {"QXVE1Offset ", false},
                        {"a QXTransformRotatePath b", false},
                        {"QXMakeShape_Star", false},
                        {"qxve1offset", false},
                        {"my own note", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const HostArtHandle a = newSquare(0, 0, 10);
    setNote(a, c.note);
    // The return value has to agree with the effect: true exactly when the note was cleared, false
    // when it was left as it stood.
    EXPECT_EQ(expandMakerEffectArt(a), c.removed);
    EXPECT_EQ(noteOf(a), c.removed ? "" : c.note);
  }
  EXPECT_FALSE(expandMakerEffectArt(newSquare(0, 0, 1))) << "no note";
}

TEST_F(PathmendActiveContent, LiveShapeAndCornerMarks) {
  const HostArtHandle both = newSquare(0, 0, 10), corners = newSquare(20, 0, 10);
  const HostArtHandle other = newSquare(40, 0, 10);
  // This path carries both strippable marks and a foreign key, so one call has to remove the two
  // and leave the third. The other paths hold one key each: "NodecraftKC" goes, while
  // "NodecraftDS" stays despite the shared prefix.
  mark(both, "NodecraftMF");
  mark(both, "NodecraftKC");
  mark(both, "keepme");
  mark(corners, "NodecraftKC");
  mark(other, "NodecraftDS");
  EXPECT_TRUE(stripNodecraftMarkers(both));
  EXPECT_FALSE(marked(both, "NodecraftMF") || marked(both, "NodecraftKC"));
  EXPECT_TRUE(marked(both, "keepme"));
  EXPECT_TRUE(stripNodecraftMarkers(corners));
  EXPECT_FALSE(stripNodecraftMarkers(corners)) << "nothing left the second time";
  EXPECT_FALSE(stripNodecraftMarkers(other));
  EXPECT_TRUE(marked(other, "NodecraftDS"));
  EXPECT_FALSE(stripNodecraftMarkers(newSquare(0, 0, 1))) << "no dictionary";
}

// Every mirrored copy of the top-level layer, in sublayers too, loses its mark and its lock,
// whatever side value it holds; another layer's copies keep theirs.
TEST_F(PathmendActiveContent, MirroredCopiesOfTheTopLevelLayer) {
  HostLayerHandle top = nullptr, sub = nullptr, other = nullptr;
  ASSERT_EQ(sAILayer->GetFirstLayer(&top), 0);
  // The sublayer sits inside the first layer, while the other layer is its sibling below and so
  // has a top level of its own.
  ASSERT_EQ(sAILayer->InsertLayer(top, hostart::kPlaceInsideOnTop, &sub), 0);
  ASSERT_EQ(sAILayer->InsertLayer(top, hostart::kPlaceBelow, &other), 0);
  HostArtHandle topArt = nullptr, subArt = nullptr, otherArt = nullptr;
  ASSERT_EQ(sAIArt->GetFirstArtOfLayer(top, &topArt), 0);
  ASSERT_EQ(sAIArt->GetFirstArtOfLayer(sub, &subArt), 0);
  ASSERT_EQ(sAIArt->GetFirstArtOfLayer(other, &otherArt), 0);
  std::vector<HostArtHandle> copies;
  // Sides 0, 1 and 2 go on the top layer and side 7 into the sublayer, so the copies span both
  // levels. Side 0 shows that a mark counts by being present, not by a non-zero value.
  for (int32_t side : {0, 1, 2, 7}) {
    const HostArtHandle a = newSquare(side * 10.0, 0, 5, side == 7 ? subArt : topArt);
    mark(a, "RFMirroredv1", side);
    ASSERT_EQ(sAIArt->SetArtUserAttr(a, hostart::kLocked, hostart::kLocked), 0);
    copies.push_back(a);
  }
  const HostArtHandle plain = newSquare(0, 50, 5, topArt);
  const HostArtHandle elsewhere = newSquare(0, 90, 5, otherArt);
  mark(elsewhere, "RFMirroredv1", 1);
  // The result is the number of copies flattened: three on the top layer and one in the sublayer.
  // The marked square on the other layer is not counted.
  EXPECT_EQ(flattenMirrorMarkers(sub), 4) << "climbs from the sublayer to its top-level layer";
  for (HostArtHandle a : copies) {
    EXPECT_FALSE(marked(a, "RFMirroredv1"));
    EXPECT_FALSE(locked(a));
  }
  EXPECT_FALSE(locked(plain));
  EXPECT_TRUE(marked(elsewhere, "RFMirroredv1"));
  // With the marks gone the same layer yields zero, this time started from the top layer itself.
  EXPECT_EQ(flattenMirrorMarkers(top), 0);
}

// A maker's plug-in group whose result holds another one and a marked path: the passes
// reach what each expansion lets out; the host's own plug-in art stays.
TEST_F(PathmendActiveContent, NestedContentOverPasses) {
  // The tree is group > outer > inner > noted square, with the marked path beside inner and the
  // blend beside outer. The noted square comes free only after two expansions, which a single pass
  // over the initial art would not reach.
  HostArtHandle outerResult = nullptr, innerResult = nullptr, blendResult = nullptr;
  const HostArtHandle group = newArt(hostart::kGroup);
  const HostArtHandle outer = pluginArt(0, outerResult, group);
  const HostArtHandle inner = pluginArt(0, innerResult, outerResult);
  setNote(newSquare(0, 0, 10, innerResult), "QXVE1Offset");
  const HostArtHandle markedPath = newSquare(20, 0, 10, outerResult);
  mark(markedPath, "NodecraftMF");
  const HostArtHandle blend = pluginArt(1, blendResult, group);
  newSquare(40, 0, 10, blendResult);
  EXPECT_TRUE(removeActiveContent(group, true));
  EXPECT_FALSE(exists(outer));
  EXPECT_FALSE(exists(inner));
  EXPECT_TRUE(exists(blend));
  // The search covers the whole document because expansion may give the noted square a new handle,
  // so its old one can't be relied on.
  EXPECT_TRUE(notesInDocument().empty());
  for (HostArtHandle a : allDocumentArt()) {
    EXPECT_FALSE(marked(a, "NodecraftMF"));
    EXPECT_FALSE(isMakerPluginArt(a));
  }
  EXPECT_FALSE(removeActiveContent(group, true)) << "nothing left to change";
}

// Without the root in the first pass, the root's own note stays.
TEST_F(PathmendActiveContent, TheRootOnlyWhenAsked) {
  const HostArtHandle group = newArt(hostart::kGroup);
  setNote(group, "QXMakeShape_");
  const HostArtHandle child = newSquare(0, 0, 10, group);
  setNote(child, "QXVE1Splatter");
  // False leaves out only the root: the child below it still loses its note, which is why the call
  // reports a change.
  EXPECT_TRUE(removeActiveContent(group, false));
  EXPECT_EQ(noteOf(group), "QXMakeShape_");
  EXPECT_EQ(noteOf(child), "");
  // The child is already clean, so this true can come only from the root's own note.
  EXPECT_TRUE(removeActiveContent(group, true));
  EXPECT_EQ(noteOf(group), "");
}

// The whole document: mirror layers, marks, plug-in groups and an opacity mask whose art is
// live; a mask with nothing live keeps its art as it was; a second run finds nothing.
TEST_F(PathmendActiveContent, TheWholeDocument) {
  HostLayerHandle layer = nullptr;
  ASSERT_EQ(sAILayer->GetFirstLayer(&layer), 0);
  HostArtHandle layerArt = nullptr;
  ASSERT_EQ(sAIArt->GetFirstArtOfLayer(layer, &layerArt), 0);
  mark(layerArt, "ReflectaRF");
  const HostArtHandle copy = newSquare(0, 0, 10);
  mark(copy, "RFMirroredv1", 2);
  const HostArtHandle shape = newSquare(20, 0, 10);
  setNote(shape, "QXTransformScalePath");
  const HostArtHandle kept = newSquare(40, 0, 10);
  setNote(kept, "QXTransformScalePath and more");
  HostArtHandle result = nullptr;
  const HostArtHandle tiles = pluginArt(0, result);
  newSquare(60, 0, 10, result);
  const HostArtHandle maskedArt = newSquare(80, 0, 10);
  ASSERT_EQ(sAIMask->CreateMask(maskedArt), 0);
  HostMaskRef mask = nullptr;
  ASSERT_EQ(sAIMask->GetMask(maskedArt, &mask), 0);
  const HostArtHandle maskArt = sAIMask->GetArt(mask);
  // The mask reference is released once its art is known; the art handle is used further on while
  // the mask stays attached to its object. The same variable then serves the second mask.
  sAIMask->Release(mask);
  const HostArtHandle liveInMask = newSquare(80, 0, 10, maskArt);
  mark(liveInMask, "NodecraftKC");
  const HostArtHandle plainMasked = newSquare(100, 0, 10);
  ASSERT_EQ(sAIMask->CreateMask(plainMasked), 0);
  ASSERT_EQ(sAIMask->GetMask(plainMasked, &mask), 0);
  const HostArtHandle plainMaskArt = sAIMask->GetArt(mask);
  sAIMask->Release(mask);
  const HostArtHandle plainInMask = newSquare(100, 0, 10, plainMaskArt);
  // The trailing space makes this note no mark, so the second mask holds nothing live.
  setNote(plainInMask, "QXVE1Offset ");
  std::vector<HostArtHandle> expected;
  // The snapshot is taken before the run and leaves out just the plug-in group and its result art.
  // The square inside stays in the list, so it must survive under the same handle.
  for (HostArtHandle a : allDocumentArt())
    if (a != tiles && a != result) expected.push_back(a);

  const ActiveContentRemoval done = removeDocumentActiveContent();
  EXPECT_TRUE(done.changed);
  EXPECT_TRUE(done.mirrorsFlattened);
  EXPECT_FALSE(marked(layerArt, "ReflectaRF"));
  EXPECT_FALSE(marked(copy, "RFMirroredv1"));
  EXPECT_EQ(noteOf(shape), "");
  EXPECT_EQ(noteOf(kept), "QXTransformScalePath and more");
  EXPECT_FALSE(exists(tiles));
  EXPECT_FALSE(marked(liveInMask, "NodecraftKC"));
  EXPECT_EQ(noteOf(plainInMask), "QXVE1Offset ");
  // The probes are gone; the tiles' one square took the plug-in group's place.
  std::vector<HostArtHandle> after = allDocumentArt();
  // Both lists are sorted because the check is about which handles exist, not about their stacking
  // order.
  std::sort(after.begin(), after.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(after, expected);

  const ActiveContentRemoval again = removeDocumentActiveContent();
  EXPECT_FALSE(again.changed);
  EXPECT_FALSE(again.mirrorsFlattened);
}

// A symbol whose definition holds an offset's result art gets a plain definition; its
// instance stays linked; a symbol with nothing live keeps its definition; no copy is left.
TEST_F(PathmendActiveContent, SymbolDefinitionsThroughACopy) {
  const HostArtHandle source = newArt(hostart::kGroup);
  setNote(newSquare(0, 0, 10, source), "QXVE1Offset");
  newSquare(20, 0, 10, source);
  const HostArtHandle plainSource = newSquare(100, 100, 10);
  setNote(plainSource, "QXVE1Offset ");
  HostUnicodeString name = nullptr;
  HostPatternHandle live = nullptr, plain = nullptr;
  ASSERT_EQ(sAIUnicodeString->NewFromUTF8("Live", -1, &name), 0);
  ASSERT_EQ(qxartkit::sAISymbol->NewSymbol(source, name, &live), 0);
  sAIUnicodeString->Dispose(name);
  ASSERT_EQ(sAIUnicodeString->NewFromUTF8("Plain", -1, &name), 0);
  ASSERT_EQ(qxartkit::sAISymbol->NewSymbol(plainSource, name, &plain), 0);
  sAIUnicodeString->Dispose(name);
  // With both sources disposed, the live note remains only inside the symbol definition, so the
  // change reported below can't come from ordinary document art.
  ASSERT_EQ(sAIArt->DisposeArt(source), 0);
  ASSERT_EQ(sAIArt->DisposeArt(plainSource), 0);
  // An identity matrix with a shift of 200 in both directions, so the instance is placed without
  // scaling or rotation.
  const HostRealMatrix at{1, 0, 0, 1, 200, 200};
  HostArtHandle instance = nullptr;
  ASSERT_EQ(qxartkit::sAISymbol->PlaceSymbol(live, &at, &instance), 0);
  HostArtHandle plainBefore = nullptr;
  ASSERT_EQ(qxartkit::sAISymbol->GetSymbolDefinition(plain, &plainBefore), 0);
  // Taken after the instance is placed and the sources are gone. It is compared unsorted at the
  // end, so the run must keep both the handles and their order.
  const std::vector<HostArtHandle> art = allDocumentArt();

  EXPECT_TRUE(removeDocumentActiveContent().changed);
  HostArtHandle definition = nullptr;
  ASSERT_EQ(qxartkit::sAISymbol->GetSymbolDefinition(live, &definition), 0);
  std::vector<HostArtHandle> inside;
  walkArtTree(definition, inside);
  // The count also guards the loop after it, which would pass without checking a single note if
  // the definition were empty.
  ASSERT_EQ(inside.size(), 2u);
  for (HostArtHandle a : inside) EXPECT_EQ(noteOf(a), "");
  HostPatternHandle linked = nullptr;
  ASSERT_EQ(qxartkit::sAISymbol->GetSymbolOfInstance(instance, &linked), 0);
  // The live symbol keeps its own handle while its definition is replaced, so the instance needs
  // no relinking.
  EXPECT_EQ(linked, live);
  HostArtHandle plainAfter = nullptr;
  ASSERT_EQ(qxartkit::sAISymbol->GetSymbolDefinition(plain, &plainAfter), 0);
  EXPECT_EQ(plainAfter, plainBefore) << "nothing live: the definition stays";
  EXPECT_EQ(allDocumentArt(), art) << "the copies are gone";
  EXPECT_FALSE(removeDocumentActiveContent().changed);
}

}  // namespace
}  // namespace pathmend
