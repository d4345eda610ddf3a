// The shell reads the document's colour model and scale factor from the headless host's
// document suite itself: what the host holds reaches the plug-in object.
#include "ShellFixture.h"
#include "host/Notifiers.h"
#include "qxhost/Document.h"

namespace {

namespace notifier = host::notifier;
using Model = qxhost::doc::Model;

class HostDocumentSettings : public vestoratest::ShellTest {};

TEST_F(HostDocumentSettings, ColourModelAndScaleComeFromTheHostsDocument) {
  openDocument("settings");
  const qxhost::doc::DocRef d = Model::current().currentDocument();
  plugin.state.documentColorModel = -1;
  ASSERT_EQ(notify(notifier::kDocumentColorModelChanged), 0);
  EXPECT_EQ(plugin.state.documentColorModel, 1);  // a new document is RGB

  ASSERT_EQ(Model::current().setColorModel(d, 2), 0);
  ASSERT_EQ(notify(notifier::kDocumentColorModelChanged), 0);
  EXPECT_EQ(plugin.state.documentColorModel, 2);

  ASSERT_EQ(notify(notifier::kDocumentChanged), 0);
  EXPECT_EQ(plugin.state.documentScale, 1);
  ASSERT_EQ(Model::current().setDocumentScale(d, 10), 0);
  ASSERT_EQ(notify(notifier::kDocumentChanged), 0);
  EXPECT_EQ(plugin.state.documentScale, 10);
}

}  // namespace
