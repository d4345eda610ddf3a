// A module for the tests of live effects. At start-up it registers:
//   "QX Test Offset"  post-effect over paths and compound paths, scalable parameters and
//                     own colours (0x120002): Go Live groups the input with a copy of it
//                     moved by the parameters "dx" and "dy" (10 and -10 when missing), the
//                     copy noted "offset copy";
//   "QX Test Plain"   post-effect over paths (0x2): Go Live leaves the input as it is;
//   "QX Test Pre"     pre-effect over paths (0x1): Go Live leaves the input as it is;
//   "QX Test Raster"  post-effect over paths using the document's raster settings
//                     (0x40002): Go Live leaves the input as it is.
// Handle Merge of "QX Test Offset" adds the new "dx" to the instance's; the others leave
// merging to the host.
// Every Go Live counts "runs" in the instance information and logs "go <name>". Edit
// Parameters adds 5 to "dx", asks the host to update, notes in the instance information
// ("renderedInUpdate") whether a render ran during the update, and answers "STOP" when the
// parameters hold "cancel" = true. Scale Parameters multiplies "dx" and "dy" and notes the
// factor in "scaled"; Adjust Colors notes "adjusted"; Interpolate Parameters writes "dx"
// and "dy" the given part of the way from the start to the end. Input Type lets "Plain" take
// any art when its parameters hold "anyInput" = true; Convert Color Space writes the space
// into "space". A filter "QX Test Filter" keeps one number in its parameter block (its
// dialog makes it 5, then adds 1, and answers "STOP" past 6; Go logs it, and at 6 records
// its own action event "qx_test_filter_step" while the host records). A plug-in group
// "QX Test Group" makes its result art from copies of its edit art moved 5 to the right. An
// Effect-menu item "QX Test Offset Item" applies "QX Test Offset".
#include <cstring>
#include <string>

#include "ProbeEntry.h"
#include "ProbeModule.h"
#include "host/ActionSuites.h"
#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/ActionSuites.h"
#include "host/EffectSuites.h"
#include "host/FilterSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/PlumbingSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostSuites.h"

namespace {

const HostLiveEffectSuite* gEffects = nullptr;
const HostDictionarySuite* gDict = nullptr;
const HostArtSuite* gArt = nullptr;
const HostTransformArtSuite* gTransform = nullptr;
const HostUnicodeStringSuite* gStrings = nullptr;
HostLiveEffectHandle gOffset = nullptr, gPlain = nullptr, gPre = nullptr, gRaster = nullptr;
const HostFilterSuite* gFilters = nullptr;
const HostMdMemorySuite* gMemory = nullptr;
const HostActionManagerSuite* gActions = nullptr;
HostFilter gFilter = nullptr;
const HostPluginGroupSuite* gGroups = nullptr;
HostPluginGroupHandle gGroup = nullptr;
int gGoLives = 0;

void releaseAll() {
  releaseLog();
  release(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, gStrings);
  release(gEffects);
  release(gDict);
  release(gArt);
  release(gTransform);
  release(gFilters);
  release(gGroups);
  release(gMemory);
  release(gActions);
}

double real(HostDictionaryRef d, const char* key, double fallback) {
  double v = fallback;
  gDict->GetRealEntry(d, gDict->Key(key), &v);
  return v;
}

HostErr startup(HostPluginRef self) {
  acquireLog();
  if (HostErr r = acquire(gEffects)) return r;
  if (HostErr r = acquire(gDict)) return r;
  if (HostErr r = acquire(gArt)) return r;
  if (HostErr r = acquire(gTransform)) return r;
  if (HostErr r = acquire(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, gStrings))
    return r;
  const int32_t paths = liveeffect::inputBit(2) | liveeffect::inputBit(3);
  HostLiveEffectData offset{self, "QX Test Offset", "Test Offset", 1, 0, paths, 0x120002};
  HostLiveEffectData plain{self, "QX Test Plain", "Test Plain", 1, 0, liveeffect::inputBit(2), 0x2};
  HostLiveEffectData pre{self, "QX Test Pre", "Test Pre", 1, 0, liveeffect::inputBit(2), 0x1};
  if (HostErr r = gEffects->AddLiveEffect(&offset, &gOffset)) return r;
  if (HostErr r = gEffects->AddLiveEffect(&plain, &gPlain)) return r;
  if (HostErr r = gEffects->AddLiveEffect(&pre, &gPre)) return r;
  HostLiveEffectData raster{self, "QX Test Raster",        "Test Raster", 1,
                            0,    liveeffect::inputBit(2), 0x40002};
  if (HostErr r = gEffects->AddLiveEffect(&raster, &gRaster)) return r;
  if (HostErr r = acquire(gFilters)) return r;
  if (HostErr r = acquire(gMemory)) return r;
  static const unsigned char category[] = "\x08QX Tests", title[] = "\x0bTest Filter";
  HostPlatformFilterData data{category, title};
  if (HostErr r = gFilters->AddFilter(self, "QX Test Filter", &data, 0, &gFilter)) return r;
  if (HostErr r = acquire(gActions)) return r;
  if (HostErr r = gActions->RegisterActionEvent("qx_test_filter_step", "Test Filter Step", 1, 0,
                                                nullptr, self, gFilter, nullptr))
    return r;
  if (HostErr r = acquire(gGroups)) return r;
  HostAddPluginGroupData groupData{1, 0, "a copy of its edit art moved 5 to the right"};
  if (HostErr r = gGroups->AddAIPluginGroup(self, "QX Test Group", &groupData, 0, &gGroup))
    return r;
  HostMenuItemRec* item = nullptr;
  return gEffects->AddLiveEffectMenuItem(gOffset, "QX Test Offset Item", "QX Tests",
                                         "Test Offset...", &item);
}

const char* nameOf(HostLiveEffectHandle e) {
  const char* name = "?";
  gEffects->GetLiveEffectName(e, &name);
  return name;
}

HostErr goLive(HostLiveEffectGoMessage* m) {
  ++gGoLives;
  log(std::string("go ") + nameOf(m->effect));
  int32_t runs = 0;
  gDict->GetIntegerEntry(m->instanceInfo, gDict->Key("runs"), &runs);
  gDict->SetIntegerEntry(m->instanceInfo, gDict->Key("runs"), runs + 1);
  if (m->effect != gOffset) return 0;
  HostArtHandle group = nullptr, copy = nullptr;
  if (HostErr r = gArt->NewArt(1, 1, m->art, &group)) return r;  // a group above the input
  if (HostErr r = gArt->ReorderArt(m->art, 3, group)) return r;
  if (HostErr r = gArt->DuplicateArt(m->art, 2, m->art, &copy)) return r;  // below the input
  HostRealMatrix move{1, 0, 0, 1, real(m->parameters, "dx", 10), real(m->parameters, "dy", -10)};
  if (HostErr r = gTransform->TransformArt(copy, &move, 1, 1)) return r;
  HostUnicodeString note = nullptr;
  gStrings->NewFromPlatform("offset copy", -1, &note);
  gArt->SetNote(copy, note);
  gStrings->Dispose(note);
  m->art = group;
  return 0;
}

HostErr edit(HostLiveEffectEditParamMessage* m) {
  log(std::string("edit ") + nameOf(m->effect) + (m->isNewInstance ? " new" : ""));
  gDict->SetRealEntry(m->parameters, gDict->Key("dx"), real(m->parameters, "dx", 10) + 5);
  int before = gGoLives;
  if (HostErr r = gEffects->UpdateParameters(m->context)) return r;
  gDict->SetBooleanEntry(m->instanceInfo, gDict->Key("renderedInUpdate"), gGoLives > before);
  HostBool cancel = 0;
  gDict->GetBooleanEntry(m->parameters, gDict->Key("cancel"), &cancel);
  return cancel ? liveeffect::kCanceled : 0;
}

HostErr scale(HostLiveEffectScaleParamMessage* m) {
  log(std::string("scale ") + nameOf(m->effect));
  gDict->SetRealEntry(m->parameters, gDict->Key("dx"),
                      real(m->parameters, "dx", 10) * m->scaleFactor);
  gDict->SetRealEntry(m->parameters, gDict->Key("dy"),
                      real(m->parameters, "dy", -10) * m->scaleFactor);
  gDict->SetRealEntry(m->parameters, gDict->Key("scaled"), m->scaleFactor);
  m->scaledParams = 1;
  return 0;
}

HostErr adjust(HostLiveEffectAdjustColorsMessage* m) {
  log(std::string("adjust ") + nameOf(m->effect));
  gDict->SetBooleanEntry(m->parameters, gDict->Key("adjusted"), 1);
  m->modifiedSomething = 1;
  return 0;
}

// Plain takes any art while its parameters hold "anyInput".
HostErr inputType(HostLiveEffectInputTypeMessage* m) {
  log(std::string("input ") + nameOf(m->effect));
  if (m->effect != gPlain) return hosterr::kNotHandled;
  HostBool any = 0;
  if (gDict->GetBooleanEntry(m->parameters, gDict->Key("anyInput"), &any) == 0 && any)
    m->typeMask = -1;
  return 0;
}

HostErr convert(HostLiveEffectConvertColorMessage* m) {
  log(std::string("convert ") + nameOf(m->effect) + " " + std::to_string(m->colorSpace));
  gDict->SetIntegerEntry(m->parameters, gDict->Key("space"), m->colorSpace);
  return 0;
}

// The filter's block holds one double: the dialog makes it 5, then adds 1 each time, and
// answers "STOP" once it would pass 6. Go logs the value it finds; a run with 6 records an
// action event of its own while the host records.
double blockValue(HostMdMemoryHandle h) {
  void* p = nullptr;
  double v = 0;
  if (h && gMemory->MdMemoryLock(h, &p) == 0) {
    std::memcpy(&v, p, sizeof v);
    gMemory->MdMemoryUnLock(h);
  }
  return v;
}
HostErr filterDialog(HostFilterMessage* m) {
  double v = m->parameters ? blockValue(m->parameters) + 1 : 5;
  if (v > 6) return hostCode("STOP");
  if (!m->parameters && gMemory->MdMemoryNewHandle(sizeof v, &m->parameters))
    return hostCode("!MEM");
  void* p = nullptr;
  gMemory->MdMemoryLock(m->parameters, &p);
  std::memcpy(p, &v, sizeof v);
  gMemory->MdMemoryUnLock(m->parameters);
  log("filter dialog");
  return 0;
}
HostErr filterGo(HostFilterMessage* m) {
  const double v = blockValue(m->parameters);
  log("filter go " + std::to_string(static_cast<int>(v)));
  HostBool recording = 0;
  if (v == 6 && gActions->InRecordMode(&recording) == 0 && recording)
    return gActions->RecordActionEvent("qx_test_filter_step", 0, nullptr);
  return 0;
}

// The test group's result: its edit art's members, copied and moved 5 to the right.
HostErr updateGroup(HostPluginGroupMessage* m) {
  HostArtHandle edit = nullptr, result = nullptr, c = nullptr;
  if (HostErr r = gGroups->GetPluginArtEditArt(m->art, &edit)) return r;
  if (HostErr r = gGroups->GetPluginArtResultArt(m->art, &result)) return r;
  while (gArt->GetArtFirstChild(result, &c) == 0 && c) gArt->DisposeArt(c);
  for (gArt->GetArtFirstChild(edit, &c); c; gArt->GetArtSibling(c, &c)) {
    HostArtHandle copy = nullptr;
    if (HostErr r = gArt->DuplicateArt(c, hostart::kPlaceInsideOnBottom, result, &copy)) return r;
    HostRealMatrix move{1, 0, 0, 1, 5, 0};
    gTransform->TransformArt(copy, &move, 1, 0x1);
  }
  log("group update");
  return 0;
}

HostErr interpolate(HostLiveEffectInterpParamMessage* m) {
  log(std::string("interpolate ") + nameOf(m->effect));
  for (const char* key : {"dx", "dy"}) {
    double a = real(m->startParameters, key, 0), b = real(m->endParameters, key, 0);
    gDict->SetRealEntry(m->outputParameters, gDict->Key(key), a + (b - a) * m->percent);
  }
  return 0;
}

HostErr merge(HostLiveEffectHandleMergeMessage* m) {
  log(std::string("merge ") + nameOf(m->effect));
  if (m->effect != gOffset) return hosterr::kNotHandled;
  gDict->SetRealEntry(m->parameters, gDict->Key("dx"),
                      real(m->parameters, "dx", 10) + real(m->newParameters, "dx", 0));
  return 0;
}

}  // namespace

QX_EXPORT const HostPropertyList PluginPropertyList = {kHostPropertyListCheck, kHostPluginKind,
                                                       "EffectProbe"};

namespace {

HostErr start(HostPluginRef self) {
  const HostErr r = startup(self);
  if (r) releaseAll();
  return r;
}

HostErr onMessage(const char* caller, const char* selector, void* message) {
  if (std::strcmp(caller, hostmsg::kFilter) == 0) {
    auto* m = static_cast<HostFilterMessage*>(message);
    if (m->filter != gFilter) return 0;
    if (std::strcmp(selector, hostmsg::kGetFilterParameters) == 0) return filterDialog(m);
    if (std::strcmp(selector, hostmsg::kGoFilter) == 0) return filterGo(m);
    return hosterr::kNotHandled;
  }
  if (std::strcmp(caller, hostmsg::kPluginGroup) == 0 &&
      std::strcmp(selector, hostmsg::kPluginGroupUpdate) == 0)
    return updateGroup(static_cast<HostPluginGroupMessage*>(message));
  if (std::strcmp(caller, hostmsg::kLiveEffect) != 0) return 0;
  if (std::strcmp(selector, hostmsg::kGoLive) == 0)
    return goLive(static_cast<HostLiveEffectGoMessage*>(message));
  if (std::strcmp(selector, hostmsg::kEditParameters) == 0)
    return edit(static_cast<HostLiveEffectEditParamMessage*>(message));
  if (std::strcmp(selector, hostmsg::kScaleParameters) == 0)
    return scale(static_cast<HostLiveEffectScaleParamMessage*>(message));
  if (std::strcmp(selector, hostmsg::kAdjustColors) == 0)
    return adjust(static_cast<HostLiveEffectAdjustColorsMessage*>(message));
  if (std::strcmp(selector, hostmsg::kInterpolateParameters) == 0)
    return interpolate(static_cast<HostLiveEffectInterpParamMessage*>(message));
  if (std::strcmp(selector, hostmsg::kInputType) == 0)
    return inputType(static_cast<HostLiveEffectInputTypeMessage*>(message));
  if (std::strcmp(selector, hostmsg::kConvertColorSpace) == 0)
    return convert(static_cast<HostLiveEffectConvertColorMessage*>(message));
  if (std::strcmp(selector, hostmsg::kHandleMerge) == 0)
    return merge(static_cast<HostLiveEffectHandleMergeMessage*>(message));
  return hosterr::kNotHandled;
}

}  // namespace

QX_EXPORT HostErr PluginMain(const char* caller, const char* selector, void* message) {
  static constexpr qxtest::ProbeEntry kEntry{start, releaseAll, onMessage};
  return qxtest::probeMain(kEntry, gBasic, caller, selector, message);
}
