// Dictionaries and arrays: typed entries, exact binaries, counts, copies, persistence.
#include "DocFixture.h"

namespace qxtest {
namespace {

// One entry of every type, with its expected type.
struct Typed {
  const char* key;
  Value value;
  EntryType type;
};

std::vector<Typed> everyType() {
  Color c;
  c.kind = 2;
  c.c[0] = 0.1;
  c.c[3] = 1.0 / 3;
  return {
      {"int", int32_t{-7}, EntryType::Integer},
      {"bool", true, EntryType::Boolean},
      {"real", 0.1 + 0.2, EntryType::Real},
      {"text", std::string("a & <b> \"c\"\nline"), EntryType::String},
      {"unicode", std::u16string(u"gr\u00fc\u00dfe \U0001F600"), EntryType::UnicodeString},
      {"binary", Binary{{0, 1, 0, 255, 0}}, EntryType::Binary},
      {"empty-binary", Binary{}, EntryType::Binary},
      {"color", c, EntryType::Color},
  };
}

TEST_F(DocTest, EntriesKeepTheirTypesAndExactValues) {
  DictRef d = m.newDictionary();
  for (const Typed& t : everyType()) ASSERT_EQ(m.set(d, t.key, t.value), 0) << t.key;
  for (const Typed& t : everyType()) {
    const Value* v = m.get(d, t.key);
    ASSERT_NE(v, nullptr) << t.key;
    EXPECT_EQ(typeOf(*v), t.type) << t.key;
    EXPECT_EQ(*v, t.value) << t.key;
  }
  // No conversion: the integer is not a real, the boolean not an integer.
  EXPECT_EQ(std::get_if<double>(m.get(d, "int")), nullptr);
  EXPECT_EQ(std::get_if<int32_t>(m.get(d, "bool")), nullptr);
  EXPECT_EQ(std::get<Binary>(*m.get(d, "binary")).bytes.size(), 5u);
  EXPECT_EQ(std::get<Binary>(*m.get(d, "empty-binary")).bytes.size(), 0u);
  EXPECT_EQ(m.get(d, "missing"), nullptr);
  EXPECT_EQ(m.remove(d, "missing"), err::kNoEntry);
  // Replacing changes the type with the value.
  ASSERT_EQ(m.set(d, "int", 2.5), 0);
  EXPECT_EQ(typeOf(*m.get(d, "int")), EntryType::Real);
  EXPECT_EQ(m.set(d, "", int32_t{1}), hosterr::kBadParameter);
  m.release(d);
  EXPECT_FALSE(m.valid(d));
  EXPECT_EQ(m.set(d, "x", int32_t{1}), err::kBadRef);
}

TEST_F(DocTest, NestedDictionariesArraysAndArtAreOwnedAndCopiedDeeply) {
  DictRef outer = m.newDictionary();
  DictRef inner = m.newDictionary();
  m.set(inner, "n", int32_t{1});
  ASSERT_EQ(m.set(outer, "inner", inner), 0);
  EXPECT_EQ(m.refCount(inner), 2);  // ours and the outer dictionary's
  ArrayRef arr = m.newArray();
  m.insertAt(arr, 0, 1.5);
  m.insertAt(arr, 1, std::string("two"));
  ASSERT_EQ(m.set(outer, "list", arr), 0);
  // A dictionary never holds itself, directly or through another.
  EXPECT_EQ(m.set(inner, "loop", outer), hosterr::kBadParameter);
  EXPECT_EQ(m.set(outer, "self", outer), hosterr::kBadParameter);

  // Art from the tree is stored as a copy outside the tree.
  ArtRef p = square(0, 0, 10);
  ASSERT_EQ(m.set(outer, "art", p), 0);
  ArtRef kept = std::get<ArtRef>(*m.get(outer, "art"));
  EXPECT_NE(kept, p);
  EXPECT_TRUE(m.isDetached(kept));
  EXPECT_EQ(*m.pathSegments(kept), *m.pathSegments(p));

  DictRef copy;
  ASSERT_EQ(m.copyDictionary(outer, copy), 0);
  DictRef copiedInner = std::get<DictRef>(*m.get(copy, "inner"));
  EXPECT_NE(copiedInner, inner);
  m.set(copiedInner, "n", int32_t{2});
  EXPECT_EQ(std::get<int32_t>(*m.get(inner, "n")), 1);
  EXPECT_NE(std::get<ArtRef>(*m.get(copy, "art")), kept);

  m.release(inner);
  m.release(arr);
  m.release(outer);
  EXPECT_TRUE(m.valid(inner) == false && m.valid(arr) == false);
  EXPECT_FALSE(m.valid(kept));  // the dictionary's art went with it
  m.release(copy);
  EXPECT_FALSE(m.valid(copiedInner));
}

TEST_F(DocTest, ArtDictionaryChangesMoveTheArtStamp) {
  ArtRef g = group();
  ArtRef p = square(0, 0, 10, PaintOrder::InsideOnTop, g);
  EXPECT_FALSE(m.hasDictionary(p));
  uint64_t before = 0, after = 0;
  m.timeStamp(g, 4, before);
  DictRef d;
  ASSERT_EQ(m.artDictionary(p, d), 0);
  m.set(d, "x", int32_t{1});
  m.timeStamp(g, 4, after);
  EXPECT_GT(after, before);
  EXPECT_TRUE(m.hasDictionary(p));
  m.release(d);
  EXPECT_TRUE(m.hasDictionary(p));  // the art keeps its own count
}

}  // namespace
}  // namespace qxtest
