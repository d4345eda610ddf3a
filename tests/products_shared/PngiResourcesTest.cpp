// The PNGI loader over the Windows stand-in's resources of this test program, and its
// cache.
#include <gtest/gtest.h>

#include <cstdint>

#include "products/shared/artkit/PngiResources.h"
#include "qxwin_test.h"

namespace qxartkit {
namespace {

// A PNG signature and a little more: the loader hands bytes over, it never decodes them.
const unsigned char kIcon[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13};
const unsigned char kEmpty[] = {0};

TEST(PngiResources, FoundOnceThenFromTheCacheAndMissesLookedUpAgain) {
  const QXWIN_RESOURCE first[] = {{"PNGI", "#1784", kIcon, sizeof kIcon},
                                  {"PNGI", "#1700", kEmpty, 0},
                                  {"png", "#1701", kIcon, sizeof kIcon}};
  qxwinRegisterResources(&kIcon, first, 3);
  HMODULE self = qxwinModuleFromAddress(&kIcon);
  const void* owner = &first;

  struct Case {
    int32_t id;
    bool found;
    const char* what;
  };
  for (const Case& c :
       {Case{1784, true, "an icon"}, Case{0x10000 + 1784, true, "the low 16 bits"},
        Case{1700, false, "an empty resource"}, Case{1701, false, "another resource type"},
        Case{1799, false, "no such id"}}) {
    const uint8_t* bytes = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(loadPNGIResourceFromModule(self, owner, c.id, bytes, size), c.found) << c.what;
    if (c.found) {
      EXPECT_EQ(size, sizeof kIcon);
      EXPECT_EQ(bytes[1], 'P');
    }
  }

  // The module's resources go: the icon still answers (the cache, same pointer), the miss
  // is looked up again and now found.
  qxwinUnregisterResources(&kIcon);
  const QXWIN_RESOURCE second[] = {{"PNGI", "#1799", kIcon, sizeof kIcon}};
  qxwinRegisterResources(&kIcon, second, 1);
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  ASSERT_TRUE(loadPNGIResourceFromModule(self, owner, 1784, bytes, size));
  EXPECT_EQ(bytes, kIcon);
  EXPECT_TRUE(loadPNGIResourceFromModule(self, owner, 1799, bytes, size));
  qxwinUnregisterResources(&kIcon);

  EXPECT_EQ(pngiResourceSize(nullptr, 1784), 0u) << "no plug-in, no module";
  EXPECT_EQ(pngiResourceData(nullptr, 1784), nullptr);
}

}  // namespace
}  // namespace qxartkit
