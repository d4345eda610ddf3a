// TintwellNeo.aip in the headless host for tests of the pictures its tone dialogs draw: an
// item's picture saved while its dialog is up, the pictures of the product's resources, and
// the largest channel difference of two pixels.
#pragma once

#include <gtest/gtest.h>
#include <lodepng.h>
#include <qxwin_test.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "ModuleKit.h"
#include "OwnAppData.h"
#include "TempFolder.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "PanelWindows.h"
#include "ArtNamed.h"


namespace tintwelltest {

namespace fs = std::filesystem;
namespace doc = qxhost::doc;

struct Picture {
  std::vector<unsigned char> rgba;
  unsigned width = 0, height = 0;
  const unsigned char* at(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4];
  }
};

inline Picture loadPicture(const fs::path& file) {
  Picture p;
  EXPECT_EQ(lodepng::decode(p.rgba, p.width, p.height, file.string()), 0u) << file;
  return p;
}

inline int difference(const unsigned char* a, const unsigned char* b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

class ToneGraphPictures : public qxtest::ModuleKit {
 protected:
  ToneGraphPictures() : ModuleKit(TINTWELL_MODULE, "TintwellNeo") {}
  void SetUp() override {
    offerCore();
    ASSERT_NO_FATAL_FAILURE(start());
  }
  std::string play(const std::string& lines) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    qxhost::ui::addUICommands(sc);
    sc.run(host, lines);
    std::string failures;
    for (const std::string& f : sc.failures()) failures += f + "\n";
    for (const std::string& f : qxhost::ui::takeModalFailures()) failures += f + "\n";
    return failures;
  }
  // The probe that saves the picture of item `id` of the dialog in front to `shot`.
  void probeItem(int id, const fs::path& shot) {
    qxhost::ui::setModalProbe("shot", [id, shot] {
      const HWND found = qxtest::childItemWindow(GetActiveWindow(), id);
      ASSERT_NE(found, nullptr) << id;
      EXPECT_TRUE(qxwinSaveWindowPNG(found, shot.string().c_str()));
    });
  }
  static doc::ArtRef artNamed(const std::string& name) { return qxtest::artNamed(name); }

  // A drawing of one square of known colour, named "box".
  fs::path boxDrawing() {
    const fs::path drawing = folder.path() / "drawing.svg";
    std::ofstream(drawing)
        << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
<rect id="box" x="10" y="10" width="50" height="50" fill="rgb(51,102,153)"/>
</svg>
)svg";
    return drawing;
  }

  qxtest::OwnAppData appData;
  qxtest::TempFolder folder{"tone-graph-pictures"};
};

}  // namespace tintwelltest
