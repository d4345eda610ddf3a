/*
 * Turns each host message, a caller name with a selector name, into a call of one member function
 * of the plug-in object. Life-cycle callers and the notifier caller are tested by hand in
 * message(), and the rest are found in constant tables of selectors and operations. Start-up
 * builds the suite set, registers the name and a notifier for the started application, and that
 * notifier later leads to postStartup. Shutdown and unload give the suite set up, and reload
 * builds it again. The short bodies at the end supply plain answers for operations with no work of
 * their own here.
 */
#include "plugin_base/Plugin.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <new>
#include <string>

#include "host/AIError.h"
#include "host/Notifiers.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/DialogManagerSeam.h"
#include "plugin_base/ErrorReport.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"

// Call this only inside a catch block: the bare throw raises the current exception again so that
// it can be sorted by type. With no exception in progress it would end the program.
HostErr codeOfCurrentException() noexcept {
  try {
    throw;
  } catch (const ai::Error& e) {
    // An error object carrying code 0 would look like success to the host, so it is replaced by a
    // real error code.
    return e.code() != 0 ? e.code() : hosterr::kCantHappen;
  } catch (const std::bad_alloc&) {
    return hosterr::kOutOfMemory;
  } catch (...) {
    return hosterr::kCantHappen;
  }
}

namespace {

constexpr HostErr kNotHandled = hosterr::kNotHandled;
constexpr int32_t kAboutStringList = 16600;
constexpr int32_t kAboutTextCapacity = 256;

using pluginbase::sameName;

using Operation = HostErr (Plugin::*)(HostMessageData*);

// Pairs a selector with its operation. Operations receive only the message, so handlers that also
// need the selector, such as handleNotifier, are called by hand in message().
struct Route {
  const char* selector;
  Operation operation;
};

// All selectors of one caller. The count is stored because the pointer no longer knows the length
// of its array.
struct RouteGroup {
  const char* caller;
  const Route* routes;
  size_t count;
};

constexpr Route kActionRoutes[] = {{"Do Action", &Plugin::doAction}};
// The tables are kept apart by caller because selectors repeat: "AI Go" means goMenuItem here but
// goFilter, goTimer or goClipboard under other callers.
constexpr Route kMenuRoutes[] = {{"AI Go", &Plugin::goMenuItem},
                                 {"AI Update", &Plugin::updateMenuItem}};
constexpr Route kFilterRoutes[] = {{"AI Get Parameters", &Plugin::getFilterParameters},
                                   {"AI Go", &Plugin::goFilter}};
constexpr Route kPluginGroupRoutes[] = {{"AI Notify Edits", &Plugin::notifyPluginGroupEdits},
                                        {"AI Update", &Plugin::updatePluginGroup}};
constexpr Route kFileFormatRoutes[] = {{"AI Get Parameters", &Plugin::getFileFormatParameters},
                                       {"AI Go", &Plugin::goFileFormat},
                                       {"AI Check", &Plugin::checkFileFormat},
                                       {"AI Update AI140", &Plugin::updateFileFormat},
                                       {"Do Action", &Plugin::fileFormatDoAction}};
constexpr Route kToolRoutes[] = {
    {"AI Edit Options", &Plugin::editTool},
    {"AI Track Cursor", &Plugin::trackToolCursor},
    {"AI Mouse Down", &Plugin::toolMouseDown},
    {"AI Mouse Drag", &Plugin::toolMouseDrag},
    {"AI Mouse Up", &Plugin::toolMouseUp},
    {"AI Select", &Plugin::selectTool},
    {"AI Deselect", &Plugin::deselectTool},
    {"AI Reselect", &Plugin::reselectTool},
    {"AI Decrease Diameter", &Plugin::decreaseDiameter},
    {"AI Increase Diameter", &Plugin::increaseDiameter},
#if QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_TOOL_QUERY
    {"AI Alternate Selection Tool Query", &Plugin::alternateSelectionToolQuery},
#endif
};
constexpr Route kAnnotationRoutes[] = {{"AI Draw", &Plugin::drawAnnotation},
                                       {"AI Invalidate", &Plugin::invalidateAnnotation}};
constexpr Route kLiveEffectRoutes[] = {
    {"AI Live Effect Edit Parameters", &Plugin::editLiveEffectParameters},
    {"AI Live Effect Go Live", &Plugin::goLiveEffect},
    {"AI Live Effect Interpolate Parameters", &Plugin::interpolateLiveEffectParameters},
    {"AI Live Effect Input Type", &Plugin::getLiveEffectInputType},
    {"AI Live Effect Scale Parameters", &Plugin::scaleLiveEffectParameters},
    {"AI Live Effect Convert Color Space", &Plugin::convertLiveEffectColorSpace},
    {"AI Live Effect Adjust Colors", &Plugin::adjustLiveEffectColors},
    {"AI Live Effect Handle Merge", &Plugin::mergeLiveEffect},
};
constexpr Route kTimerRoutes[] = {{"AI Go", &Plugin::goTimer}};
constexpr Route kClipboardRoutes[] = {{"AI Go", &Plugin::goClipboard},
                                      {"AI Can Copy", &Plugin::canCopyClipboard},
                                      {"AI Clone", &Plugin::cloneClipboard},
                                      {"AI Dispose", &Plugin::disposeClipboard}};
constexpr Route kWorkspaceRoutes[] = {{"Write Workspace", &Plugin::writeWorkspace},
                                      {"Restore Workspace", &Plugin::restoreWorkspace},
                                      {"Default Workspace", &Plugin::defaultWorkspace}};
#if QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_TRANSFORM_AGAIN
constexpr Route kTransformAgainRoutes[] = {{"AI Go", &Plugin::transformAgain}};
#endif

// std::size needs the array itself, so the length is taken here, before the array turns into a
// pointer; a plain pointer as argument would not compile.
#define QX_GROUP(caller, routes) \
  RouteGroup { caller, routes, std::size(routes) }

// The callers after "AI Notifier", in the order they are tested.
constexpr RouteGroup kRouteGroups[] = {
    QX_GROUP("Action Manager", kActionRoutes),
    QX_GROUP("AI Menu", kMenuRoutes),
    QX_GROUP("AI Filter", kFilterRoutes),
    QX_GROUP("AI Plugin Group", kPluginGroupRoutes),
    QX_GROUP("AI File Format", kFileFormatRoutes),
    QX_GROUP("AI Tool", kToolRoutes),
    QX_GROUP("AI Annotation", kAnnotationRoutes),
    QX_GROUP("AI Live Effect", kLiveEffectRoutes),
    QX_GROUP("AI Timer", kTimerRoutes),
    QX_GROUP("AI Clipboard", kClipboardRoutes),
    QX_GROUP("Workspace Manager", kWorkspaceRoutes),
#if QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_TRANSFORM_AGAIN
    QX_GROUP("AI Transform Again", kTransformAgainRoutes),
#endif
};

#undef QX_GROUP

}  // namespace

// Sets a general name to begin with. startup() gives whatever pluginName holds to the host and
// builds the notifier name from it, so another name has to be in place before then.
Plugin::Plugin(HostPluginRef plugin) {
  pluginRef = plugin;
  std::snprintf(pluginName, sizeof pluginName, "%s", "Plugin");
}

Plugin::~Plugin() = default;

void Plugin::reportError(HostErr code, const char*, const char*, HostMessageData*) {
  // Silent codes return before the stored code and time are touched, so they do not disturb the
  // check for repeats.
  if (isSilentError(code)) return;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  // Drops a repeat of the last reported code inside the window. Dropped repeats do not move the
  // time, so the window runs from the last report shown: with a window of 10 seconds and a report
  // at 100, a repeat at 105 is dropped and one at 110 is shown. A different code is reported at
  // once.
  if (code == lastErrorCode && throttleRepeats && now < lastErrorTime + repeatWindowSeconds) return;
  lastErrorCode = code;
  lastErrorTime = now;
  reportHostError(pluginRef, code);
}

// Locks nest: only the first lock acquires the plug-in and only the matching last unlock releases
// it. The result is 0 in every case, even when the host call fails.
HostErr Plugin::lockPlugin(bool lock) {
  if (lock) {
    if (++lockCount == 1 && sSPAccess != nullptr) sSPAccess->AcquirePlugin(pluginRef, &accessRef);
  } else {
    --lockCount;
    if (lockCount == 0) {
      if (sSPAccess != nullptr && accessRef != nullptr) sSPAccess->ReleasePlugin(accessRef);
      accessRef = nullptr;
    } else if (lockCount < 0) {
      // A surplus unlock is brought back to 0. With the count left at -1, the next lock would
      // reach 0 instead of 1 and acquire nothing.
      lockCount = 0;
    }
  }
  return 0;
}

// Reuses a set that already exists, so start-up and reload can both call it. A set that reports an
// error is discarded before the error is returned.
HostErr Plugin::createSuiteSet() {
  if (suiteSet == nullptr) {
    // The non-throwing form lets a lack of memory come back as an error code instead of an
    // exception.
    suiteSet = new (std::nothrow) SuiteSet(gImportSuites);
    if (suiteSet == nullptr) return hosterr::kOutOfMemory;
  }
  SuiteSet::setUseCount(1);
  if (HostErr err = suiteSet->error()) {
    SuiteSet::discard(suiteSet);
    return err;
  }
  return 0;
}

// The steps run in a fixed order and the first failure ends start-up with its code. addFeatures
// therefore runs only once the suites, the name and the notifier are in place, and afterStartup
// only if it succeeded; the result of afterStartup is not looked at.
HostErr Plugin::startup(HostMessageData* message) {
  pbdm::startup(message);
  setGlobal(this);
  if (HostErr err = createSuiteSet()) return err;

  // The rest of start-up calls through both pointers, so either one being null ends it here.
  if (sSPPlugins == nullptr || sAINotifier == nullptr) return hosterr::kSuiteNotFound;
  if (HostErr err = sSPPlugins->SetPluginName(pluginRef, pluginName)) return err;

  // The name fits 256 bytes with its terminator (a name of 234 characters at most).
  std::string notifierName = std::string(pluginName) + " App Started Notifier";
  // The suffix has 21 characters, so a name of 234 gives exactly 255. With a longer name, the end
  // of the suffix is cut off.
  if (notifierName.size() > 255) notifierName.resize(255);
  HostNotifierHandle notifier = nullptr;
  if (HostErr err = sAINotifier->AddNotifier(pluginRef, notifierName.c_str(),
                                             host::notifier::kApplicationStarted, &notifier))
    return err;

  if (HostErr err = addFeatures()) return err;
  afterStartup();
  return 0;
}

// Reached from handleNotifier once the application has started. An error other than kNotHandled
// ends that message before notify is called.
HostErr Plugin::postStartup() { return 0; }

// Unlike unload, this also shuts the dialog manager down, which startup() had started.
HostErr Plugin::shutdown(HostMessageData*) {
  SuiteSet::discard(suiteSet);
  setGlobal(nullptr);
  pbdm::shutdown();
  return 0;
}

HostErr Plugin::unload(HostMessageData* message) {
  // The hook runs first, while the global pointer and the suite set are still in place for it to
  // use.
  unloadHook(message);
  setGlobal(nullptr);
  SuiteSet::discard(suiteSet);
  return 0;
}

// Restores only the global pointer and the suite set. Name, notifier and features are not
// registered a second time.
HostErr Plugin::reload(HostMessageData*) {
  setGlobal(this);
  if (HostErr err = createSuiteSet()) return err;
  afterStartup();
  return 0;
}

HostErr Plugin::acquireProperty(HostMessageData*) { return kNotHandled; }
HostErr Plugin::releaseProperty(HostMessageData*) { return kNotHandled; }

// Returns the full length even when the copy is cut, so a caller can tell that its buffer was too
// small: "Plugin" into 4 bytes gives "Plu" and returns 6. A null buffer or a size of 0 only
// measures.
size_t Plugin::getPluginName(char* buffer, size_t size) {
  const size_t length = std::strlen(pluginName);
  if (buffer != nullptr && size > 0) {
    const size_t n = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, pluginName, n);
    buffer[n] = '\0';
  }
  return length;
}

HostErr Plugin::about(HostMessageData*) {
  char text1[kAboutTextCapacity] = {};
  char text2[kAboutTextCapacity] = {};
  // A string that cannot be loaded is shown as empty text, so the box still opens.
  if (pbdm::getIndexString(pluginRef, kAboutStringList, 1, text1, kAboutTextCapacity) != 0)
    text1[0] = '\0';
  if (pbdm::getIndexString(pluginRef, kAboutStringList, 2, text2, kAboutTextCapacity) != 0)
    text2[0] = '\0';
  // The last byte is set to zero in any case, so the box gets terminated text even if the loader
  // filled the whole buffer.
  text1[kAboutTextCapacity - 1] = '\0';
  text2[kAboutTextCapacity - 1] = '\0';
  pbdm::aboutBox(pluginRef, text1, text2);
  return 0;
}

// A result of false makes message() answer a purge with 0, and true makes it answer kCacheFreed.
bool Plugin::purgeCache() { return false; }

// The first caller that matches settles the message: a selector it does not know gives
// kNotHandled, and no other caller is tried.
HostErr Plugin::message(const char* caller, const char* selector, HostMessageData* message) {
  // Runs before every message, whatever the caller, and its result is not used, so it cannot stop
  // the message.
  preMessage(caller, selector, message);

  if (sameName(caller, "SP Access")) {
    if (sameName(selector, "Unload")) return unload(message);
    if (sameName(selector, "Reload")) return reload(message);
    return kNotHandled;
  }
  if (sameName(caller, "SP Interface")) {
    if (sameName(selector, "About")) return about(message);
    if (sameName(selector, "Startup")) return 0;  // start-up ran in PluginMain
    return kNotHandled;
  }
  if (sameName(caller, "SP Cache")) {
    if (sameName(selector, "Plug-in Purge")) return purgeCache() ? hosterr::kCacheFreed : 0;
    return kNotHandled;
  }
  if (sameName(caller, "SP Properties")) {
    if (sameName(selector, "Acquire")) return acquireProperty(message);
    if (sameName(selector, "Release")) return releaseProperty(message);
    return kNotHandled;
  }
  if (sameName(caller, "AI Notifier")) return handleNotifier(selector, message);

  for (const RouteGroup& group : kRouteGroups) {
    if (!sameName(caller, group.caller)) continue;
    for (size_t i = 0; i < group.count; ++i)
      if (sameName(selector, group.routes[i].selector))
        return (this->*group.routes[i].operation)(message);
    // Caller names do not repeat in the table, so searching the remaining groups would find
    // nothing more.
    return kNotHandled;
  }
#if QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_SCRIPT_MESSAGE
  if (sameName(caller, "AI Script Message Caller")) return scriptMessage(selector, message);
#endif
  return kNotHandled;
}

HostErr Plugin::handleNotifier(const char* selector, HostMessageData* message) {
  // The cast is right only for messages of the "AI Notifier" caller, and message() calls this
  // function for that caller alone.
  auto* notifierMessage = reinterpret_cast<HostNotifierMessage*>(message);
  // Lives until the function returns, so the dialog manager's handlers, postStartup and notify all
  // run inside it.
  AppContextScope context(pluginRef);

  // The dialog manager sees its own notifiers first; the product still gets them.
  const HostNotifierHandle fired = notifierMessage->notifier;
  // Without this test, a message with a null notifier would match any dialog manager notifier that
  // is itself still null.
  if (fired != nullptr) {
    if (fired == pbdm::uiBrightnessNotifier()) pbdm::onUIBrightnessChanged();
    else if (fired == pbdm::appShutdownNotifier()) pbdm::onApplicationShutdown();
    else if (fired == pbdm::allPluginsStartedNotifier()) pbdm::onAllPluginsStarted(message->self);
  }

  HostErr result = kNotHandled;
  // Compares the type and not a stored handle, as startup() does not keep the handle it receives.
  // On success or kNotHandled the message goes on to notify as well.
  if (sameName(notifierMessage->type, host::notifier::kApplicationStarted)) {
    HostErr err = postStartup();
    if (err != 0 && err != kNotHandled) return err;
  }
  // A selector other than the notify one leaves the answer at kNotHandled, even if a handler above
  // has run.
  if (sameName(selector, hostmsg::kNotify)) result = notify(message);
  return result;
}

// Does nothing here, although startup, reload, shutdown and unload call it at the points where a
// global pointer has to be set or cleared.
void Plugin::setGlobal(Plugin*) {}
HostErr Plugin::addFeatures() { return 0; }
HostErr Plugin::afterStartup() { return 0; }
HostErr Plugin::unloadHook(HostMessageData*) { return 0; }

HostErr Plugin::preMessage(const char*, const char*, HostMessageData*) {
  // Tries the optional suites again with each message, so one that was not there at start-up can
  // still be picked up later. Without a suite set, as before start-up, there is nothing to do.
  if (suiteSet != nullptr) suiteSet->acquireOptional();
  return 0;
}

// From here on the bodies only give an answer: 0 tells the caller that the message was dealt with,
// kNotHandled that nothing here took it.
HostErr Plugin::notify(HostMessageData*) { return 0; }
HostErr Plugin::doAction(HostMessageData*) { return 0; }
HostErr Plugin::goMenuItem(HostMessageData*) { return kNotHandled; }
HostErr Plugin::updateMenuItem(HostMessageData*) { return kNotHandled; }
HostErr Plugin::getFilterParameters(HostMessageData*) { return kNotHandled; }
HostErr Plugin::goFilter(HostMessageData*) { return kNotHandled; }
HostErr Plugin::notifyPluginGroupEdits(HostMessageData*) { return kNotHandled; }
HostErr Plugin::updatePluginGroup(HostMessageData*) { return kNotHandled; }
HostErr Plugin::getFileFormatParameters(HostMessageData*) { return kNotHandled; }
HostErr Plugin::goFileFormat(HostMessageData*) { return kNotHandled; }
HostErr Plugin::checkFileFormat(HostMessageData*) { return kNotHandled; }
HostErr Plugin::updateFileFormat(HostMessageData*) { return kNotHandled; }
HostErr Plugin::fileFormatDoAction(HostMessageData*) { return kNotHandled; }
HostErr Plugin::editTool(HostMessageData*) { return kNotHandled; }
HostErr Plugin::trackToolCursor(HostMessageData*) { return kNotHandled; }
HostErr Plugin::toolMouseDown(HostMessageData*) { return kNotHandled; }
HostErr Plugin::toolMouseDrag(HostMessageData*) { return kNotHandled; }
HostErr Plugin::toolMouseUp(HostMessageData*) { return kNotHandled; }
HostErr Plugin::selectTool(HostMessageData*) { return kNotHandled; }
HostErr Plugin::deselectTool(HostMessageData*) { return kNotHandled; }
// Reselecting a tool and changing its diameter are answered with 0, unlike the other tool
// operations above.
HostErr Plugin::reselectTool(HostMessageData*) { return 0; }
HostErr Plugin::decreaseDiameter(HostMessageData*) { return 0; }
HostErr Plugin::increaseDiameter(HostMessageData*) { return 0; }
#if QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_TOOL_QUERY
HostErr Plugin::alternateSelectionToolQuery(HostMessageData*) { return 0; }
#endif
// Both annotation operations also answer 0, so having nothing to draw is not passed on as an
// unhandled message.
HostErr Plugin::drawAnnotation(HostMessageData*) { return 0; }
HostErr Plugin::invalidateAnnotation(HostMessageData*) { return 0; }
HostErr Plugin::editLiveEffectParameters(HostMessageData*) { return kNotHandled; }
HostErr Plugin::goLiveEffect(HostMessageData*) { return kNotHandled; }
HostErr Plugin::interpolateLiveEffectParameters(HostMessageData*) { return kNotHandled; }
HostErr Plugin::getLiveEffectInputType(HostMessageData*) { return kNotHandled; }
HostErr Plugin::convertLiveEffectColorSpace(HostMessageData*) { return kNotHandled; }
HostErr Plugin::scaleLiveEffectParameters(HostMessageData*) { return kNotHandled; }
HostErr Plugin::adjustLiveEffectColors(HostMessageData*) { return kNotHandled; }
HostErr Plugin::mergeLiveEffect(HostMessageData*) { return kNotHandled; }
HostErr Plugin::goTimer(HostMessageData*) { return kNotHandled; }
HostErr Plugin::goClipboard(HostMessageData*) { return kNotHandled; }
HostErr Plugin::canCopyClipboard(HostMessageData*) { return kNotHandled; }
HostErr Plugin::cloneClipboard(HostMessageData*) { return kNotHandled; }
HostErr Plugin::disposeClipboard(HostMessageData*) { return kNotHandled; }
HostErr Plugin::writeWorkspace(HostMessageData*) { return kNotHandled; }
HostErr Plugin::restoreWorkspace(HostMessageData*) { return kNotHandled; }
HostErr Plugin::defaultWorkspace(HostMessageData*) { return kNotHandled; }
#if QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_TRANSFORM_AGAIN
HostErr Plugin::transformAgain(HostMessageData*) { return kNotHandled; }
#elif QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_SCRIPT_MESSAGE
HostErr Plugin::scriptMessage(const char*, HostMessageData*) { return 0; }
#endif
