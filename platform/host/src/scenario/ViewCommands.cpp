// Scenario commands for views and annotation:
//   draw                  sends "AI Draw" to the annotators for what was invalidated
//   zoom Z                sets the front view's zoom
//   center X Y            centres the front view on an artwork point
//   invalidate [L T R B]  invalidates a rectangle of the front view (view pixels; the
//                         whole view without one) for the next draw
//   save-view FILE        draws what is pending and saves the front view's picture (PNG)
#include <sstream>
#include <string>

#include "qxhost/Actions.h"
#include "qxhost/Annotation.h"
#include "qxhost/Commands.h"
#include "qxhost/Gestures.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/Services.h"
#include "qxhost/ViewPicture.h"
#include "qxhost/Views.h"

namespace qxhost::views {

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
}

}  // namespace qxhost::views
