// Vestora.aip in the headless host, the Parameter Editor worked as a user works it. Its Sync
// Effect Copies dialog through the flyout item with scripted answers, over a square of four
// Gaussian Blurs: a preview, another copy and Cancel leave the document as it was and the
// next edit undoable; a copy picked and OK make the other copies equal to it, as one undo
// step. Its panel: the chosen effect and parameter kept across a change of selection, and
// Symbol Stipple's symbol names offered with the document's symbols but not their variants.
// The Live Effect Explorer through the Effect menu: Reset and Cancel take back what Remove
// and Hide did, and the highlight button held with Shift centres the view on the art.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxhost/Undo.h"
#include "qxhost/Views.h"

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
           "fill=\"#3a7bd5\"/><rect id=\"other\" x=\"180\" y=\"40\" "
           "width=\"40\" height=\"40\" fill=\"#d5573a\"/></svg>";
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
  doc::ArtRef named(const std::string& name) {
    doc::Model& m = doc::Model::current();
    doc::ArtRef found;
    m.forEachArt(m.currentDocument(), [&](doc::ArtRef a, int) {
      std::string n;
      if (!found && m.artName(a, n) == 0 && n == name) found = a;
    });
    return found;
  }
  doc::ArtRef square() { return named("sq"); }
  bool hidden() {
    uint32_t attrs = 0;
    doc::Model::current().userAttrs(square(), doc::attr::kHidden, attrs);
    return (attrs & doc::attr::kHidden) != 0;
  }
  std::vector<double> blurs(const char* key = "blur") {
    std::vector<double> out;
    for (const fx::Instance& i : fx::instances(square())) {
      const doc::Value* v = doc::Model::current().get(i.params, key);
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

TEST_F(SyncCopies, PanelKeepsItsChoicesAndListsSymbolNames) {
  doc::Model& m = doc::Model::current();
  fx::EffectInfo info;
  info.name = "BRVGSymbolStipple";
  info.flags = liveeffect::kPostEffect;
  ASSERT_EQ(fx::addHostEffect(info, [](HostLiveEffectGoMessage&) -> HostErr { return 0; }), 0);
  std::vector<fx::Instance> list(2);
  list[0].name = "Adobe Drop Shadow";
  list[0].params = m.newDictionary();
  m.set(list[0].params, "blur", 5.0);
  list[1].name = "BRVGSymbolStipple";
  list[1].params = m.newDictionary();
  m.set(list[1].params, "symbolname", std::u16string(u"Leaf"));
  ASSERT_EQ(fx::setInstances(square(), list), 0);
  // Symbols of the document: two, and a variant of one.
  qxhost::color::Resources& r = qxhost::color::Resources::current();
  for (const char* name : {"Fern", "Acorn", "Fern_var_2"}) {
    qxhost::color::SymbolRef symbol;
    ASSERT_EQ(r.newSymbol(m.currentDocument(), name, named("other"), symbol), 0) << name;
  }

  // Drop Shadow's Blur chosen (the rows are sorted: Drop Shadow, then Symbol Stipple), the
  // selection changed and back: still Blur of Drop Shadow.
  ASSERT_TRUE(
      run("menu QX Window Menu Show All Item\n"
          "select sq\n"
          "idle 100\n"
          "panel-item Live Effect Parameter Editor | 8 | entry 5\n"
          "select other\n"
          "idle 100\n"
          "select sq\n"
          "idle 100\n"
          "panel-item Live Effect Parameter Editor | 11 | text 12\n"))
      << failures;
  EXPECT_EQ(blurs(), (std::vector<double>{12, -1}));

  // Symbol Stipple's symbol: "Acorn", "Fern" and the "Leaf" it holds, sorted; the second is
  // written.
  ASSERT_TRUE(
      run("panel-item Live Effect Parameter Editor | 2 | entry 2\n"
          "panel-item Live Effect Parameter Editor | 8 | entry 4\n"
          "panel-item Live Effect Parameter Editor | 13 | entry 2\n"))
      << failures;
  const doc::Value* name = m.get(fx::instances(square()).at(1).params, "symbolname");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::get<std::u16string>(*name), u"Fern");
  // Now "Acorn" and "Fern" only: there is no third entry (a variant would be one).
  ASSERT_TRUE(run("panel-item Live Effect Parameter Editor | 13 | entry 3\n")) << failures;
  name = m.get(fx::instances(square()).at(1).params, "symbolname");
  EXPECT_EQ(std::get<std::u16string>(*name), u"Fern");
}

// The square carries a Drop Shadow and a Feather, the other square a Feather; both are
// selected when the Explorer opens (its rows: Drop Shadow, then Feather).
class ExplorerDialog : public SyncCopies {
 protected:
  void SetUp() override {
    SyncCopies::SetUp();
    give(square(), {"Adobe Drop Shadow", "Adobe Fuzzy Mask"});
    give(named("other"), {"Adobe Fuzzy Mask"});
    ASSERT_TRUE(run("select sq\nset other selected on\n")) << failures;
  }
  void give(doc::ArtRef art, std::vector<const char*> names) {
    std::vector<fx::Instance> list;
    for (const char* name : names) {
      fx::Instance i;
      i.name = name;
      i.params = doc::Model::current().newDictionary();
      list.push_back(i);
    }
    ASSERT_EQ(fx::setInstances(art, list), 0);
  }
  // The tree with every art's effects and whether each shows.
  std::string drawing() {
    doc::Model& m = doc::Model::current();
    std::string out = doc::dumpTree(m, m.currentDocument());
    for (doc::ArtRef art : {square(), named("other")})
      for (const fx::Instance& i : fx::instances(art))
        out += i.name + (i.visible ? " shown\n" : " hidden\n");
    return out;
  }
  // Opens the Explorer over both squares with these answers queued.
  bool explore(const std::string& answers) { return run(answers + "menu Vestora LEExplorer\n"); }
  HostRealPoint viewCentre() { return qxhost::views::frontView()->center; }
};

TEST_F(ExplorerDialog, ResetAndCancelTakeBackWhatTheButtonsDid) {
  const std::string before = drawing();
  ASSERT_NE(before.find("Adobe Drop Shadow shown"), std::string::npos) << before;
  // Remove, then Reset, then OK: as before.
  ASSERT_TRUE(
      explore("dialog-answer Live Effect Explorer | 5 | entry 1\n"
              "dialog-answer Live Effect Explorer | 6 | click\n"
              "dialog-answer Live Effect Explorer | 8 | click\n"
              "dialog-answer Live Effect Explorer | 1 | click\n"))
      << failures;
  EXPECT_EQ(drawing(), before);
  // The Feather hidden, the Drop Shadow removed, then Cancel: as before.
  const std::string hideAndRemove =
      "dialog-answer Live Effect Explorer | 5 | entry 2\n"
      "dialog-answer Live Effect Explorer | 9 | click\n"
      "dialog-answer Live Effect Explorer | 5 | entry 1\n"
      "dialog-answer Live Effect Explorer | 6 | click\n";
  ASSERT_TRUE(explore(hideAndRemove + "dialog-answer Live Effect Explorer | 2 | click\n"))
      << failures;
  EXPECT_EQ(drawing(), before);
  // The same kept with OK: the Drop Shadow gone, the Feathers hidden.
  ASSERT_TRUE(explore(hideAndRemove + "dialog-answer Live Effect Explorer | 1 | click\n"))
      << failures;
  const std::string kept = drawing();
  EXPECT_EQ(kept.find("Adobe Drop Shadow"), std::string::npos) << kept;
  EXPECT_EQ(kept.find("Adobe Fuzzy Mask shown"), std::string::npos) << kept;
  EXPECT_NE(kept.find("Adobe Fuzzy Mask hidden"), std::string::npos) << kept;
}

TEST_F(ExplorerDialog, ShiftOnTheHighlightButtonCentresTheViewOnTheArt) {
  doc::Model& m = doc::Model::current();
  doc::Rect b;
  ASSERT_EQ(m.artBounds(square(), 0, b), 0);
  const HostRealPoint middle{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  const HostRealPoint before = viewCentre();
  ASSERT_FALSE(before.h == middle.h && before.v == middle.v);
  // Held on the Drop Shadow's row (the square alone): without Shift the view stays, with
  // it the view is centred on the square.
  struct Hold {
    const char* click;
    HostRealPoint centre;
  };
  for (const Hold& hold : {Hold{"click", before}, Hold{"click shift", middle}}) {
    ASSERT_TRUE(explore(std::string("dialog-answer Live Effect Explorer | 5 | entry 1\n") +
                        "dialog-answer Live Effect Explorer | 7 | " + hold.click +
                        "\ndialog-answer Live Effect Explorer | 2 | click\n"))
        << failures;
    EXPECT_DOUBLE_EQ(viewCentre().h, hold.centre.h) << hold.click;
    EXPECT_DOUBLE_EQ(viewCentre().v, hold.centre.v) << hold.click;
  }
}

}  // namespace
