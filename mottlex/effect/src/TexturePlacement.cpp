#include "mottlex/effect/TexturePlacement.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace mottlex {

namespace {

int64_t cropOf(double margin, double scale) {
  return margin > 0 ? static_cast<int64_t>(std::trunc(margin / scale)) : 0;
}

// ceil as a whole count; a non-finite or huge count saturates past the raster limit.
int64_t count(double v) {
  const double c = std::ceil(v);
  return std::isfinite(c) && c < 1e15 ? static_cast<int64_t>(c) : int64_t{1} << 50;
}

}  // namespace

TextureLayout layoutTexture(const TextureExtent& e, uint32_t w, uint32_t h, double s,
                            bool repeating, bool crop) {
  TextureLayout out;
  const double hw = w * s / 2, hh = h * s / 2;
  const double mLeft = e.left + hw, mRight = hw - e.right;
  const double mTop = hh - e.top, mBottom = hh + e.bottom;
  const bool covered = mLeft >= 0 && mRight >= 0 && mTop >= 0 && mBottom >= 0;
  if (!repeating || covered) {
    if (crop) {
      out.cropLeft = cropOf(mLeft, s);
      out.cropRight = cropOf(mRight, s);
      out.cropTop = cropOf(mTop, s);
      out.cropBottom = cropOf(mBottom, s);
    }
    out.width = int64_t{w} - out.cropLeft - out.cropRight;
    out.height = int64_t{h} - out.cropTop - out.cropBottom;
    out.empty = out.width <= 0 || out.height <= 0;
  } else {
    out.tiled = true;
    const double J = w * s, K = h * s;
    const double l = e.left, t = e.top, r = e.right, b = e.bottom;
    double X = 0, Y = 0;
    if (-J / 2 > l) X = -static_cast<double>(count((-J / 2 - l) / J)) * J;
    else if (l > J / 2) X = static_cast<double>(count((l - J / 2) / J)) * J;
    if (t > K / 2) Y = static_cast<double>(count((t - K / 2) / K)) * K;
    else if (-K / 2 > t) Y = -static_cast<double>(count((-K / 2 - t) / K)) * K;
    const double u = -J / 2 + X, o = K / 2 + Y;
    out.shiftX = X;
    out.shiftY = Y;
    out.columns = r > X + J / 2 ? count((r - (X + J / 2)) / J) + 1 : 1;
    out.rows = -K / 2 + Y > b ? count(((-K / 2 + Y) - b) / K) + 1 : 1;
    if (crop) {
      out.cropLeft = cropOf(l - u, s);
      out.cropRight = cropOf(u + static_cast<double>(out.columns) * J - r, s);
      out.cropTop = cropOf(o - t, s);
      out.cropBottom = cropOf(b - (o - static_cast<double>(out.rows) * K), s);
    }
    // In 64 bits: a tiny scale makes a block of unbounded size.
    out.width = out.columns * w - out.cropLeft - out.cropRight;
    out.height = out.rows * h - out.cropTop - out.cropBottom;
    out.empty = out.width <= 0 || out.height <= 0;
  }
  if (out.width > kTextureRasterLimit || out.height > kTextureRasterLimit) out.empty = true;
  return out;
}

HostRealMatrix textureRasterMatrix(const TextureLayout& layout, uint32_t w, uint32_t h, double s,
                                   double rotation, HostRealPoint P) {
  const double c = std::cos(rotation), n = std::sin(rotation);
  auto turn = [&](double x, double y, double turnC, double turnN) {
    return HostRealPoint{turnC * x - turnN * y, turnN * x + turnC * y};
  };
  const double C = static_cast<double>(layout.columns), R = static_cast<double>(layout.rows);
  // Q: the centre itself for one image; for tiles the block's centre, shifted in the
  // texture's frame.
  HostRealPoint Q = P;
  if (layout.tiled) {
    const HostRealPoint back = turn(P.h, P.v, c, -n);
    const double J = w * s, K = h * s;
    Q = turn(back.h + layout.shiftX + (C - 1) * J / 2, back.v + layout.shiftY - (R - 1) * K / 2, c,
             n);
  }
  const HostRealPoint cropOffset = turn(static_cast<double>(layout.cropLeft) * s,
                                        -static_cast<double>(layout.cropTop) * s, c, n);
  const HostRealPoint corner = turn(-C * w / 2 * s, R * h / 2 * s, c, n);
  return HostRealMatrix{
      s * c, s * n, -s * n, s * c, corner.h + Q.h + cropOffset.h, corner.v + Q.v + cropOffset.v};
}

namespace {

// `n` pixels from the decoded order into the host's (alpha first, grey as ink).
void convertPixels(const uint8_t* p, uint8_t* q, size_t n, size_t ch,
                   const TexturePixelOptions& options, bool scaleAlpha) {
  if (!scaleAlpha && std::endian::native == std::endian::little) {
    // Whole pixels as words: RGBA read is A:B:G:R, ARGB written is B:G:R:A, a turn by a
    // byte; 255 - v is v ^ 0xff.
    if (ch == 4) {
      const uint32_t flip = options.invert ? 0xffffff00u : 0;
      for (size_t i = 0; i < n; ++i) {
        uint32_t v;
        std::memcpy(&v, p + i * 4, 4);
        v = std::rotl(v, 8) ^ flip;
        std::memcpy(q + i * 4, &v, 4);
      }
    } else {
      // Grey G, alpha A read as A:G; written A then ink 255 - light: ink:A.
      const uint16_t flip = options.invert ? 0 : 0xff00;
      for (size_t i = 0; i < n; ++i) {
        uint16_t v;
        std::memcpy(&v, p + i * 2, 2);
        v = static_cast<uint16_t>(static_cast<uint16_t>((v >> 8) | (v << 8)) ^ flip);
        std::memcpy(q + i * 2, &v, 2);
      }
    }
    return;
  }
  for (size_t x = 0; x < n; ++x, p += ch, q += ch) {
    uint8_t alpha = p[ch - 1];
    if (scaleAlpha) alpha = static_cast<uint8_t>(static_cast<int>(alpha * options.opacity));
    q[0] = alpha;
    if (ch == 2) {
      const uint8_t light = options.invert ? static_cast<uint8_t>(255 - p[0]) : p[0];
      q[1] = static_cast<uint8_t>(255 - light);
    } else {
      for (size_t k = 0; k < 3; ++k)
        q[k + 1] = options.invert ? static_cast<uint8_t>(255 - p[k]) : p[k];
    }
  }
}

}  // namespace

void buildTexturePixels(const uint8_t* image, uint32_t w, uint32_t h, int channels,
                        const TextureLayout& layout, const TexturePixelOptions& options,
                        std::vector<uint8_t>& out) {
  const size_t width = static_cast<size_t>(layout.width),
               height = static_cast<size_t>(layout.height);
  const size_t ch = static_cast<size_t>(channels);
  const size_t bytes = width * height * ch;
  if (out.size() < bytes) out.resize(bytes);  // grows only
  const bool scaleAlpha = options.knockout && options.opacity != 1;
  const size_t firstColumn = static_cast<size_t>(layout.cropLeft) % w;
  // Narrower than the image: each kept column converted straight into the row (one or two
  // runs). Wider: the image row converted once, then repeated across the tiles.
  const bool direct = width <= w;
  std::vector<uint8_t> row(direct ? 0 : static_cast<size_t>(w) * ch);
  for (size_t y = 0; y < height; ++y) {
    const size_t sy = (static_cast<size_t>(layout.cropTop) + y) % h;
    const uint8_t* src = image + sy * w * ch;
    uint8_t* dst = out.data() + y * width * ch;
    if (direct) {
      const size_t first = (std::min)(width, static_cast<size_t>(w) - firstColumn);
      convertPixels(src + firstColumn * ch, dst, first, ch, options, scaleAlpha);
      if (first < width)
        convertPixels(src, dst + first * ch, width - first, ch, options, scaleAlpha);
      continue;
    }
    convertPixels(src, row.data(), w, ch, options, scaleAlpha);
    size_t sx = firstColumn, done = 0;
    while (done < width) {
      const size_t run = (std::min)(width - done, static_cast<size_t>(w) - sx);
      std::copy(row.data() + sx * ch, row.data() + (sx + run) * ch, dst + done * ch);
      done += run;
      sx = 0;
    }
  }
}

bool coverArtWithTexture(TextureCover& c, const TextureArtBounds& art, double padding, uint32_t w,
                         uint32_t h, bool repeating, HostRealPoint (*toPage)(HostRealPoint),
                         HostRealPoint (*fromPage)(HostRealPoint)) {
  const double l = art.left - padding, t = art.top + padding, r = art.right + padding,
               b = art.bottom - padding;
  const double cx = (art.left + art.right) / 2, cy = (art.top + art.bottom) / 2;
  const double cs = std::cos(c.rotation), sn = std::sin(c.rotation);
  // The padded art's corners in the texture's frame about `origin` (turned by minus the
  // rotation), as a box.
  auto frame = [&](HostRealPoint origin) {
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (const HostRealPoint p :
         {HostRealPoint{l, t}, HostRealPoint{r, t}, HostRealPoint{r, b}, HostRealPoint{l, b}}) {
      const double dx = p.h - origin.h, dy = p.v - origin.v;
      const double x = cs * dx + sn * dy, y = -sn * dx + cs * dy;
      x0 = (std::min)(x0, x), x1 = (std::max)(x1, x), y0 = (std::min)(y0, y),
      y1 = (std::max)(y1, y);
    }
    return TextureExtent{x0, y1, x1, y0};
  };
  if (repeating) {
    const TextureExtent e = frame({cx, cy});
    const double least =
        (std::max)(e.right - e.left, e.top - e.bottom) / static_cast<double>(kTextureRasterLimit);
    if (!(c.scale < least)) return false;
    c.scale = least;
    return true;
  }
  HostRealPoint centre =
      c.absolute ? (toPage ? toPage({c.centerX, c.centerY}) : HostRealPoint{c.centerX, c.centerY})
                 : HostRealPoint{cx + c.centerX, cy + c.centerY};
  struct Overhangs {
    double left, right, top, bottom;
  };
  auto overhangs = [&] {
    const TextureExtent e = frame(centre);
    const double hw = w * c.scale / 2, hh = h * c.scale / 2;
    return Overhangs{e.left + hw, hw - e.right, hh - e.top, hh + e.bottom};
  };
  Overhangs o = overhangs();
  if (o.left >= 0 && o.right >= 0 && o.top >= 0 && o.bottom >= 0) return false;
  const double across = w * c.scale, down = h * c.scale;
  const double fx = o.left + o.right < 0 ? (std::abs(o.left + o.right) + across) / across : 1;
  const double fy = o.top + o.bottom < 0 ? (std::abs(o.top + o.bottom) + down) / down : 1;
  if (fx != 1 || fy != 1) {
    c.scale *= (std::max)(fx, fy);
    o = overhangs();
  }
  const double dx = o.left < 0 ? o.left : o.right < 0 ? -o.right : 0;
  const double dy = o.top < 0 ? -o.top : o.bottom < 0 ? o.bottom : 0;
  // The shift is made on the page and the centre kept in its own form.
  centre.h += cs * dx - sn * dy;
  centre.v += sn * dx + cs * dy;
  if (c.absolute) {
    const HostRealPoint kept = fromPage ? fromPage(centre) : centre;
    c.centerX = kept.h;
    c.centerY = kept.v;
  } else {
    c.centerX = centre.h - cx;
    c.centerY = centre.v - cy;
  }
  return true;
}

double rulerToHard(double value, bool isX, const RulerFrame& frame,
                   HostRealPoint (*harden)(HostRealPoint)) {
  HostRealPoint soft{0, 0};
  if (isX) {
    soft.h = frame.artboardRulers ? value + frame.left + frame.originX : value;
  } else {
    soft.v = frame.yDown ? -value : value;
    if (frame.artboardRulers) soft.v += frame.top - frame.originY;
  }
  const HostRealPoint hard = harden != nullptr ? harden(soft) : soft;
  return isX ? hard.h : hard.v;
}

RulerPoints hardToRuler(HostRealPoint point, const RulerFrame& frame,
                        HostRealPoint (*soften)(HostRealPoint)) {
  auto toRuler = [&](HostRealPoint hard) {
    HostRealPoint p = soften != nullptr ? soften(hard) : hard;
    if (frame.artboardRulers) {
      p.h -= frame.left + frame.originX;
      p.v -= frame.top - frame.originY;
    }
    if (frame.yDown) p.v = -p.v;
    return p;
  };
  return {toRuler(point), toRuler({0, 0}), toRuler({16383, 16383})};
}
}  // namespace mottlex
