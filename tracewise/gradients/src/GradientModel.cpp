#include "tracewise/gradients/GradientModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "plugin_base/QXFile.h"
#include "tracewise/gradients/ColorOps.h"

namespace tracewise {

namespace {

constexpr int32_t kMaxStops = 32767;
constexpr double kMinMidPoint = 130, kMaxMidPoint = 870;

bool readNumber(QXFile& s, double& value) {
  int32_t i = 0;
  double r = 0;
  if (!s.readNumberLine(i, r)) return false;
  value = r;
  return true;
}

bool readInteger(QXFile& s, int32_t& value) {
  int32_t i = 0;
  double r = 0;
  if (!s.readNumberLine(i, r)) return false;
  value = i;
  return true;
}

}  // namespace

void writeColorText(QXFile& stream, const ColorRecord& colour) {
  pluginbase::writeColorSetting(stream, colour);
}

bool readColorText(QXFile& stream, ColorRecord& colour) {
  const bool ok = pluginbase::readColorSetting(stream, colour);
  if (!colour.hasCustomColor()) {
    ColorRecord black;
    black.resetToBlack();
    std::copy(std::begin(black.label), std::end(black.label), std::begin(colour.label));
  }
  return ok;
}

void GradientStop::reset() {
  *this = GradientStop();
  color.resetToBlack();
}

bool GradientStop::equals(const GradientStop& other) const {
  return std::abs(rampPoint - other.rampPoint) <= 1e-9 &&
         std::abs(midPoint - other.midPoint) <= 1e-9 && std::abs(opacity - other.opacity) <= 1e-6 &&
         colorsEqual(color, other.color);
}

void GradientStop::writeText(QXFile& s) const {
  s.writeKey("rampPoint");
  s.writeRealLine(rampPoint);
  s.writeKey("midPoint");
  s.writeRealLine(midPoint);
  s.writeKey("color");
  writeColorText(s, color);
  static constexpr const char* kChannels[] = {"displayColorR", "displayColorG", "displayColorB"};
  for (int i = 0; i < 3; ++i) {
    s.writeKey(kChannels[i]);
    s.writeIntLine(displayColor[i]);
  }
  s.writeKey("opacity");
  s.writeRealLine(opacity);
}

void GradientStop::readText(QXFile& s) {
  reset();
  char key[QXFile::kLineCapacity];
  while (s.readKey(key)) {
    double v = 0;
    int32_t n = 0;
    if (std::strcmp(key, "rampPoint") == 0) {
      if (readNumber(s, v)) rampPoint = std::clamp(v, 0.0, 1000.0);
    } else if (std::strcmp(key, "midPoint") == 0) {
      if (readNumber(s, v)) midPoint = std::clamp(v, kMinMidPoint, kMaxMidPoint);
    } else if (std::strcmp(key, "color") == 0) {
      static_cast<void>(readColorText(s, color));
    } else if (std::strcmp(key, "displayColorR") == 0) {
      if (readInteger(s, n)) displayColor[0] = static_cast<uint16_t>(n & 0xFFFF);
    } else if (std::strcmp(key, "displayColorG") == 0) {
      if (readInteger(s, n)) displayColor[1] = static_cast<uint16_t>(n & 0xFFFF);
    } else if (std::strcmp(key, "displayColorB") == 0) {
      if (readInteger(s, n)) displayColor[2] = static_cast<uint16_t>(n & 0xFFFF);
    } else if (std::strcmp(key, "opacity") == 0) {
      if (readNumber(s, v)) {
        opacity = std::clamp(v, 0.0, 1.0);
        return;
      }
    }
  }
}

void GradientModel::sortStops() {
  std::stable_sort(stops.begin(), stops.end(), [](const GradientStop& a, const GradientStop& b) {
    return a.rampPoint < b.rampPoint;
  });
}

void GradientModel::layoutStopRows() {
  for (GradientStop& s : stops) s.rowOffset = 0;
  size_t begin = 0;
  while (begin < stops.size()) {
    size_t end = begin + 1;
    while (end < stops.size() && stops[end].rampPoint - stops[begin].rampPoint < 1e-6) ++end;
    const size_t k = end - begin;
    if (k >= 2) {
      const double step = (std::min)(11.0, 28.0 / static_cast<double>(k));
      double offset = 0;
      for (size_t i = end; i-- > begin;) {
        stops[i].rowOffset = static_cast<int32_t>(offset);
        offset += step;
      }
    }
    begin = end;
  }
}

bool GradientModel::equals(const GradientModel& other) const {
  if (stops.size() != other.stops.size() || type != other.type) return false;
  for (size_t i = 0; i < stops.size(); ++i)
    if (!stops[i].equals(other.stops[i])) return false;
  return true;
}

void GradientModel::writeText(QXFile& s) const {
  s.writeKey("type");
  s.writeIntLine(type);
  s.writeKey("stopcount");
  s.writeIntLine(static_cast<int32_t>(stops.size()));
  for (const GradientStop& stop : stops) {
    s.writeSection("stop");
    stop.writeText(s);
  }
}

int GradientModel::readText(QXFile& s, std::string& pendingKey) {
  pendingKey.clear();
  char key[QXFile::kLineCapacity];
  while (s.readKey(key)) {
    if (std::strcmp(key, "type") == 0) {
      int32_t t = 0;
      if (readInteger(s, t)) {
        const int16_t low = static_cast<int16_t>(t & 0xFFFF);
        type = low < 0 ? 0 : (low > 1 ? 1 : low);
      }
      continue;
    }
    if (std::strcmp(key, "stopcount") != 0) continue;
    int32_t count = 0;
    if (!readInteger(s, count)) continue;
    const int32_t n = count < 2 ? 2 : (std::min)(count, kMaxStops);
    for (int32_t i = 0; i < n; ++i) {
      if (!s.readKey(key)) break;
      if (std::strcmp(key, "stop") != 0) {
        pendingKey = key;
        break;
      }
      GradientStop stop;
      stop.readText(s);
      stops.push_back(stop);
    }
    break;
  }
  if (stops.size() >= 2) {
    sortStops();
    layoutStopRows();
    return 0;
  }
  stops.clear();
  return -1;
}

}  // namespace tracewise
