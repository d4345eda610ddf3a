// The headless host's live effects: the effects modules registered, the instances art
// carries, and the rendering of an art's appearance through the effects' modules. What
// the host's suites, the scenario language and the tests use; modules see
// host/EffectSuites.h.
//
// An art's instances live in its dictionary (key kInstancesKey: an array of dictionaries
// with "name", "kind", "params" and "info"), so they are saved and opened with the
// document and copied with the art. Pre-effects come first, then post-effects, each kind in
// the order applied. The rendered appearance is the host's own art outside the tree, made
// again whenever the art, the instances or their parameters change.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/EffectSuites.h"
#include "qxhost/Document.h"

namespace qxhost {
class Host;
class Scenario;
}  // namespace qxhost

namespace qxhost::fx {

inline constexpr const char* kInstancesKey = "qx:liveEffects";

// Offers the live-effect suite on the host and forgets every registered effect.
void installEffectSuites(Host& host);
void reset();

struct EffectInfo {
  HostPluginRef owner = nullptr;
  std::string name, title;
  int32_t major = 0, minor = 0, inputMask = 0, flags = 0;
};
std::vector<HostLiveEffectHandle> effects();  // in registration order
const EffectInfo* effectInfo(HostLiveEffectHandle e);
HostLiveEffectHandle findEffect(std::string_view name);
// The host's own effects ("Adobe Drop Shadow" and the others modules look for), registered
// first whenever the registry is reset. Each renders in the host: `render` takes the Go
// Live message and leaves the output in its art field; an edit keeps the parameters.
using HostRender = HostErr (*)(HostLiveEffectGoMessage& msg);
HostErr addHostEffect(const EffectInfo& info, HostRender render);
// The host's own dialog of one of its effects, as the user answers it: answers are queued
// by title ("Drop Shadow") and taken first in, first out. OK sets the answer's values
// (a key holding an integer or a boolean keeps its type) and answers 0; Cancel, or a
// dialog with no answer for its title, leaves the parameters as they were and answers
// liveeffect::kCanceled. kBadParameter for an effect that is not the host's.
struct EffectDialogAnswer {
  std::string title;
  bool ok = false;
  std::vector<std::pair<std::string, double>> values;
};
void queueEffectDialogAnswer(EffectDialogAnswer answer);
void clearEffectDialogAnswers();
HostErr runHostEffectDialog(std::string_view effect, doc::DictRef params);
void addHostEffects();
inline constexpr int kHostEffectCount = 14;
// Whether the effect is registered and its module runs.
bool effectRunning(std::string_view name);

struct Instance {
  std::string name;  // the effect's name
  int32_t kind = liveeffect::kPostEffect;
  doc::DictRef params, info;  // owned by the art's dictionary
  int32_t field = -1;  // the paint field it belongs to (key "field"); -1: pre or post
  bool visible = true;  // key "hidden": a hidden instance is not rendered
};
std::vector<Instance> instances(doc::ArtRef art);
// Replaces the art's instances by copies of `list` (parameters copied; information kept
// only where given), in that order, and renders.
HostErr setInstances(doc::ArtRef art, const std::vector<Instance>& list);

// Applies an effect as a new instance: the module's edit runs with the new-instance flag
// (answered kCanceled: nothing is applied), then the appearance is rendered unless the
// edit's own update rendered it from the parameters as they are now. Without the edit it
// is rendered at once. `params` (may be null) gives the starting parameters; they are
// copied.
HostErr applyEffect(doc::ArtRef art, std::string_view effectName, doc::DictRef params = {},
                    bool edit = true);
HostErr removeInstance(doc::ArtRef art, int index);
// Edits instance `index`: "Edit Parameters" with the instance's parameters, then a render
// when the appearance is out of date (not when the edit's update already rendered what
// the parameters are now). An edit answered kCanceled puts the parameters back as they
// were and renders again.
HostErr editInstance(doc::ArtRef art, int index);

// The rendered appearance (host art outside the tree), rendered now when the art or its
// instances changed since the last render; null for art without instances.
doc::ArtRef appearance(doc::ArtRef art);
// Whether `art` is styled art: the host's group that holds an art's rendered appearance.
bool isStyledArt(doc::ArtRef art);
// Renders the art's appearance now.
HostErr render(doc::ArtRef art);
// Renders every styled art of the document whose appearance is out of date (before a
// picture or a save, and when a document opens).
void renderDocument(doc::DocRef d);
// How many times each effect was asked to render ("Go Live" messages sent).
int goLiveCount();
// The appearance to draw in place of `art` when it is up to date; null otherwise. Never
// renders (safe while painting).
doc::ArtRef shownAppearance(doc::ArtRef art);

// Scales art with its effects: the geometry is scaled about its centre, "Scale
// Parameters" goes to the instances whose effect scales parameters, then a render.
HostErr scaleArt(doc::ArtRef art, double factor);
// "Adjust Colors" to the instances whose effect makes colours, with `adjust` and the
// visitor's flags; `modified` (may be null) tells whether a module changed a colour.
HostErr adjustColors(doc::ArtRef art, HostAdjustColorProc adjust, void* userData, int32_t flags = 0,
                     bool* modified = nullptr);
// The Effect-menu items modules added (AddLiveEffectMenuItem), in the order added.
struct EffectMenuItem {
  std::string effect, name, category, text;
};
std::vector<EffectMenuItem> effectMenu();
// As the user would choose the item: its effect is applied, with the module's edit, to
// every selected art in document order; a cancelled edit stops there. `applied` (may be
// null) counts the art that got the effect. kNotFound for an unknown item.
HostErr chooseEffectMenuItem(std::string_view name, int* applied = nullptr);
// Merges the effect into every selected art (MergeLiveEffectIntoSelection): `action`
// liveeffect::kAppendInstance applies it as a new instance without the module's edit;
// kMergeParameters sends "Handle Merge" for the art's last instance of the effect (a
// copy of `params` replaces its parameters when the module does not answer) and applies a
// new instance to art that has none. kBadParameter for another action, kNotFound for an
// unknown effect; `merged` (may be null) counts the art changed.
HostErr mergeIntoSelection(std::string_view effectName, doc::DictRef params, int32_t action,
                           int* merged = nullptr);
// "Convert Color Space" to every instance of the document's styled art (1 grey, 2 RGB,
// 4 CMYK; another space answers kBadParameter), then each renders again.
HostErr convertColorSpace(doc::DocRef d, int32_t space);
// "Interpolate Parameters" to the effect's module: `out` receives the parameters `percent`
// of the way from `start` to `end` (as when art carrying the effect is blended).
HostErr interpolateParameters(std::string_view effectName, doc::DictRef start, doc::DictRef end,
                              doc::DictRef out, double percent);
// Replaces the art by its appearance: the output art goes into the tree where the art
// was, the art is disposed of. `out` is the expanded art.
HostErr expandAppearance(doc::ArtRef art, doc::ArtRef& out);

// Scenario commands (a <target> is an art name, the first in document order):
//   apply-effect <effect name> to <target>   a new instance, edited by its module
//   edit-effect <n> of <target>              edit instance n (from 1) through its module
//   list-effects <target>                    one log line per instance, in order
//   expand-appearance <target>               the appearance replaces the art
// Added with the document commands.
void addEffectCommands(Scenario& scenario);

}  // namespace qxhost::fx
