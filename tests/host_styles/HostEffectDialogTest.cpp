// The parser's edit of an entry's parameters through the host's own dialog of its effect
// (Art Style Parser position 43), answered as a user answers it: OK writes the values into
// the entry, Cancel and a dialog without an answer leave them; only the host's effects have
// such a dialog.
#include <gtest/gtest.h>

#include <cmath>

#include "StyleTestSupport.h"
#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/DictionarySuites.h"
#include "host/EffectSuites.h"
#include "host/StyleSuites.h"
#include "qxhost/Document.h"
#include "qxhost/LiveEffects.h"

namespace {

using namespace qxhost::doc;

class HostEffectDialog : public qxtest::SuiteTest {
 protected:
  void SetUp() override {
    Model& m = Model::current();
    m.clear();
    m.newDocument("dialogs", {0, 200, 200, 0});
    m.newArt(ArtType::Path, PaintOrder::AboveAll, {}, art);
    DictRef params = m.newDictionary();
    m.set(params, "horz", Value(7.0));
    m.set(params, "blnd", Value(int32_t{1}));
    ASSERT_EQ(qxhost::fx::applyEffect(art, "Adobe Drop Shadow", params, false), 0);
    qxhost::fx::clearEffectDialogAnswers();
    style = acquire<HostArtStyleSuite>();
    parser = acquire<HostArtStyleParserSuite>();
    dict = acquire<HostDictionarySuite>();
  }
  void TearDown() override {
    qxhost::fx::clearEffectDialogAnswers();
    Model::current().clear();
  }
  HostArtHandle handle() const {
    return reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(art.bits()));
  }
  // Edits the art's first post-effect through the dialog, then gives the art the style
  // made from the parser; the dialog's answer.
  HostErr edit() {
    HostArtStyleHandle current = nullptr;
    EXPECT_EQ(style->GetArtStyle(handle(), &current), 0);
    HostStyleParser p = nullptr;
    EXPECT_EQ(parser->NewParser(&p), 0);
    EXPECT_EQ(parser->ParseStyle(p, current), 0);
    HostParserLiveEffect entry = nullptr;
    EXPECT_EQ(parser->GetNthPostEffect(p, 0, &entry), 0);
    const HostErr r = parser->EditEffectParameters(p, entry);
    HostArtStyleHandle made = nullptr;
    EXPECT_EQ(parser->CreateNewStyle(p, &made), 0);
    EXPECT_EQ(style->SetArtStyle(handle(), made), 0);
    parser->DisposeParser(p);
    return r;
  }
  double instanceValue(const char* key) const {
    const auto list = qxhost::fx::instances(art);
    const Value* v = list.empty() ? nullptr : Model::current().get(list[0].params, key);
    if (!v) return std::nan("");
    return std::holds_alternative<double>(*v) ? std::get<double>(*v) : std::get<int32_t>(*v);
  }

  ArtRef art;
  const HostArtStyleSuite* style = nullptr;
  const HostArtStyleParserSuite* parser = nullptr;
  const HostDictionarySuite* dict = nullptr;
};

TEST_F(HostEffectDialog, OkWritesTheAnsweredValuesKeepingTheirTypes) {
  qxhost::fx::queueEffectDialogAnswer({"Drop Shadow", true, {{"horz", 12.5}, {"blnd", 2}}});
  EXPECT_EQ(edit(), 0);
  EXPECT_EQ(instanceValue("horz"), 12.5);
  const auto list = qxhost::fx::instances(art);
  const Value* blend = Model::current().get(list[0].params, "blnd");
  ASSERT_NE(blend, nullptr);
  EXPECT_EQ(std::get<int32_t>(*blend), 2);
}

TEST_F(HostEffectDialog, CancelAndNoAnswerLeaveTheParameters) {
  // An answer for another dialog is not this one's.
  qxhost::fx::queueEffectDialogAnswer({"Outer Glow", true, {{"horz", 40}}});
  EXPECT_EQ(edit(), liveeffect::kCanceled);
  EXPECT_EQ(instanceValue("horz"), 7);
  qxhost::fx::queueEffectDialogAnswer({"Drop Shadow", false, {}});
  EXPECT_EQ(edit(), liveeffect::kCanceled);
  EXPECT_EQ(instanceValue("horz"), 7);
}

TEST_F(HostEffectDialog, OnlyEntriesOfTheParserAndOfTheHostsEffects) {
  HostStyleParser p = nullptr;
  ASSERT_EQ(parser->NewParser(&p), 0);
  HostParserLiveEffect stray = nullptr;
  ASSERT_EQ(
      parser->NewParserLiveEffect(qxhost::fx::findEffect("Adobe Drop Shadow"), nullptr, &stray), 0);
  EXPECT_EQ(parser->EditEffectParameters(p, stray), hosterr::kBadParameter);
  parser->DisposeParser(p);
}

}  // namespace
