// The tablet's pointer: a scenario line changes it, a listening module hears the new type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChangeProbe.h"
#include "host/HostAppSuites.h"
#include "host/Notifiers.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"

namespace qxtest {
namespace {

// Runs tablet-pointer lines in a host with a probe module loaded and collects in gTypes the
// pointer type each notice carries, to compare with the order of the lines.
std::vector<int16_t> gTypes;
void heard(const char* type, const void* data) {
  // Only this notifier's data is read as a 16-bit type, so other notices must be skipped before
  // the cast.
  if (std::string(type) == host::notifier::kTabletPointerTypeChanged)
    gTypes.push_back(*static_cast<const int16_t*>(data));
}
HostArtHandle noTarget() { return nullptr; }
const char* const kExtra[] = {host::notifier::kTabletPointerTypeChanged, nullptr};
constexpr ChangeProbeSuite kProbe = {&heard, &noTarget, kExtra};

TEST(Tablet, APointerChosenByTheUserIsAnnouncedWithItsType) {
  qxhost::doc::Model::current().clear();
  gTypes.clear();
  qxhost::Host host;
  host.addSuite(kChangeProbeSuite, kChangeProbeSuiteVersion, &kProbe, 3);
  ASSERT_NE(host.load(std::string(QX_VIEWS_PROBE_DIR) + "/ChangeProbe.aip"), nullptr);
  ASSERT_EQ(host.startAll(), 0);
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  ASSERT_TRUE(sc.run(host,
                     "tablet-pointer pen\ntablet-pointer eraser\ntablet-pointer cursor\n"
                     "tablet-pointer mouse\n"));
  EXPECT_EQ(gTypes, (std::vector<int16_t>{kHostTabletPen, kHostTabletEraser, kHostTabletCursor,
                                          kHostTabletMouse}));
  // An unknown pointer name fails the script and announces nothing, so the count stays at the four
  // from before.
  EXPECT_FALSE(sc.run(host, "tablet-pointer stylus\n"));
  EXPECT_EQ(gTypes.size(), 4u);
  // There is no fixture here, so the test shuts the modules down itself.
  host.shutdownAll();
}

}  // namespace
}  // namespace qxtest
