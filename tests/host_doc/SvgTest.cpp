// Drawings in and out: opening SVG files, saving and opening again with nothing lost,
// our renderer against librsvg, the converter and the scenario commands.
#include <cairo.h>
#include <sys/mman.h>

#include <cstring>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "DocFixture.h"
#include "Librsvg.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"

namespace qxtest {
namespace {

const std::filesystem::path kData = QX_DOC_DATA;

DocRef open(Model& m, const std::string& file, std::vector<std::string>* warnings = nullptr) {
  std::vector<std::string> w;
  std::string error;
  DocRef d = openSvg(m, kData / file, w, error);
  EXPECT_TRUE(d) << error;
  if (warnings) *warnings = w;
  return d;
}

// Share of pixels whose channels differ by more than `tolerance`.
double differing(const Pixels& a, const Pixels& b, int tolerance) {
  if (a.width != b.width || a.height != b.height) return 1;
  size_t bad = 0;
  for (size_t i = 0; i < a.argb.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8) {
      int x = (a.argb[i] >> shift) & 0xff, y = (b.argb[i] >> shift) & 0xff;
      if (std::abs(x - y) > tolerance) {
        ++bad;
        break;
      }
    }
  return static_cast<double>(bad) / a.argb.size();
}

TEST_F(DocTest, ADrawingOpensIntoTheArtTree) {
  DocRef d = open(m, "shapes.svg");
  const std::string tree = dumpTree(m, d);
  // Later SVG elements are in front: the oval, drawn last, is the layer's first child.
  std::istringstream lines(tree);
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_EQ(first, "0 layer \"Layer 1\" [] 0 0 200 -120");
  EXPECT_EQ(second.rfind("1 path \"oval\"", 0), 0u) << tree;
  EXPECT_NE(tree.find("1 group \"clipped\" [clipped]"), std::string::npos) << tree;
  EXPECT_NE(tree.find("2 path \"\" [clip-mask]"), std::string::npos) << tree;
  EXPECT_NE(tree.find("2 compound \"ring\""), std::string::npos) << tree;
  EXPECT_EQ(m.matching(d, {{-1, attr::kPartOfCompound, attr::kPartOfCompound}}).size(), 2u);
  // The use element is a group holding a copy of its target.
  ArtRef marker = m.matching(d, {{static_cast<int16_t>(ArtType::Group), 0, 0}})[0];
  EXPECT_EQ(name(marker), "marker");
  Rect r;
  m.artBounds(marker, 0, r);
  EXPECT_EQ(r, (Rect{150, -95, 170, -110}));
  // Strokes keep their look: the zigzag's dashes, caps and width.
  ArtRef zig;
  m.forEachArt(d, [&](ArtRef a, int) {
    if (name(a) == "zigzag") zig = a;
  });
  Style s;
  ASSERT_EQ(m.style(zig, s), 0);
  EXPECT_EQ(s.dash, (std::vector<double>{6, 3}));
  EXPECT_EQ(s.cap, 1);
  EXPECT_EQ(s.strokeWidth, 4);
  EXPECT_EQ(s.fill.kind, Paint::Kind::None);
  EXPECT_EQ(m.artboards(d)->front().rect, (Rect{0, 0, 200, -120}));
}

TEST_F(DocTest, WhatCannotBeReadIsNamedOncePerKind) {
  std::vector<std::string> w;
  DocRef d = open(m, "unsupported.svg", &w);
  std::string all;
  for (auto& x : w) all += x + "\n";
  // The two texts are read now, as point text, and named in no warning.
  EXPECT_EQ(all.find("text"), std::string::npos) << all;
  EXPECT_EQ(m.matching(d, {{static_cast<int16_t>(ArtType::TextFrame), 0, 0}}).size(), 2u);
  EXPECT_NE(all.find("filter"), std::string::npos) << all;
  EXPECT_NE(all.find("painted with none"), std::string::npos) << all;
  // The gradient is kept as data and its art points at it.
  ASSERT_EQ(m.gradients(d)->size(), 1u);
  EXPECT_EQ(m.gradients(d)->front().stops.size(), 2u);
  std::string error;
  std::vector<std::string> none;
  EXPECT_FALSE(openSvg(m, kData / "missing.svg", none, error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
  EXPECT_FALSE(openSvgText(m, "<svg", "broken.svg", none, error));
  EXPECT_NE(error.find("broken.svg"), std::string::npos);
  EXPECT_FALSE(openSvgText(m, "<html/>", "page.html", none, error));

  // Nesting: deeper than the document allows is cut off with a warning; deeper than the
  // XML reader allows is refused; neither crashes.
  auto nested = [](int depth) {
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">";
    for (int i = 0; i < depth; ++i) s += "<g>";
    s += "<rect width=\"5\" height=\"5\"/>";
    for (int i = 0; i < depth; ++i) s += "</g>";
    return s + "</svg>";
  };
  std::vector<std::string> deepWarnings;
  DocRef deep = openSvgText(m, nested(150), "deep.svg", deepWarnings, error);
  ASSERT_TRUE(deep) << error;
  ASSERT_FALSE(deepWarnings.empty());
  EXPECT_NE(deepWarnings.front().find("nesting deeper"), std::string::npos);
  EXPECT_FALSE(openSvgText(m, nested(5000), "deeper.svg", none, error));
  // A render too large for memory is refused, not attempted.
  EXPECT_FALSE(renderPng(m, deep, "/dev/null", 1e6, error));
}

// Hostile drawings that crashed the reader: each opens, with what it cannot hold named.
TEST_F(DocTest, HostileDrawingsOpenWithWarnings) {
  struct Case {
    const char* svg;
    const char* warning;  // null: none expected
  };
  for (
      const Case& c : {
          // an arc with a zero radius is a straight line
          Case{
              R"svg(<svg xmlns="http://www.w3.org/2000/svg"><path d="M10 60 a202 0 0 1 0 40 0"/></svg>)svg",
              nullptr},
          Case{"<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"1\" height=\"1\" "
               "fill=\"\xdd\x93"
               "faa00\"/></svg>",
               "outside ASCII"},
          Case{
              R"svg(<svg xmlns="http://www.w3.org/2000/svg"><mask id="m"><rect width="1" height="1" mask="url(#m)"/></mask><rect width="1" height="1" mask="url(#m)"/></svg>)svg",
              "mask used inside itself"},
      }) {
    std::vector<std::string> w;
    std::string error;
    DocRef d = openSvgText(m, c.svg, "hostile.svg", w, error);
    ASSERT_TRUE(d) << error;
    std::string all;
    for (auto& x : w) all += x + "\n";
    if (c.warning) {
      EXPECT_NE(all.find(c.warning), std::string::npos) << all;
    }
  }
  // The zero-radius arc: one straight piece from (10, 60) to (50, 60).
  std::vector<std::string> w;
  std::string error;
  DocRef d = openSvgText(
      m,
      R"(<svg xmlns="http://www.w3.org/2000/svg"><path id="p" d="M10 60 a202 0 0 1 0 40 0"/></svg>)",
      "arc.svg", w, error);
  ArtRef p;
  m.forEachArt(d, [&](ArtRef a, int) {
    std::string n;
    m.artName(a, n);
    if (n == "p") p = a;
  });
  ASSERT_TRUE(p);
  const std::vector<Segment>* segs = m.pathSegments(p);
  ASSERT_NE(segs, nullptr);
  ASSERT_EQ(segs->size(), 2u);
  EXPECT_EQ(segs->back().p.x, 50);
  EXPECT_EQ(segs->back().p.y, -60);  // drawings are read with y negated
}

TEST_F(DocTest, SavedDrawingsOpenAgainUnchanged) {
  for (const char* file : {"shapes.svg", "strokes.svg", "paint.svg"}) {
    SCOPED_TRACE(file);
    DocRef d = open(m, file);
    DocRef again = reopen(m, d);
    EXPECT_EQ(dumpTree(m, again), dumpTree(m, d));
    Pixels a = renderPixels(m, d, 2), b = renderPixels(m, again, 2);
    ASSERT_GT(a.width, 0);
    EXPECT_EQ(a.argb, b.argb);
    // A second round writes the same text.
    DocRef third = reopen(m, again);
    EXPECT_EQ(svgText(m, third), svgText(m, again));
  }
}

// A drawing is built as it is read, element by element: layers (one empty, one with a
// sublayer between its art) and groups come back in their order, each with its art.
TEST_F(DocTest, LayersAndTheirArtOpenInTheirOrder) {
  LayerRef first = m.currentLayer(doc), sub, second, empty;
  ArtRef g = group();
  square(0, 0, 1, PaintOrder::InsideOnTop, g);
  square(2, 0, 1, PaintOrder::InsideOnTop, g);
  square(4, 0, 1);
  ASSERT_EQ(m.newSublayer(first, sub), 0);
  m.setLayerTitle(sub, "Inner");
  m.setCurrentLayer(sub);
  square(6, 0, 1);
  m.setCurrentLayer(first);
  square(8, 0, 1);
  m.newLayer(doc, PaintOrder::AboveAll, {}, second);
  m.setLayerTitle(second, "Second");
  m.setCurrentLayer(second);
  ArtRef h = group();
  square(10, 0, 1, PaintOrder::InsideOnTop, h);
  m.newLayer(doc, PaintOrder::AboveAll, {}, empty);
  m.setLayerTitle(empty, "Empty");
  const std::string before = dumpTree(m, doc);
  EXPECT_EQ(dumpTree(m, reopen(m, doc)), before);
}

// Elements built as they are read let go of their parsed form, but not of what another
// element may name later: a use names an element read before it and one read after it.
TEST_F(DocTest, ElementsNamedBeforeOrAfterTheirUseAreBuilt) {
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'"
      " width='100' height='100'>"
      "<g><path d='M0 0 L10 0 L10 10 Z'/></g>"
      "<g id='early'><path d='M0 40 L10 40 L10 50 Z'/></g>"
      "<use xlink:href='#later' x='50'/>"
      "<g id='later'><path d='M0 20 L10 20 L10 30 Z'/></g>"
      "<use xlink:href='#early' x='30'/>"
      "</svg>";
  std::vector<std::string> warnings;
  std::string error;
  const DocRef d = openSvgText(m, svg, "named.svg", warnings, error);
  ASSERT_TRUE(d) << error;
  std::vector<Rect> paths;
  m.forEachArt(d, [&](ArtRef a, int) {
    ArtType t{};
    Rect r;
    if (m.artType(a, t) == 0 && t == ArtType::Path && m.artBounds(a, 0, r) == 0) paths.push_back(r);
  });
  // Front to back (the last element first); document y runs upward from the page's top.
  const std::vector<Rect> expected = {{30, -40, 40, -50},
                                      {0, -20, 10, -30},
                                      {50, -20, 60, -30},
                                      {0, -40, 10, -50},
                                      {0, 0, 10, -10}};
  EXPECT_EQ(paths, expected);
}

TEST_F(DocTest, EverythingTheModelHoldsSurvivesSaving) {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(-500, 500);
  std::vector<Segment> segs;
  for (int i = 0; i < 30; ++i)
    segs.push_back({{u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}, i % 2 == 0});
  ArtRef p = path(segs);
  named(p, "wild path");  // not an XML id: kept in the metadata
  m.setNote(p, "note <with> & \"quotes\"");
  m.setUserAttrs(p, attr::kLocked | attr::kSelected | attr::kTargeted,
                 attr::kLocked | attr::kSelected | attr::kTargeted);
  Style s;
  m.style(p, s);
  s.fill.color = {0.123456789, 0.5, 1.0 / 3};
  s.strokeWidth = 0.1;
  m.setStyle(p, s);
  DictRef d;
  m.artDictionary(p, d);
  m.set(d, "count", int32_t{42});
  m.set(d, "flag", false);
  m.set(d, "ratio", 1.0 / 7);
  m.set(d, "bytes", Binary{{0, 0, 7, 0}});
  m.set(d, "wide", std::u16string(u"\u00e9t\u00e9"));
  DictRef inner = m.newDictionary();
  m.set(inner, "deep", std::string("yes"));
  m.set(d, "inner", inner);
  m.release(inner);
  ArrayRef arr = m.newArray();
  m.insertAt(arr, 0, int32_t{1});
  m.insertAt(arr, 1, square(0, 0, 1));  // art in an array, kept as a snapshot
  m.set(d, "list", arr);
  m.release(arr);
  m.release(d);
  ArtRef placed;
  m.newArtIn(doc, ArtType::Placed, PaintOrder::AboveAll, {}, placed);
  Model::Record rec{"pic.png", {0, 10, 20, 0}, {1, 0, 0, 1, 5, 5}, 0, 0, {}};
  m.setRecord(placed, rec);
  DictRef docDict;
  m.documentDictionary(doc, docDict);
  m.set(docDict, "doc-key", 3.25);
  m.release(docDict);
  LayerRef second;
  m.newLayer(doc, PaintOrder::AboveAll, {}, second);
  m.setLayerTitle(second, "Top Layer");
  m.setLayerFlag(second, attr::kHidden, true);
  uint64_t id;
  m.uuid(p, id);

  DocRef again = reopen(m, doc);
  EXPECT_EQ(dumpTree(m, again), dumpTree(m, doc));
  ArtRef q = m.artByUuid(again, id);
  ASSERT_TRUE(q);
  EXPECT_EQ(name(q), "wild path");
  EXPECT_EQ(*m.pathSegments(q), segs);
  std::string note;
  m.note(q, note);
  EXPECT_EQ(note, "note <with> & \"quotes\"");
  Style s2;
  m.style(q, s2);
  EXPECT_EQ(s2.fill.color, s.fill.color);
  EXPECT_EQ(s2.strokeWidth, 0.1);
  DictRef d2;
  m.artDictionary(q, d2);
  EXPECT_EQ(*m.get(d2, "count"), Value(int32_t{42}));
  EXPECT_EQ(*m.get(d2, "flag"), Value(false));
  EXPECT_EQ(*m.get(d2, "ratio"), Value(1.0 / 7));
  EXPECT_EQ(std::get<Binary>(*m.get(d2, "bytes")).bytes, (std::vector<uint8_t>{0, 0, 7, 0}));
  EXPECT_EQ(*m.get(d2, "wide"), Value(std::u16string(u"\u00e9t\u00e9")));
  EXPECT_EQ(*m.get(std::get<DictRef>(*m.get(d2, "inner")), "deep"), Value(std::string("yes")));
  ArrayRef list = std::get<ArrayRef>(*m.get(d2, "list"));
  int n = 0;
  m.arraySize(list, n);
  ASSERT_EQ(n, 2);
  ArtRef snap = std::get<ArtRef>(*m.at(list, 1));
  Rect r;
  m.artBounds(snap, 0, r);
  EXPECT_EQ(r, (Rect{0, 1, 1, 0}));
  m.release(d2);
  EXPECT_EQ(m.layers(again).size(), 2u);
  LayerRef top = m.layerByTitle(again, "Top Layer");
  bool hidden = false;
  m.layerFlag(top, attr::kHidden, hidden);
  EXPECT_TRUE(hidden);
  DictRef dd;
  m.documentDictionary(again, dd);
  EXPECT_EQ(*m.get(dd, "doc-key"), Value(3.25));
  m.release(dd);
}

TEST_F(DocTest, OurRenderingMatchesLibrsvgOnOurOwnExport) {
  for (const char* file : {"shapes.svg", "strokes.svg", "paint.svg"}) {
    SCOPED_TRACE(file);
    DocRef d = open(m, file);
    Pixels ours = renderPixels(m, d, 1);
    ASSERT_GT(ours.width, 0);
    Pixels theirs = rsvgPixels(svgText(m, d), ours.width, ours.height);
    // Anti-aliasing differs along edges only.
    EXPECT_LT(differing(ours, theirs, 40), 0.02);
    // And a broken renderer would differ a lot: an empty picture is far off.
    Pixels blank = ours;
    std::fill(blank.argb.begin(), blank.argb.end(), 0u);
    EXPECT_GT(differing(blank, theirs, 40), 0.05);
  }
}

// Viewports that scale, and clip paths and masks in objectBoundingBox units, read as a
// browser shows them: our rendering of the import against librsvg's of the drawing.
TEST_F(DocTest, ViewportsAndBoundingBoxUnitsScaleTheContent) {
  const std::string shapes =
      "<rect x='10' y='10' width='60' height='30' fill='#2050c0'/>"
      "<defs><clipPath id='half' clipPathUnits='objectBoundingBox'>"
      "<rect x='0' y='0' width='0.5' height='1'/></clipPath>"
      "<mask id='fade' maskContentUnits='objectBoundingBox'>"
      "<rect x='0' y='0.5' width='1' height='0.5' fill='white'/></mask></defs>"
      "<g clip-path='url(#half)'><rect x='20' y='50' width='60' height='40' fill='#c03020'/></g>"
      "<circle cx='80' cy='30' r='15' fill='#30a040' clip-path='url(#half)'/>"
      "<rect x='5' y='60' width='10' height='30' fill='#000' mask='url(#fade)'/>";
  struct Case {
    const char* root;
    Rect board;
  };
  const Case cases[] = {
      {"width='100' height='100' viewBox='0 0 100 100'", {0, 0, 100, -100}},
      {"width='200' height='100' viewBox='0 0 100 100'", {0, 0, 200, -100}},  // centred
      {"width='200' height='100' viewBox='0 0 100 100' preserveAspectRatio='none'",
       {0, 0, 200, -100}},
      {"width='100' height='150' viewBox='0 0 100 100' preserveAspectRatio='xMinYMax meet'",
       {0, 0, 100, -150}},
      {"width='50' height='50' viewBox='0 0 100 100'", {0, 0, 50, -50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    std::string svg =
        std::string("<svg xmlns='http://www.w3.org/2000/svg' ") + c.root + ">" + shapes + "</svg>";
    std::vector<std::string> warnings;
    std::string error;
    DocRef d = openSvgText(m, svg, "units.svg", warnings, error);
    ASSERT_TRUE(d) << error;
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ((*m.artboards(d))[0].rect, c.board);
    int w = static_cast<int>(c.board.right), h = static_cast<int>(-c.board.bottom);
    EXPECT_LT(differing(renderPixels(m, d, 1), rsvgPixels(svg, w, h), 24), 0.02);
    // And the same again from our own saving.
    EXPECT_EQ(renderPixels(m, reopen(m, d), 1).argb, renderPixels(m, d, 1).argb);
  }
}

// A closed path whose last anchor lies on its first, with a straight closing piece, keeps
// every anchor through saving (a plain "z" would read back with the two merged).
TEST_F(DocTest, AClosingAnchorOnTheFirstKeepsItsSegment) {
  std::vector<Segment> s;
  for (Point p : {Point{0, 0}, Point{10, 0}, Point{10, 10}, Point{0.1, 10}, Point{0, 0}})
    s.push_back({p, p, p, true});
  s[3].out = {0, 5};  // a curve down onto the first anchor's place
  s[4].in = {0, 3};
  ArtRef a = path(s);
  ArtRef b = path({s[0], s[1], s[2], {{0, 1e-12}, {0, 1e-12}, {0, 1e-12}, true}});
  DocRef d = reopen(m, doc);
  std::vector<ArtRef> kids = m.children(m.layerGroup(m.layers(d).front()));
  ASSERT_EQ(kids.size(), 2u);
  for (auto [orig, back] : {std::pair{b, kids[0]}, std::pair{a, kids[1]}}) {
    EXPECT_EQ(*m.pathSegments(back), *m.pathSegments(orig));
    bool closed = false;
    m.closed(back, closed);
    EXPECT_TRUE(closed);
  }
}

TEST(DocConverter, OpensSavesRendersAndRefusesWhatItCannotRead) {
  auto dir = std::filesystem::temp_directory_path() / ("qxdoc-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string cmd = std::string(QXHOST_EXE) + " --open " + (kData / "shapes.svg").string() +
                    " --save " + (dir / "out.svg").string() + " --render " +
                    (dir / "out.png").string() + " --scale 2 --dump-tree > " +
                    (dir / "tree.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_GT(std::filesystem::file_size(dir / "out.svg"), 0u);
  cairo_surface_t* png = cairo_image_surface_create_from_png((dir / "out.png").c_str());
  EXPECT_EQ(cairo_image_surface_get_width(png), 400);
  EXPECT_EQ(cairo_image_surface_get_height(png), 240);
  cairo_surface_destroy(png);
  std::ifstream tree(dir / "tree.txt");
  std::string first;
  std::getline(tree, first);
  EXPECT_EQ(first, "0 layer \"Layer 1\" [] 0 0 200 -120");

  std::string bad = std::string(QXHOST_EXE) + " --open " + (dir / "nothing.svg").string() + " > " +
                    (dir / "err.txt").string() + " 2>&1";
  int status = std::system(bad.c_str());
  EXPECT_NE(status, 0);
  std::ifstream err(dir / "err.txt");
  std::string message((std::istreambuf_iterator<char>(err)), {});
  EXPECT_NE(message.find("cannot read"), std::string::npos) << message;
  std::filesystem::remove_all(dir);
}

TEST(DocScenario, CommandsOpenSelectSetDumpAndSave) {
  Model::current().clear();
  auto dir = std::filesystem::temp_directory_path() / ("qxdoc-sc-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  qxhost::Host host;
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  std::string script =
      "open " + (kData / "shapes.svg").string() +
      "\nselect /Layer 1/frame/box\nset ring locked on\nset /Layer 1/oval hidden on\n"
      "dump-tree\nsave " +
      (dir / "s.svg").string() + "\nrender " + (dir / "s.png").string() + "\nrender-view " +
      (dir / "v.png").string() +
      " 0 0 50 -50 2\nexpect-documents 1\nnew 100 50\nexpect-documents 2\n";
  EXPECT_TRUE(sc.run(host, script)) << (sc.failures().empty() ? "" : sc.failures().front());
  auto has = [&](const std::string& text) {
    for (const auto& l : host.log())
      if (l.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("doc: 2 path \"box\" [selected]"));
  EXPECT_TRUE(has("doc: 2 compound \"ring\" [locked]"));
  EXPECT_TRUE(has("doc: 1 path \"oval\" [hidden]"));
  EXPECT_TRUE(std::filesystem::exists(dir / "v.png"));
  qxhost::Scenario bad;
  qxhost::addDocumentCommands(bad);
  EXPECT_FALSE(bad.run(host, "select nobody\nset box sparkly on\nopen /no/such/file.svg\n"));
  EXPECT_EQ(bad.failures().size(), 3u);
  Model::current().clear();
  std::filesystem::remove_all(dir);
}

// Page sizes and scales that are not finite, or too large to be pixels, are refused with
// an error that says so; none is converted to pixels out of range.
TEST(DocScenario, NonFiniteAndHugeSizesAreRefused) {
  Model& m = Model::current();
  m.clear();
  auto dir = std::filesystem::temp_directory_path() / ("qxdoc-huge-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  qxhost::Host host;
  for (const char* size : {"nan nan", "inf 1", "1 -inf", "0 5"}) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    EXPECT_FALSE(sc.run(host, std::string("new ") + size + "\n")) << size;
    ASSERT_EQ(sc.failures().size(), 1u) << size;
    EXPECT_NE(sc.failures()[0].find("finite and positive"), std::string::npos) << sc.failures()[0];
  }
  EXPECT_TRUE(m.documents().empty());

  std::vector<std::string> none;
  std::string error;
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' ";
  // A viewBox whose far corner is past the largest double: the page is not finite.
  EXPECT_FALSE(openSvgText(m, svg + "viewBox='1e308 1e308 1e308 1e308'/>", "far.svg", none, error));
  EXPECT_NE(error.find("not finite"), std::string::npos) << error;
  // Finite but far too large to render; and a scale that is no number.
  struct Case {
    std::string svg;
    double scale;
    const char* says;
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case& c : {Case{svg + "width='1e308' height='10'/>", 1, "too large"},
                        Case{svg + "viewBox='0 0 1e308 1e308'/>", 1, "too large"},
                        Case{svg + "width='10' height='10'/>", inf, "finite positive"},
                        Case{svg + "width='10' height='10'/>", std::nan(""), "finite positive"},
                        Case{svg + "width='10' height='10'/>", 1e308, "too large"}}) {
    DocRef d = openSvgText(m, c.svg, "huge.svg", none, error);
    ASSERT_TRUE(d) << c.svg << ": " << error;
    EXPECT_FALSE(renderPng(m, d, dir / "huge.png", c.scale, error)) << c.svg;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.svg << ": " << error;
    EXPECT_TRUE(renderPixels(m, d, c.scale).argb.empty()) << c.svg;
    m.closeDocument(d);
  }
  m.clear();
  std::filesystem::remove_all(dir);
}

// A text longer than libxml2's int length is refused whole, never read as a cut prefix: a
// valid drawing followed by 4 GiB of zeros (untouched pages, so nothing is allocated).
TEST(DocScenario, TextsOverTwoGibibytesAreRefused) {
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>";
  const size_t size = (size_t{1} << 32) + svg.size();
  void* mem = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  std::memcpy(mem, svg.data(), svg.size());
  Model& m = Model::current();
  std::vector<std::string> none;
  std::string error;
  DocRef d = openSvgText(m, std::string_view(static_cast<const char*>(mem), size), "huge.svg", none,
                         error);
  EXPECT_FALSE(d);
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  if (d) m.closeDocument(d);
  munmap(mem, size);
}

// Saving over a drawing on a disk that fills (a file size limit) or by a process killed
// part way: the old drawing stays byte for byte, the failure reaches the exit status and
// says why, and a failed save leaves no temporary file behind.
TEST(DocScenario, AFailedOrKilledSaveKeepsTheOldDrawing) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("qxdoc-full-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string old = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>";
  std::string big = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>";
  for (int i = 0; i < 400; ++i)
    big += "<rect x='" + std::to_string(i % 90) + "' y='1' width='3' height='4'/>";
  big += "</svg>";
  std::ofstream(dir / "big.svg") << big;
  struct Case {
    const char* how;
    const char* shell;  // run before qxhost: a limit of 1 KiB for files it writes
  };
  for (const Case& c : {Case{"full", "trap '' XFSZ; ulimit -f 2"}, Case{"killed", "ulimit -f 2"}}) {
    SCOPED_TRACE(c.how);
    std::ofstream(dir / "old.svg") << old;
    const std::string cmd = "sh -c \"" + std::string(c.shell) + "; exec " + QXHOST_EXE +
                            " --open '" + (dir / "big.svg").string() + "' --save '" +
                            (dir / "old.svg").string() + "'\" 2> '" + (dir / "err.txt").string() +
                            "'";
    const int status = std::system(cmd.c_str());
    EXPECT_NE(status, 0);
    std::ifstream in(dir / "old.svg");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), old);
    if (std::string(c.how) == "full") {
      std::ifstream err(dir / "err.txt");
      const std::string message((std::istreambuf_iterator<char>(err)), {});
      EXPECT_NE(message.find("cannot write"), std::string::npos) << message;
      for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
  }
  // Without a limit the same save goes through.
  std::string error;
  std::vector<std::string> none;
  Model& m = Model::current();
  DocRef d = openSvg(m, dir / "big.svg", none, error);
  ASSERT_TRUE(d) << error;
  EXPECT_TRUE(saveSvg(m, d, dir / "old.svg", error)) << error;
  EXPECT_GT(fs::file_size(dir / "old.svg"), 1024u);
  m.closeDocument(d);
  fs::remove_all(dir);
}

// A few kilobytes that instantiate billions of elements, through <use> fan-out or masks
// whose content is masked again: refused with an error that says so, not built.
TEST(DocScenario, UseFanOutAndMaskChainsAreBounded) {
  const std::string head =
      "<svg xmlns='http://www.w3.org/2000/svg' "
      "xmlns:xlink='http://www.w3.org/1999/xlink' width='10' height='10'>";
  // `levels` levels, each using the one below ten times: 10^levels rectangles.
  auto fanOut = [&](int levels) {
    std::string s = head + "<defs><rect id='u0' width='1' height='1'/>";
    for (int level = 1; level <= levels; ++level) {
      s += "<g id='u" + std::to_string(level) + "'>";
      for (int i = 0; i < 10; ++i) s += "<use xlink:href='#u" + std::to_string(level - 1) + "'/>";
      s += "</g>";
    }
    return s + "</defs><use xlink:href='#u" + std::to_string(levels) + "'/></svg>";
  };
  std::string fan = fanOut(10);
  // Ten masks, each holding ten rectangles masked by the next one.
  std::string masks = head + "<defs>";
  for (int level = 0; level < 10; ++level) {
    masks += "<mask id='m" + std::to_string(level) + "'>";
    for (int i = 0; i < 10; ++i)
      masks += level == 9
                   ? "<rect width='1' height='1'/>"
                   : "<rect width='1' height='1' mask='url(#m" + std::to_string(level + 1) + ")'/>";
    masks += "</mask>";
  }
  masks += "</defs><rect width='5' height='5' mask='url(#m0)'/></svg>";
  Model& m = Model::current();
  for (const std::string* svg : {&fan, &masks}) {
    EXPECT_LT(svg->size(), 8192u);
    std::vector<std::string> none;
    std::string error;
    const size_t before = m.documents().size();
    EXPECT_FALSE(openSvgText(m, *svg, "bomb.svg", none, error));
    EXPECT_NE(error.find("elements once <use> and masks are instantiated"), std::string::npos)
        << error;
    EXPECT_EQ(m.documents().size(), before);
  }
  // Fan-out below the bound still opens: 10^4 rectangles.
  const std::string small = fanOut(4);
  std::vector<std::string> none;
  std::string error;
  DocRef d = openSvgText(m, small, "fan.svg", none, error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(m.matching(d, {MatchSpec{static_cast<int16_t>(ArtType::Path), 0, 0}}).size(), 10000u);
  m.closeDocument(d);
}

}  // namespace
}  // namespace qxtest
