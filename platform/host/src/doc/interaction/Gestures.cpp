// Gestures with the selected tool.
#include "qxhost/Gestures.h"

#include <qxwin_test.h>

#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "host/Notifiers.h"
#include "qxhost/App.h"
#include "qxhost/Scenario.h"
#include "qxhost/Snap.h"
#include "qxhost/Undo.h"
#include "qxhost/Views.h"

namespace qxhost::gestures {
namespace {

constexpr struct {
  int32_t bit;
  int vk;
} kModifierKeys[] = {{kHostShiftKey, VK_SHIFT},
                     {kHostAltKey, VK_MENU},
                     {kHostCtrlKey, VK_CONTROL},
                     {kHostSpaceKey, VK_SPACE}};

// Touches just the keys named in `modifiers`; the others keep the state an earlier "key" command
// gave them.
void holdKeys(int32_t modifiers, bool down) {
  for (const auto& k : kModifierKeys)
    if (modifiers & k.bit) qxwinSetKeyState(k.vk, down);
}

// The virtual key of a key name; 0 when unknown.
int virtualKey(const std::string& name) {
  static const std::map<std::string, int> kKeys = {
      {"shift", VK_SHIFT},    {"alt", VK_MENU},     {"ctrl", VK_CONTROL}, {"space", VK_SPACE},
      {"escape", VK_ESCAPE},  {"enter", VK_RETURN}, {"[", VK_OEM_4},      {"]", VK_OEM_6},
      {"backspace", VK_BACK}, {"left", VK_LEFT},    {"right", VK_RIGHT},  {"up", VK_UP},
      {"down", VK_DOWN}};
  // Named keys are looked up first; what remains must be a single letter or digit, whose virtual
  // key equals its upper-case character code, so "a" and "A" both give 0x41.
  if (auto it = kKeys.find(name); it != kKeys.end()) return it->second;
  // The cast matters: isalnum and toupper are undefined for a negative char, which a non-ASCII
  // byte can be.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return std::toupper(static_cast<unsigned char>(name[0]));
  return 0;
}

// The artwork point of the last gesture, where drag-to starts.
HostRealPoint gLastPoint{0, 0};

// Whether a press opened the undo context of a gesture that its release has not closed yet.
bool gGestureOpen = false;

// The pen words of a gesture: the scenario's value range and where it goes in the record.
// Pressure and wheel are fractions in the scenario, as the event's pressure is.
struct PenWord {
  // `low` and `high` bound the number as the scenario writes it; `scale` is applied only after
  // that check, on the way into the integer field.
  const char* word;
  int16_t HostPenValues::*field;
  double low, high, scale;
};
constexpr PenWord kPenWords[] = {{"pressure", &HostPenValues::pressure, 0, 1, kHostPenFull},
                                 {"wheel", &HostPenValues::stylusWheel, 0, 1, kHostPenFull},
                                 {"tilt", &HostPenValues::tilt, 0, 90, 1},
                                 {"bearing", &HostPenValues::bearing, -180, 180, 1},
                                 {"rotation", &HostPenValues::rotation, 0, 359, 1}};

// Reads the modifier words and the pen words after the point; false on an unknown word or
// a value out of its range.
struct Pointer {
  // Pressure is kept twice: here as the fraction the event carries, and in `pen` as a scaled
  // integer. readModifiers sets both from one word, so they agree.
  double pressure = 1;  // the event's
  HostPenValues pen = kMousePen;
};
// Words may come in any order, and modifiers are added to those already set. With `steps` null the
// word "steps" is not accepted and ends up as an unknown key.
bool readModifiers(std::istringstream& in, int32_t& modifiers, Pointer& pointer, int* steps,
                   std::string& e) {
  std::string word;
  while (in >> word) {
    if (word == "shift") modifiers |= kHostShiftKey;
    else if (word == "alt") modifiers |= kHostAltKey;
    else if (word == "ctrl") modifiers |= kHostCtrlKey;
    else if (word == "space") modifiers |= kHostSpaceKey;
    else if (steps && word == "steps" && (in >> *steps) && *steps >= 1 && *steps <= 10000) continue;
    else {
      const PenWord* w = nullptr;
      for (const PenWord& p : kPenWords)
        if (word == p.word) w = &p;
      double v = 0;
      // The range test is negated as a whole so that a NaN, which fails each comparison, is
      // refused too.
      if (!w || !(in >> v) || !(v >= w->low && v <= w->high)) {
        e = "unknown key or value '" + word + "'";
        return false;
      }
      // Rounds to the nearest integer: "tilt 44.6" stores 45, and "pressure 0.5" stores half of
      // kHostPenFull.
      pointer.pen.*(w->field) = static_cast<int16_t>(std::lround(v * w->scale));
      if (w->field == &HostPenValues::pressure) pointer.pressure = v;
    }
  }
  return true;
}

// Shared by hover, press, drag and release, which differ in the selector alone. It returns false
// for a malformed command or a missing view; the tool's own answer goes into sc.lastResult and
// does not fail the command.
bool gesture(const char* selector, Scenario& sc, const ScenarioCommand& c, std::string& e) {
  std::istringstream in(c.args);
  std::string word;
  bool inView = false;
  // No number starts with "v", so one character of lookahead separates "view X Y" from plain "X Y"
  // without consuming a coordinate.
  if (in >> std::ws && in.peek() == 'v') {
    in >> word;
    if (word != "view") {
      e = "expected: [view] X Y [keys]";
      return false;
    }
    inView = true;
  }
  double x = 0, y = 0;
  if (!(in >> x >> y)) {
    e = c.name +
        " needs: [view] X Y [shift] [alt] [ctrl] [space] [pressure P] [wheel W] [tilt T]"
        " [bearing B] [rotation R]";
    return false;
  }
  int32_t modifiers = 0;
  Pointer pointer;
  if (!readModifiers(in, modifiers, pointer, nullptr, e)) return false;
  HostRealPoint p{x, y};
  if (inView) {
    views::View* v = views::frontView();
    if (!v) {
      e = "no document";
      return false;
    }
    // From here on the point is in artwork coordinates, whichever form the command used.
    p = views::viewToArtwork(*v, p, true);
  }
  // Hover and release move this point as well, so a drag-to after them starts from there.
  gLastPoint = p;
  // Press to release is what the user does at once: one undo context, as one step, whose
  // changes so far the undo suite's UndoChanges takes back during the gesture.
  const std::string_view which(selector);
  // A press ends a gesture still open before it begins its own, so two presses in a row give two
  // undo contexts, one after the other, and not one nested in the other.
  if (which == hostmsg::kMouseDown) {
    endGesture();
    undo::beginContext();
    gGestureOpen = true;
  }
  sc.lastResult = send(selector, p, modifiers, pointer.pressure, pointer.pen);
  // Closed after the send, so what the tool changes on release belongs to the same undo step as
  // the press and the drags.
  if (which == hostmsg::kMouseUp) endGesture();
  return true;
}

}  // namespace

// Harmless without an open gesture, so a release with no press before it leaves the undo contexts
// alone. The flag is cleared first, so a nested call would find nothing left to close.
void endGesture() {
  if (!gGestureOpen) return;
  gGestureOpen = false;
  undo::endContext();
}

// Fills one message from the point, keys and pen values and passes it to the selected tool. It
// neither opens undo contexts nor moves gLastPoint; those belong to the commands.
HostErr send(const char* selector, HostRealPoint artwork, int32_t modifiers, double pressure,
             const HostPenValues& pen) {
  HostToolHandle tool = app::selectedTool();
  if (!tool) return hosterr::kNotHandled;
  if (std::string_view(selector) == hostmsg::kTrackCursor &&
      !(app::toolOptions(tool) & kHostToolTracksCursor))
    return hosterr::kNoError;  // the tool does not follow the cursor
  HostToolMessage msg{};
  // The cursor keeps the exact artwork point, while event.where below holds its pixel position in
  // the front view. With no view open, event.where stays zero.
  msg.cursor = artwork;
  msg.event.modifiers = modifiers;
  msg.event.when = app::clockTicks();
  msg.event.pressure = pressure;
  msg.pen = pen;
  if (views::View* v = views::frontView())
    msg.event.where = views::toViewPixels(views::artworkToView(*v, artwork, true));
  // The keys are held down around the call so that a tool asking for the keyboard state sees the
  // same modifiers as the event states. They are let go afterwards even if the tool answers with
  // an error.
  holdKeys(modifiers, true);
  HostErr r = app::sendToSelectedTool(selector, msg);
  holdKeys(modifiers, false);
  return r;
}

void addToolCommands(Scenario& sc) {
  const std::pair<const char*, const char*> kGestures[] = {{"hover", hostmsg::kTrackCursor},
                                                           {"press", hostmsg::kMouseDown},
                                                           {"drag", hostmsg::kMouseDrag},
                                                           {"release", hostmsg::kMouseUp}};
  // Each lambda copies the selector pointer, because the array itself ends with this function
  // while the commands live on.
  for (const auto& g : kGestures)
    sc.addCommand(g.first,
                  [selector = g.second](Scenario& s, Host&, const ScenarioCommand& c,
                                        std::string& e) { return gesture(selector, s, c, e); });
  sc.addCommand("drag-to", [](Scenario& s, Host&, const ScenarioCommand& c, std::string& e) {
    std::istringstream in(c.args);
    HostRealPoint to{};
    int32_t modifiers = 0;
    Pointer pointer;
    int steps = 1;
    if (!(in >> to.h >> to.v)) {
      e = "drag-to needs: X Y [steps N] [shift] [alt] [ctrl] [space] [pen values]";
      return false;
    }
    if (!readModifiers(in, modifiers, pointer, &steps, e)) return false;
    // Drag-to sends drags alone, between a press and a release given as separate commands. It
    // begins where the last gesture or drag-to ended.
    const HostRealPoint from = gLastPoint;
    // From 0 0 to 10 20 in 4 steps, the tool gets 2.5 5, 5 10, 7.5 15 and 10 20. The starting
    // point is not sent again, and the last step uses `to` itself so that rounding cannot shift
    // the end.
    for (int i = 1; i <= steps; ++i) {
      const double f = static_cast<double>(i) / steps;
      const HostRealPoint p =
          i == steps ? to
                     : HostRealPoint{from.h + (to.h - from.h) * f, from.v + (to.v - from.v) * f};
      // Each step overwrites the result, so the scenario sees the answer to the last one.
      s.lastResult = send(hostmsg::kMouseDrag, p, modifiers, pointer.pressure, pointer.pen);
    }
    gLastPoint = to;
    return true;
  });
  sc.addCommand(
      "tablet-pointer", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
        constexpr std::pair<const char*, int16_t> kPointers[] = {{"mouse", kHostTabletMouse},
                                                                 {"pen", kHostTabletPen},
                                                                 {"cursor", kHostTabletCursor},
                                                                 {"eraser", kHostTabletEraser}};
        for (const auto& [name, type] : kPointers) {
          if (c.args != name) continue;
          // The notice points to this local, which lasts only as long as the broadcast.
          int16_t data = type;
          host.broadcast(host::notifier::kTabletPointerTypeChanged, &data);
          return true;
        }
        e = "tablet-pointer needs: mouse|pen|cursor|eraser";
        return false;
      });
  sc.addCommand("tool-options", [](Scenario& s, Host&, const ScenarioCommand&, std::string& e) {
    if (!app::selectedTool()) {
      e = "no tool is selected";
      return false;
    }
    s.lastResult = app::sendToSelectedTool(hostmsg::kEditOptions, {});
    return true;
  });
  sc.addCommand("expect-undo-text", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    const std::string text = undo::lastUndoText();
    // The whole argument text is compared, including case and inner spaces.
    if (text == c.args) return true;
    e = "the last undo step is named '" + text + "'";
    return false;
  });
  // Without a second word the key goes down and up within the command. With "down" it stays held
  // for the commands that follow, until "up" lets it go.
  sc.addCommand("key", [](Scenario& s, Host&, const ScenarioCommand& c, std::string& e) {
    std::istringstream in(c.args);
    std::string name, how;
    in >> name >> how;
    const int vk = virtualKey(name);
    if (!vk || (!how.empty() && how != "down" && how != "up")) {
      e = "key needs: NAME [down|up]";
      return false;
    }
    if (how != "up") qxwinSetKeyState(vk, TRUE);
    HostToolHandle tool = app::selectedTool();
    // A bracket reaches the tool as a diameter message only while going down, and only if the tool
    // asked for it. "key [" sets the key, sends kDecreaseDiameter and clears it; "key [ up" just
    // clears it.
    if (how != "up" && (vk == VK_OEM_4 || vk == VK_OEM_6) &&
        (app::toolOptions(tool) & kHostToolWantsBracketKeys))
      s.lastResult = app::sendToSelectedTool(
          vk == VK_OEM_4 ? hostmsg::kDecreaseDiameter : hostmsg::kIncreaseDiameter, {});
    if (how != "down") qxwinSetKeyState(vk, FALSE);
    return true;
  });
  sc.addCommand("smart-guides", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    if (c.args != "on" && c.args != "off") {
      e = "smart-guides needs: on|off";
      return false;
    }
    snap::setSmartGuides(c.args == "on");
    return true;
  });
  sc.addCommand("guide", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    std::istringstream in(c.args);
    std::string dir;
    double at = 0;
    if (!(in >> dir >> at) || (dir != "h" && dir != "v")) {
      e = "guide needs: h Y | v X";
      return false;
    }
    snap::addGuide(dir == "h", at);
    // The first argument is true for a horizontal guide, and `at` is then its Y; for "v" it is an
    // X.
    return true;
  });
  sc.addCommand("expect-snap", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    std::istringstream in(c.args);
    HostRealPoint p{}, want{};
    views::View* v = views::frontView();
    if (!(in >> p.h >> p.v >> want.h >> want.v) || !v) {
      e = v ? "expect-snap needs: X Y SX SY" : "no document";
      return false;
    }
    const HostRealPoint got = snap::track(*v, p, 0, "APG");
    // The comparison is exact. The message prints six decimals, so a smaller difference fails
    // although the printed numbers look the same as those expected.
    if (got.h != want.h || got.v != want.v) {
      e = "snapped to " + std::to_string(got.h) + " " + std::to_string(got.v);
      return false;
    }
    return true;
  });
  sc.addCommand("expect-info", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    std::istringstream in(c.args);
    int32_t var = 0;
    double want = 0;
    if (!(in >> var >> want)) {
      e = "expect-info needs: VAR VALUE";
      return false;
    }
    // The value is looked up by its number, and a value not shown fails with a different message
    // from a wrong one. Equality is exact here too.
    auto it = app::infoPanel().find(var);
    if (it == app::infoPanel().end() || it->second != want) {
      e = it == app::infoPanel().end() ? "the Info panel does not show it"
                                       : "the Info panel shows " + std::to_string(it->second);
      return false;
    }
    return true;
  });
}

}  // namespace qxhost::gestures
