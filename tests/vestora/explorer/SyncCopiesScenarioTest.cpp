// Vestora.aip in the headless host, the Parameter Editor's Sync Effect Copies dialog worked
// through its flyout item with scripted answers, over a square of four Gaussian Blurs: a
// preview, another copy and Cancel leave the document as it was and the next edit
// undoable; a copy picked and OK make the other copies equal to it, as one undo step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxhost/Undo.h"

namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;

class SyncCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* was = std::getenv("APPDATA")) earlierAppData = was;
    setenv("APPDATA", appData.path().c_str(), 1);
    ASSERT_NE(host.load(VESTORA_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0);
    const std::filesystem::path drawing = appData.path() / "sync.svg";
    std::ofstream(drawing)
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"300\">"
           "<rect id=\"sq\" x=\"40\" y=\"40\" width=\"100\" height=\"100\" "
           "fill=\"#3a7bd5\"/></svg>";
    ASSERT_TRUE(run("open " + drawing.string() + "\n")) << failures;
  }
  void TearDown() override {
    host.shutdownAll();
    doc::Model::current().clear();
    if (earlierAppData.empty()) unsetenv("APPDATA");
    else setenv("APPDATA", earlierAppData.c_str(), 1);
  }
  bool run(const std::string& script) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    qxhost::ui::addUICommands(sc);
    fx::addEffectCommands(sc);
    const bool ok = sc.run(host, script);
    failures.clear();
    for (const auto& f : sc.failures()) failures += f + "\n";
    return ok;
  }
  doc::ArtRef square() {
    doc::Model& m = doc::Model::current();
    doc::ArtRef found;
    m.forEachArt(m.currentDocument(), [&](doc::ArtRef a, int) {
      std::string n;
      if (!found && m.artName(a, n) == 0 && n == "sq") found = a;
    });
    return found;
  }
  bool hidden() {
    uint32_t attrs = 0;
    doc::Model::current().userAttrs(square(), doc::attr::kHidden, attrs);
    return (attrs & doc::attr::kHidden) != 0;
  }
  std::vector<double> blurs() {
    std::vector<double> out;
    for (const fx::Instance& i : fx::instances(square())) {
      const doc::Value* v = doc::Model::current().get(i.params, "blur");
      out.push_back(v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : -1);
    }
    return out;
  }

  qxtest::TempFolder appData{"vestora-sync-copies"};
  qxhost::Host host;
  std::string failures;
  std::string earlierAppData;
};

TEST_F(SyncCopies, PreviewCancelAndOK) {
  doc::Model& m = doc::Model::current();
  std::vector<fx::Instance> list(4);
  for (size_t i = 0; i < list.size(); ++i) {
    list[i].name = "Adobe PSL Gaussian Blur";
    list[i].params = m.newDictionary();
    m.set(list[i].params, "blur", 1.0 + static_cast<double>(i));
  }
  ASSERT_EQ(fx::setInstances(square(), list), 0);
  const std::vector<double> before = blurs();
  ASSERT_EQ(before, (std::vector<double>{1, 2, 3, 4}));

  // The preview box starts on: the third copy previewed, then the fourth, then Cancel.
  ASSERT_TRUE(
      run("menu QX Window Menu Show All Item\n"
          "select sq\n"
          "idle 100\n"
          "dialog-answer Sync Effect Copies | 4 | entry 3\n"
          "dialog-answer Sync Effect Copies | 4 | entry 4\n"
          "dialog-answer Sync Effect Copies | 2 | click\n"
          "flyout Live Effect Parameter Editor | 1\n"))
      << failures;
  EXPECT_EQ(blurs(), before);
  // The recording is audible again: an edit after the dialog is one undo step.
  ASSERT_TRUE(run("set sq hidden on\n")) << failures;
  EXPECT_TRUE(hidden());
  ASSERT_TRUE(run("undo\n")) << failures;
  EXPECT_FALSE(hidden());
  EXPECT_EQ(blurs(), before);

  // The third copy and OK: the others equal to it, as one step that undo takes back.
  ASSERT_TRUE(
      run("select sq\n"
          "idle 100\n"
          "dialog-answer Sync Effect Copies | 4 | entry 3\n"
          "dialog-answer Sync Effect Copies | 1 | click\n"
          "flyout Live Effect Parameter Editor | 1\n"))
      << failures;
  EXPECT_EQ(blurs(), (std::vector<double>{3, 3, 3, 3}));
  ASSERT_TRUE(run("undo\n")) << failures;
  EXPECT_EQ(blurs(), before);
}

}  // namespace
