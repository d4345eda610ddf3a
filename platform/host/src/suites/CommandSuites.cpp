// "AI Command Manager Suite" 5 and "AI Transform Again Suite" 4, and the host's own
// commands they run.
#include <string>
#include <vector>

#include "SuiteTable.h"
#include "host/ToolSuites.h"
#include "qxhost/ColorModel.h"
#include "qxhost/App.h"
#include "qxhost/Commands.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Notices.h"
#include "qxhost/Scenario.h"
#include "qxhost/Undo.h"
#include "qxhost/Views.h"

namespace qxhost::commands {
namespace {

struct State {
  HostPluginRef transformAgain = nullptr;
  bool boundingBox = true;
  bool guidesLocked = false;
};
State& state() {
  static State s;
  return s;
}

// Selecting or deselecting everything is no undo step of its own.
void selectAll(bool on) {
  undo::selectionMakesNoStep();
  doc::Model& m = doc::Model::current();
  doc::DocRef d = m.currentDocument();
  if (!on) return m.deselectAll(d);
  for (doc::ArtRef a : m.matching(d, {doc::MatchSpec{}}))
    m.setUserAttrs(a, doc::attr::kSelected, doc::attr::kSelected);
}

// The selected art of the current document, outermost first (a selected group stands for
// its content).
std::vector<doc::ArtRef> selection() {
  doc::Model& m = doc::Model::current();
  doc::MatchSpec selected;
  selected.whichAttr = selected.attr = doc::attr::kSelected;
  return m.matching(m.currentDocument(), {selected});
}

HostErr lockSelection() {
  doc::Model& m = doc::Model::current();
  for (doc::ArtRef a : selection())
    m.setUserAttrs(a, doc::attr::kLocked | doc::attr::kSelected, doc::attr::kLocked);
  return hosterr::kNoError;
}
// Unlocked art comes back selected, as the user sees what was released.
HostErr unlockAll() {
  doc::Model& m = doc::Model::current();
  doc::DocRef d = m.currentDocument();
  m.deselectAll(d);
  doc::MatchSpec locked;
  locked.whichAttr = locked.attr = doc::attr::kLocked;
  for (doc::ArtRef a : m.matching(d, {locked}))
    m.setUserAttrs(a, doc::attr::kLocked | doc::attr::kSelected, doc::attr::kSelected);
  return hosterr::kNoError;
}
HostErr expandStyles() {
  for (doc::ArtRef a : selection()) {
    doc::ArtRef expanded;
    if (fx::isStyledArt(a) || !fx::appearance(a)) continue;
    if (HostErr e = fx::expandAppearance(a, expanded)) return e;
  }
  return hosterr::kNoError;
}
// A switch of the front view.
template <bool views::View::*Switch>
HostErr toggleView() {
  views::View* v = views::frontView();
  if (!v) return hosterr::kNotHandled;
  v->*Switch = !(v->*Switch);
  return hosterr::kNoError;
}
template <int16_t Model>
HostErr colorMode() {
  doc::Model& m = doc::Model::current();
  return m.documents().empty() ? hosterr::kNotHandled
                               : doc::changeColorModel(m, m.currentDocument(), Model);
}
HostErr saveDocument() {
  doc::Model& m = doc::Model::current();
  if (m.documents().empty() || m.documentFile(m.currentDocument()).empty())
    return hosterr::kNotHandled;
  std::string error;
  notices::aboutToWrite(m.currentDocument());
  return doc::saveSvg(m, m.currentDocument(), m.documentFile(m.currentDocument()), error)
             ? hosterr::kNoError
             : hosterr::kFileError;
}

// The host's own commands. Each is announced to every module by name, before and after it
// runs ("AI Command Notifier: Before <name>", "... After <name>"), except undo and redo,
// which announce what they did themselves once the documents are back.
struct HostCommand {
  const char* name;
  HostErr (*run)();
  bool announced = true;
};
const HostCommand kHostCommands[] = {
    {"Undo", [] { return undo::undo() ? hosterr::kNoError : hosterr::kNotHandled; }, false},
    {"Redo", [] { return undo::redo() ? hosterr::kNoError : hosterr::kNotHandled; }, false},
    {"Select All",
     [] {
       selectAll(true);
       return hosterr::kNoError;
     }},
    {"Deselect All",
     [] {
       selectAll(false);
       return hosterr::kNoError;
     }},
    {"Transform Again", [] { return transformAgain(); }},
    {"AI Bounding Box Toggle",
     [] {
       state().boundingBox = !state().boundingBox;
       return hosterr::kNoError;
     }},
    {"Lock", lockSelection},
    {"Unlock All", unlockAll},
    {"Expand Style", expandStyles},
    {"Show/Hide Grid", toggleView<&views::View::grid>},
    {"Show/Hide Guides", toggleView<&views::View::guides>},
    {"Enable/Disable Grid Snap", toggleView<&views::View::snapToGrid>},
    {"Lock/Unlock Guides",
     [] {
       state().guidesLocked = !state().guidesLocked;
       return hosterr::kNoError;
     }},
    {"Color Mode CMYK", colorMode<2>},
    {"Color Mode RGB", colorMode<1>},
    {"Save", saveDocument},
};
constexpr int32_t kHostCommandCount = static_cast<int32_t>(std::size(kHostCommands));

int32_t menuItemCount() {
  int32_t n = 0;
  app::menuSuite().CountMenuItems(&n);
  return n;
}

HostErr commandFromName(const char* name, int32_t* out) {
  if (!name || !out) return hosterr::kBadParameter;
  for (int32_t i = 0; i < kHostCommandCount; ++i)
    if (std::string(name) == kHostCommands[i].name) {
      *out = i + 1;
      return hosterr::kNoError;
    }
  for (int32_t i = 0; i < menuItemCount(); ++i) {
    HostMenuItemHandle item = nullptr;
    const char* key = nullptr;
    app::menuSuite().GetNthMenuItem(i, &item);
    if (!app::menuSuite().GetMenuItemKeyName(item, &key) && key && std::string(name) == key) {
      *out = kHostCommandCount + 1 + i;
      return hosterr::kNoError;
    }
  }
  return hosterr::kNotFound;
}

HostErr commandName(int32_t command, const char** name) {
  if (!name) return hosterr::kBadParameter;
  if (command >= 1 && command <= kHostCommandCount) {
    *name = kHostCommands[command - 1].name;
    return hosterr::kNoError;
  }
  HostMenuItemHandle item = nullptr;
  if (app::menuSuite().GetNthMenuItem(command - kHostCommandCount - 1, &item))
    return hosterr::kBadParameter;
  return app::menuSuite().GetMenuItemKeyName(item, name);
}

HostErr countCommands(int32_t* n) {
  if (!n) return hosterr::kBadParameter;
  *n = kHostCommandCount + menuItemCount();
  return hosterr::kNoError;
}

HostErr setTransformAgain(HostPluginRef self) {
  Host* h = Host::current();
  if (!self || !h || !h->find(self)) return hosterr::kBadParameter;
  state().transformAgain = self;
  return hosterr::kNoError;
}
HostErr getTransformAgain(HostPluginRef* out) {
  if (!out) return hosterr::kBadParameter;
  *out = state().transformAgain;
  return hosterr::kNoError;
}

}  // namespace

HostErr transformAgain() {
  Host* h = Host::current();
  Module* m = h && state().transformAgain ? h->find(state().transformAgain) : nullptr;
  if (!m || !m->started) return hosterr::kNotHandled;
  HostMessageData d{};
  return h->send(*m, kHostTransformAgainCaller, hostmsg::kGo, &d);
}

bool boundingBoxShown() { return state().boundingBox; }

HostErr invoke(const std::string& name) {
  int32_t id = 0;
  HostErr e = commandFromName(name.c_str(), &id);
  return e ? e : app::invokeCommand(id);
}

void installCommandSuites(Host& host) {
  state() = State{};
  static const HostCommandManagerSuite kCommands =
      detail::SuiteBuilder<HostCommandManagerSuite>()
          .set<&HostCommandManagerSuite::GetCommandIDFromName>(commandFromName)
          .set<&HostCommandManagerSuite::GetCommandName>(commandName)
          .set<&HostCommandManagerSuite::CountCommands>(countCommands)
          .build();
  static const HostTransformAgainSuite kAgain =
      detail::SuiteBuilder<HostTransformAgainSuite>()
          .set<&HostTransformAgainSuite::SetTransformAgain>(setTransformAgain)
          .set<&HostTransformAgainSuite::GetTransformAgain>(getTransformAgain)
          .build();
  detail::offer(host, &kCommands);
  detail::offer(host, &kAgain);
}

}  // namespace qxhost::commands

namespace qxhost::app {

HostErr invokeCommand(int32_t command) {
  if (command >= 1 && command <= commands::kHostCommandCount) {
    const commands::HostCommand& c = commands::kHostCommands[command - 1];
    Host* host = c.announced ? Host::current() : nullptr;
    const std::string name = c.name;
    if (host) host->broadcast(("AI Command Notifier: Before " + name).c_str(), nullptr);
    const HostErr e = c.run();
    if (host) host->broadcast(("AI Command Notifier: After " + name).c_str(), nullptr);
    return e;
  }
  HostMenuItemHandle item = nullptr;
  if (menuSuite().GetNthMenuItem(command - commands::kHostCommandCount - 1, &item))
    return hosterr::kBadParameter;
  return chooseMenuItem(item);
}

}  // namespace qxhost::app

namespace qxhost::commands {

void addCommandCommands(Scenario& sc) {
  sc.addCommand("command", [](Scenario& s, Host&, const ScenarioCommand& c, std::string& e) {
    if (c.args.empty()) {
      e = "command needs a name";
      return false;
    }
    s.lastResult = invoke(c.args);
    if (s.lastResult == hosterr::kNotFound) e = "no command '" + c.args + "'";
    return s.lastResult != hosterr::kNotFound;
  });
  sc.addCommand("transform-again", [](Scenario& s, Host&, const ScenarioCommand&, std::string&) {
    s.lastResult = transformAgain();
    return true;
  });
}

}  // namespace qxhost::commands
