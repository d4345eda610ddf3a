// Scenario commands for views and annotation:
//   draw                  sends "AI Draw" to the annotators for what was invalidated
//   zoom Z                sets the front view's zoom
//   center X Y            centres the front view on an artwork point
//   expect-view-rotation D   the front view is turned D degrees (counter-clockwise)
//   expect-view-shows guides|grid|snap on|off   the front view's guides, grid, snap to grid
//   invalidate [L T R B]  invalidates a rectangle of the front view (view pixels; the
//                         whole view without one) for the next draw
//   save-view FILE        draws what is pending and saves the front view's picture (PNG)
//   drawing-mode normal|behind|inside   where the tools place new art
//   ui-scale S            the display scale (screen pixels per view pixel)
//   tool-suspend spacebar|cmd   the user holds the space bar (the hand for a moment) or
//                         the Cmd key (the selection tool): the selected tool is suspended
//   tool-resume           the key held is let go: the suspended tool is back
#include <cmath>
#include <sstream>
#include <string>
#include <utility>

#include "host/ArtSuites.h"
#include "host/Notifiers.h"
#include "qxhost/Actions.h"
#include "qxhost/App.h"
#include "qxhost/Annotation.h"
#include "qxhost/Commands.h"
#include "qxhost/Gestures.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/Services.h"
#include "qxhost/UI.h"
#include "qxhost/ViewPicture.h"
#include "qxhost/Views.h"

namespace qxhost::views {

namespace {
// The notifiers of a tool suspended by a key and resumed when it is let go, each pair
// beside the plain suspend and resume ones; their data is the selected tool.
struct SuspendingKey {
  const char* word;
  const char* suspended;
  const char* resumed;
};
constexpr SuspendingKey kSuspendingKeys[] = {
    {"spacebar", ::host::notifier::kToolSuspendedBySpacebar,
     ::host::notifier::kToolResumedBySpacebar},
    {"cmd", ::host::notifier::kToolSuspendedByCmdKey, ::host::notifier::kToolResumedByCmdKey},
};
const SuspendingKey*& heldKey() {
  static const SuspendingKey* key = nullptr;
  return key;
}
}  // namespace

void addViewCommands(Scenario& sc) {
  gestures::addToolCommands(sc);
  commands::addCommandCommands(sc);
  actions::addActionCommands(sc);
  services::addServiceCommands(sc);
  sc.addCommand("draw", [](Scenario&, Host& host, const ScenarioCommand&, std::string&) {
    host.logLine("host: draw -> " + std::to_string(annotation::drawPending(host)) +
                 " annotator message(s)");
    return true;
  });
  sc.addCommand("zoom", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    std::istringstream in(c.args);
    double z = 0;
    View* v = frontView();
    if (!(in >> z) || !(z > 0) || !v) {
      e = v ? "zoom needs a number above 0" : "no document";
      return false;
    }
    if (v->zoom != z) {
      v->zoom = z;
      mappingChanged(*v);
    }
    return true;
  });
  sc.addCommand("expect-view-rotation",
                [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
                  std::istringstream in(c.args);
                  double degrees = 0;
                  View* v = frontView();
                  if (!(in >> degrees) || !v) {
                    e = v ? "expect-view-rotation needs degrees" : "no document";
                    return false;
                  }
                  if (v->rotation == degrees) return true;
                  std::ostringstream got;
                  got.precision(17);
                  got << v->rotation;
                  e = "the view is turned " + got.str() + " degrees";
                  return false;
                });
  sc.addCommand(
      "expect-view-shows", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
        std::istringstream in(c.args);
        std::string what, state;
        View* v = frontView();
        const bool* shown = nullptr;
        if (in >> what >> state && v)
          shown = what == "guides" ? &v->guides
                  : what == "grid" ? &v->grid
                  : what == "snap" ? &v->snapToGrid
                                   : nullptr;
        if (!shown || (state != "on" && state != "off")) {
          e = v ? "expect-view-shows needs guides, grid or snap and on or off" : "no document";
          return false;
        }
        if (*shown == (state == "on")) return true;
        e = "the view's " + what + " is " + (*shown ? "on" : "off");
        return false;
      });
  sc.addCommand("invalidate", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    View* v = frontView();
    if (!v) {
      e = "no document";
      return false;
    }
    std::istringstream in(c.args);
    HostRealRect r{0, 0, v->width, v->height};
    if (!c.args.empty() && !(in >> r.left >> r.top >> r.right >> r.bottom)) {
      e = "invalidate needs: L T R B";
      return false;
    }
    if (r.right > r.left && r.bottom > r.top) v->invalid.push_back(r);
    return true;
  });
  sc.addCommand("save-view", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    View* v = frontView();
    if (!v || c.args.empty()) {
      e = v ? "save-view needs a file" : "no document";
      return false;
    }
    annotation::drawPending(host);
    return savePng(*v, c.args, e);
  });
  sc.addCommand("center", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    std::istringstream in(c.args);
    double x = 0, y = 0;
    View* v = frontView();
    if (!(in >> x >> y) || !v) {
      e = v ? "center needs: X Y" : "no document";
      return false;
    }
    if (v->center.h != x || v->center.v != y) {
      v->center = {x, y};
      mappingChanged(*v);
    }
    return true;
  });
  sc.addCommand("drawing-mode", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    static constexpr struct {
      const char* word;
      int32_t mode;
    } kModes[] = {
        {"normal", kHostDrawNormal}, {"behind", kHostDrawBehind}, {"inside", kHostDrawInside}};
    for (const auto& m : kModes)
      if (c.args == m.word) return setDrawingMode(m.mode);
    e = "drawing-mode needs: normal, behind or inside";
    return false;
  });
  sc.addCommand("tool-suspend",
                [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
                  HostToolHandle tool = app::selectedTool();
                  for (const SuspendingKey& k : kSuspendingKeys) {
                    if (c.args != k.word) continue;
                    if (!tool || heldKey()) {
                      e = tool ? "the tool is suspended already" : "no tool is selected";
                      return false;
                    }
                    heldKey() = &k;
                    host.broadcast(::host::notifier::kToolSuspend, tool);
                    host.broadcast(k.suspended, tool);
                    return true;
                  }
                  e = "tool-suspend needs: spacebar|cmd";
                  return false;
                });
  sc.addCommand("tool-resume", [](Scenario&, Host& host, const ScenarioCommand&, std::string& e) {
    const SuspendingKey* k = std::exchange(heldKey(), nullptr);
    if (!k) {
      e = "no tool is suspended";
      return false;
    }
    HostToolHandle tool = app::selectedTool();
    host.broadcast(k->resumed, tool);
    host.broadcast(::host::notifier::kToolResume, tool);
    return true;
  });
  sc.addCommand("ui-scale", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    std::istringstream in(c.args);
    double s = 0;
    if (!(in >> s) || !(s > 0) || !std::isfinite(s)) {
      e = "ui-scale needs a number above 0";
      return false;
    }
    ui::setUIScaleFactor(s);
    return true;
  });
}

}  // namespace qxhost::views
