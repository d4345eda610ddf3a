// Vestora.aip in the headless host: after the user expands an appearance, the marks the
// module's effects leave on their art (notes) are taken off the paths that came out, and
// only those: the user's own notes stay, and so does art the user hid or locked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ModuleInHost.h"
#include "host/Notifiers.h"

namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;
using vestoratest::kShadowNote;

class ExpandedNotes : public vestoratest::ModuleInHost {
 protected:
  void SetUp() override {
    ModuleInHost::SetUp();
    ASSERT_EQ(host.startAll(), 0);
  }
  std::string noteOf(doc::ArtRef a) {
    std::string note;
    m.note(a, note);
    return note;
  }
  void setNote(HostArtHandle a, const char* note) { ASSERT_EQ(m.setNote(ref(a), note), 0); }
  // The notes of the art below `root` (depth first), empty ones left out.
  std::vector<std::string> notesBelow(doc::ArtRef root) {
    std::vector<std::string> out;
    std::function<void(doc::ArtRef)> walk = [&](doc::ArtRef a) {
      if (std::string n = noteOf(a); !n.empty()) out.push_back(n);
      for (doc::ArtRef c : m.children(a)) walk(c);
    };
    walk(root);
    return out;
  }

  doc::Model& m = doc::Model::current();
};

TEST_F(ExpandedNotes, TheEffectsNotesGoAfterAnExpandAndNoOtherNotes) {
  HostArtHandle square = painted(newSquare(60, 60, 50));
  ASSERT_EQ(fx::applyEffect(ref(square), "BRVGQXLongShadow"), 0);
  doc::ArtRef expanded;
  ASSERT_EQ(fx::expandAppearance(ref(square), expanded), 0);
  ASSERT_EQ(notesBelow(expanded), std::vector<std::string>{kShadowNote})
      << doc::dumpTree(m, m.currentDocument());

  HostArtHandle own = painted(newSquare(200, 60, 20));
  setNote(own, "the user's own note");
  HostArtHandle hidden = painted(newSquare(200, 120, 20));
  setNote(hidden, kShadowNote);
  HostArtHandle locked = painted(newSquare(200, 180, 20));
  setNote(locked, kShadowNote);
  const HostArtSuite* art = acquire<HostArtSuite>();
  ASSERT_EQ(art->SetArtUserAttr(hidden, hostart::kHidden, hostart::kHidden), 0);
  ASSERT_EQ(art->SetArtUserAttr(locked, hostart::kLocked, hostart::kLocked), 0);

  // The host tells the modules that the command has run.
  host.broadcast(host::notifier::kCommandAfterExpandStyle);
  EXPECT_TRUE(notesBelow(expanded).empty()) << doc::dumpTree(m, m.currentDocument());
  EXPECT_EQ(noteOf(ref(own)), "the user's own note");
  EXPECT_EQ(noteOf(ref(hidden)), kShadowNote);
  EXPECT_EQ(noteOf(ref(locked)), kShadowNote);
}

}  // namespace
