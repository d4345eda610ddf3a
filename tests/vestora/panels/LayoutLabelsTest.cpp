// Every dialog layout of Vestora's resources (the settings dialogs, the preferences dialogs
// of the product and of its tools, the warnings and tips, About) shows its labels whole at
// UI scales 100 and 150: each one-line label is as wide as its text in the dialog font.
// The layouts are read from the resource list, so a layout added there is checked too.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LabelFit.h"
#include "PanelFixture.h"
#include "eve/Layout.h"

namespace vestora::paneltest {
namespace {

struct Layout {
  int32_t id;
  std::string file;
};

// The "QXEV" rows of the resource list: "QXEV <id> <file>".
std::vector<Layout> layoutsOfResourceList() {
  std::vector<Layout> out;
  std::ifstream list(QX_VESTORA_RESOURCE_LIST);
  for (std::string line; std::getline(list, line);) {
    std::istringstream words(line);
    std::string type;
    Layout l;
    if (words >> type >> l.id >> l.file && type == "QXEV") out.push_back(l);
  }
  return out;
}

class LayoutLabels : public PanelTest {
 protected:
  void TearDown() override {
    PanelTest::TearDown();
    qxwinSetScreenDpi(96);
  }
};

TEST_F(LayoutLabels, EveryLayoutShowsItsLabelsWhole) {
  const std::vector<Layout> layouts = layoutsOfResourceList();
  ASSERT_GE(layouts.size(), 20u) << "the resource list is read";
  for (int dpi : {96, 144}) {  // UI scale 100 and 150
    start(dpi);
    for (const Layout& l : layouts) {
      SCOPED_TRACE(testing::Message() << dpi << " dpi, " << l.file);
      std::string error;
      ADMDialogRef d =
          Eve::floatingLayoutDialog(resources, l.file.c_str(), l.id, 0, nullptr, 0, 0, &error);
      ASSERT_NE(d, nullptr) << error;
      pump();
      const auto cut = qxtest::cutLabels(d->hwnd);
      EXPECT_TRUE(cut.empty()) << qxtest::describe(cut);
      admDialogSuite->Destroy(d);
    }
  }
}

}  // namespace
}  // namespace vestora::paneltest
