// Live-effect instances in an art's style: the orders in which they are found and
// removed, counting, and the parameter writers, over the headless host's style parser and
// its own effects.
#include <vector>

#include "SharedFixture.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/ParsedStyle.h"
#include "qxhost/LiveEffects.h"

namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;

// Each test starts from the same five marked instances, so an expected list of marks tells exactly
// which instances are left and in what order.
class EffectInstances : public sharedtest::SharedTest {
 protected:
  void SetUp() override {
    SharedTest::SetUp();
    openDocument();
    roughen = fx::findEffect("Adobe Roughen");
    shadow = fx::findEffect("Adobe Drop Shadow");
    art = newSquare(10, 10, 20);
    // Two Roughen pre-effects (marked 1 and 2), one in the fill field (3) and a Drop
    // Shadow and a Roughen post-effect (4, 5).
    ASSERT_EQ(fx::setInstances(ref(art), {instance("Adobe Roughen", liveeffect::kPreEffect, 1),
                                          instance("Adobe Roughen", liveeffect::kPreEffect, 2),
                                          instance("Adobe Roughen", liveeffect::kFillEffect, 3, 1),
                                          instance("Adobe Drop Shadow", liveeffect::kPostEffect, 4),
                                          instance("Adobe Roughen", liveeffect::kPostEffect, 5)}),
              0);
  }

  static doc::ArtRef ref(HostArtHandle a) {
    return doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(a));
  }
  // The mark identifies an instance after others are removed and its index has shifted. Field -1
  // means that the effect belongs to no fill or stroke.
  fx::Instance instance(const char* name, int32_t kind, int32_t mark, int32_t field = -1) {
    fx::Instance in;
    in.name = name;
    in.kind = kind;
    in.field = field;
    // Each instance gets its own dictionary; with a shared one, a write to one instance would show
    // in all of them.
    in.params = doc::Model::current().newDictionary();
    doc::Model::current().set(in.params, "mark", mark);
    doc::Model::current().set(in.params, "size", 2.5);
    return in;
  }
  // The marks of the art's instances in the host's order.
  std::vector<int32_t> marks() {
    std::vector<int32_t> out;
    for (const fx::Instance& in : fx::instances(ref(art))) {
      const doc::Value* v = doc::Model::current().get(in.params, "mark");
      out.push_back(v ? std::get<int32_t>(*v) : -1);
    }
    return out;
  }
  // The index runs over all instances in the host's order, not over one effect. Indexes 0 and 1
  // happen to agree with the Roughen numbering, because the first two instances are both Roughen.
  double size(int index) {
    const doc::Value* v = doc::Model::current().get(fx::instances(ref(art))[index].params, "size");
    return v ? std::get<double>(*v) : -1;
  }
  int32_t markOf(HostParserLiveEffect entry) {
    HostDictionaryRef params = nullptr;
    int32_t mark = -1;
    if (sAIArtStyleParser->GetLiveEffectParams(entry, &params) == 0) {
      sAIDictionary->GetIntegerEntry(params, sAIDictionary->Key("mark"), &mark);
      // The parser hands out a counted reference, so it is released here, and only when the call
      // succeeded.
      sAICountedObject->Release(params);
    }
    return mark;
  }
  int styleSets() {
    int n = 0;
    // Each log line that mentions the call adds one. SetCurrentArtStyle does not contain this
    // text, so setting the current style is not counted.
    for (const auto& line : host.log()) n += line.find("SetArtStyle") != std::string::npos;
    return n;
  }
  HostArtStyleHandle style() {
    HostArtStyleHandle s = nullptr;
    sAIArtStyle->GetArtStyle(art, &s);
    return s;
  }

  HostLiveEffectHandle roughen = nullptr, shadow = nullptr;
  HostArtHandle art = nullptr;
};

TEST_F(EffectInstances, FindingCountsFromTheTopAndRemovingFromTheBottomOfEachList) {
  ASSERT_EQ(marks(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  HostStyleParser parser = nullptr;
  ASSERT_EQ(sAIArtStyleParser->NewParser(&parser), 0);
  // The parser holds nothing to search until a style has been parsed into it.
  ASSERT_EQ(sAIArtStyleParser->ParseStyle(parser, style()), 0);
  // The index counts Roughen instances only, through pre-effects, fields and then post-effects: 0
  // to 3 give marks 1, 2, 3 and 5. The Drop Shadow, mark 4, takes no number, so index 4 finds
  // nothing.
  EXPECT_EQ(markOf(qxshared::findEffectInstance(parser, roughen, 0)), 1);
  EXPECT_EQ(markOf(qxshared::findEffectInstance(parser, roughen, 2)), 3) << "then the fields";
  EXPECT_EQ(markOf(qxshared::findEffectInstance(parser, roughen, 3)), 5) << "then post-effects";
  EXPECT_EQ(qxshared::findEffectInstance(parser, roughen, 4), nullptr);
  sAIArtStyleParser->DisposeParser(parser);

  int32_t total = 0, pre = 0;
  EXPECT_TRUE(qxshared::countEffectInstances(art, roughen, total, pre));
  EXPECT_EQ(total, 4);
  EXPECT_EQ(pre, 2);

  // Removal uses another numbering than finding: the lists come in the same order, but each is
  // counted from its end. Index 0 therefore removes mark 2, where findEffectInstance would return
  // mark 1 for it. An index must not be passed from one to the other.
  qxshared::removeEffectInstance(art, roughen, 0);
  EXPECT_EQ(marks(), (std::vector<int32_t>{1, 3, 4, 5})) << "the last pre-effect goes first";
  // The Roughens left are 1, 3 and 5, so index 2 is the post-effect, mark 5.
  qxshared::removeEffectInstance(art, roughen, 2);
  EXPECT_EQ(marks(), (std::vector<int32_t>{1, 3, 4}));
  qxshared::removeEffectInstance(art, roughen, 7);
  EXPECT_EQ(marks(), (std::vector<int32_t>{1, 3, 4})) << "no such instance: untouched";

  qxshared::removeEffectFromArt(art, shadow);
  EXPECT_EQ(marks(), (std::vector<int32_t>{1, 3}));
  // No shadow is left by now, yet the effects in the extra list are still removed, every instance
  // of them: marks 1 and 3 both go.
  qxshared::removeEffectFromArt(art, shadow, {roughen});
  EXPECT_TRUE(marks().empty());
  // With nothing found the result is false and the total is written as 0, replacing the 4 from
  // before.
  EXPECT_FALSE(qxshared::countEffectInstances(art, roughen, total, pre));
  EXPECT_EQ(total, 0);
  EXPECT_FALSE(qxshared::hasLiveEffects(art));
}

TEST_F(EffectInstances, WritersChangeOnlyWhatDiffersAndNeverTheStyleInPlace) {
  // Setting up the art may already have logged style calls; clearing the log makes the counts
  // below cover the writers alone.
  host.clearLog();
  // False means that nothing was written, which covers both an equal value here and a missing
  // instance further down. The style count of 0 shows that the art was not even given an identical
  // style.
  EXPECT_FALSE(qxshared::setEffectRealParam(art, roughen, 1, "size", 2.5)) << "the same value";
  EXPECT_EQ(styleSets(), 0) << "the art keeps its style";
  EXPECT_EQ(size(1), 2.5);

  EXPECT_TRUE(qxshared::setEffectRealParam(art, roughen, 1, "size", 4.0));
  EXPECT_EQ(styleSets(), 1);
  EXPECT_EQ(size(1), 4.0);
  EXPECT_EQ(size(0), 2.5) << "only instance 1";
  // Index 3 is the Roughen post-effect. The first call adds a parameter that the instance lacked,
  // so it counts as a change; the same call again finds the value in place.
  EXPECT_TRUE(qxshared::setEffectIntegerParam(art, roughen, 3, "count", 9));
  EXPECT_FALSE(qxshared::setEffectIntegerParam(art, roughen, 3, "count", 9));
  EXPECT_TRUE(qxshared::setEffectBooleanParam(art, shadow, 0, "on", true));
  EXPECT_FALSE(qxshared::setEffectBooleanParam(art, shadow, 0, "on", true));

  HostColor grey{colorkind::kGray, {}};
  grey.c.gray = 0.25;
  EXPECT_TRUE(qxshared::setEffectHostColorParam(art, shadow, 0, "sclr", grey));
  EXPECT_FALSE(qxshared::setEffectHostColorParam(art, shadow, 0, "sclr", grey));
  // A difference of 0.0000001 is enough for a new write, so a caller with recalculated colours
  // must expect writes for rounding noise.
  grey.c.gray = 0.2500001;
  EXPECT_TRUE(qxshared::setEffectHostColorParam(art, shadow, 0, "sclr", grey)) << "no tolerance";

  EXPECT_FALSE(qxshared::setEffectRealParam(art, shadow, 1, "size", 1.0)) << "no second shadow";
  EXPECT_FALSE(qxshared::setEffectRealParam(nullptr, roughen, 0, "size", 1.0))
      << "no selection: no current style to write";
}

TEST_F(EffectInstances, ANullArtIsTheCurrentStyleOnlyWhenAskedFor) {
  using qxshared::ParsedStyle;
  // The current style is set first so that a null art has something to stand for. With ArtOnly the
  // same null art yields no parsed style at all, which keeps such callers from acting on the
  // current style by accident.
  ASSERT_EQ(sAIArtStyle->SetCurrentArtStyle(style()), 0);
  EXPECT_TRUE(ParsedStyle(nullptr).hasEffects()) << "the current style is the art's";
  EXPECT_FALSE(ParsedStyle(nullptr, ParsedStyle::Of::ArtOnly).parsed());
  EXPECT_TRUE(ParsedStyle(art, ParsedStyle::Of::ArtOnly).hasEffects());

  // A copy reparsed and changed leaves the art alone until it is applied.
  ParsedStyle parsed(art);
  // From here the parser works on a copy of the style. Removing an effect from the parser changes
  // neither the art nor its style, and apply() is the step that gives the art the result.
  ASSERT_TRUE(parsed.reparseCopy());
  HostParserLiveEffect first = nullptr;
  ASSERT_EQ(sAIArtStyleParser->GetNthPreEffect(parsed.parser(), 0, &first), 0);
  ASSERT_EQ(sAIArtStyleParser->RemovePreEffect(parsed.parser(), first, 1), 0);
  // Still all five marks: an edit that is never applied is simply lost.
  EXPECT_EQ(marks(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(parsed.apply());
  EXPECT_EQ(marks(), (std::vector<int32_t>{2, 3, 4, 5}));
}

TEST(HostColorEquality, ComparesByKindAndExactValues) {
  HostColor a{colorkind::kThree, {}}, b{colorkind::kThree, {}};
  a.c.three = {0.1, 0.2, 0.3};
  b.c.three = {0.1, 0.2, 0.3};
  EXPECT_TRUE(qxshared::hostColorsEqual(a, b));
  // There is no tolerance: a difference of 0.00000000001 in one component makes the colours
  // unequal.
  b.c.three.blue = 0.30000000001;
  EXPECT_FALSE(qxshared::hostColorsEqual(a, b));
  HostColor none1{colorkind::kNone, {}}, none2{colorkind::kNone, {}};
  // For the kind none the stored components mean nothing, so the stray 7 must not make two such
  // colours differ.
  none2.c.gray = 7;
  EXPECT_TRUE(qxshared::hostColorsEqual(none1, none2));
  HostColor grey{colorkind::kGray, {}};
  // The kinds are compared before any component: a zero grey and no colour are different, although
  // both hold only zeros.
  EXPECT_FALSE(qxshared::hostColorsEqual(grey, none1));
}

}  // namespace
