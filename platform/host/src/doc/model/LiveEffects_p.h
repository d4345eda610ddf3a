// The live effects' working records, shared by the registry (EffectRegistry.cpp), the
// appearances (Appearance.cpp), the messages to the effects' modules
// (interaction/EffectMessages.cpp) and the suite (interaction/LiveEffectSuite.cpp).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qxhost/LiveEffects.h"

struct HostLiveEffectRec {
  qxhost::fx::EffectInfo info;
  qxhost::fx::HostRender render = nullptr;  // the host's own effects
};

// What an edit's UpdateParameters refers to: the art and the instance being edited.
struct HostLiveEffectParamContextRec {
  qxhost::doc::ArtRef art;
  int index = 0;
};

namespace qxhost {
struct Module;
}

namespace qxhost::fx::internal {

struct Rendered {
  doc::ArtRef holder;  // host art outside the tree holding the output
  doc::ArtRef output;  // the art shown in place of the art
  uint64_t stamp = 0;  // the art's tree stamp when rendered
  // What the appearance was made from (inputsOf), to tell whether an edit left it current.
  std::string inputs;
};

struct FxState {
  std::vector<std::unique_ptr<HostLiveEffectRec>> effects;
  std::vector<std::unique_ptr<EffectMenuItem>> menu;
  std::map<uint64_t, Rendered> rendered;  // by art
  int goLives = 0;
  int rendering = 0;  // nesting of renders
};
FxState& st();

// Effects act on the process's model, as the host's suites do.
inline doc::Model& model() { return doc::Model::current(); }

void log(const std::string& line);

// Registry (EffectRegistry.cpp).
HostLiveEffectRec* effectOf(HostLiveEffectHandle e);
// The instance array of an art; null when it has none. Reading only.
doc::ArrayRef instanceArray(doc::ArtRef art);
// The instance array of an art, made when missing.
HostErr makeInstanceArray(doc::ArtRef art, doc::ArrayRef& out);
// Removes the instances from a copy of styled art (the copy is the effects' input, or
// expanded art: it shows itself).
void stripInstances(doc::ArtRef copy);

// Appearances (Appearance.cpp).
// Renders the art's appearance now: "Input Type" and "Go Live" for each visible instance.
HostErr renderNow(doc::ArtRef art);
// Renders unless the appearance was made from the art and the instances as they are now
// (an edit whose module asked for an update while it ran has rendered them already).
HostErr renderIfStale(doc::ArtRef art);
void dropRendered(doc::ArtRef art);
void dropAllRendered();

// Messages to the effects' modules (interaction/EffectMessages.cpp).
Module* runningOwner(HostPluginRef owner);
HostErr send(HostLiveEffectRec* e, const char* selector, HostMessageData* msg);

}  // namespace qxhost::fx::internal
