#include "vestora/explorer/editor/ParameterEditorModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "host/AIError.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/ParsedStyle.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

namespace {

using namespace paramtype;

// The copy rule on a list of values.
template <class T>
const T* atCopy(const std::vector<T>& list, int32_t copy) {
  if (list.empty()) return nullptr;
  return &list[std::min<size_t>(static_cast<size_t>(std::max(copy, 0)), list.size() - 1)];
}

// The text of a host Unicode string as UTF-8; a failed read is the host's error.
std::string utf8Of(HostUnicodeString s) {
  size_t length = 0;
  if (HostErr err = sAIUnicodeString->GetUTF8(s, nullptr, 0, &length)) throw ai::Error(err);
  std::string text(length + 1, '\0');
  if (HostErr err = sAIUnicodeString->GetUTF8(s, text.data(), text.size(), &length))
    throw ai::Error(err);
  text.resize(std::min(length, text.size()));
  return text;
}

void readValue(const EffectParamInfo& info, HostDictionaryRef d, ArtParamValues& values) {
  const HostDictKey k = sAIDictionary->Key(info.key.c_str());
  if (!sAIDictionary->IsKnown(d, k)) return;
  switch (info.valueType) {
    case kBoolean: {
      HostBool b = 0;
      if (sAIDictionary->GetBooleanEntry(d, k, &b) == 0) values.booleans.push_back(b ? 1 : 0);
      break;
    }
    case kInteger:
    case kEnumeration: {
      int32_t i = 0;
      if (sAIDictionary->GetIntegerEntry(d, k, &i) == 0) values.integers.push_back(i);
      break;
    }
    case kColour: {
      HostEntryRef entry = nullptr;
      HostColor c{};
      if (sAIDictionary->Get(d, k, &entry) == 0 && entry) {
        if (sAIEntry->ToAIColor(entry, &c) == 0) values.colours.push_back(c);
        sAIEntry->Release(entry);
      }
      break;
    }
    case kText: {
      pluginbase::HostString s = pluginbase::HostString::fromPlatform("");
      if (sAIDictionary->GetUnicodeStringEntry(d, k, s.get()) == 0)
        values.texts.push_back(utf8Of(s.get()));
      break;
    }
    default: {
      double r = 0;
      if (sAIDictionary->GetRealEntry(d, k, &r) == 0) values.reals.push_back(r);
      break;
    }
  }
}

std::string joinNames(const std::vector<std::string>& names) {
  if (names.size() < 2) return names.empty() ? std::string() : "'" + names[0] + "'";
  if (names.size() == 2) return "Current values: both '" + names[0] + "' and '" + names[1] + "'.";
  if (names.size() == 3)
    return "Current values: '" + names[0] + "', '" + names[1] + "', and '" + names[2] + "'.";
  return "Current values: '" + names[0] + "', '" + names[1] + "', '" + names[2] + "', and " +
         std::to_string(names.size() - 3) + " more.";
}

// The values at the copy of every art that has one, for the summaries.
template <class T, class List>
std::vector<T> valuesAt(const EditorParam& p, int32_t copy, List ArtParamValues::*list) {
  std::vector<T> out;
  for (const ArtParamValues& v : p.currentValues)
    if (const auto* x = atCopy(v.*list, copy)) out.push_back(static_cast<T>(*x));
  return out;
}

std::string hostText(HostErr (*format)(double, int16_t, HostUnicodeStringRec*), double value) {
  pluginbase::HostString s = pluginbase::HostString::fromPlatform("");
  if (!format || format(value, 4, s.get()) != 0) return std::to_string(value);
  return utf8Of(s.get());
}

}  // namespace

int32_t EditorParam::indexOfArtValues(HostArtHandle art) const {
  return static_cast<int32_t>(valuesOfArt.find(art));
}

ArtParamValues& EditorParam::valuesFor(HostArtHandle art) {
  const auto [position, added] = valuesOfArt.emplace(art, currentValues.size());
  if (added) {
    ArtParamValues values;
    values.art = art;
    currentValues.push_back(std::move(values));
  }
  return currentValues[position];
}

const EffectInstanceRef* EditorRow::instanceOf(HostArtHandle art) const {
  const int64_t position = instanceOfArt.find(art);
  return position < 0 ? nullptr : &instances[static_cast<size_t>(position)];
}

bool representativeReal(const EditorParam& p, int32_t copy, double& out) {
  for (const ArtParamValues& v : p.currentValues)
    if (const double* x = atCopy(v.reals, copy)) return out = *x, true;
  return false;
}
bool representativeInteger(const EditorParam& p, int32_t copy, int32_t& out) {
  for (const ArtParamValues& v : p.currentValues)
    if (const int32_t* x = atCopy(v.integers, copy)) return out = *x, true;
  return false;
}
bool representativeBoolean(const EditorParam& p, int32_t copy, bool& out) {
  for (const ArtParamValues& v : p.currentValues)
    if (const int32_t* x = atCopy(v.booleans, copy)) return out = *x != 0, true;
  return false;
}
bool representativeColour(const EditorParam& p, int32_t copy, HostColor& out) {
  for (const ArtParamValues& v : p.currentValues)
    if (const HostColor* x = atCopy(v.colours, copy)) return out = *x, true;
  return false;
}
bool representativeText(const EditorParam& p, int32_t copy, std::string& out) {
  for (const ArtParamValues& v : p.currentValues)
    if (const std::string* x = atCopy(v.texts, copy)) return out = *x, true;
  return false;
}

bool EditorRow::isParamMixed(size_t param, int32_t k) const {
  const EditorParam& p = params[param];
  if (instances.size() <= 1 || p.currentValues.empty()) return false;
  auto differs = [&](auto list, auto first, auto equal) {
    for (const ArtParamValues& v : p.currentValues)
      if (const auto* x = atCopy(v.*list, k); x && !equal(*x, first)) return true;
    return false;
  };
  auto same = [](const auto& a, const auto& b) { return a == b; };
  switch (p.info.valueType) {
    case kBoolean: {
      bool b = false;
      return representativeBoolean(p, k, b) &&
             differs(&ArtParamValues::booleans, b ? 1 : 0,
                     [](int32_t x, int32_t y) { return (x != 0) == (y != 0); });
    }
    case kInteger:
    case kEnumeration: {
      int32_t i = 0;
      return representativeInteger(p, k, i) && differs(&ArtParamValues::integers, i, same);
    }
    case kColour: {
      HostColor c{};
      return representativeColour(p, k, c) &&
             differs(&ArtParamValues::colours, c, qxshared::hostColorsEqual);
    }
    case kText: {
      std::string t;
      return representativeText(p, k, t) && differs(&ArtParamValues::texts, t, same);
    }
    default: {
      double r = 0;
      return representativeReal(p, k, r) && differs(&ArtParamValues::reals, r, same);
    }
  }
}

void ParameterEditorModel::clear() {
  rows.clear();
  rowOfEffect.clear();
  targets.clear();
}

int32_t ParameterEditorModel::findRow(const std::string& effectName) const {
  const auto it = rowOfEffect.find(effectName);
  return it == rowOfEffect.end() ? -1 : static_cast<int32_t>(it->second);
}

std::pair<int32_t, int32_t> ParameterEditorModel::instanceCountRange(const EditorRow& row) const {
  if (row.instances.empty()) return {0, 0};
  int32_t low = row.instances.front().count, high = low;
  for (const EffectInstanceRef& i : row.instances) {
    low = std::min(low, i.count);
    high = std::max(high, i.count);
  }
  return {low, high};
}

void ParameterEditorModel::scanArt(HostArtHandle art,
                                   const std::vector<EffectCatalogueEntry>& catalogue) {
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.hasEffects()) return;
  qxshared::forEachEffectInstance(style.parser(), false, [&](HostParserLiveEffect entry) {
    HostLiveEffectHandle effect = nullptr;
    const char* name = qxshared::effectNameOf(entry);
    if (sAIArtStyleParser->GetLiveEffectHandle(entry, &effect) != 0 || !effect || !name)
      return false;
    // Count the instance.
    int32_t index = findRow(name);
    if (index >= 0) {
      EditorRow& row = rows[static_cast<size_t>(index)];
      const auto [position, added] = row.instanceOfArt.emplace(art, row.instances.size());
      if (added) row.instances.push_back({effect, art, 1});
      else ++row.instances[position].count;
    } else if (const EffectCatalogueEntry* known = findCatalogueEntry(catalogue, name)) {
      EditorRow row;
      row.effectName = known->effectName;
      row.displayName = known->displayName;
      for (const EffectParamInfo& info : known->params) row.params.push_back({info, {}, {}});
      row.instances.push_back({effect, art, 1});
      row.instanceOfArt.emplace(art, 0);
      index = static_cast<int32_t>(rows.size());
      rowOfEffect.emplace(row.effectName, rows.size());
      rows.push_back(std::move(row));
    } else {
      return false;  // an effect the catalogue does not know
    }
    // Its values.
    HostDictionaryRef params = nullptr;
    if (sAIArtStyleParser->GetLiveEffectParams(entry, &params) != 0 || !params) return false;
    for (EditorParam& p : rows[static_cast<size_t>(index)].params)
      readValue(p.info, params, p.valuesFor(art));
    sAICountedObject->Release(params);
    return false;
  });
}

ValueFormat hostValueFormat(char decimalSeparator) {
  ValueFormat f;
  f.distance = [](double v) { return hostText(sAIUser ? sAIUser->RealToDistance : nullptr, v); };
  f.number = [decimalSeparator](double v) {
    std::string text = hostText(sAIUser ? sAIUser->RealToString : nullptr, v);
    pluginbase::trimTrailingZeros(text, decimalSeparator);
    return text;
  };
  return f;
}

std::string summariseParameterValues(const ParameterEditorModel& model, const EditorRow& row,
                                     size_t param, const ValueFormat& format) {
  const int32_t k = model.selectedCopy;
  if (!row.isParamMixed(param, k)) return {};
  const EditorParam& p = row.params[param];
  const EffectParamInfo& info = p.info;
  switch (info.valueType) {
    case kBoolean: return "Current values: both 'True' and 'False'.";
    case kColour: return "Current values: multiple colors.";
    case kInteger: {
      // From the first value (not from a bound that a value could pass).
      const std::vector<int32_t> v = valuesAt<int32_t>(p, k, &ArtParamValues::integers);
      const auto [low, high] = std::minmax_element(v.begin(), v.end());
      return "Current values: from " + std::to_string(*low) + " to " + std::to_string(*high) + ".";
    }
    case kReal: {
      std::vector<double> v = valuesAt<double>(p, k, &ArtParamValues::reals);
      auto [lowIt, highIt] = std::minmax_element(v.begin(), v.end());
      double low = *lowIt, high = *highIt;
      if (info.suffixFlag) {
        low /= model.documentScale;
        high /= model.documentScale;
      }
      auto text = [&](double x) {
        if (info.unit == paramunit::kDistance) return format.distance(x);
        std::string t = format.number(x * info.displayFactor);
        if (info.unit == paramunit::kAngle) t += "\u00B0";
        else if (info.unit == paramunit::kPercent) t += "%";
        return t;
      };
      const std::string a = text(low), b = text(high);
      if (a != b) return "Current values: from " + a + " to " + b + ".";
      return "Current values: all around " + a + " but are slightly different.";
    }
    case kText: {
      const std::vector<std::string> v = valuesAt<std::string>(p, k, &ArtParamValues::texts);
      const std::set<std::string> sorted(v.begin(), v.end());
      return joinNames({sorted.begin(), sorted.end()});
    }
    default: {  // choices
      std::set<double> sorted;
      if (info.valueType == kRealChoice)
        for (double x : valuesAt<double>(p, k, &ArtParamValues::reals)) sorted.insert(x);
      else
        for (int32_t x : valuesAt<int32_t>(p, k, &ArtParamValues::integers)) sorted.insert(x);
      std::vector<std::string> names;
      for (double x : sorted) {
        auto position = static_cast<int64_t>(x);
        if (!info.choiceValues.empty() && position >= 0 &&
            static_cast<size_t>(position) < info.choiceValues.size())
          position = info.choiceValues[static_cast<size_t>(position)];
        names.push_back(position >= 0 && static_cast<size_t>(position) < info.choiceNames.size()
                            ? info.choiceNames[static_cast<size_t>(position)]
                            : std::to_string(position));
      }
      return joinNames(names);
    }
  }
}

}  // namespace vestora
