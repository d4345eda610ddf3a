// What the editors keep outside the document: the editor colour's favourites form, each
// editor's favourite record with its clamps, and the prototypes' preferences.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "SettingsTestSupport.h"
#include "plugin_base/QXFile.h"
#include "vestora/editors/DropShadowEditor.h"
#include "vestora/editors/EditorKinds.h"
#include "vestora/editors/FreeDistortEditor.h"
#include "vestora/editors/GaussianBlurEditor.h"
#include "vestora/editors/GlowEditors.h"
#include "vestora/editors/OffsetPathEditor.h"
#include "vestora/editors/TransformEditor.h"
#include "vestora/panels/EditorColor.h"

namespace vestora {
namespace {

namespace fs = std::filesystem;

// A byte writer for hand-made records, in the machine's (little-endian) order.
struct Bytes {
  std::vector<uint8_t> data;
  template <class T>
  Bytes& put(T v) {
    // Copies the value's own bytes, so the argument's type decides the field's width: a flag must
    // be passed as int16_t and a count as int32_t, or every later field shifts. Only plain values
    // without pointers or padding make sense here.
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    data.insert(data.end(), p, p + sizeof v);
    return *this;
  }
};

// Gives each test one scratch file for records. Every write goes to the same path, so bytes needed
// for a later comparison must be fetched before the next write.
class EditorRecords : public test::SettingsTest {
 protected:
  fs::path file() const { return appData / "record.bin"; }
  // Writes with `write`, then reads back with `read`: read's answer.
  bool roundTrip(const std::function<void(QXFile&)>& write,
                 const std::function<bool(QXFile&)>& read) {
    {
      // The writer lives in its own scope: it is committed and destroyed before the same path is
      // opened for reading.
      QXFile out;
      EXPECT_TRUE(out.openForWrite(newPath(file())));
      write(out);
      EXPECT_TRUE(out.commitWrite());
    }
    QXFile in;
    EXPECT_TRUE(in.openForRead(newPath(file())));
    return read(in);
  }
  // Writes the bytes directly and not through an editor, so a record can hold values beyond the
  // ranges or stop in the middle.
  bool readBytes(const Bytes& b, const std::function<bool(QXFile&)>& read) {
    writeBytes(file(), b.data);
    QXFile in;
    EXPECT_TRUE(in.openForRead(newPath(file())));
    return read(in);
  }
  // The paths go first, while what the base fixture set up still stands; the base's own clean-up
  // comes last.
  void TearDown() override {
    disposePaths();
    SettingsTest::TearDown();
  }
};

TEST_F(EditorRecords, ColoursOfEveryKindComeBackAsWritten) {
  EditorColor grey;
  grey.fill.color.kind = colorkind::kGray;
  grey.fill.color.c.gray = 0.25;
  grey.fill.overprint = 1;
  EditorColor rgb;
  rgb.fill.color.kind = colorkind::kThree;
  rgb.fill.color.c.three = {0.1, 0.2, 0.3};
  EditorColor custom;
  custom.fill.color.kind = colorkind::kCustom;
  custom.fill.color.c.custom.tint = 0.4;
  custom.definition = {1, 7, {0.9, 0.5, 0.1, 0}};  // RGB
  const char16_t name[] = u"Brand Orange";
  // sizeof counts the terminating zero too: 12 letters and the end make 13 units, 26 bytes.
  std::memcpy(custom.name, name, sizeof name);
  for (const EditorColor& c : {EditorColor::black(), grey, rgb, custom}) {
    SCOPED_TRACE(c.fill.color.kind);
    // Starts white, so that for the black row a reader that changed nothing would be noticed.
    EditorColor back = EditorColor::white();
    ASSERT_TRUE(roundTrip([&](QXFile& f) { EXPECT_TRUE(writeEditorColor(c, f)); },
                          [&](QXFile& f) { return readEditorColor(back, f); }));
    EXPECT_EQ(back.fill.color.kind, c.fill.color.kind);
    EXPECT_EQ(back.fill.overprint, c.fill.overprint);
    // For a custom colour the length is 0 and the comparison passes by itself, because that
    // payload holds a handle which does not survive the file; its fields are checked one by one
    // below. The other kinds compare the first four doubles, 32 bytes, whichever of them the kind
    // uses.
    EXPECT_EQ(std::memcmp(&back.fill.color.c, &c.fill.color.c,
                          c.fill.color.kind == colorkind::kCustom ? 0 : sizeof(double) * 4),
              0);
    if (c.isCustom()) {
      EXPECT_EQ(back.fill.color.c.custom.tint, 0.4);
      EXPECT_EQ(back.fill.color.c.custom.color, nullptr);  // never a handle of another run
      EXPECT_EQ(back.definition.kind, 1);
      EXPECT_EQ(back.definition.flags, 7u);
      EXPECT_EQ(back.definition.c[0], 0.9);
      EXPECT_EQ(back.definition.c[2], 0.1);
      EXPECT_EQ(std::u16string(back.name), u"Brand Orange");
    }
  }
}

TEST_F(EditorRecords, OutOfRangeColourFieldsAreClamped) {
  struct Case {
    int32_t kind;
    int32_t readKind;
    int components;
  };
  // Kind 7 reads as RGB, -3 as grey, each with its payload.
  for (const Case& c : {Case{7, colorkind::kThree, 3}, Case{-3, colorkind::kGray, 1}}) {
    Bytes b;
    b.put(c.kind);
    // The first component lies above the range and the rest below it, so an RGB record tests both
    // ends: 1.5 reads as 1 and -0.5 as 0.
    for (int i = 0; i < c.components; ++i) b.put(i == 0 ? 1.5 : -0.5);
    b.put(int16_t{2});  // overprint 2 reads as 1
    EditorColor back;
    ASSERT_TRUE(readBytes(b, [&](QXFile& f) { return readEditorColor(back, f); }));
    EXPECT_EQ(back.fill.color.kind, c.readKind);
    EXPECT_EQ(back.fill.overprint, 1);
    if (c.readKind == colorkind::kThree) {
      EXPECT_EQ(back.fill.color.c.three.red, 1);
      EXPECT_EQ(back.fill.color.c.three.green, 0);
    } else {
      EXPECT_EQ(back.fill.color.c.gray, 1);
    }
  }
  // A custom colour of kind 5 reads as Lab (2) with its components in Lab's ranges; a
  // name stored without its end is ended.
  Bytes b;
  b.put(colorkind::kCustom).put(0.5);
  for (int i = 0; i < kEditorColorNameUnits; ++i) b.put(int16_t{'x'});
  // The flags (0) come before the definition's kind (5) in the record, the reverse of their order
  // in the structure. The components then clamp each to its own range: 140 to 100, -300 to -128
  // and 300 to 127. The overprint closes the record, as it does for the other kinds.
  b.put(int32_t{0}).put(int32_t{5}).put(140.0).put(-300.0).put(300.0).put(int16_t{0});
  EditorColor lab;
  ASSERT_TRUE(readBytes(b, [&](QXFile& f) { return readEditorColor(lab, f); }));
  EXPECT_EQ(lab.definition.kind, 2);
  EXPECT_EQ(lab.definition.c[0], 100);
  EXPECT_EQ(lab.definition.c[1], -128);
  EXPECT_EQ(lab.definition.c[2], 127);
  EXPECT_EQ(lab.name[kEditorColorNameUnits - 1], 0);
  // Every unit was written as 'x', and the reader gives up the last one for the terminator, which
  // leaves one letter fewer than the field holds.
  EXPECT_EQ(std::u16string(lab.name).size(), size_t{kEditorColorNameUnits - 1});
}

TEST_F(EditorRecords, DropShadowFavouritesRoundTripAndClamp) {
  auto shadow = ELEDropShadow::makeDefault();
  shadow->horizontal = -12.5;
  shadow->vertical = 3;
  shadow->opacity = 0.4;
  shadow->blur = 9;
  shadow->blendMode = 3;
  shadow->setEffectPosition(effectpos::kFill);
  auto back = ELEDropShadow::makeDefault();
  ASSERT_TRUE(roundTrip([&](QXFile& f) { shadow->writeFavorite(f); },
                        [&](QXFile& f) { return back->readFavorite(f); }));
  EXPECT_EQ(back->horizontal, -12.5);
  EXPECT_EQ(back->vertical, 3);
  EXPECT_EQ(back->opacity, 0.4);
  EXPECT_EQ(back->blur, 9);
  EXPECT_EQ(back->blendMode, 3);
  // The position has two numberings: effectPosition() answers with the effectpos constants, while
  // position() answers with the favourites' own number. The record must bring back both.
  EXPECT_EQ(back->effectPosition(), effectpos::kFill);
  EXPECT_EQ(back->position(), 1);  // the favourites' number of a fill

  // Out of range: offsets to 1000, blur to 144, colour source 7 to 1 (darkness), blend 40
  // to 15, position to 3.
  Bytes b;
  // The order is horizontal, vertical, opacity, darkness, blur, colour source. Opacity 2.0 ends as
  // 1 and darkness 150 as 100; the two offsets test both signs of the limit.
  b.put(5000.0).put(-5000.0).put(2.0).put(150.0).put(500.0).put(int32_t{7});
  // The colour sits inside the record in its own form, here a grey with one component and a 16-bit
  // overprint, followed by the blend mode and the position. A different colour kind would change
  // the record's length.
  b.put(colorkind::kGray).put(0.5).put(int16_t{0}).put(int32_t{40}).put(int32_t{9});
  auto clamped = ELEDropShadow::makeDefault();
  ASSERT_TRUE(readBytes(b, [&](QXFile& f) { return clamped->readFavorite(f); }));
  EXPECT_EQ(clamped->horizontal, 1000);
  EXPECT_EQ(clamped->vertical, -1000);
  EXPECT_EQ(clamped->opacity, 1);
  EXPECT_EQ(clamped->darkness, 100);
  EXPECT_EQ(clamped->blur, 144);
  EXPECT_EQ(clamped->colorSource, 1);
  EXPECT_EQ(clamped->blendMode, 15);
  EXPECT_EQ(clamped->effectPosition(), 3);

  // A short record answers false and keeps what was read, clamped.
  Bytes shortRecord;
  // Two doubles, 16 bytes: the record ends where the opacity should begin, so the offsets are
  // taken and the opacity keeps the prototype's 0.75.
  shortRecord.put(2000.0).put(4.0);
  auto part = ELEDropShadow::makeDefault();
  EXPECT_FALSE(readBytes(shortRecord, [&](QXFile& f) { return part->readFavorite(f); }));
  EXPECT_EQ(part->horizontal, 1000);
  EXPECT_EQ(part->vertical, 4);
  EXPECT_EQ(part->opacity, 0.75);  // not reached
}

TEST_F(EditorRecords, GaussianBlurKeepsItsSizeInFavouritesAndPreferences) {
  auto blur = ELEGaussianBlur::makeDefault();
  blur->size = 0.5;
  auto back = ELEGaussianBlur::makeDefault();
  ASSERT_TRUE(roundTrip([&](QXFile& f) { blur->writeFavorite(f); },
                        [&](QXFile& f) { return back->readFavorite(f); }));
  EXPECT_EQ(back->size, 0.5);
  Bytes b;
  // The record is just the size and the position. 1e6 stops at 1000 and position -4 at 0.
  b.put(1e6).put(int32_t{-4});
  ASSERT_TRUE(readBytes(b, [&](QXFile& f) { return back->readFavorite(f); }));
  EXPECT_EQ(back->size, 1000);
  EXPECT_EQ(back->effectPosition(), 0);

  // Preferences: saved, then loaded into a fresh prototype; a missing key keeps the value.
  blur->setEffectPosition(effectpos::kPre);
  blur->saveDefaults();
  auto loaded = ELEGaussianBlur::makeDefault();
  loaded->loadDefaults();
  EXPECT_EQ(loaded->size, 0.5);
  EXPECT_EQ(loaded->effectPosition(), effectpos::kPre);
}

TEST_F(EditorRecords, GaussianBlurReadsItsPixelsAtTheDocumentsResolution) {
  acquire(sAIDictionary);
  acquire(sAICountedObject);
  // resolution() hands out a shared function that every Gaussian blur asks, so the replacement
  // affects more than this test's objects and is taken back at the end.
  ELEGaussianBlur::resolution() = [] { return 300.0; };
  struct Case {
    int32_t madeAt;  // "PrevDres"; 0 stands for a broken value
    double blur, shown, size;
  };
  // 6 pixels at 72 are 25 at 300; a resolution of 0 or less is read as the current one.
  const Case cases[] = {{72, 6, 25, 6.0 / 72}, {0, 6, 6, 6.0 / 300}, {-5, 30, 30, 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.madeAt);
    HostDictionaryRef d = nullptr;
    ASSERT_EQ(sAIDictionary->CreateDictionary(&d), 0);
    sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("PrevDres"), c.madeAt);
    sAIDictionary->SetRealEntry(d, sAIDictionary->Key("blur"), c.blur);
    auto blur = ELEGaussianBlur::makeDefault();
    blur->readParameters(d, false);
    EXPECT_NEAR(blur->shownPixelRadius, c.shown, 1e-12);
    // The size is kept in inches, pixels divided by the resolution they were made at: 6 / 72 is
    // 1/12 inch, which at 300 shows as 25 pixels. For -5 the divisor is the current 300, so 30
    // pixels give 0.1 inch and stay 30.
    EXPECT_NEAR(blur->size, c.size, 1e-15);
    // Writing stores the shown pixels together with the current resolution. The pair must change
    // together: 25 at 300 is still 1/12 inch, while 25 beside the old 72 would read back as a
    // larger blur.
    blur->writeParameters(d, false);
    int32_t at = 0;
    double pixels = 0;
    sAIDictionary->GetIntegerEntry(d, sAIDictionary->Key("PrevDres"), &at);
    sAIDictionary->GetRealEntry(d, sAIDictionary->Key("blur"), &pixels);
    EXPECT_EQ(at, 300);
    EXPECT_NEAR(pixels, c.shown, 1e-12);
    // The dictionary created in this round is released here; each round makes its own.
    sAICountedObject->Release(d);
  }
  // The padding of the default size (1/12 inch): 6 x e points, rounded, 16.
  EXPECT_EQ(ELEGaussianBlur::makeDefault()->rasterPadding(), 16);
  ELEGaussianBlur::resolution() = nullptr;
}

TEST_F(EditorRecords, TransformReadsItsCopiesAndReferencePointWithinTheirRanges) {
  acquire(sAIDictionary);
  acquire(sAICountedObject);
  struct Case {
    int32_t copies, point;  // stored
    int32_t readCopies, readPoint;
  };
  // The largest int32 shows that the limit holds at the type's end, the second row that the limits
  // themselves pass unchanged, and the last that negatives become 0.
  const Case cases[] = {
      {2147483647, 99, 1000, 8}, {1000, 8, 1000, 8}, {7, 6, 7, 6}, {-3, -5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copies);
    HostDictionaryRef d = nullptr;
    ASSERT_EQ(sAIDictionary->CreateDictionary(&d), 0);
    sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("numCopies"), c.copies);
    sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("pinPoint"), c.point);
    auto t = ELETransform::makeDefault();
    t->readParameters(d, false);
    EXPECT_EQ(t->copies, c.readCopies);
    EXPECT_EQ(t->referencePoint, c.readPoint);
    sAICountedObject->Release(d);
  }
}

TEST_F(EditorRecords, EveryKindsFavouriteReadsBackToTheSameRecord) {
  // Each kind's editor with values away from its defaults: written, read into a fresh
  // one, written again, the two records are the same bytes.
  for (int kind = 0; kind < editorkind::kCount; ++kind) {
    EditorRef editor = makePrototype(kind);
    // A kind may have no prototype; it is passed over and does not fail the test.
    if (!editor) continue;
    SCOPED_TRACE(kind);
    // Set away from the start so that the last check of the loop, position() equal to 1, shows
    // that the value came through the file.
    editor->setEffectPosition(effectpos::kFill);
    std::shared_ptr<FavoriteEditor> out = asFavoriteEditor(editor);
    ASSERT_NE(out, nullptr);
    std::shared_ptr<FavoriteEditor> back = asFavoriteEditor(makePrototype(kind));
    ASSERT_TRUE(roundTrip([&](QXFile& f) { out->writeFavorite(f); },
                          [&](QXFile& f) { return back->readFavorite(f); }));
    // Taken now because the second round trip overwrites the same file.
    const std::vector<uint8_t> first = bytesOf(file());
    // Only the writing matters this time, so the reader accepts the file without looking at it.
    roundTrip([&](QXFile& f) { back->writeFavorite(f); }, [](QXFile&) { return true; });
    EXPECT_EQ(bytesOf(file()), first);
    EXPECT_EQ(back->position(), 1);
  }
}

TEST_F(EditorRecords, OutOfRangeRecordsAndPreferencesAreClamped) {
  // Transform: scale 55 reads as 40, 1200 copies as 1000.
  Bytes tr;
  tr.put(0.0).put(0.0).put(55.0).put(1.0).put(0.0);
  // Six 16-bit flags. The value 2 shows that a flag need not be exactly 1 to count as set.
  for (int i = 0; i < 6; ++i) tr.put(int16_t{2});
  tr.put(int32_t{1200}).put(int32_t{4}).put(int32_t{3});
  auto t = ELETransform::makeDefault();
  ASSERT_TRUE(readBytes(tr, [&](QXFile& f) { return t->readFavorite(f); }));
  EXPECT_EQ(t->scaleH, 40);
  EXPECT_EQ(t->copies, 1000);
  EXPECT_TRUE(t->reflectX);
  // Free Distort: a coordinate of 20000 reads as 16384.
  Bytes fd;
  // The points are stored as horizontal and vertical pairs, source before destination. Index 5 is
  // the second half of pair 2, hence source[2].v.
  for (int i = 0; i < 16; ++i) fd.put(i == 5 ? 20000.0 : 1.0);
  fd.put(int32_t{3});
  auto d = ELEFreeDistort::makeDefault();
  ASSERT_TRUE(readBytes(fd, [&](QXFile& f) { return d->readFavorite(f); }));
  EXPECT_EQ(d->source[2].v, 16384);
  // Preferences with negative flags: "TR/rotation" 1.5 with its flag loads as -1.5, and
  // "FD/dst1X" 50 with its flag as -50.
  sAIPreference->PutRealPreference("Vestora", "TR/rotation", 1.5);
  // The sign lives under the same key with an N added, apart from the value itself.
  sAIPreference->PutBooleanPreference("Vestora", "TR/rotationN", 1);
  sAIPreference->PutRealPreference("Vestora", "FD/dst1X", 50);
  sAIPreference->PutBooleanPreference("Vestora", "FD/dst1XN", 1);
  // Both editors still hold the records read above, so the negative values checked next can only
  // come from the preferences.
  t->loadDefaults();
  d->loadDefaults();
  EXPECT_EQ(t->rotation, -1.5);
  EXPECT_EQ(d->destination[1].h, -50);
}

TEST_F(EditorRecords, GlowsAndFeatherReadTheirDictionaryDefaults) {
  acquire(sAIDictionary);
  acquire(sAICountedObject);
  HostDictionaryRef empty = nullptr;
  ASSERT_EQ(sAIDictionary->CreateDictionary(&empty), 0);
  // A new glow starts with Screen, but a dictionary without "blnd" reads Multiply.
  auto inner = ELEInnerGlow::makeDefault();
  EXPECT_EQ(inner->blendMode, 2);
  // Read into the same object whose blend mode was just checked, so the change from 2 to 1 shows
  // that a missing key is given the dictionary's default and does not keep the current value.
  inner->readParameters(empty, false);
  EXPECT_EQ(inner->blendMode, 1);
  EXPECT_EQ(inner->glowType, 1);
  EXPECT_EQ(inner->colour.fill.color.c.four.black, 0);  // white
  EXPECT_FALSE(inner->hasContour());
  auto outer = ELEOuterGlow::makeDefault();
  outer->readParameters(empty, false);
  EXPECT_EQ(outer->blendMode, 1);
  EXPECT_EQ(outer->colour.fill.color.c.four.black, 1);  // black
  EXPECT_TRUE(outer->hasContour());
  // A Feather without "Radius" reads 5; a prototype starts with 12.
  auto feather = ELEFeather::makeDefault();
  EXPECT_EQ(feather->radius, 12);
  feather->readParameters(empty, false);
  EXPECT_EQ(feather->radius, 5);
  EXPECT_TRUE(feather->contourRequiresRasterize());
  sAICountedObject->Release(empty);
  // A glow type of 3 in a favourite reads as 1.
  Bytes b;
  b.put(0.5).put(3.0).put(colorkind::kGray).put(1.0).put(int16_t{0});
  // After the colour come the blend mode (4), the glow type (3) and the position (2). Only the
  // glow type is out of range, and the fields around it must still arrive unchanged.
  b.put(int32_t{4}).put(int32_t{3}).put(int32_t{2});
  ASSERT_TRUE(readBytes(b, [&](QXFile& f) { return inner->readFavorite(f); }));
  EXPECT_EQ(inner->glowType, 1);
  EXPECT_EQ(inner->blendMode, 4);
  EXPECT_EQ(inner->effectPosition(), 2);
}

TEST_F(EditorRecords, NonFiniteStoredValuesTakeTheirDefaults) {
  acquire(sAIDictionary);
  acquire(sAICountedObject);
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  // Clamping alone would not do here: NaN compares false with every limit, and an infinite offset
  // would end at 1000 where 7 is expected.
  for (double bad : {kNaN, kInf, -kInf}) {
    SCOPED_TRACE(bad);
    // The effect's dictionary: each key reads as its editor's default.
    HostDictionaryRef d = nullptr;
    ASSERT_EQ(sAIDictionary->CreateDictionary(&d), 0);
    // One dictionary serves four editors, each of which picks out its own key and finds the same
    // bad number there.
    for (const char* key : {"horz", "ofst", "Radius", "rotate_Radians"})
      sAIDictionary->SetRealEntry(d, sAIDictionary->Key(key), bad);
    auto shadow = ELEDropShadow::makeDefault();
    shadow->readParameters(d, false);
    EXPECT_EQ(shadow->horizontal, 7);
    auto offset = ELEOffsetPath::makeDefault();
    // Moved off the default, so the 10 expected below must have been set by the read and cannot be
    // a value that was merely left alone.
    offset->offset = 3;
    offset->readParameters(d, false);
    EXPECT_EQ(offset->offset, 10);
    auto feather = ELEFeather::makeDefault();
    feather->readParameters(d, false);
    EXPECT_EQ(feather->radius, 5);
    auto transform = ELETransform::makeDefault();
    transform->readParameters(d, false);
    EXPECT_EQ(transform->rotation, 0);
    sAICountedObject->Release(d);
    // A favourite and a preference leave the prototype's value as it was.
    auto blur = ELEGaussianBlur::makeDefault();
    // Again not the default, but for the opposite reason: favourites and preferences must leave
    // the present value alone, and 4 tells that apart from a reset.
    blur->size = 4;
    Bytes fav;
    // The position follows the bad size and must still be read; a value that is refused does not
    // end the record or make the read fail.
    fav.put(bad).put(int32_t{2});
    ASSERT_TRUE(readBytes(fav, [&](QXFile& f) { return blur->readFavorite(f); }));
    EXPECT_EQ(blur->size, 4);
    EXPECT_EQ(blur->effectPosition(), 2);
    sAIPreference->PutRealPreference("Vestora", "GB/size", bad);
    blur->loadDefaults();
    EXPECT_EQ(blur->size, 4);
    // An editor colour's component.
    Bytes colour;
    colour.put(colorkind::kThree).put(bad).put(0.5).put(0.25).put(int16_t{0});
    EditorColor back;
    // The kind is set beforehand so that the old red, 0.1, is there to be kept. Only the bad
    // component falls back; green takes the record's 0.5.
    back.fill.color.kind = colorkind::kThree;
    back.fill.color.c.three = {0.1, 0.2, 0.3};
    ASSERT_TRUE(readBytes(colour, [&](QXFile& f) { return readEditorColor(back, f); }));
    EXPECT_EQ(back.fill.color.c.three.red, 0.1);
    EXPECT_EQ(back.fill.color.c.three.green, 0.5);
  }
}

// An offset is split into its size and a flag: -20 is stored as 20 with the flag at 1. Loading has
// to join them again, so the two keys must be written together.
TEST_F(EditorRecords, DropShadowPreferencesKeepSignsAsFlags) {
  auto shadow = ELEDropShadow::makeDefault();
  shadow->horizontal = -20;
  shadow->vertical = 6;
  shadow->blur = 3;
  shadow->saveDefaults();
  HostBool negative = 0;
  ASSERT_EQ(sAIPreference->GetBooleanPreference("Vestora", "DS/hOffsetN", &negative), 0);
  EXPECT_EQ(negative, 1);
  double size = 0;
  ASSERT_EQ(sAIPreference->GetRealPreference("Vestora", "DS/hOffset", &size), 0);
  EXPECT_EQ(size, 20);
  auto loaded = ELEDropShadow::makeDefault();
  loaded->loadDefaults();
  EXPECT_EQ(loaded->horizontal, -20);
  EXPECT_EQ(loaded->vertical, 6);
  EXPECT_EQ(loaded->blur, 3);
  // A stored value beyond the range is clamped on load.
  sAIPreference->PutRealPreference("Vestora", "DS/blur", 400);
  // Loaded into the same editor a second time: the 3 saved earlier has been replaced by 400 in the
  // store, which stops at the blur's limit of 144.
  loaded->loadDefaults();
  EXPECT_EQ(loaded->blur, 144);
}

}  // namespace
}  // namespace vestora
