// Swatch libraries: a drawing's swatches and custom colours opened as a library by the
// scenario command, then read through the Swatch Libraries and Swatch List suites as a
// module reads them; the documents stay as they were and the library cannot be changed.
#include <gtest/gtest.h>

#include <string>

#include "ColorFixture.h"
#include "TempFolder.h"
#include "host/HostAppSuites.h"
#include "host/PaintSuites.h"
#include "qxhost/App.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/SwatchLibraries.h"

namespace {

using namespace qxhost::doc;
using qxtest::acquire;

class SwatchLibraries : public ::testing::Test {
 protected:
  void SetUp() override {
    m.clear();
    qxhost::color::Resources::current().clear();
    qxhost::color::closeSwatchLibraries();
    qxhost::addDocumentCommands(sc);
  }
  void TearDown() override { qxhost::color::closeSwatchLibraries(); }
  HostUnicodeString text(const char* s) {
    HostUnicodeString out = nullptr;
    EXPECT_EQ(strings->NewFromUTF8(s, -1, &out), 0);
    made.push_back(out);
    return out;
  }
  ~SwatchLibraries() override {
    for (HostUnicodeString s : made) strings->Dispose(s);
  }

  Model& m = Model::current();
  qxhost::Host host;
  qxhost::Scenario sc;
  const HostSwatchLibrariesSuite* libraries = acquire<HostSwatchLibrariesSuite>(host);
  const HostSwatchListSuite* lists = acquire<HostSwatchListSuite>(host);
  const HostUnicodeStringSuite* strings = [this] {
    const void* p = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite,
                                              kHostUnicodeStringSuiteVersion, &p),
              0);
    return static_cast<const HostUnicodeStringSuite*>(p);
  }();
  std::vector<HostUnicodeString> made;
};

TEST_F(SwatchLibraries, ADrawingsSwatchesAndColoursReadAsALibrary) {
  qxtest::TempFolder folder("swatch-library");
  const std::string file = (folder.path() / "inks.svg").string();
  // The library's drawing: a process swatch, a spot colour's swatch at tint 0.6 and a
  // colour of its own that no swatch shows.
  ASSERT_TRUE(sc.run(host,
                     "new 100 100\n"
                     "custom-color Signal cmyk 0 1 0.5 0 spot\n"
                     "custom-color Ocean rgb 0.1 0.3 0.6\n"
                     "swatch Leaf rgb 0.2 0.6 0.2\n"
                     "swatch Signal40 custom Signal 0.6\n"
                     "save " +
                         file +
                         "\n"
                         "close\n"
                         "new 100 100\n"))
      << (sc.failures().empty() ? "" : sc.failures().front());
  const DocRef work = m.currentDocument();
  ASSERT_TRUE(sc.run(host, "swatch-library " + file + "\n"))
      << (sc.failures().empty() ? "" : sc.failures().front());
  EXPECT_EQ(m.documents(), std::vector<DocRef>{work});
  EXPECT_EQ(m.currentDocument(), work);

  int32_t count = -1;
  ASSERT_EQ(libraries->CountLibraries(&count), 0);
  EXPECT_EQ(count, 1);
  HostSwatchListRef list = nullptr, none = nullptr;
  ASSERT_EQ(libraries->GetNthLibrary(0, &list), 0);
  EXPECT_EQ(libraries->GetNthLibrary(1, &none), hosterr::kBadParameter);
  ASSERT_EQ(lists->CountSwatches(list, &count), 0);
  EXPECT_EQ(count, 2);

  // The spot's swatch as process inks at strength 0.4; the process swatch as it was.
  HostSwatchRef swatch = nullptr;
  HostColor c{};
  ASSERT_EQ(lists->GetSwatchByName(list, text("Signal40"), &swatch), 0);
  ASSERT_EQ(lists->GetAIColor(swatch, &c), 0);
  ASSERT_EQ(c.kind, colorkind::kFour);
  EXPECT_DOUBLE_EQ(c.c.four.cyan, 0);
  EXPECT_DOUBLE_EQ(c.c.four.magenta, 0.4);
  EXPECT_DOUBLE_EQ(c.c.four.yellow, 0.2);
  EXPECT_DOUBLE_EQ(c.c.four.black, 0);
  ASSERT_EQ(lists->GetNthSwatch(list, 0, &swatch), 0);
  HostUnicodeString name = text("");
  ASSERT_EQ(lists->GetSwatchName(swatch, name), 0);
  EXPECT_EQ(qxhost::app::unicodeText(name), u"Leaf");
  ASSERT_EQ(lists->GetAIColor(swatch, &c), 0);
  ASSERT_EQ(c.kind, colorkind::kThree);
  EXPECT_EQ(c.c.three.red, 0.2);
  EXPECT_EQ(c.c.three.green, 0.6);
  EXPECT_EQ(c.c.three.blue, 0.2);
  EXPECT_EQ(lists->GetSwatchByName(list, text("Moss"), &swatch), hosterr::kNotFound);

  // Named colours: the drawing's custom colours with their definitions.
  HostCustomColor def{};
  ASSERT_EQ(libraries->FindNamedColor(text("Ocean"), &def), 0);
  EXPECT_EQ(def.kind, hostpaint::kCustomThreeColor);
  EXPECT_EQ(def.c[0], 0.1);
  EXPECT_EQ(def.c[1], 0.3);
  EXPECT_EQ(def.c[2], 0.6);
  ASSERT_EQ(libraries->FindNamedColor(text("Signal"), &def), 0);
  EXPECT_EQ(def.kind, hostpaint::kCustomFourColor);
  EXPECT_EQ(def.flags, hostpaint::kSpotColor);
  EXPECT_EQ(libraries->FindNamedColor(text("Leaf"), &def), hosterr::kNotFound);

  // Read-only: nothing of the library changes.
  HostSwatchRef added = nullptr;
  EXPECT_EQ(lists->InsertNthSwatch(list, -1, &added), hosterr::kBadParameter);
  EXPECT_EQ(lists->SetSwatchName(swatch, text("Moss")), hosterr::kBadParameter);
  EXPECT_EQ(lists->SetAIColor(swatch, &c), hosterr::kBadParameter);
  ASSERT_EQ(lists->CountSwatches(list, &count), 0);
  EXPECT_EQ(count, 2);
  // A drawing that cannot be read opens no library.
  EXPECT_FALSE(sc.run(host, "swatch-library " + (folder.path() / "none.svg").string() + "\n"));
  ASSERT_EQ(libraries->CountLibraries(&count), 0);
  EXPECT_EQ(count, 1);
}

}  // namespace
