// The names a user may type (or an action may record) for a settings file, and the message
// each refused one is refused with: one table for every product's validateSettingsName.
#pragma once

#include "products/shared/SettingsFolders.h"

namespace qxtest {

struct SettingsNameCase {
  const char16_t* name;
  const char* message;  // null: allowed
};

inline constexpr SettingsNameCase kSettingsNameCases[] = {
    {u"My Offset", nullptr},
    {u"Größe 2", nullptr},
    {u"", qxshared::settingsmessage::kEmpty},
    {u"a:b", qxshared::settingsmessage::kIllegal},
    {u"a/b", qxshared::settingsmessage::kIllegal},
    {u"..\\up", qxshared::settingsmessage::kIllegal},
    {u"tab\there", qxshared::settingsmessage::kIllegal},
    {u"bell\x7f", qxshared::settingsmessage::kIllegal},
    {u"dots.", qxshared::settingsmessage::kIllegal},
    {u"space ", qxshared::settingsmessage::kIllegal},
    {u".", qxshared::settingsmessage::kSystemName},
    {u"..", qxshared::settingsmessage::kSystemName},
    {u"[Default Settings]", qxshared::settingsmessage::kReserved},
    {u"CON", qxshared::settingsmessage::kSystemName},
    {u"nul.txt", qxshared::settingsmessage::kSystemName},
    {u"Com1", qxshared::settingsmessage::kSystemName},
    {u"CONSOLE", nullptr},
    {u".profile", nullptr},
};

}  // namespace qxtest
