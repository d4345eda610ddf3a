// "AI Isolation Mode" 6 and the host's editing modes: isolated art, an edited pattern or
// symbol. One mode at a time; each change is announced after it is made.
#include <cmath>

#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Host.h"
#include "qxhost/Isolation.h"

namespace qxhost::isolation {
namespace {

// The opacity of the art outside the isolation when the host starts.
constexpr double kDefaultOpacity = 0.5;

struct State {
  Mode mode = Mode::None;
  doc::ArtRef art;
  HostPatternHandle resource = nullptr;
  double opacity = kDefaultOpacity;
};
State& st() {
  static State s;
  return s;
}

// Sent once the state is what it says: a listener that asks the suite hears the new mode.
void announce(bool entered, Mode mode, doc::ArtRef art) {
  HostIsolationModeChangedData data{entered, static_cast<int32_t>(mode),
                                    color::handleOf<HostArtHandle>(art)};
  if (Host* h = Host::current()) {
    h->logLine(std::string("host: isolation ") + (entered ? "entered" : "left") + " (kind " +
               std::to_string(data.type) + ")");
    h->broadcast(host::notifier::kIsolationModeChanged, &data);
  }
}

// Art of the current document's tree (a pattern's or symbol's art is entered through its
// own mode).
bool inCurrentDocument(doc::ArtRef a) {
  doc::Model& m = doc::Model::current();
  return a && m.valid(a) && !m.isDetached(a) && m.documentOf(a) == m.currentDocument();
}

HostErr enterSuite(HostArtHandle art) { return enterArt(detail::artOf(art)); }
HostErr exitSuite() { return exit() ? hosterr::kNoError : hosterr::kNotHandled; }
HostBool inIsolation() { return st().mode != Mode::None; }
HostErr isolated(HostArtHandle* art) {
  if (!art) return hosterr::kBadParameter;
  *art = color::handleOf<HostArtHandle>(isolatedArt());
  return hosterr::kNoError;
}
HostBool canIsolate(HostArtHandle art) { return inCurrentDocument(detail::artOf(art)); }
HostErr modeType(int32_t* type) {
  if (!type) return hosterr::kBadParameter;
  *type = static_cast<int32_t>(st().mode);
  return hosterr::kNoError;
}
HostErr getOpacity(double* opacity) {
  if (!opacity) return hosterr::kBadParameter;
  *opacity = st().opacity;
  return hosterr::kNoError;
}
HostErr setOpacity(double opacity) {
  if (!(opacity >= 0 && opacity <= 1)) return hosterr::kBadParameter;
  st().opacity = opacity;
  return hosterr::kNoError;
}

using S = HostIsolationModeSuite;
const S kSuite = detail::SuiteBuilder<S>()
                     .set<&S::EnterIsolationMode>(enterSuite)
                     .set<&S::ExitIsolationMode>(exitSuite)
                     .set<&S::IsInIsolationMode>(inIsolation)
                     .set<&S::GetIsolatedArt>(isolated)
                     .set<&S::CanIsolateArt>(canIsolate)
                     .set<&S::GetIsolationModeType>(modeType)
                     .set<&S::GetIsolationModeOpacity>(getOpacity)
                     .set<&S::SetIsolationModeOpacity>(setOpacity)
                     .build();

HostErr enter(Mode mode, doc::ArtRef art, HostPatternHandle resource) {
  exit();
  st().mode = mode;
  st().art = art;
  st().resource = resource;
  announce(true, mode, art);
  return hosterr::kNoError;
}

}  // namespace

Mode mode() { return st().mode; }
doc::ArtRef isolatedArt() {
  // Art deleted while isolated leaves nothing to answer.
  return st().art && doc::Model::current().valid(st().art) ? st().art : doc::ArtRef{};
}
HostPatternHandle editedResource() { return st().resource; }

HostErr enterArt(doc::ArtRef art) {
  if (!inCurrentDocument(art)) return hosterr::kBadParameter;
  return enter(Mode::Art, art, nullptr);
}
HostErr enterResource(Mode mode, HostPatternHandle resource, doc::ArtRef definition) {
  if ((mode != Mode::Pattern && mode != Mode::Symbol) || !resource || !definition)
    return hosterr::kBadParameter;
  return enter(mode, definition, resource);
}
bool exit() {
  const State was = st();
  if (was.mode == Mode::None) return false;
  st() = State{Mode::None, {}, nullptr, was.opacity};
  announce(false, was.mode, was.art);
  return true;
}
void reset() { st() = State{}; }

void installIsolationSuite(Host& host) {
  reset();
  detail::offer(host, &kSuite);
}

}  // namespace qxhost::isolation
