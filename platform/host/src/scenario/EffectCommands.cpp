// Scenario commands on live effects (see qxhost/LiveEffects.h): apply an effect to art by
// name, edit an instance through its module, list the instances, choose an Effect-menu
// item, expand the appearance, scale art with its effects, blend two instances onto art;
// answer the dialogs of the host's own effects.
#include <charconv>
#include <sstream>
#include <string>

#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"

namespace qxhost::fx {
namespace {

using namespace doc;

ArtRef byName(const std::string& name, std::string& e) {
  Model& m = Model::current();
  DocRef d = m.currentDocument();
  if (!d) {
    e = "no document is open";
    return {};
  }
  ArtRef found;
  m.forEachArt(d, [&](ArtRef a, int) {
    std::string n;
    bool dflt = false;
    if (!found && m.artName(a, n, &dflt) == 0 && !dflt && n == name) found = a;
  });
  if (!found) e = "no art '" + name + "'";
  return found;
}

// "<left> <word> <right>": splits at the first " <word> ".
bool split(const std::string& args, const char* word, std::string& left, std::string& right) {
  std::string sep = std::string(" ") + word + " ";
  size_t at = args.find(sep);
  if (at == std::string::npos) return false;
  left = args.substr(0, at);
  right = args.substr(at + sep.size());
  return !left.empty() && !right.empty();
}

std::string codeText(HostErr r) {
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((r >> shift) & 0xff);
  return s;
}

}  // namespace

void addEffectCommands(Scenario& sc) {
  sc.addCommand(
      "apply-effect", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
        std::string effect, target;
        if (!split(c.args, "to", effect, target)) {
          e = "apply-effect needs: <effect name> to <target>";
          return false;
        }
        ArtRef a = byName(target, e);
        if (!a) return false;
        HostErr r = applyEffect(a, effect);
        if (r == liveeffect::kCanceled) {
          host.logLine("effects: applying '" + effect + "' was cancelled");
          return true;
        }
        if (r) {
          e = r == hosterr::kNotFound ? "no live effect '" + effect + "'"
                                      : "applying '" + effect + "' failed: " + codeText(r);
          return false;
        }
        host.logLine("effects: applied '" + effect + "' to " + target);
        return true;
      });
  sc.addCommand("edit-effect", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    std::string index, target;
    int n = -1;
    if (!split(c.args, "of", index, target) ||
        std::from_chars(index.data(), index.data() + index.size(), n).ec != std::errc()) {
      e = "edit-effect needs: <instance number from 1> of <target>";
      return false;
    }
    ArtRef a = byName(target, e);
    if (!a) return false;
    HostErr r = editInstance(a, n - 1);
    if (r && r != liveeffect::kCanceled) {
      e = "editing instance " + index + " of " + target + " failed: " + codeText(r);
      return false;
    }
    host.logLine(std::string("effects: ") + (r ? "cancelled the edit of " : "edited ") +
                 "instance " + index + " of " + target);
    return true;
  });
  // effect-dialog <title> | ok [key=value ...] | cancel: the user's answer to the next
  // dialog of the host's own effect of that title ("Drop Shadow").
  sc.addCommand("effect-dialog", [](Scenario&, Host& host, const ScenarioCommand& c,
                                    std::string& e) {
    const size_t bar = c.args.find('|');
    EffectDialogAnswer answer;
    std::istringstream words(bar == std::string::npos ? std::string() : c.args.substr(bar + 1));
    std::string how;
    words >> how;
    if (bar != std::string::npos) {
      answer.title = c.args.substr(0, bar);
      while (!answer.title.empty() && answer.title.back() == ' ') answer.title.pop_back();
    }
    bool ok = !answer.title.empty() && (how == "ok" || how == "cancel");
    answer.ok = how == "ok";
    for (std::string pair; ok && words >> pair;) {
      const size_t eq = pair.find('=');
      double v = 0;
      ok = answer.ok && eq != std::string::npos && eq > 0 &&
           std::from_chars(pair.data() + eq + 1, pair.data() + pair.size(), v).ec == std::errc();
      if (ok) answer.values.emplace_back(pair.substr(0, eq), v);
    }
    if (!ok) {
      e = "effect-dialog needs: <dialog title> | ok [key=value ...] | cancel";
      return false;
    }
    host.logLine("host ui: the dialog of '" + answer.title + "' will answer " + how);
    queueEffectDialogAnswer(std::move(answer));
    return true;
  });
  sc.addCommand("list-effects",
                [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
                  ArtRef a = byName(c.args, e);
                  if (!a) return false;
                  int i = 0;
                  for (const Instance& in : instances(a))
                    host.logLine("effects: " + c.args + " " + std::to_string(++i) + " " + in.name +
                                 (in.kind == liveeffect::kPreEffect ? " (pre)" : ""));
                  return true;
                });
  sc.addCommand(
      "choose-effect-menu", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
        int applied = 0;
        if (HostErr r = chooseEffectMenuItem(c.args, &applied)) {
          e = r == hosterr::kNotFound ? "no Effect-menu item '" + c.args + "'"
                                      : "choosing '" + c.args + "' failed: " + codeText(r);
          return false;
        }
        host.logLine("effects: '" + c.args + "' applied to " + std::to_string(applied) + " art");
        return true;
      });
  // scale-art <target> by <factor>: the art scaled about its centre with its effects'
  // parameters, as the user's Scale with "Scale Strokes & Effects" does.
  sc.addCommand("scale-art", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    std::string target, factor;
    double f = 0;
    if (!split(c.args, "by", target, factor) ||
        std::from_chars(factor.data(), factor.data() + factor.size(), f).ec != std::errc() ||
        !(f > 0)) {
      e = "scale-art needs: <target> by <factor above 0>";
      return false;
    }
    ArtRef a = byName(target, e);
    if (!a) return false;
    if (HostErr r = scaleArt(a, f)) {
      e = "scaling " + target + " failed: " + codeText(r);
      return false;
    }
    host.logLine("effects: scaled " + target + " by " + factor);
    return true;
  });
  // blend-effects <from> and <to> at <fraction> onto <target>: the target gets, in place of
  // its instances, the first instance of <from> with its parameters interpolated toward the
  // same effect's first instance on <to>, as a step of a blend between the two would.
  sc.addCommand("blend-effects", [](Scenario&, Host& host, const ScenarioCommand& c,
                                    std::string& e) {
    std::string from, rest, to, rest2, fraction, target;
    double t = 0;
    if (!split(c.args, "and", from, rest) || !split(rest, "at", to, rest2) ||
        !split(rest2, "onto", fraction, target) ||
        std::from_chars(fraction.data(), fraction.data() + fraction.size(), t).ec != std::errc() ||
        !(t >= 0 && t <= 1)) {
      e = "blend-effects needs: <from> and <to> at <fraction 0..1> onto <target>";
      return false;
    }
    ArtRef a = byName(from, e), b = a ? byName(to, e) : ArtRef{},
           into = b ? byName(target, e) : ArtRef{};
    if (!into) return false;
    const std::vector<Instance> start = instances(a), end = instances(b);
    if (start.empty() || end.empty() || start[0].name != end[0].name) {
      e = "blend-effects needs the same effect first on " + from + " and " + to;
      return false;
    }
    Instance step = start[0];
    step.params = Model::current().newDictionary();
    step.info = {};
    HostErr r = interpolateParameters(step.name, start[0].params, end[0].params, step.params, t);
    if (r) e = "blending " + step.name + " failed: " + codeText(r);
    else if ((r = setInstances(into, {step})))
      e = "blending onto " + target + " failed: " + codeText(r);
    Model::current().release(step.params);  // the instance holds a copy
    if (r) return false;
    host.logLine("effects: blended " + step.name + " of " + from + " and " + to + " at " +
                 fraction + " onto " + target);
    return true;
  });
  sc.addCommand("expand-appearance",
                [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
                  ArtRef a = byName(c.args, e);
                  if (!a) return false;
                  ArtRef out;
                  if (HostErr r = expandAppearance(a, out)) {
                    e = "expanding " + c.args + " failed: " + codeText(r);
                    return false;
                  }
                  host.logLine("effects: expanded " + c.args);
                  return true;
                });
}

}  // namespace qxhost::fx
