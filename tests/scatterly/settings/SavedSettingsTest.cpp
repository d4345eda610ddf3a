// The named settings on a temporary application-data folder: what is listed, the default
// names across kinds, the Save and Rename warnings, Manage Settings' marks carried out on
// disk, loads that fail leaving the panel's record alone, and the flyout's submenus.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "host/ColorSuites.h"
#include "host/PaintSuites.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/TextHelpers.h"
#include "qxhost/UI.h"
#include "scatterly/settings/SaveSettingsDialog.h"
#include "scatterly/settings/SavedSettings.h"

namespace scatterly {
namespace {

namespace fs = std::filesystem;
namespace ui = qxhost::ui;

class SavedSettings : public qxtest::AppDataTest {
 protected:
  fs::path folder() const { return appData / "Brivel Graphics" / "Scatterly" / "UserSettings"; }
  void file(const std::string& name, const std::string& text = "kind: rotation\n") {
    fs::create_directories(folder());
    std::ofstream(folder() / name) << text;
  }
  // The listed settings as "<kind>:<file name>", in name order (the listing keeps the
  // file system's).
  static std::vector<std::string> names(const std::vector<SavedSetting>& saved) {
    std::vector<std::string> out;
    for (const SavedSetting& s : saved)
      out.push_back(std::to_string(s.kind) + ":" +
                    fs::path(std::u16string(s.file.fileName)).string());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<std::string> onDisk() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder())) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
  static SavedSetting* named(std::vector<SavedSetting>& saved, const char16_t* fileName) {
    for (SavedSetting& s : saved)
      if (std::u16string(s.file.fileName) == fileName) return &s;
    return nullptr;
  }
  static void rename(SavedSetting& s, const char16_t* to) {
    pluginbase::copyWide64(to, s.file.displayName);
    s.file.renamed = 1;
  }
};

TEST_F(SavedSettings, ListsPlainFilesWithAKnownPrefixAndAName) {
  file("ROT_Tilted");
  file("CLR_Warm");
  file("LIV_Wavy");
  file("ROT_");  // a prefix alone
  file("XYZ_Other");
  file(".ROT_Hidden");
  fs::create_directories(folder() / "SCA_Folder");
  EXPECT_EQ(names(listSavedSettings()),
            (std::vector<std::string>{"0:ROT_Tilted", "6:CLR_Warm", "8:LIV_Wavy"}));
}

TEST_F(SavedSettings, DefaultNamesCountAcrossKindsAndWarningsStayWithinAKind) {
  EXPECT_EQ(defaultSettingsName({}), u"Scatterly Setting 1");
  file("ROT_Scatterly Setting 1");
  file("CLR_Scatterly Setting 2");
  std::vector<SavedSetting> saved = listSavedSettings();
  EXPECT_EQ(defaultSettingsName(saved), u"Scatterly Setting 3");

  EXPECT_TRUE(saveWouldOverwrite(saved, kRotation, u"Scatterly Setting 1"));
  EXPECT_FALSE(saveWouldOverwrite(saved, kColor, u"Scatterly Setting 1")) << "another kind";
  named(saved, u"ROT_Scatterly Setting 1")->file.deleted = 1;
  EXPECT_FALSE(saveWouldOverwrite(saved, kRotation, u"Scatterly Setting 1")) << "to be deleted";

  // Overwriting saves all the same, and the file holds the new record.
  KindSettings record;
  record.kind = kColor;
  record.color_set_values_allowDups = 1;
  ASSERT_TRUE(saveNamedSetting(record, u"Scatterly Setting 2"));
  KindSettings back;
  ASSERT_TRUE(loadNamedSetting(*named(saved, u"CLR_Scatterly Setting 2"), back));
  EXPECT_EQ(back.kind, kColor);
  EXPECT_EQ(back.color_set_values_allowDups, 1);
  for (const char16_t* refused : {u"", u"a/b", u"..", u"trail.", u"what?"})
    EXPECT_FALSE(saveNamedSetting(record, refused)) << fs::path(std::u16string(refused));
  EXPECT_EQ(onDisk(),
            (std::vector<std::string>{"CLR_Scatterly Setting 2", "ROT_Scatterly Setting 1"}));
}

TEST_F(SavedSettings, RenamesCollideOnlyWithAnotherEntryOfTheKind) {
  file("ROT_A");
  file("ROT_B");
  file("CLR_B");
  std::vector<SavedSetting> saved = listSavedSettings();
  struct Case {
    int32_t kind;
    const char16_t* start;
    const char16_t* typed;
    bool collides;
  } cases[] = {
      {kRotation, u"ROT_A", u"ROT_B", true},
      {kRotation, u"ROT_A", u"ROT_A", false},  // its own name
      {kRotation, u"ROT_A", u"ROT_C", false},
      {kColor, u"CLR_B", u"CLR_A", false},  // ROT_A is another kind
  };
  for (const Case& c : cases)
    EXPECT_EQ(renameCollides(saved, c.kind, c.start, c.typed), c.collides)
        << fs::path(std::u16string(c.typed));
  named(saved, u"ROT_B")->file.deleted = 1;
  EXPECT_FALSE(renameCollides(saved, kRotation, u"ROT_A", u"ROT_B")) << "to be deleted";
  rename(*named(saved, u"CLR_B"), u"CLR_A");
  EXPECT_TRUE(renameCollides(saved, kColor, u"CLR_X", u"CLR_A")) << "the name it will have";
}

TEST_F(SavedSettings, ManagedRenamesAndDeletesKeepEveryFileThatStays) {
  file("ROT_A", "kind: rotation\nrotation_val_low: 1\n");
  file("ROT_B", "kind: rotation\nrotation_val_low: 2\n");
  file("ROT_C", "kind: rotation\nrotation_val_low: 3\n");
  file("CLR_D", "kind: color\n");
  std::vector<SavedSetting> saved = listSavedSettings();
  // A swap (A and B), a rename then a delete of the same entry (C), and a plain delete.
  rename(*named(saved, u"ROT_A"), u"ROT_B");
  rename(*named(saved, u"ROT_B"), u"ROT_A");
  rename(*named(saved, u"ROT_C"), u"ROT_E");
  named(saved, u"ROT_C")->file.deleted = 1;
  saved = commitManagedSettings(saved);
  EXPECT_EQ(onDisk(), (std::vector<std::string>{"CLR_D", "ROT_A", "ROT_B"}));
  EXPECT_EQ(names(saved), (std::vector<std::string>{"0:ROT_A", "0:ROT_B", "6:CLR_D"}));
  KindSettings a;
  ASSERT_TRUE(loadNamedSetting(*named(saved, u"ROT_A"), a));
  EXPECT_EQ(a.rotation_val_low, 2) << "the files swapped names";

  // A rename onto a file that stays is not made: both files keep their names.
  rename(*named(saved, u"CLR_D"), u"ROT_A");
  saved = commitManagedSettings(saved);
  EXPECT_EQ(onDisk(), (std::vector<std::string>{"CLR_D", "ROT_A", "ROT_B"}));
}

TEST_F(SavedSettings, AFailedLoadLeavesTheCurrentRecordAsItWas) {
  file("ROT_Broken", "rotation_val_low: 33\nno kind line here\n");
  file("OPC_Half", "kind: opacity\nopacity_val_low: 0.5\n");
  std::vector<SavedSetting> saved = listSavedSettings();
  KindSettings current;
  current.kind = kScaling;
  current.rotation_val_low = -7;
  EXPECT_FALSE(loadNamedSetting(*named(saved, u"ROT_Broken"), current));
  EXPECT_EQ(current.kind, kScaling);
  EXPECT_EQ(current.rotation_val_low, -7) << "nothing half-read stays";
  fs::remove(folder() / "OPC_Half");
  EXPECT_FALSE(loadNamedSetting(*named(saved, u"OPC_Half"), current)) << "gone meanwhile";
  file("OPC_Half", "kind: opacity\nopacity_val_low: 0.5\n");
  ASSERT_TRUE(loadNamedSetting(*named(saved, u"OPC_Half"), current));
  EXPECT_EQ(current.kind, kOpacity);
  EXPECT_EQ(current.opacity_val_low, 0.5);
}

// A colour list loaded from a file is what the panel shows: the colour linked to a swatch
// found again in the document by its name, the others in the document's colour model (the
// host's own conversion of the stored components), in hue order.
TEST_F(SavedSettings, LoadedColoursTakeTheDocumentsSwatchesAndModelInThePanelsOrder) {
  acquire(sAIColorConversion);
  acquire(sAICustomColor);
  openDocument();
  HostCustomColorHandle brand = nullptr;
  const HostCustomColor green{hostpaint::kCustomFourColor, 0, {1, 0, 1, 0}};
  const pluginbase::HostString brandName = pluginbase::HostString::fromPlatform("Brand");
  ASSERT_EQ(sAICustomColor->NewCustomColor(&green, brandName.get(), &brand), 0);
  const auto entry = [](int32_t kind, std::vector<double> components) {
    ColorEntry c;
    c.kind = kind;
    for (size_t i = 0; i < components.size(); ++i) c.setComponent(int(i), components[i]);
    c.updateLabel();
    return c;
  };
  KindSettings source;
  source.kind = kColor;
  source.color_set_values_allowDups = 1;
  ColorEntry linked = entry(colorkind::kFour, {1, 0, 1, 0});
  std::fill(std::begin(linked.label), std::end(linked.label), u'\0');
  std::u16string(u"Brand").copy(linked.label, 5);
  linked.customColor = pluginbase::kUnresolvedCustomColor;
  // Stored out of the panel's order: blue, red, the green swatch.
  source.color_set_values = {entry(colorkind::kThree, {0, 0, 1}),
                             entry(colorkind::kFour, {0, 1, 1, 0}), linked};
  ASSERT_TRUE(saveNamedSetting(source, u"Mix"));
  // The host's conversion of a stored colour, in single precision as the host works.
  const auto converted = [](int32_t from, std::vector<double> in, int32_t to, size_t n) {
    float f[5] = {}, out[5] = {};
    for (size_t i = 0; i < in.size(); ++i) f[i] = float(in[i]);
    HostColorConvertOptions options{hostcolor::kPurposeExport};
    EXPECT_EQ(sAIColorConversion->ConvertSampleColor(from, f, to, out, &options, nullptr), 0);
    return std::vector<double>(out, out + n);
  };
  const auto components = [](const ColorEntry& c) {
    std::vector<double> out;
    for (int i = 0; i < (c.kind == colorkind::kThree ? 3 : 4); ++i) out.push_back(c.component(i));
    return out;
  };
  struct Case {
    int32_t model;  // 1 RGB, 2 CMYK
    int32_t kind;
    std::vector<double> red, blue;
  } cases[] = {
      {1,
       colorkind::kThree,
       converted(hostcolor::kCMYK, {0, 1, 1, 0}, hostcolor::kRGB, 3),
       {0, 0, 1}},
      {2,
       colorkind::kFour,
       {0, 1, 1, 0},
       converted(hostcolor::kRGB, {0, 0, 1}, hostcolor::kCMYK, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    pluginbase::colorEnvironment().documentColorModel = c.model;
    std::vector<SavedSetting> saved = listSavedSettings();
    KindSettings current;
    ASSERT_TRUE(loadNamedSetting(*named(saved, u"CLR_Mix"), current));
    const std::vector<ColorEntry>& list = current.color_set_values;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].kind, c.kind);
    EXPECT_EQ(components(list[0]), c.red);
    EXPECT_EQ(list[1].customColor, reinterpret_cast<uintptr_t>(brand)) << "the swatch again";
    EXPECT_EQ(list[2].kind, c.kind);
    EXPECT_EQ(components(list[2]), c.blue);
  }
  pluginbase::colorEnvironment().documentColorModel = 2;
  sAIColorConversion = nullptr;
  sAICustomColor = nullptr;
}

// A colour list that does not read whole is refused with the rest of its file: the panel's
// record stays as it was, whatever the list's damage.
TEST_F(SavedSettings, AColourListThatDoesNotReadWholeIsRefused) {
  const std::string block =
      "\tcolor_type: rgb\n\tred: 0.5\n\tgreen: 0.25\n\tblue: 1\n"
      "\tcolor_flags: 0\n";
  const std::string spot =
      "\tcolor_type: custom\n\tccolor_name: 4100\n\tccolor_tint: TINT\n"
      "\tscreen_color_type: gray\n\tgray: 0.5\n\tcolor_flags: 0\n";
  const auto file = [&](std::string list) {
    return "kind: color\ncolor_set_values:\n" + list + "colorH_val_low: 40\n";
  };
  const auto tinted = [&](const std::string& tint) {
    std::string s = spot;
    return s.replace(s.find("TINT"), 4, tint);
  };
  struct Case {
    const char* what;
    std::string text;
    bool loads;
  } cases[] = {
      {"whole", file("\tcount: 2\n" + block + tinted("0.25")), true},
      {"a tint that is not a number", file("\tcount: 2\n" + block + tinted("nan")), false},
      {"an infinite tint", file("\tcount: 1\n" + tinted("inf")), false},
      {"a component that is not a number",
       file("\tcount: 1\n\tcolor_type: rgb\n\tred: x\n\tgreen: 0\n\tblue: 0\n\tcolor_flags: 0\n"),
       false},
      {"a block missing", file("\tcount: 3\n" + block + block), false},
      {"no count", file(block), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder());
    this->file("CLR_Damaged", c.text);
    std::vector<SavedSetting> saved = listSavedSettings();
    KindSettings current;
    current.kind = kRotation;
    current.colorH_val_low = 7;
    ColorEntry kept;
    kept.resetToWhiteForDocument();
    current.color_set_values = {kept};
    EXPECT_EQ(loadNamedSetting(*named(saved, u"CLR_Damaged"), current), c.loads);
    EXPECT_EQ(current.kind, c.loads ? kColor : kRotation);
    EXPECT_EQ(current.colorH_val_low, c.loads ? 40 : 7);
    ASSERT_EQ(current.color_set_values.size(), c.loads ? 2u : 1u);
    if (c.loads) EXPECT_EQ(current.color_set_values[1].tint, 0.25);
  }
}

// What Save Settings says of a typed name: refused names disable Save, an existing name of
// the kind only warns, the proposed default never does.
TEST_F(SavedSettings, TheSaveDialogRefusesUnusableNamesAndWarnsBeforeOverwriting) {
  file("ROT_Tilt");
  file("CLR_Warm");
  const std::vector<SavedSetting> saved = listSavedSettings();
  struct Case {
    const char16_t* name;
    int32_t kind;
    const char* message;  // null: none
    bool refused;
  } cases[] = {
      {u"", kRotation, "Settings file names must include at least one non-space character.", true},
      {u"a/b", kRotation, "That settings file name contains an illegal character.", true},
      {u"what?", kRotation, "That settings file name contains an illegal character.", true},
      {u"Tilt", kRotation, "That settings file name already exists; saving will overwrite it.",
       false},
      {u"Tilt", kColor, nullptr, false},
      {u"Scatterly Setting 1", kRotation, nullptr, false},
      {u"New one", kRotation, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fs::path(std::u16string(c.name)).string());
    bool refused = !c.refused;
    const char* message = saveNameMessage(c.name, u"Scatterly Setting 1", c.kind, saved, refused);
    EXPECT_EQ(refused, c.refused);
    if (c.message) EXPECT_STREQ(message, c.message);
    else EXPECT_EQ(message, nullptr);
  }
  // Scatterly's stricter check: a trailing dot would name the file without it.
  bool refused = false;
  EXPECT_NE(saveNameMessage(u"Tilt.", u"", kRotation, saved, refused), nullptr);
  EXPECT_TRUE(refused);
}

// The flyout of "ROT_A", "CLR_B", "ROT_C" (in this order), rebuilt twice over the fixed
// items: Color (20) with B (101), then Rotation (25) with A (100) and C (102).
TEST_F(SavedSettings, TheFlyoutHasOneSubmenuPerKindAndRebuildsInPlace) {
  const auto* menus =
      acquire<HostFlyoutMenuSuite>(kHostFlyoutMenuSuite, kHostFlyoutMenuSuiteVersion);
  HostFlyoutMenuRef menu = nullptr;
  ASSERT_EQ(menus->Create(&menu), 0);
  menus->AppendItem(menu, 1, u"Scatterly Preferences...");
  menus->AppendSeparator(menu, 0);
  menus->AppendItem(menu, 3, u"Save Settings...");
  menus->AppendItem(menu, 4, u"Manage Settings...");
  menus->AppendSeparator(menu, 0);
  menus->AppendItem(menu, 6, u"[Default Settings]");
  std::vector<SavedSetting> saved(3);
  const std::pair<int32_t, const char16_t*> files[] = {
      {kRotation, u"ROT_A"}, {kColor, u"CLR_B"}, {kRotation, u"ROT_C"}};
  for (size_t i = 0; i < 3; ++i) {
    saved[i].kind = files[i].first;
    pluginbase::copyWide64(files[i].second, saved[i].file.fileName);
  }
  auto shape = [&](HostFlyoutMenuRef m) {
    std::string out;
    for (const ui::FlyoutItem& item : *ui::flyoutItems(m)) {
      out += item.separator ? "-" : std::to_string(item.item) + fs::path(item.text).string();
      if (item.submenu)
        out += "[" + [&] {
          std::string sub;
          for (const ui::FlyoutItem& s : *ui::flyoutItems(item.submenu))
            sub += std::to_string(s.item) + fs::path(s.text).string() + " ";
          return sub;
        }() + "]";
      out += "|";
    }
    return out;
  };
  const std::string fixed =
      "1Scatterly Preferences...|-|3Save Settings...|4Manage Settings...|-|6[Default Settings]|";
  for (int round = 0; round < 2; ++round) {
    rebuildSettingsFlyout(*menus, menu, saved);
    EXPECT_EQ(shape(menu), fixed + "20Color[101B ]|25Rotation[100A 102C ]|") << round;
  }
  rebuildSettingsFlyout(*menus, menu, {});
  EXPECT_EQ(shape(menu), fixed) << "the last setting gone";
  menus->Destroy(menu);
}

}  // namespace
}  // namespace scatterly
