// The numbering of Create Symbol Variants against a stand-in for the host's renaming: a
// name in use answers 'NAM2' and the next number is tried.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dotsmith/params/VariantNames.h"
#include "host/PaintSuites.h"

namespace {

using dotsmith::nameNextVariant;
using dotsmith::variantName;

// Names in use; renaming to a free one takes it.
struct Names {
  std::set<std::u16string> taken;
  HostErr refuseOther = 0;  // an answer other than 'NAM2' for every free name
  HostErr rename(const std::u16string& name) {
    if (taken.count(name)) return hostsymbol::kNameInUse;
    if (refuseOther) return refuseOther;
    taken.insert(name);
    return 0;
  }
};

TEST(SymbolVariantNumbers, NamesAreTheBaseTheMarkerAndThreeDigits) {
  EXPECT_EQ(variantName(u"Leaf", 1), u"Leaf_var_001");
  EXPECT_EQ(variantName(u"Leaf", 42), u"Leaf_var_042");
  EXPECT_EQ(variantName(u"Base", 999), u"Base_var_999");
}

TEST(SymbolVariantNumbers, TakenNumbersAreSkipped) {
  Names names{{u"Leaf_var_001", u"Leaf_var_003"}};
  auto rename = [&](const std::u16string& n) { return names.rename(n); };
  bool named = false;
  int32_t next = nameNextVariant(u"Leaf", 1, rename, named);
  EXPECT_TRUE(named);
  EXPECT_EQ(next, 3);
  EXPECT_TRUE(names.taken.count(u"Leaf_var_002"));
  next = nameNextVariant(u"Leaf", next, rename, named);
  EXPECT_TRUE(named);
  EXPECT_EQ(next, 5);
  EXPECT_TRUE(names.taken.count(u"Leaf_var_004"));
}

TEST(SymbolVariantNumbers, NoNameWhenTheNumbersRunOutOrTheHostRefuses) {
  Names full;
  for (int i = 1; i <= 999; ++i) full.taken.insert(variantName(u"Leaf", i));
  bool named = true;
  EXPECT_EQ(nameNextVariant(
                u"Leaf", 1, [&](const std::u16string& n) { return full.rename(n); }, named),
            1000);
  EXPECT_FALSE(named);
  Names refusing;
  refusing.refuseOther = hostCode("PARM");
  named = true;
  nameNextVariant(
      u"Leaf", 1, [&](const std::u16string& n) { return refusing.rename(n); }, named);
  EXPECT_FALSE(named);
}

}  // namespace
