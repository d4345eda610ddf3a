// Vestora.aip loaded into the headless host (on the suite's module kit) beside a fresh
// document, with the paths the tests paint and the host's view of art handles. The host
// forgets the module's effects when the test ends, as it would when the application quits.
#pragma once

#include <gtest/gtest.h>

#include "ModuleKit.h"
#include "OwnAppData.h"
#include "host/ArtSuites.h"
#include "host/PaintRecords.h"
#include "qxhost/LiveEffects.h"

namespace vestoratest {

// The note the module's Block Shadow leaves on its shadow art.
inline constexpr const char* kShadowNote = "QXVE1BlockShadow";

class ModuleInHost : public qxtest::ModuleKit {
 protected:
  ModuleInHost() : ModuleKit(VESTORA_MODULE, "Vestora") {}
  // Opens the document and loads the module (not started).
  void SetUp() override {
    openDocument("vestora", 300, 300);
    acquire(styles);
    module = load();
    ASSERT_NE(module, nullptr);
  }
  static qxhost::doc::ArtRef ref(HostArtHandle a) {
    return qxhost::doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(a));
  }
  // The path filled in mid grey.
  HostArtHandle painted(HostArtHandle a) {
    HostPathStyle s{};
    HostBool advanced = 0;
    styles->GetPathStyle(a, &s, &advanced);
    s.fillPaint = 1;
    s.fill.color.kind = colorkind::kGray;
    s.fill.color.c.gray = 0.5;
    EXPECT_EQ(styles->SetPathStyle(a, &s), 0);
    return a;
  }

  qxtest::OwnAppData appData;  // the module saves its files at shut-down
  qxhost::Module* module = nullptr;  // the loaded module, as the kit's module() answers
  const HostPathStyleSuite* styles = nullptr;
};

}  // namespace vestoratest
