// librsvg as the independent renderer our pictures are held against: its picture of a
// drawing, and the difference of two pictures.
#pragma once

#include <librsvg/rsvg.h>

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "qxhost/Document.h"

namespace qxtest {

using qxhost::doc::Pixels;

// librsvg's picture of `svg` fitted into width x height pixels. `origin` (user units):
// a drawing without a size of its own is drawn at one pixel a unit with this point at
// the picture's top left corner instead.
inline Pixels rsvgPixels(const std::string& svg, int width, int height,
                         const qxhost::doc::Point* origin = nullptr, double scale = 1) {
  Pixels p;
  GError* error = nullptr;
  RsvgHandle* h =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  EXPECT_NE(h, nullptr) << (error ? error->message : "");
  if (!h) return p;
  // Physical units at CSS's 96 pixels an inch, as browsers and our reader take them
  // (librsvg's own default is 90).
  rsvg_handle_set_dpi(h, 96);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(s);
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  if (origin) {
    cairo_scale(cr, scale, scale);
    viewport = {-origin->x, -origin->y, width / scale + origin->x, height / scale + origin->y};
  }
  EXPECT_TRUE(rsvg_handle_render_document(h, cr, &viewport, &error));
  cairo_destroy(cr);
  cairo_surface_flush(s);
  p.width = width;
  p.height = height;
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p.argb.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x]);
  cairo_surface_destroy(s);
  g_object_unref(h);
  return p;
}

// The mean absolute difference of two pictures over every channel of every pixel, each
// channel in [0, 1] as cairo keeps it (colour premultiplied by alpha); 1 for pictures of
// different sizes.
inline double meanDifference(const Pixels& a, const Pixels& b) {
  if (a.width != b.width || a.height != b.height || a.argb.empty()) return 1;
  double sum = 0;
  for (size_t i = 0; i < a.argb.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      sum += std::abs(static_cast<int>((a.argb[i] >> shift) & 0xff) -
                      static_cast<int>((b.argb[i] >> shift) & 0xff));
  return sum / (255.0 * 4 * a.argb.size());
}

// The share of a picture's area that is covered: its mean alpha in [0, 1].
inline double coverage(const Pixels& p) {
  double sum = 0;
  for (uint32_t v : p.argb) sum += v >> 24;
  return p.argb.empty() ? 0 : sum / (255.0 * p.argb.size());
}

}  // namespace qxtest
