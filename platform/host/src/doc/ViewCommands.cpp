// Scenario commands for views and annotation:
//   draw                  sends "AI Draw" to the annotators for what was invalidated
//   zoom Z                sets the front view's zoom
//   center X Y            centres the front view on an artwork point
#include <sstream>
#include <string>

#include "qxhost/Annotation.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/Views.h"

namespace qxhost::views {

void addViewCommands(Scenario& sc) {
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
    v->zoom = z;
    return true;
  });
  sc.addCommand("center", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    std::istringstream in(c.args);
    double x = 0, y = 0;
    View* v = frontView();
    if (!(in >> x >> y) || !v) {
      e = v ? "center needs: X Y" : "no document";
      return false;
    }
    v->center = {x, y};
    return true;
  });
}

}  // namespace qxhost::views
