// The placements of every dialog the modules ship (resources/*/layouts/*.qxev), at UI scales
// 100 and 150, against a table kept with the tests: a change of a default, a measurement or the
// solver that moves an item of a landed dialog shows here, item by item.
//
// After a deliberate change, QX_UPDATE_LAYOUT_TABLE=1 writes the table anew; the diff of
// data/ShippedLayouts.txt is then the change for a reviewer to read.
#include <qxwin_test.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "QXDM/ADMSuites.h"
#include "QXDM/HWNDBased.h"
#include "eve/Layout.h"

namespace fs = std::filesystem;

namespace {

using namespace qxdmtest;

const fs::path kTable =
    fs::path(QX_SOURCE_DIR) / "tests" / "eve_binding" / "data" / "ShippedLayouts.txt";

std::vector<fs::path> shippedLayouts() {
  std::vector<fs::path> found;
  for (const auto& module : fs::directory_iterator(fs::path(QX_SOURCE_DIR) / "resources")) {
    const fs::path dir = module.path() / "layouts";
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".qxev") found.push_back(e.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ShippedLayouts : public DialogTest {
 protected:
  // One line for the dialog's size, then one per item in window order: id, type, bounds.
  void describe(const fs::path& file, std::ostream& out) {
    std::string error;
    ADMDialogRef d =
        Eve::floatingLayoutText(plugin, "shipped", readFile(file), 0, nullptr, 0, 0, &error);
    ASSERT_NE(d, nullptr) << file << ": " << error;
    ADMRect local{};
    admDialogSuite->GetLocalRect(d, &local);
    out << file.parent_path().parent_path().filename().string() << "/" << file.filename().string()
        << " " << local.right - local.left << "x" << local.bottom - local.top << "\n";
    for (HWND c = GetWindow(d->hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      auto* item = dynamic_cast<QXDM::CoADMItem*>(QXDM::objectFromWindow(c));
      if (!item) continue;
      ADMRect r{};
      admItemSuite->GetBoundsRect(item, &r);
      out << "  " << admItemSuite->GetID(item) << " " << item->itemType << " " << r.left << " "
          << r.top << " " << r.right << " " << r.bottom << "\n";
    }
    admDialogSuite->Destroy(d);
  }
};

TEST_F(ShippedLayouts, EveryItemIsWhereTheTableSays) {
  const std::vector<fs::path> layouts = shippedLayouts();
  ASSERT_FALSE(layouts.empty());
  std::ostringstream table;
  for (int dpi : {96, 144}) {  // UI scale 100 and 150
    start(dpi);
    table << "scale " << (dpi * 100 / 96) << "\n";
    for (const fs::path& file : layouts) describe(file, table);
  }
  if (std::getenv("QX_UPDATE_LAYOUT_TABLE")) {
    std::ofstream(kTable, std::ios::binary) << table.str();
    return;
  }
  ASSERT_TRUE(fs::exists(kTable)) << kTable;
  std::istringstream want(readFile(kTable)), got(table.str());
  std::string w, g, where;
  for (int line = 1; std::getline(want, w); ++line) {
    if (w.rfind("  ", 0) != 0) where = w;
    ASSERT_TRUE(std::getline(got, g)) << "the table has more lines, from line " << line;
    EXPECT_EQ(g, w) << "line " << line << " (" << where << ")";
  }
  EXPECT_FALSE(std::getline(got, g)) << "the dialogs have more items than the table: " << g;
}

}  // namespace
