#include "dotsmith/shell/DotsmithPlugin.h"

#include "dotsmith/shell/DotsmithMenus.h"
#include "host/Notifiers.h"
#include "plugin_base/HostSuitePointers.h"

namespace dotsmith {

namespace {

namespace notifier = host::notifier;

// Sent with "Learn" of the About box and the Learn item.
constexpr const char* kLearnTopic = "dsmd2:de749f39-9492-4d77-9a21-ae1bd1313121";
// The About box's layout resource and its picture.
constexpr int32_t kAboutLayout = 16000, kAboutPicture = 5016;

}  // namespace

DotsmithPlugin* plugin() { return static_cast<DotsmithPlugin*>(pluginbase::productShell()); }

DotsmithPlugin::DotsmithPlugin(HostPluginRef plugin, const std::vector<InstallPart>& parts)
    : ProductShell(plugin, {.about = {kPluginName, "1.0.0", kLearnTopic,
                                      "https://www.brivelgraphics.com/learn/dotsmith", kAboutLayout,
                                      "https://www.brivelgraphics.com/myaccount", kAboutPicture},
                            .effectCategory = kPluginName,
                            .notifierOwner = kNotifierOwner,
                            .aboutKey = "Dotsmith About Menu Item",
                            .learnKey = "Dotsmith Learn Menu Item",
                            .aboutText = "Dotsmith...",
                            .learnText = "Learn Dotsmith...",
                            .learnPage = "https://www.brivelgraphics.com/learn/dotsmith",
                            .companionHandler = handleCompanionMessage}) {
  auto rescale = [this](const HostNotifierMessage&) { readDocumentScale(); };
  notifierRows = {
      {notifier::kDocumentOpened, rescale},       {notifier::kDocumentChanged, rescale},
      {notifier::kAllPlugInsStarted, nullptr},    {notifier::kApplicationShutdown, nullptr},
      {kDocumentScaleConvertedNotifier, rescale},
  };
  addMenuRows(*this);
  for (InstallPart install : parts) install(*this);
}

DotsmithPlugin::~DotsmithPlugin() = default;

void DotsmithPlugin::setGlobal(Plugin* plugin) { gPlugin = plugin; }

void DotsmithPlugin::beforeRegistration() {
  addMakerRows(*this);
  readPreferences(prefs);
  stipplePreview = prefs.stippleStickyPreview;
  symbolStipplePreview = prefs.symbolStippleStickyPreview;
  readDocumentScale();
}

HostErr DotsmithPlugin::stopping() {
  writePreferences(prefs);
  return 0;
}

}  // namespace dotsmith
