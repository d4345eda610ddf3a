// OffsetToolsProbe: registers the Offset and Block Shadow effects and the two tools as
// the Vestora module does, and routes the tools' messages to them, so that scenarios drive
// the tools with gestures against the effects' real instances.
#include <cstring>
#include <memory>

#include "OffsetEffectProbe.h"
#include "ProbeEntry.h"
#include "host/EffectSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "vestora/offset/tools/BlockShadowTool.h"
#include "products/shared/EffectInstances.h"
#include "vestora/offset/tools/OffsetTool.h"
#include "vestora/shell/ShellSuites.h"
#include "vestora/offset/effect/BlockShadowEffect.h"
#include "vestora/offset/effect/BlockShadowInstances.h"
#include "vestora/offset/effect/EffectParameters.h"
#include "vestora/offset/effect/OffsetEffect.h"
#include "vestora/offset/effect/StepDistances.h"

namespace {

using namespace vestora;

// Runs the two tools and their effects in one plug-in, with everything they share held in a single
// Probe. PluginMain hands each host message to probeMain along with startup, shutdown and
// probeMessage. Startup acquires the suites, registers effects and tools, and then builds the tool
// objects. After that, probeMessage sends tool messages through toolMessage and route to the tool,
// and live effect messages to the effect code. The tools reach the effects through link callbacks
// that work on the Probe's effect state.
struct Probe {
  OffsetEffectState effects;
  qxshared::ViewState view;
  BezierScratch scratch;
  ArtList edited;
  ToolContext offsetContext, shadowContext;
  OffsetToolPreferences offsetPreferences;
  BlockShadowToolPreferences shadowPreferences;
  // Members are destroyed in reverse order, so the tools go before the contexts, preferences and
  // effect state they were built from. Keep them declared after those.
  std::unique_ptr<OffsetTool> offset;
  std::unique_ptr<BlockShadowTool> shadow;
  HostToolHandle offsetTool = nullptr, shadowTool = nullptr;
};
// Null before startup creates it and again after shutdown; probeMessage tests it before anything
// else uses it.
Probe* gProbe = nullptr;
const HostATETextRangeSuite* gTextRange = nullptr;

int32_t countOf(HostArtHandle art, HostLiveEffectHandle effect) {
  int32_t total = 0, pre = 0;
  qxshared::countEffectInstances(art, effect, total, pre);
  return total;
}

// The art's style through the parser: `edit` changes the parser, and the style it makes
// is set on the art.
template <class Edit>
bool editStyle(HostArtHandle art, Edit edit) {
  HostArtStyleHandle style = nullptr;
  HostStyleParser parser = nullptr;
  if (sAIArtStyle->GetArtStyle(art, &style) != 0 || sAIArtStyleParser->NewParser(&parser) != 0)
    return false;
  // `edit` runs only on a parsed style, and its answer decides whether anything is written: on
  // false no style is made and the art keeps the one it has. Readers use this to look without
  // changing.
  bool ok = sAIArtStyleParser->ParseStyle(parser, style) == 0 && edit(parser);
  HostArtStyleHandle made = nullptr;
  ok = ok && sAIArtStyleParser->CreateNewStyle(parser, &made) == 0 &&
       sAIArtStyle->SetArtStyle(art, made) == 0;
  // Reached after failures of parsing, editing or setting as well, so the parser is disposed on
  // every path that created it.
  sAIArtStyleParser->DisposeParser(parser);
  return ok;
}

// The callbacks hold the Probe by reference, so it must outlive the tool that receives them.
OffsetEffectLinks offsetLinks(Probe& p) {
  OffsetEffectLinks l;
  l.countInstances = [&p](HostArtHandle art) { return countOf(art, p.effects.offsetEffect); };
  l.readFirstInstance = [&p](HostArtHandle art, OffsetParams& out) {
    // Kept apart from editStyle's answer, which is false here even after a successful read.
    bool read = false;
    editStyle(art, [&](HostStyleParser parser) {
      HostParserLiveEffect entry = qxshared::findEffectInstance(parser, p.effects.offsetEffect, 0);
      HostDictionaryRef d = nullptr;
      if (entry && sAIArtStyleParser->GetLiveEffectParams(entry, &d) == 0 && d) {
        // Reset only once the parameters are at hand: with no instance on the art, the caller's
        // `out` is left as it was.
        out = OffsetParams();
        readOffsetParameters(p.effects, out, d);
        sAICountedObject->Release(d);
        read = true;
      }
      return false;  // nothing to set
    });
    return read;
  };
  // The effect's writer writes the panel parameters, which the tool edits.
  l.writeFirstInstance = [&p](HostArtHandle art, const OffsetParams&) {
    editStyle(art, [&](HostStyleParser parser) {
      HostParserLiveEffect entry = qxshared::findEffectInstance(parser, p.effects.offsetEffect, 0);
      HostDictionaryRef d = nullptr;
      if (!entry || sAIArtStyleParser->GetLiveEffectParams(entry, &d) != 0 || !d) return false;
      writeOffsetParameters(p.effects, d);
      sAICountedObject->Release(d);
      return true;
    });
  };
  // Builds a new dictionary from the effect state and adds a new instance; it doesn't look for one
  // already on the art.
  l.applyEffect = [&p](HostArtHandle art, bool) {
    editStyle(art, [&](HostStyleParser parser) {
      HostDictionaryRef d = nullptr;
      HostParserLiveEffect entry = nullptr;
      if (sAILiveEffect->CreateLiveEffectParameters(&d) != 0 || !d) return false;
      writeOffsetParameters(p.effects, d);
      // The count serves as the insert position, which puts the new entry last: with two post
      // effects present, it goes in at index 2.
      const bool made =
          sAIArtStyleParser->NewParserLiveEffect(p.effects.offsetEffect, d, &entry) == 0 &&
          sAIArtStyleParser->InsertNthPostEffect(
              parser, sAIArtStyleParser->CountPostEffects(parser), entry) == 0;
      // Released whether or not the insert worked, and only after both calls that need the entry.
      sAICountedObject->Release(d);
      return made;
    });
  };
  l.stepDistances = [&p](const OffsetParams& params) {
    // The computation gets a copy, as the caller's parameters are const.
    OffsetParams copy = params;
    std::vector<double> out;
    computeOffsetDistances(p.effects.offsetRandom, copy, out);
    return out;
  };
  return l;
}

BlockShadowEffectLinks shadowLinks(Probe& p) {
  BlockShadowEffectLinks l;
  l.countInstances = [&p](HostArtHandle art) { return countOf(art, p.effects.shadowEffect); };
  l.readInstances = [&p](HostArtHandle art) {
    std::vector<BlockShadowParams> out;
    readBlockShadowInstances(p.effects, art, out, -1);
    return out;
  };
  // The parameters passed in are ignored here and in addInstance. The writers see only the effect
  // state, so the values must be in it before the call.
  l.writeInstance = [&p](HostArtHandle art, int32_t index, const BlockShadowParams&) {
    writeBlockShadowInstance(p.effects, art, index);
  };
  l.addInstance = [&p](HostArtHandle art, const BlockShadowParams&) {
    addBlockShadowInstance(p.effects, art);
  };
  // Unlike the two writers above, this takes its value from the call and sets a single key of one
  // instance.
  l.setRealParam = [&p](HostArtHandle art, int32_t index, const char* key, double value) {
    qxshared::setEffectRealParam(art, p.effects.shadowEffect, index, key, value);
  };
  l.castingRegion = [](HostArtHandle art, const BlockShadowParams& params, CompoundPath& out) {
    uniteShadowCastingGeometry(art, params, out);
  };
  l.effect = [&p] { return p.effects.shadowEffect; };
  return l;
}

HostErr startup(HostPluginRef self) {
  if (HostErr err = qxtest::acquireOffsetEffectSuiteRows()) return err;
  using qxtest::suiteRow;
  if (HostErr err = qxtest::acquireSuiteRows({
          suiteRow(sAIDocumentView),
          suiteRow(sAIAnnotator),
          suiteRow(sAIAnnotatorDrawer),
          suiteRow(sAICursorSnap),
          suiteRow(sAIPattern),
          suiteRow(sAIRealMath),
          suiteRow(sAIHitTest),
          suiteRow(sAILayer),
          suiteRow(sAITextFrame),
          suiteRow(sAISymbol),
          suiteRow(gTextRange),
          QX_IMPORT_SUITE(kHostPreferenceSuite, kHostPreferenceSuiteVersion, sAIPreference),
          QX_IMPORT_SUITE(kHostNotifierSuite, kHostNotifierSuiteVersion, sAINotifier),
          QX_IMPORT_SUITE(kHostToolSuite, kHostToolSuiteVersion, sAITool),
      }))
    return err;
  if (HostErr err = acquireOffsetEffectSuites()) return err;
  // Created only after the suites are acquired: an earlier error leaves gProbe null, and
  // probeMessage then answers 0.
  gProbe = new Probe;
  Probe& p = *gProbe;
  if (HostErr err = qxtest::addOffsetEffects(self, p.effects.offsetEffect, p.effects.shadowEffect))
    return err;
  HostAddToolData data{nullptr, nullptr, 0, 0, kHostNewToolGroup, kHostNewToolGroup};
  const int32_t options = kHostToolTracksCursor | kHostToolWantsBracketKeys;
  // Scenarios pick the tools by these names, as in "tool QX Offset Tool", so a rename has to be
  // made there too.
  if (HostErr err = sAITool->AddTool(self, "QX Offset Tool", &data, options, &p.offsetTool))
    return err;
  if (HostErr err = sAITool->AddTool(self, "QX Block Shadow Tool", &data, options, &p.shadowTool))
    return err;
  // One list serves the effects and both tool contexts; all three point at the Probe's `edited`.
  p.effects.editedArt = &p.edited;
  for (ToolContext* c : {&p.offsetContext, &p.shadowContext}) {
    c->view = &p.view;
    c->scratch = &p.scratch;
    c->editedArt = &p.edited;
    c->plugin = self;
    // Filled by position, so the order must follow the members of `suites`; the fourth is left
    // null.
    c->suites = {sAIHitTest, sAIHardSoft, sAILayer, nullptr, sAITextFrame, sAISymbol, gTextRange};
    // The probe has no dialogs: every modal answers its default item.
    c->runModal = [](const char*, int32_t, ADMDialogInitProc) { return 1; };
  }
  p.offset = std::make_unique<OffsetTool>(p.offsetContext, p.effects.offsetPanel(),
                                          p.offsetPreferences, offsetLinks(p));
  p.shadow = std::make_unique<BlockShadowTool>(p.shadowContext, p.effects.shadowPanel(),
                                               p.shadowPreferences, shadowLinks(p));
  return 0;
}

template <class Tool>
HostErr route(Tool& tool, const char* selector, HostToolMessage& m) {
  if (std::strcmp(selector, hostmsg::kSelect) == 0) {
    // Both tools share this view state, so it is invalidated before the newly selected tool runs.
    qxshared::invalidateView(gProbe->view);
    return tool.select(m);
  }
  if (std::strcmp(selector, hostmsg::kDeselect) == 0) return tool.deselect(m);
  if (std::strcmp(selector, hostmsg::kTrackCursor) == 0) return tool.trackCursor(m);
  if (std::strcmp(selector, hostmsg::kMouseDown) == 0) return tool.mouseDown(m);
  if (std::strcmp(selector, hostmsg::kMouseDrag) == 0) return tool.mouseDrag(m);
  if (std::strcmp(selector, hostmsg::kMouseUp) == 0) return tool.mouseUp(m);
  return hosterr::kNotHandled;
}

HostErr toolMessage(const char* selector, HostToolMessage& m) {
  Probe& p = *gProbe;
  // The bracket keys arrive as diameter messages. For ']' both `up` and `bracket` are true; for
  // '[' only `bracket` is. They are answered here with 0 and never reach route, which would call
  // them not handled.
  const bool up = std::strcmp(selector, hostmsg::kIncreaseDiameter) == 0;
  const bool bracket = up || std::strcmp(selector, hostmsg::kDecreaseDiameter) == 0;
  if (m.tool == p.offsetTool) {
    if (bracket) p.offset->showStepsReadout(up);
    return bracket ? 0 : route(*p.offset, selector, m);
  }
  if (m.tool == p.shadowTool) {
    if (bracket) p.shadow->stepScale(up);
    return bracket ? 0 : route(*p.shadow, selector, m);
  }
  return hosterr::kNotHandled;
}

HostErr liveEffect(const char* selector, void* message) {
  Probe& p = *gProbe;
  const auto effect = static_cast<HostLiveEffectGoMessage*>(message)->effect;
  if (std::strcmp(selector, hostmsg::kGoLive) != 0) return hosterr::kNotHandled;
  auto* m = static_cast<HostLiveEffectGoMessage*>(message);
  if (effect == p.effects.offsetEffect) return runOffsetEffect(p.effects, *m);
  if (effect == p.effects.shadowEffect) return runBlockShadowEffect(p.effects, *m);
  return hosterr::kNotHandled;
}

void shutdown() {
  // The tools and effect state go before the suites are released, so their destructors still run
  // with the suites acquired.
  delete gProbe;
  gProbe = nullptr;
  releaseOffsetEffectSuites();
}

HostErr probeMessage(const char* caller, const char* selector, void* message) {
  if (!gProbe) return 0;
  if (std::strcmp(caller, hostmsg::kTool) == 0)
    return toolMessage(selector, *static_cast<HostToolMessage*>(message));
  if (std::strcmp(caller, hostmsg::kLiveEffect) == 0) return liveEffect(selector, message);
  return 0;
}

}  // namespace

QX_EXPORT const HostPropertyList PluginPropertyList = {kHostPropertyListCheck, kHostPluginKind,
                                                       "OffsetToolsProbe"};

QX_EXPORT HostErr PluginMain(const char* caller, const char* selector, void* message) {
  // The order is fixed by position: startup, shutdown, then the handler for other messages.
  static constexpr qxtest::ProbeEntry kEntry{startup, shutdown, probeMessage};
  return qxtest::probeMain(kEntry, gBasicSuite, caller, selector, message);
}
