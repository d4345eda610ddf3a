// The scenario's layer commands: layers made, moved into and past others, shown, hidden and
// deleted, locked and unlocked as a user does in the layers list, each one step whose notices the
// modules hear (the layer set for new, moved and deleted layers, the layer options for shown and
// hidden ones, and for locked and unlocked ones); titles that name no layer and unknown places
// fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"

namespace {

using namespace qxhost::doc;

class LayerCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    Model::current().clear();
    host.watchBroadcasts([this](const std::string& type, void*) {
      if (type == "AI Layer Set Notifier" || type == "AI Layer Options Notifier")
        heard.push_back(type);
    });
  }
  void TearDown() override { Model::current().clear(); }
  bool run(const std::string& text) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    return sc.run(host, text);
  }
  // Layer titles in preorder, sublayers in brackets after their parent.
  std::string tree() {
    Model& m = Model::current();
    DocRef d = m.currentDocument();
    std::string out;
    for (LayerRef l : m.allLayers(d)) {
      std::string t;
      m.layerTitle(l, t);
      bool hidden = false;
      m.layerFlag(l, attr::kHidden, hidden);
      int depth = 0;
      for (LayerRef p = m.parentLayer(l); p; p = m.parentLayer(p)) ++depth;
      out += std::string(depth, '>') + t + (hidden ? "(hidden)" : "") + " ";
    }
    return out;
  }

  qxhost::Host host;
  std::vector<std::string> heard;
};

TEST_F(LayerCommands, LayersAreMadeMovedShownAndDeleted) {
  ASSERT_TRUE(
      run("new 200 200\nlayer new B | below Layer 1\nlayer new A1 | inside Layer 1\n"
          "layer new A2 | inside-bottom Layer 1\nlayer new Top\n"));
  EXPECT_EQ(tree(), "Top Layer 1 >A1 >A2 B ");
  const size_t made = heard.size();
  EXPECT_GE(made, 4u);
  for (const std::string& h : heard) EXPECT_EQ(h, "AI Layer Set Notifier");
  heard.clear();
  ASSERT_TRUE(run("layer hide B\n"));
  EXPECT_EQ(heard, std::vector<std::string>{"AI Layer Options Notifier"});
  heard.clear();
  ASSERT_TRUE(run("layer move A1 | inside B\nlayer show B\nlayer delete Top\n"));
  EXPECT_EQ(tree(), "Layer 1 >A2 B >A1 ");
  EXPECT_EQ(heard, (std::vector<std::string>{"AI Layer Set Notifier", "AI Layer Options Notifier",
                                             "AI Layer Set Notifier"}));
  EXPECT_FALSE(run("layer move B | inside A1\n")) << "into its own sublayer";
  EXPECT_FALSE(run("layer hide Nowhere\n"));
  EXPECT_FALSE(run("layer move A2 | beside B\n"));
  EXPECT_FALSE(run("layer spin B\n"));
  EXPECT_EQ(tree(), "Layer 1 >A2 B >A1 ");
}

// Locked and unlocked as in the layers list: the layer's own lock, one options notice each.
TEST_F(LayerCommands, LayersAreLockedAndUnlocked) {
  ASSERT_TRUE(run("new 200 200\nlayer new A1 | inside Layer 1\n"));
  heard.clear();
  Model& m = Model::current();
  const LayerRef top = m.layerByTitle(m.currentDocument(), "Layer 1");
  const LayerRef inner = m.layerByTitle(m.currentDocument(), "A1");
  const auto locked = [&](LayerRef l) {
    bool v = false;
    m.layerFlag(l, attr::kLocked, v);
    return v;
  };
  ASSERT_TRUE(run("layer lock Layer 1\n"));
  EXPECT_TRUE(locked(top));
  EXPECT_FALSE(locked(inner)) << "a sublayer keeps its own lock";
  EXPECT_EQ(heard, std::vector<std::string>{"AI Layer Options Notifier"});
  heard.clear();
  ASSERT_TRUE(run("layer unlock Layer 1\n"));
  EXPECT_FALSE(locked(top));
  EXPECT_EQ(heard, std::vector<std::string>{"AI Layer Options Notifier"});
  EXPECT_FALSE(run("layer unlock Nowhere\n"));
}

}  // namespace
