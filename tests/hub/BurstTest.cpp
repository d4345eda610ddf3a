// The relay under load: the pass-through test of outgoing texts against the JSON
// library as an oracle, bursts of mixed sizes both ways against a companion that reads
// slowly, and the main thread's share of incoming work, which comes in bounded slices.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "Companion.h"
#include "TestSupport.h"
#include "envoy/Comms.h"
#include "envoy/CompactScan.h"
#include "envoy/Connector.h"
#include "envoy/Registry.h"
#include "envoy/Routing.h"
#include "envoy/StreamingCopy.h"
#include "plugin_base/Envoy.h"
#include "pluginbase/MessageWindow.h"
#include "uvcomms/Frame.h"

using namespace std::chrono_literals;
using nlohmann::json;
using qxcompanion::Companion;
using qxcompanion::Pipe;

namespace {

// What the message handler saw, and how many messages each main-thread dispatch handed
// over (main thread only).
std::vector<std::string> gReceived;
std::size_t gInDispatch = 0;

int record(const char*, const char* message) {
  gReceived.emplace_back(message);
  ++gInDispatch;
  return 0;
}

int recordDisconnect(const char*) {
  gReceived.emplace_back("disconnect");
  return 0;
}

// One message of the main thread's queue; answers the number of handler calls it made,
// or -1 when the queue was empty.
long pumpOne() {
  MSG msg{};
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return -1;
  gInDispatch = 0;
  DispatchMessageW(&msg);
  return static_cast<long>(gInDispatch);
}

// The text of message `seq` with a body of about `size` bytes; `ui` addresses the ui.
std::string message(std::size_t seq, std::size_t size, bool ui = false) {
  std::string fill(size, 'a');
  for (std::size_t i = 0; i < size; ++i) fill[i] = static_cast<char>('a' + (i + seq) % 26);
  return "{\"body\":{\"n\":" + std::to_string(seq) + ",\"p\":\"" + fill +
         "\"},\"header\":{\"recipient\":\"" + (ui ? "ui" : "tray") + "\"}}";
}

// Hands `texts` to the connection as one read of the loop thread would.
void feedOneRead(envoy::CommsBase& comms, const std::vector<std::string>& texts) {
  std::string stream;
  for (const std::string& text : texts) stream += uvcomms::encodeFrame(text);
  uvcomms::CollectorT<uvcomms::dt::ReadBuffer> collector;
  char* block = static_cast<char*>(std::malloc(stream.size()));
  std::memcpy(block, stream.data(), stream.size());
  collector.append(block, stream.size());
  while (collector.state() == 1) comms.onMessage(1, collector);
  comms.onReadDone(1);
}

// Hands `texts` to the connection as one read into the pipe's read area would, the frames
// listed where they lie in `area`; the connection may take the area over and leave it
// another room, which the next read then fills, as the pipe's does.
void feedFrames(envoy::CommsBase& comms, std::string& area, const std::vector<std::string>& texts) {
  std::string stream;
  for (const std::string& text : texts) stream += uvcomms::encodeFrame(text);
  area.resize(stream.size() + 1);  // the pipe keeps a spare byte for the last NUL
  std::memcpy(area.data(), stream.data(), stream.size());
  std::vector<uvcomms::FrameSpan> frames;
  std::size_t at = 0;
  for (const std::string& text : texts) {
    frames.push_back({at + uvcomms::kHeaderSize, text.size()});
    at += uvcomms::kHeaderSize + text.size();
  }
  ASSERT_EQ(comms.onFrames(1, area, frames), frames.size());
  comms.onReadDone(1);
}

std::size_t sizeOf(std::size_t seq) {
  static const std::size_t sizes[] = {40, 1000, 70000, 3, 300000, 64};
  return sizes[seq % std::size(sizes)];
}

}  // namespace

TEST(CompactScan, AgreesWithTheJsonLibrary) {
  struct Case {
    const char* text;
    bool compact;
    bool stringRecipient = false;
    bool ui = false;
  };
  const Case cases[] = {
      {R"({"body":{"a":1},"header":{"recipient":"tray"}})", true, true, false},
      {R"({"body":1,"header":{"recipient":"ui"}})", true, true, true},
      {R"({"header":{"recipient":"UI"}})", true, true, false},
      {R"({"header":{"recipient":"ui "}})", true, true, false},
      {R"({"header":{"recipient":5}})", true, false},
      {R"({"header":"ui"})", true, false},
      {R"({"a":{"header":{"recipient":"ui"}}})", true, false},
      {R"({"header":{"x":{"recipient":"ui"}}})", true, false},
      {R"({})", true, false},
      {R"({"header": {"recipient":"ui"}})", false},  // a space
      {R"({"header":{"recipient":"ui"},"body":1})", false},  // out of order
      {R"({"a":1,"a":2})", false},  // repeated
      {R"({"a":1.5})", false},
      {R"({"a":-0})", false},
      {R"({"a":01})", false},
      {R"({"a":1e3})", false},
      {R"({"a":1234567890123456789})", false},
      {R"({"a":"\/"})", false},
      {R"({"a":"\u0041"})", false},
      {R"({"a":"\u001F"})", false},
      {R"({"a":"\u000a"})", false},
      {R"({"a":"\u001f\n\"\\"})", true},
      {R"({"\n":1})", false},  // escaped keys take the parse
      {"{\"a\":\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"}", true},
      {"{\"a\":\"\xc3\"}", false},
      {"{\"a\":\"\xed\xa0\x80\"}", false},  // a surrogate
      {"{\"a\":\"\xc0\xaf\"}", false},  // overlong
      {"{\"a\":\"\x01\"}", false},
      {R"([1])", false},
      {R"({"a":[]}x)", false},
      {R"({"a":[true,false,null,{},[]]})", true},
      {R"({"a":"x)", false},
      {"", false},
  };
  for (const Case& c : cases) {
    envoy::CompactScan scan = envoy::scanCompact(c.text);
    EXPECT_EQ(scan.compact, c.compact) << c.text;
    if (!c.compact) continue;
    EXPECT_EQ(json::parse(c.text).dump(), c.text) << "the oracle disagrees: " << c.text;
    EXPECT_EQ(scan.stringRecipient, c.stringRecipient) << c.text;
    EXPECT_EQ(scan.ui, c.ui) << c.text;
  }

  // The shortcut of the core plug-in's own handler: only texts that the envelope check
  // accepts and that are no asset change.
  const std::pair<const char*, bool> envelopes[] = {
      {R"({"body":1,"header":{"recipient":"tray"}})", true},
      {R"({"header":{"recipient":"TRAY"}})", true},
      {R"({"header":{"recipient":["build"]}})", true},
      {R"({"recipient":5})", true},
      {R"({"header":{"recipient":"core"}})", false},
      {R"({"header":{"recipient":"ui"}})", true},
      {R"({"header":{"recipient":"Ui"}})", true},
      {R"({"header":{"recipient":"u"}})", false},
      {R"({"header":{"recipient":"tra"}})", false},
      {R"({"header":{"recipient":"trays"}})", true},
      {R"({"header":{"recipient":"a tray"}})", true},
      {R"({"header":{"recipient":"\"ui\""}})", true},
      {R"({"header":3})", false},
      {R"({"header":{}})", false},
      {R"({"body":{}})", false},
      {R"({"body":{"type":"asset_change"},"recipient":"x"})", false},
      {R"({"body":{"type":"asset_change"}, "recipient":"x"})", false},
      {R"({"body":{"a":"asset_change"},"recipient":"x"})", false},
      {R"({"body":{"type":"x\"asset_change"},"recipient":"x"})", true},
      {R"({"body":{"type":"asset_changes"},"recipient":"x"})", true},
  };
  for (const auto& [text, expected] : envelopes)
    EXPECT_EQ(envoy::acceptedAndNoAssetChange(text), expected) << text;

  // Random compact texts and damaged copies of them: whatever the scan passes on must be
  // what parsing and compact writing give.
  std::mt19937 rng(19);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  const std::vector<std::string> keys = {"header",   "recipient", "body", "a",  "ab",
                                         "\xc3\xa9", "b\"",       "",     "ui", "type"};
  std::vector<json> leaves = {
      1, -7, 0, true, nullptr, "ui", "tray", "x\ny\t\x01", "\xe2\x82\xac", json::object()};
  leaves.push_back("asset_change");
  std::function<json(int)> make = [&](int depth) -> json {
    if (depth > 3 || pick(3) == 0) return leaves[pick(leaves.size())];
    if (pick(4) == 0) {
      json a = json::array();
      for (std::size_t i = pick(3); i > 0; --i) a.push_back(make(depth + 1));
      return a;
    }
    json o = json::object();
    for (std::size_t i = pick(4); i > 0; --i) o[keys[pick(keys.size())]] = make(depth + 1);
    return o;
  };
  const std::string alphabet = "{}[]\":,\\ 0123456789.-eutrfalsn\x80\xc3\xa9";
  std::size_t passed = 0;
  for (int i = 0; i < 3000; ++i) {
    json value = json::object();
    value["body"] = make(1);
    if (pick(4) != 0) value["header"] = {{"recipient", pick(2) ? json("ui") : make(2)}};
    const std::string text = value.dump();
    envoy::CompactScan scan = envoy::scanCompact(text);
    const bool escapedKey = text.find("b\\\"") != std::string::npos;
    if (!escapedKey) {
      ASSERT_TRUE(scan.compact) << text;
      const bool stringRecipient = envoy::hasStringRecipient(value);
      ASSERT_EQ(scan.stringRecipient, stringRecipient) << text;
      if (stringRecipient) {
        ASSERT_EQ(scan.ui, value["header"]["recipient"] == "ui") << text;
      }
    }
    std::string damaged = text;
    for (std::size_t k = 1 + pick(2); k > 0; --k) {
      const std::size_t at = pick(damaged.size() + 1);
      const char c = alphabet[pick(alphabet.size())];
      switch (pick(3)) {
        case 0: damaged.insert(at, 1, c); break;
        case 1:
          if (at < damaged.size()) damaged.erase(at, 1);
          break;
        default:
          if (at < damaged.size()) damaged[at] = c;
          break;
      }
    }
    for (const std::string* t : {&text, static_cast<const std::string*>(&damaged)}) {
      if (!envoy::acceptedAndNoAssetChange(*t)) continue;
      json parsed;
      ASSERT_NO_THROW(parsed = envoy::parseEnvelope(*t)) << *t;
      ASSERT_FALSE(envoy::isAssetChangeMessage(parsed)) << *t;
    }
    if (!envoy::scanCompact(damaged).compact) continue;
    ++passed;
    json again = json::parse(damaged, nullptr, false);
    ASSERT_FALSE(again.is_discarded()) << damaged;
    ASSERT_EQ(again.dump(), damaged);
  }
  EXPECT_GT(passed, 100u) << "the damaged texts should still pass now and then";
}

// What Send passes on as given: every text the scan reads is one the JSON library parses,
// with a string recipient (and "ui") exactly where the parsed value has one. Texts with
// members in any order and reals spelt every way, and damaged copies of them.
TEST(CompactScan, ReadableTextsParseWithTheRecipientTheScanFound) {
  std::mt19937 rng(47);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  const std::vector<std::string> keys = {"header", "recipient", "body", "a", "z", "ui", ""};
  const std::vector<std::string> numbers = {
      "0.1", "1e-7",  "-0.0",  "12345678901234567890",    "1E+300",  "2.5e-310", "-7",
      "0",   "3.0e0", "1e308", "99999999999999999999999", "0.000001"};
  const std::vector<std::string> others = {"true",        "false",   "null", R"("ui")", R"("tray")",
                                           R"("\u00e9")", R"("\n")", "{}",   "[]"};
  // Text built by hand, members in the order drawn (a key perhaps twice).
  std::function<std::string(int)> make = [&](int depth) -> std::string {
    const std::size_t kind = depth > 3 ? pick(2) : pick(4);
    if (kind == 0) return numbers[pick(numbers.size())];
    if (kind == 1) return others[pick(others.size())];
    const bool object = kind == 2;
    std::string text = object ? "{" : "[";
    for (std::size_t i = pick(4); i > 0; --i) {
      if (text.size() > 1) text += ',';
      if (object) text += '"' + keys[pick(keys.size())] + "\":";
      text += make(depth + 1);
    }
    return text + (object ? "}" : "]");
  };
  const std::string alphabet = "{}[]\":,\\ 0123456789.-+eEutrfalsn";
  std::size_t readable = 0, damagedReadable = 0;
  for (int i = 0; i < 4000; ++i) {
    std::vector<std::string> members = {"\"body\":" + make(1)};
    if (pick(4) != 0) {
      const std::string recipient = pick(2) ? (pick(2) ? R"("ui")" : R"("tray")") : make(2);
      members.push_back(R"("header":{)" + (pick(2) ? std::string(R"("x":1,)") : "") +
                        R"("recipient":)" + recipient + "}");
    }
    if (pick(3) == 0) members.push_back("\"" + keys[pick(keys.size())] + "\":" + make(1));
    std::shuffle(members.begin(), members.end(), rng);
    std::string text = "{";
    for (const std::string& m : members) text += (text.size() > 1 ? "," : "") + m;
    text += "}";
    std::string damaged = text;
    const std::size_t at = pick(damaged.size());
    switch (pick(3)) {
      case 0: damaged.insert(at, 1, alphabet[pick(alphabet.size())]); break;
      case 1: damaged.erase(at, 1); break;
      default: damaged[at] = alphabet[pick(alphabet.size())]; break;
    }
    for (const std::string* t : {&text, &damaged}) {
      const envoy::CompactScan scan = envoy::scanCompact(*t);
      if (!scan.readable) continue;
      ++(t == &text ? readable : damagedReadable);
      const json parsed = json::parse(*t, nullptr, false);
      ASSERT_FALSE(parsed.is_discarded()) << *t;
      const bool stringRecipient = envoy::hasStringRecipient(parsed);
      ASSERT_EQ(scan.stringRecipient, stringRecipient) << *t;
      if (stringRecipient) {
        ASSERT_EQ(scan.ui, parsed["header"]["recipient"] == "ui") << *t;
      }
    }
  }
  // Most hand-built texts read (some have escapes, numbers beyond a double, or a second
  // header); some damaged ones still do.
  EXPECT_GT(readable, 1000u);
  EXPECT_GT(damagedReadable, 100u);
}

// The scan's vector paths (a special byte before, at and after each 16, 32 and 64-byte
// step, in each 32 bytes of a 128-byte pass, and in the last bytes of the text), its
// nesting limit and recipients that are objects or arrays, against what parsing and
// compact writing give.
TEST(CompactScan, LongStringsNestingAndRecipientValues) {
  auto oracle = [](const std::string& text) {
    const json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return false;
    try {
      return envoy::detail::serializeCompact(parsed) == text;
    } catch (const json::exception&) {
      return false;  // invalid UTF-8
    }
  };
  const char* specials[] = {"\x01", "\\\"", "\\n", "\\/", "\xc3\xa9", "\xc3", "\x7f", "\xff"};
  for (std::size_t size : {15u, 16u, 17u, 31u, 33u, 63u, 64u, 65u, 100u, 127u, 128u, 129u, 130u,
                           200u, 255u, 256u, 300u}) {
    for (std::size_t at : {std::size_t{0}, std::size_t{32}, std::size_t{64}, std::size_t{96},
                           std::size_t{160}, size / 2, size - 1, size}) {
      if (at > size) continue;
      for (const char* special : specials) {
        const std::string s = std::string(at, 'a') + special + std::string(size - at, 'b');
        for (const std::string& text :
             {"{\"a\":\"" + s + "\"}", "{\"a\":\"" + s + "\",\"z\":[1,{\"q\":\"" + s + "\"}]}"})
          ASSERT_EQ(envoy::scanCompact(text).compact, oracle(text)) << text;
      }
    }
  }

  // The top object and 63 arrays inside it are the deepest text the scan passes on.
  for (int arrays : {62, 63, 64}) {
    const std::string text = "{\"a\":" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
    EXPECT_EQ(envoy::scanCompact(text).compact, arrays <= 63) << arrays;
  }

  for (const char* text : {
           R"({"header":{"recipient":[1,{"a":2}],"z":{"b":[]}}})",
           R"({"header":{"recipient":{"x":[]},"s":[{}]},"recipient":[]})",
           R"({"header":{"recipient":true,"t":{}}})",
           R"({"header":{"a":[],"recipient":null}})",
           R"({"header":{"recipient":-12},"z":{"recipient":"ui"}})",
       }) {
    const envoy::CompactScan scan = envoy::scanCompact(text);
    const json parsed = json::parse(text);
    ASSERT_TRUE(scan.compact) << text;
    EXPECT_FALSE(scan.stringRecipient) << text;
    EXPECT_EQ(scan.recipient, parsed["header"]["recipient"].dump()) << text;
    EXPECT_EQ(scan.topRecipient, parsed.contains("recipient")) << text;
  }
}

// Every fact of two scans alike (the recipient by its bytes).
void expectSameScan(const envoy::CompactScan& a, const envoy::CompactScan& b,
                    const std::string& text) {
  EXPECT_EQ(a.readable, b.readable) << text;
  EXPECT_EQ(a.stringRecipient, b.stringRecipient) << text;
  EXPECT_EQ(a.ui, b.ui) << text;
  EXPECT_EQ(a.header, b.header) << text;
  EXPECT_EQ(a.headerObject, b.headerObject) << text;
  EXPECT_EQ(a.recipient, b.recipient) << text;
  EXPECT_EQ(a.topRecipient, b.topRecipient) << text;
  EXPECT_EQ(a.assetChangeString, b.assetChangeString) << text;
}

// A shape answers only for texts that scan as the one it was learnt from: member values
// that are strings are open (any length, across the vector steps), the recipients, keys,
// structure, other values and "asset_change" are not, nor is anything the writer would
// write otherwise.
TEST(CompactShape, MatchesOnlyTextsThatScanAsTheLearntOne) {
  auto text = [](const std::string& n, const std::string& p, const std::string& recipient,
                 const std::string& key = "p") {
    return R"({"body":{"n":")" + n + R"(",")" + key + R"(":")" + p +
           R"("},"header":{"recipient":")" + recipient + R"("}})";
  };
  const std::string learnt = text("000000001", "abc", "tray");
  envoy::CompactShape shape;
  ASSERT_TRUE(shape.learn(learnt));
  const envoy::CompactScan base = envoy::scanCompact(learnt);
  const std::string longFill(300, 'x');
  struct Row {
    std::string text;
    bool matches;
  };
  const Row rows[] = {
      {learnt, true},
      {text("123456789", "abc", "tray"), true},
      {text("", "", "tray"), true},
      {text("1", longFill, "tray"), true},
      {text(longFill + "y", std::string(15, 'z'), "tray"), true},
      {text("1", "\xc3\xa9t\xc3\xa9", "tray"), true},  // UTF-8 the writer keeps
      {text("1", "\x7f", "tray"), true},
      {text("1", "asset_change", "tray"), false},
      {text("asset_change", "a", "tray"), false},
      {text("1", "asset_changes", "tray"), true},
      {text("1", R"(a\"b)", "tray"), false},  // escapes take the scan
      {text("1", "a\\u0001", "tray"), false},
      {text("1", "\xff", "tray"), false},  // no UTF-8
      {text("1", "\xc3", "tray"), false},
      {text("1", std::string(200, 'a') + "\x01", "tray"), false},
      // Texts of the learnt one's length, compared whole (or, when that fails, run by run).
      {text("0000000\xc3\xa9", "abc", "tray"), true},
      {text("00000000\x01", "abc", "tray"), false},
      {text("0000000\\n", "abc", "tray"), false},
      {text("000000001", "a\x7f\x20", "tray"), true},
      {text("00000000", "abcd", "tray"), true},  // the open strings split otherwise
      {text("", "asset_change", "tray"), false},
      {text("000000001", "abc", "trax"), false},
      {text("000000001", "abc", "tray", "q"), false},
      {text("1", "a", "ui"), false},  // the recipient is not open
      {text("1", "a", "Tray"), false},
      {text("1", "a", "tray", "q"), false},  // nor are the keys
      {text("1", R"(a","x":"b)", "tray"), false},  // nor the structure
      {learnt.substr(0, learnt.size() - 1), false},
      {learnt + "}", false},
      {learnt + " ", false},
      {"{}", false},
      {"", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(shape.matches(row.text), row.matches) << row.text;
    if (shape.matches(row.text)) expectSameScan(envoy::scanCompact(row.text), base, row.text);
  }

  // Values that are no member's own strings stay fixed: the array's strings, the top
  // recipient, a recipient deeper in, a value that is "asset_change". Numbers are open.
  const std::string other =
      R"({"a":["s",1],"b":{"recipient":"v","w":"open"},"n":-5,"recipient":"r","t":"asset_change"})";
  ASSERT_TRUE(shape.learn(other));
  for (
      const Row& row : std::initializer_list<Row>{
          {other, true},
          {R"({"a":["s",1],"b":{"recipient":"v","w":""},"n":-5,"recipient":"r","t":"asset_change"})",
           true},
          {R"({"a":["S",1],"b":{"recipient":"v","w":"open"},"n":-5,"recipient":"r","t":"asset_change"})",
           false},
          {R"({"a":["s",2],"b":{"recipient":"v","w":"open"},"n":-5,"recipient":"r","t":"asset_change"})",
           true},
          {R"({"a":["s",1],"b":{"recipient":"V","w":"open"},"n":-5,"recipient":"r","t":"asset_change"})",
           false},
          {R"({"a":["s",1],"b":{"recipient":"v","w":"open"},"n":-5,"recipient":"R","t":"asset_change"})",
           false},
          {R"({"a":["s",1],"b":{"recipient":"v","w":"open"},"n":-5,"recipient":"r","t":"x"})",
           false},
      }) {
    EXPECT_EQ(shape.matches(row.text), row.matches) << row.text;
    if (shape.matches(row.text))
      expectSameScan(envoy::scanCompact(row.text), envoy::scanCompact(other), row.text);
  }

  // An open string as long as "asset_change" in the learnt text: a text of its length
  // with that string there is no match.
  ASSERT_TRUE(shape.learn(R"({"a":"abcdefghijkl","b":"x"})"));
  EXPECT_TRUE(shape.matches(R"({"a":"ABCDEFGHIJKL","b":"y"})"));
  EXPECT_FALSE(shape.matches(R"({"a":"asset_change","b":"y"})"));

  // A shape too long for the whole compare, against texts of every length from none on.
  const std::string longer = text("1", std::string(300, 'v'), "tray");
  ASSERT_TRUE(shape.learn(longer));
  for (std::size_t size = 0; size <= longer.size(); ++size)
    EXPECT_EQ(shape.matches(longer.substr(0, size)), size == longer.size()) << size;

  // A text with more fixed bytes than a shape keeps leaves none.
  std::string numbers = "{\"a\":[";
  for (int i = 0; i < 2000; ++i) numbers += "\"" + std::to_string(i) + "\",";
  numbers.back() = ']';
  numbers += "}";
  ASSERT_TRUE(envoy::scanCompact(numbers).compact);
  EXPECT_FALSE(shape.learn(numbers));
  EXPECT_TRUE(shape.empty());
  EXPECT_FALSE(shape.matches(numbers));
}

// The companion's messages carry numbers that change from one to the next: a shape leaves
// every number, true, false and null open (but the recipient's), and the envelope look
// reads texts whose keys are out of order or whose numbers have fractions. The oracle is
// the envelope check on the parsed text.
TEST(CompactShape, NumbersAndLiteralsAreOpenValues) {
  auto text = [](const std::string& seq, const std::string& size, const std::string& flag,
                 const std::string& recipient = "\"tray\"") {
    return R"({"body":{"items":[)" + size + R"(,{"k":)" + flag + R"(}],"seq":)" + seq +
           R"(,"v":"x"},"header":{"recipient":)" + recipient + "}}";
  };
  const std::string learnt = text("17", "2.5", "true");
  envoy::CompactShape shape;
  ASSERT_TRUE(shape.learn(learnt));
  struct Row {
    std::string text;
    bool matches;
  };
  const Row rows[] = {
      {learnt, true},
      {text("18", "2.6", "false"), true},  // of the learnt length: the whole compare
      {text("123456789012", "-0.25e-7", "null"), true},
      {text("-1", "0", "12"), true},
      {text("0", "1E+300", "-0"), true},  // numbers the writer would spell otherwise
      {text("0", "1E+400", "true"), false},  // beyond a double: the parser refuses it
      {text("0", "1" + std::string(320, '0'), "true"), false},
      {text("01", "2.5", "true"), false},
      {text("1.", "2.5", "true"), false},
      {text("1e", "2.5", "true"), false},
      {text(".5", "2.5", "true"), false},
      {text("+1", "2.5", "true"), false},
      {text("--1", "2.5", "true"), false},
      {text("1x", "2.5", "true"), false},
      {text("17", "2.5", "tru"), false},
      {text("17", "2.5", "trUe"), false},
      {text("17", "2.5", "nul1"), false},
      {text("17", "2.5", "\"t\""), false},  // a string where a number stood
      {text("17", "[1]", "true"), false},
      {text("1 7", "2.5", "true"), false},
      {text("17", "2.5", "true", "\"ui\""), false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(shape.matches(row.text), row.matches) << row.text;
    if (!shape.matches(row.text)) continue;
    const json parsed = json::parse(row.text, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << row.text;
    EXPECT_NO_THROW(envoy::parseEnvelope(row.text)) << row.text;
  }
  // A number or literal as the recipient stays fixed: the envelope check reads it.
  ASSERT_TRUE(shape.learn(text("1", "2", "3", "[1,\"tray\"]")));
  EXPECT_TRUE(shape.matches(text("9", "8", "7", "[2,\"tray\"]")));
  ASSERT_TRUE(shape.learn(R"({"header":{"recipient":12}})"));
  EXPECT_FALSE(shape.matches(R"({"header":{"recipient":13}})"));
  EXPECT_FALSE(shape.matches(R"({"header":{"recipient":1}})"));

  // Readable texts that are not compact: what the envelope check makes of the parse.
  const std::pair<const char*, bool> texts[] = {
      {R"({"header":{"recipient":"tray"},"body":{"n":1.5}})", true},
      {R"({"header":{"s":1,"recipient":"ui"}})", true},
      {R"({"body":{"z":1,"a":[1e3,-0]},"recipient":"x"})", true},
      {R"({"header":{"recipient":"core"},"body":1})", false},
      {R"({"header":{"recipient":"tray"},"body":{"type":"asset_change"}})", false},
      {R"({"header":{"recipient":"tray"},"header":{"recipient":"core"}})", false},
      {R"({"header":{"recipient":"tray","recipient":"core"}})", false},
      {R"({"recipient":"x","body":1,"recipient":5})", true},
      {R"({"header":{"recipient":{"b":"tray","a":1}}})", true},
  };
  for (const auto& [t, expected] : texts) {
    bool oracle = false;
    try {
      oracle = !envoy::isAssetChangeMessage(envoy::parseEnvelope(t));
    } catch (const std::exception&) {
    }
    ASSERT_EQ(oracle, expected) << "the oracle disagrees: " << t;
    // The look may leave a text to the parse, but never pass one the parse refuses.
    const bool look = envoy::acceptedAndNoAssetChange(t);
    EXPECT_TRUE(!look || oracle) << t;
  }
  EXPECT_TRUE(envoy::scanCompact(texts[0].first).readable);
  EXPECT_FALSE(envoy::scanCompact(texts[0].first).compact);
  EXPECT_TRUE(envoy::acceptedAndNoAssetChange(texts[0].first));
  EXPECT_TRUE(envoy::acceptedAndNoAssetChange(texts[2].first));
  EXPECT_FALSE(envoy::scanCompact(texts[5].first).readable);
}

// Texts of the learnt one's length are compared whole, the digits of its integers open:
// every two-byte spelling at an integer's place (and at each of its bytes alone) matches
// exactly when it is an integer the parse reads, written without a leading zero; nothing
// the parse refuses ever matches. The oracle is the parse of the whole text.
TEST(CompactShape, IntegersOfTheLearntWidthInTheWholeCompare) {
  const std::string prefix = R"({"body":{"a":)", mid = R"(,"b":)",
                    suffix = R"(,"p":"0123456789abcdefghij"},"header":{"recipient":"tray"}})";
  const std::string bytes = "0123456789-+.eE\"x tn\x80";
  for (const std::string learntA : {"17", "-5", "40", "1234567890123456789"}) {
    const std::string learnt = prefix + learntA + mid + "3" + suffix;
    envoy::CompactShape shape;
    ASSERT_TRUE(shape.learn(learnt)) << learnt;
    auto check = [&](const std::string& a) {
      const std::string text = prefix + a + mid + "3" + suffix;
      const bool parses = !json::parse(text, nullptr, false).is_discarded();
      const std::size_t digitsFrom = a[0] == '-' ? 1 : 0;
      const bool integer = parses &&
                           a.find_first_not_of("0123456789", digitsFrom) == std::string::npos &&
                           (a.size() - digitsFrom == 1 || a[digitsFrom] != '0') &&
                           (learntA[0] == '-') == (a[0] == '-') && a.size() <= 18;
      const bool matches = shape.matches(text);
      EXPECT_TRUE(!matches || parses) << text;
      EXPECT_TRUE(!integer || matches) << text;
    };
    for (std::size_t at = 0; at < learntA.size(); ++at)
      for (char c : bytes) {
        std::string a = learntA;
        a[at] = c;
        check(a);
      }
    if (learntA.size() == 2)
      for (char c : bytes)
        for (char d : bytes) check(std::string{c, d});
  }
}

// The look with its shapes answers as the look without them over a stream of messages of
// more kinds than it keeps shapes, with string contents that the shapes do and do not
// leave open.
TEST(EnvelopeLook, AnswersAsTheScanOverAStreamOfManyKinds) {
  std::mt19937 random(7);
  const std::vector<std::string> contents = {"",
                                             "a",
                                             "000000123",
                                             std::string(40, 'q'),
                                             std::string(130, 'r'),
                                             "asset_change",
                                             "asset_chang",
                                             "\xc3\xa9",
                                             "\xff",
                                             "a\\nb",
                                             "a\\u001fb",
                                             "\x7f",
                                             "x\x01"};
  const std::vector<std::string> recipients = {"tray", "ui", "TRAY", "a tray", "nobody", ""};
  // Values written without quotes, numbers and literals and some that are neither.
  const std::vector<std::string> scalars = {"0",     "7",    "-12",  "123456789", "2.5", "1e9",
                                            "-0",    "true", "null", "false",     "01",  "1.",
                                            "\"1\"", "[1]",  "tru",  "1e+",       "-"};
  auto pick = [&](const auto& from) { return from[random() % from.size()]; };
  envoy::EnvelopeLook look;
  std::size_t plain = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    switch (random() % 8) {
      case 0:
        text = R"({"body":{"n":")" + pick(contents) + R"(","p":")" + pick(contents) +
               R"("},"header":{"recipient":")" + pick(recipients) + R"("}})";
        break;
      case 1:
        text = R"({"body":{"type":")" + pick(contents) + R"("},"header":{"recipient":")" +
               pick(recipients) + R"("}})";
        break;
      case 2:
        text = R"({"header":{"recipient":")" + pick(recipients) + R"(","s":")" + pick(contents) +
               R"("}})";
        break;
      case 3:
        text = R"({"recipient":")" + pick(contents) + R"(","x":[")" + pick(contents) + R"("]})";
        break;
      case 4:
        text = R"({"a":")" + pick(contents) + R"(","header":{"recipient":")" + pick(recipients) +
               R"("},"z":{"k":")" + pick(contents) + R"("}})";
        break;
      case 5:
        text = R"({"body":{"n":)" + pick(scalars) + R"(,"p":[)" + pick(scalars) +
               R"(]},"header":{"recipient":")" + pick(recipients) + R"("}})";
        break;
      case 6:
        text = R"({"header":{"recipient":")" + pick(recipients) + R"("},"body":{"n":)" +
               pick(scalars) + R"(,"a":")" + pick(contents) + R"("}})";
        break;
      default:
        text = R"({"body":{"m":")" + pick(contents) + R"("},"header":{"recipient":")" +
               pick(recipients) + R"("}})";
    }
    const bool expected = envoy::acceptedAndNoAssetChange(text);
    ASSERT_EQ(look.acceptedAndNoAssetChange(text), expected) << text;
    plain += expected;
  }
  EXPECT_GT(plain, 2000u);
}

// Small received frames and sent texts are copied into recycled rooms past the caches:
// every byte lands, whatever the lengths and the alignment of either end, and nothing
// beside them.
// A pass of the host's message loop runs a bounded share of what is queued for the main
// thread, by count and by time, and the rest follows in later passes in order.
TEST(MessageWindow, APassRunsABoundedShareOfTheQueueAndTheRestLater) {
  using pluginbase::MessageWindow;
  MessageWindow window;
  while (pumpOne() != -1) {
  }
  std::vector<std::size_t> ran;
  const std::size_t queued = 3 * MessageWindow::kPassCallbacks + 5;
  for (std::size_t i = 0; i < queued; ++i) window.post([&ran, i] { ran.push_back(i); });
  std::vector<std::size_t> perPass;
  while (pumpOne() != -1) perPass.push_back(ran.size());
  ASSERT_EQ(ran.size(), queued);
  for (std::size_t i = 0; i < queued; ++i) ASSERT_EQ(ran[i], i);
  std::size_t before = 0;
  for (std::size_t total : perPass) {
    EXPECT_LE(total - before, MessageWindow::kPassCallbacks);
    before = total;
  }

  // Callbacks that each take longer than a pass may: no more per pass than run between
  // two looks at the clock.
  ran.clear();
  auto slow = [&ran](std::size_t i) {
    return [&ran, i] {
      const auto until = std::chrono::steady_clock::now() + MessageWindow::kPassTime + 50us;
      while (std::chrono::steady_clock::now() < until) {
      }
      ran.push_back(i);
    };
  };
  const std::size_t slowOnes = 3 * MessageWindow::kClockEvery;
  for (std::size_t i = 0; i < slowOnes; ++i) window.post(slow(i));
  std::vector<std::size_t> slowPasses;
  while (pumpOne() != -1) slowPasses.push_back(ran.size());
  ASSERT_EQ(ran.size(), slowOnes);
  for (std::size_t i = 0; i < slowOnes; ++i) EXPECT_EQ(ran[i], i);
  before = 0;
  for (std::size_t total : slowPasses) {
    EXPECT_LE(total - before, MessageWindow::kClockEvery);
    before = total;
  }
}

TEST(StreamingCopy, CopiesEveryByteAndNothingBeside) {
  std::mt19937 random(7);
  std::string source(70000 + 64, '\0');
  for (char& c : source) c = static_cast<char>(random());
  for (std::size_t size : {0u, 1u, 63u, 64u, 127u, 4095u, 4096u, 4097u, 4160u, 65537u}) {
    for (std::size_t at : {0u, 1u, 15u, 16u, 33u, 63u}) {
      for (std::size_t from : {0u, 5u}) {
        std::string target(size + 200, '#');
        envoy::copyPastCaches(target.data() + 64 + at, source.data() + from, size);
        std::string expected(size + 200, '#');
        expected.replace(64 + at, size, source, from, size);
        const auto wrong = std::mismatch(target.begin(), target.end(), expected.begin());
        ASSERT_EQ(wrong.first, target.end())
            << "byte " << (wrong.first - target.begin()) << " of a copy of " << size << " bytes to "
            << at << " from " << from;
      }
    }
  }
}

TEST(Inbox, TheMainThreadTakesReceivedMessagesInBoundedSlices) {
  hubtest::PipeFolder folder;
  pluginbase::MessageWindow window;
  envoy::message_relay::createRegistry();
  envoy::message_relay::addMessageHandler(&record);
  gReceived.clear();
  envoy::LinkSettings settings;
  settings.connect.attempts = 1;
  settings.connect.delay = 1ms;
  settings.sliceTime = std::chrono::hours(1);  // the counts alone end the passes here
  auto tray = std::make_shared<envoy::TrayComms>(window, settings);

  // One read that brings many small messages and a few large ones, as the loop thread
  // would hand them over.
  using envoy::CommsBase;
  const std::size_t small = 3 * CommsBase::kSliceMessages + 5;
  const std::size_t large = 3;
  const std::size_t largeSize = CommsBase::kSliceBytes / 2 + 10;
  std::vector<std::string> sent;
  for (std::size_t i = 0; i < small + large; ++i)
    sent.push_back(i < small ? std::to_string(i)
                             : std::string(largeSize, static_cast<char>('a' + i % 26)));
  feedOneRead(*tray, sent);

  std::vector<long> perDispatch;
  for (long n; (n = pumpOne()) >= 0;) perDispatch.push_back(n);
  ASSERT_EQ(gReceived, sent) << "in order, whole, once";
  // Slices of kSliceMessages small ones; the large ones two at a time at most (the
  // first that passes kSliceBytes ends its slice).
  const long k = static_cast<long>(CommsBase::kSliceMessages);
  EXPECT_EQ(perDispatch, (std::vector<long>{k, k, k, 5 + 2, 1}));

  // A connection change comes after the messages read before it, all of them.
  gReceived.clear();
  feedOneRead(*tray, sent);
  tray->onPipeClosed(1, {});
  envoy::message_relay::addDisconnectHandler(&recordDisconnect);
  while (pumpOne() >= 0) {
  }
  ASSERT_EQ(gReceived.size(), sent.size() + 1);
  EXPECT_EQ(gReceived.back(), "disconnect");
  envoy::message_relay::removeHandler(reinterpret_cast<const void*>(&recordDisconnect));
  envoy::message_relay::removeHandler(reinterpret_cast<const void*>(&record));
  tray->stopLink();
}

namespace {

// A tray connection that is never connected, its reads fed by hand, with `handler` (by
// default `record`) as the message handler.
struct FedTray {
  explicit FedTray(envoy::MessageHandlerFn* handler = &record) : handler(handler) {
    envoy::message_relay::createRegistry();
    envoy::message_relay::addMessageHandler(handler);
    settings.connect.attempts = 1;
    settings.connect.delay = 1ms;
    tray = std::make_shared<envoy::TrayComms>(window, settings);
  }
  ~FedTray() {
    envoy::message_relay::removeHandler(reinterpret_cast<const void*>(handler));
    tray->stopLink();
  }
  envoy::MessageHandlerFn* handler;
  hubtest::PipeFolder folder;
  pluginbase::MessageWindow window;
  envoy::LinkSettings settings;
  std::shared_ptr<envoy::TrayComms> tray;
};

}  // namespace

// More batches than the spares keep, handed over before the main thread takes any: those
// the spares do not take are given up, the next reads fill the spares and fresh ones, and
// every message arrives whole and in order both times.
TEST(Inbox, BatchesBeyondTheSparesAreGivenUpWithoutLosingMessages) {
  FedTray fed;
  envoy::TrayComms& tray = *fed.tray;
  for (int round = 0; round < 2; ++round) {
    gReceived.clear();
    std::vector<std::string> sent;
    for (std::size_t read = 0; read < 100; ++read) {
      std::vector<std::string> texts;
      for (std::size_t i = 0; i < 3; ++i) texts.push_back(message(read * 3 + i, 10 + read));
      feedOneRead(tray, texts);
      sent.insert(sent.end(), texts.begin(), texts.end());
    }
    while (pumpOne() >= 0) {
    }
    ASSERT_EQ(gReceived, sent) << "round " << round;
  }
}

TEST(Inbox, ReadsOfEverySizeKeepTheirTextsWhileTheReadAreaChangesHands) {
  // Reads whose frames are small (copied out) or larger (handed over in the read area
  // itself), at and around the size where the way changes and up to areas larger than
  // the spare batches keep, queued before the main thread takes any; every text must come
  // out whole and in order, so no later read may land in the room of one not yet
  // delivered. Twice, so that rooms given back come round again as read areas.
  FedTray fed;
  envoy::TrayComms& tray = *fed.tray;
  using envoy::CommsBase;
  // Whole texts of these lengths (a frame is the header and the text).
  const std::size_t from = CommsBase::kTakeAreaFrom - uvcomms::kHeaderSize;
  const std::size_t sizes[] = {70,   200,  from - 2, from - 1, from,
                               1000, 4000, 16000,    70000,    4'500'000};
  auto text = [](std::size_t seq, std::size_t length) {
    const std::size_t bare = message(seq, 0).size();
    return message(seq, length > bare ? length - bare : 0);
  };
  std::string area;
  std::size_t seq = 0;
  for (int round = 0; round < 2; ++round) {
    gReceived.clear();
    std::vector<std::string> sent;
    for (std::size_t read = 0; read < 3 * std::size(sizes); ++read) {
      std::vector<std::string> texts;
      const std::size_t size = sizes[read % std::size(sizes)];
      for (std::size_t i = 0; i < 1 + read % 4; ++i) texts.push_back(text(seq++, size));
      ASSERT_NO_FATAL_FAILURE(feedFrames(tray, area, texts));
      sent.insert(sent.end(), texts.begin(), texts.end());
    }
    while (pumpOne() >= 0) {
    }
    ASSERT_EQ(gReceived.size(), sent.size()) << "round " << round;
    for (std::size_t i = 0; i < sent.size(); ++i)
      ASSERT_EQ(gReceived[i], sent[i]) << "round " << round << ", message " << i;
  }
}

namespace {

// A handler that, given the first message, runs the host's message loop (as a modal
// dialog would) while the link reconnects and more reads arrive and are delivered, then
// looks at its own text again.
constexpr std::size_t kNestedReads = 100;  // more batches than the spares keep
envoy::TrayComms* gNestInto = nullptr;
std::string gNestSeenAfter;
int nestingRecord(const char* source, const char* message) {
  envoy::TrayComms* tray = std::exchange(gNestInto, nullptr);
  record(source, message);
  if (!tray) return 0;
  // A new connection is reported after everything read before it, which finishes this
  // message's batch; then many reads queued at once take every batch room there is.
  feedOneRead(*tray, {::message(1, 2000)});
  tray->onNewConnection(1, 1);
  while (pumpOne() >= 0) {
  }
  for (std::size_t read = 2; read <= kNestedReads; ++read)
    feedOneRead(*tray, {::message(read, 2000)});
  while (pumpOne() >= 0) {
  }
  gNestSeenAfter = message;
  return 0;
}

}  // namespace

// The batches delivered within a handler's own run of the message loop are not read into
// again (nor freed) before that handler returns: its text stays as it came.
TEST(Inbox, AHandlerThatRunsTheMessageLoopKeepsItsText) {
  FedTray fed(&nestingRecord);
  for (int round = 0; round < 2; ++round) {  // the second time with spares at hand
    gReceived.clear();
    gNestInto = fed.tray.get();
    const std::string first = message(0, 2000);
    feedOneRead(*fed.tray, {first});
    while (pumpOne() >= 0) {
    }
    EXPECT_EQ(gNestSeenAfter, first) << "round " << round;
    ASSERT_EQ(gReceived.size(), 1 + kNestedReads);
    for (std::size_t i = 0; i < gReceived.size(); ++i)
      ASSERT_EQ(gReceived[i], message(i, 2000)) << "round " << round << ", message " << i;
  }
}

namespace {

// Handlers that change the registry while a slice of messages is handed over. The texts
// are numbered; even ones are plain (they pass the envelope check), odd ones are not.
// Each call is logged as the handler's letter and the message's number, with a "p" when
// isPlainMessage said so.
std::vector<std::string> gCalls;
std::vector<const char*> gSeen;  // every text handed over

int messageNumber(const char* message) {
  return std::atoi(message + std::strcspn(message, "0123456789"));
}

void logCall(char who, const char* message) {
  gSeen.push_back(message);
  gCalls.push_back(who + std::to_string(messageNumber(message)) +
                   (envoy::message_relay::isPlainMessage(message) ? "p" : ""));
}

int older(const char*, const char* message) {
  logCall('O', message);
  return 0;
}
int late(const char*, const char* message) {
  logCall('L', message);
  return 0;
}
int driver(const char*, const char* message);
// Ten more, for a handler list longer than the copy that fits on the stack.
template <int I>
int numbered(const char*, const char* message) {
  logCall(static_cast<char>('0' + I), message);
  if (I == 9 && messageNumber(message) == 0)
    envoy::message_relay::removeHandler(reinterpret_cast<const void*>(&numbered<0>));
  return 0;
}

int driver(const char*, const char* message) {
  using namespace envoy::message_relay;
  logCall('D', message);
  switch (messageNumber(message)) {
    case 3: addMessageHandler(&late); break;
    case 6: throw std::runtime_error("a handler failed on purpose");
    case 7: removeHandler(reinterpret_cast<const void*>(&older)); break;
    case 9:
      removeHandler(reinterpret_cast<const void*>(&late));
      addMessageHandler(&older);
      break;
    default: break;
  }
  return 0;
}

std::string numberedText(std::size_t n) {
  return n % 2 == 0 ? R"({"n":)" + std::to_string(n) + R"(,"recipient":"tray"})"
                    : "not json " + std::to_string(n);
}

}  // namespace

class Slices : public ::testing::Test {
 protected:
  void SetUp() override {
    envoy::message_relay::createRegistry();
    settings_.connect.attempts = 1;
    settings_.connect.delay = 1ms;
    gCalls.clear();
    gReceived.clear();
  }
  void TearDown() override {
    for (const void* f :
         {reinterpret_cast<const void*>(&older), reinterpret_cast<const void*>(&late),
          reinterpret_cast<const void*>(&driver), reinterpret_cast<const void*>(&record)})
      while (envoy::message_relay::removeHandler(f) == 0) {
      }
    while (pumpOne() >= 0) {
    }
    if (tray_) tray_->stopLink();
  }
  envoy::TrayComms& tray() {
    if (!tray_) tray_ = std::make_shared<envoy::TrayComms>(window_, settings_);
    return *tray_;
  }
  // Pumps the main thread's queue empty; answers how many messages `record` (or `slow`)
  // got per pass.
  std::vector<long> pumpAll() {
    std::vector<long> perPass;
    for (long n; (n = pumpOne()) >= 0;) perPass.push_back(n);
    return perPass;
  }

  hubtest::PipeFolder folder_;
  pluginbase::MessageWindow window_;
  envoy::LinkSettings settings_;
  std::shared_ptr<envoy::TrayComms> tray_;
};

// Within one pass the handlers see the registry as dispatchMessage would at each message:
// one added while a message is handled gets the following messages, one removed gets
// none after the message at hand, the most recently added is called first; a handler
// that throws ends that message's calls only; the plain-message marker holds for the
// plain texts alone and is cleared after a throw.
TEST_F(Slices, HandlersChangedDuringAPassAreSeenFromTheNextMessage) {
  envoy::message_relay::addMessageHandler(&older);
  envoy::message_relay::addMessageHandler(&driver);
  std::vector<std::string> texts;
  for (std::size_t n = 0; n < 12; ++n) texts.push_back(numberedText(n));
  feedOneRead(tray(), texts);
  gSeen.clear();
  pumpAll();
  const std::vector<std::string> expected = {
      "D0p", "O0p", "D1",  "O1",  "D2p", "O2p", "D3",  "O3",  // late added during 3
      "L4p", "D4p", "O4p", "L5",  "D5",  "O5",  "L6p", "D6p",  // the driver throws at 6
      "L7",  "D7",  "O7",  "L8p", "D8p", "L9",  "D9",  "O10p", "D10p",  // older removed at 7,
      "O11", "D11"};  // added again at 9
  EXPECT_EQ(gCalls, expected);
  // A marker left behind would call a later text at the same place (the batches' room is
  // used again) plain.
  EXPECT_EQ(std::count_if(gSeen.begin(), gSeen.end(), &envoy::message_relay::isPlainMessage), 0);

  // More handlers than the copy keeps on the stack: all of them, newest first; the newest
  // removes the oldest while the first message is handled.
  for (const void* f :
       {reinterpret_cast<const void*>(&older), reinterpret_cast<const void*>(&driver)})
    envoy::message_relay::removeHandler(f);
  const std::array<envoy::MessageHandlerFn*, 10> many = {
      &numbered<0>, &numbered<1>, &numbered<2>, &numbered<3>, &numbered<4>,
      &numbered<5>, &numbered<6>, &numbered<7>, &numbered<8>, &numbered<9>};
  for (auto* f : many) envoy::message_relay::addMessageHandler(f);
  gCalls.clear();
  feedOneRead(tray(), {numberedText(0), numberedText(1)});
  pumpAll();
  std::vector<std::string> expectedMany;
  for (int i = 9; i >= 0; --i) expectedMany.push_back(std::to_string(i) + "0p");
  for (int i = 9; i >= 1; --i) expectedMany.push_back(std::to_string(i) + "1");
  EXPECT_EQ(gCalls, expectedMany);
  for (auto* f : many) envoy::message_relay::removeHandler(reinterpret_cast<const void*>(f));
}

namespace {
// A handler that takes its time: 20 µs a message.
int slow(const char* source, const char* message) {
  const auto until = std::chrono::steady_clock::now() + 20us;
  while (std::chrono::steady_clock::now() < until) {
  }
  return record(source, message);
}
}  // namespace

// Slow handlers make short passes: the pass ends at the first look at the clock after
// its time is up, the rest follows in later passes, in order.
TEST_F(Slices, SlowHandlersMakeShortPasses) {
  envoy::message_relay::addMessageHandler(&slow);
  std::vector<std::string> texts;
  for (std::size_t n = 0; n < 200; ++n) texts.push_back(numberedText(n));
  feedOneRead(tray(), texts);
  const std::vector<long> perPass = pumpAll();
  envoy::message_relay::removeHandler(reinterpret_cast<const void*>(&slow));
  EXPECT_EQ(gReceived, texts) << "in order, whole, once";
  // 32 messages take 640 µs, past the 250 µs of a pass, at the first look.
  const long k = static_cast<long>(envoy::CommsBase::kClockMessages);
  EXPECT_EQ(perPass, (std::vector<long>{k, k, k, k, k, k, 200 - 6 * k}));

  // Large texts: the clock is read after every kClockBytes.
  gReceived.clear();
  texts.clear();
  for (std::size_t n = 0; n < 40; ++n)
    texts.push_back(numberedText(n) + std::string(envoy::CommsBase::kClockBytes / 2, ' '));
  envoy::message_relay::addMessageHandler(&slow);
  settings_.sliceTime = 30us;
  auto other = std::make_shared<envoy::TrayComms>(window_, settings_);
  feedOneRead(*other, texts);
  const std::vector<long> largePasses = pumpAll();
  envoy::message_relay::removeHandler(reinterpret_cast<const void*>(&slow));
  other->stopLink();
  EXPECT_EQ(gReceived, texts) << "in order, whole, once";
  EXPECT_EQ(largePasses, std::vector<long>(20, 2));
}

class Burst : public ::testing::Test {
 protected:
  void SetUp() override {
    envoy::message_relay::createRegistry();
    envoy::message_relay::addMessageHandler(&record);
    gReceived.clear();
    settings_.connect.attempts = 3;
    settings_.connect.delay = 5ms;
  }
  void TearDown() override {
    if (ctx_) envoy::connector::stop(*ctx_);
    envoy::message_relay::removeHandler(reinterpret_cast<const void*>(&record));
    while (pumpOne() >= 0) {
    }
  }
  bool pumpUntil(const std::function<bool()>& cond) {
    auto end = std::chrono::steady_clock::now() + hubtest::kLongWait;
    for (;;) {
      while (pumpOne() >= 0) {
      }
      if (cond()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
  }

  // Starts the link and waits until both connections stand.
  void connect(Companion& companion) {
    ASSERT_FALSE(companion.open(Pipe::Tray));
    ASSERT_FALSE(companion.open(Pipe::Ui));
    ctx_ = std::make_shared<envoy::connector::context>(window_, settings_);
    ctx_->thread = envoy::connector::run_background_connection_loop(ctx_);
    ASSERT_TRUE(pumpUntil([&] {
      auto c = ctx_->connections();
      return c && c->tray->isConnected() && c->ui->isConnected();
    }));
    ASSERT_TRUE(companion.waitClients(Pipe::Tray, 1));
    ASSERT_TRUE(companion.waitClients(Pipe::Ui, 1));
  }

  hubtest::PipeFolder folder_;
  pluginbase::MessageWindow window_;
  envoy::LinkSettings settings_;
  std::shared_ptr<envoy::connector::context> ctx_;
};

TEST_F(Burst, MixedSizesBothWaysWithASlowCompanion) {
  Companion companion(hubtest::keepingFrames());
  ASSERT_NO_FATAL_FAILURE(connect(companion));

  // Out: several megabytes while the companion does not read; every routing returns.
  companion.setReading(Pipe::Tray, false);
  companion.setReading(Pipe::Ui, false);
  const std::size_t count = 120;
  std::vector<std::string> tray, ui;
  for (std::size_t seq = 0; seq < count; ++seq) {
    const bool toUi = seq % 3 == 0;
    std::string text = message(seq, sizeOf(seq), toUi);
    tray.push_back(text);
    if (toUi) ui.push_back(text);
    auto c = ctx_->connections();
    ASSERT_EQ(envoy::routeText(text, toUi, nullptr, *c).code(), 0) << seq;
  }
  // The companion reads in short spells.
  for (int spell = 0; companion.frames(Pipe::Tray).size() < count && spell < 2000; ++spell) {
    companion.setReading(Pipe::Tray, true);
    companion.setReading(Pipe::Ui, true);
    std::this_thread::sleep_for(1ms);
    companion.setReading(Pipe::Tray, false);
    companion.setReading(Pipe::Ui, false);
    while (pumpOne() >= 0) {
    }
  }
  companion.setReading(Pipe::Tray, true);
  companion.setReading(Pipe::Ui, true);
  ASSERT_TRUE(companion.waitFrames(Pipe::Tray, count));
  ASSERT_TRUE(companion.waitFrames(Pipe::Ui, ui.size()));
  EXPECT_TRUE(companion.frames(Pipe::Tray) == tray) << "tray: in order, whole, once";
  EXPECT_TRUE(companion.frames(Pipe::Ui) == ui) << "ui: in order, whole, once";
  EXPECT_TRUE(gReceived.empty()) << "no write failed";

  // In: a burst from the companion; every dispatch on the main thread hands over a
  // bounded slice.
  std::vector<std::string> in;
  for (std::size_t seq = 0; seq < 3000; ++seq)
    in.push_back(message(seq, seq % 500 == 0 ? 200000 : seq % 90));
  companion.sendFrames(Pipe::Tray, in);
  std::size_t longest = 0;
  auto end = std::chrono::steady_clock::now() + hubtest::kLongWait;
  while (gReceived.size() < in.size() && std::chrono::steady_clock::now() < end) {
    long n = pumpOne();
    if (n < 0) MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    longest = std::max<std::size_t>(longest, n < 0 ? 0 : static_cast<std::size_t>(n));
  }
  EXPECT_LE(longest, envoy::CommsBase::kSliceMessages);
  EXPECT_TRUE(gReceived == in) << gReceived.size() << " of " << in.size()
                               << " in order, whole, once";
}

TEST_F(Burst, AFastCompanionWaitsWhileTheMainThreadIsBusy) {
  const std::size_t high = 1024 * 1024;
  settings_.inboxHigh = high;
  settings_.inboxLow = high / 2;
  Companion companion;
  ASSERT_NO_FATAL_FAILURE(connect(companion));
  auto tray = ctx_->connections()->tray;

  // Eight times what may wait for the main thread, in one write, while the main thread
  // takes nothing.
  std::vector<std::string> in;
  std::size_t total = 0;
  for (std::size_t seq = 0; total < 8 * high; ++seq) {
    in.push_back(message(seq, sizeOf(seq)));
    total += in.back().size();
  }
  companion.sendFrames(Pipe::Tray, in);
  const auto end = std::chrono::steady_clock::now() + hubtest::kLongWait;
  while (tray->queuedBytes() <= high && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(1ms);
  ASSERT_GT(tray->queuedBytes(), high);
  // The loop thread stopped reading just past the mark (one read more at most), however
  // long the main thread stays away.
  std::this_thread::sleep_for(100ms);
  EXPECT_LT(tray->queuedBytes(), 2 * high);

  ASSERT_TRUE(pumpUntil([&] { return gReceived.size() >= in.size(); }));
  EXPECT_TRUE(gReceived == in) << gReceived.size() << " of " << in.size()
                               << " in order, whole, once";
  EXPECT_EQ(tray->queuedBytes(), 0u);
}

namespace {
std::vector<std::pair<std::string, bool>> gPlain;  // text, plain while handled

int recordPlain(const char*, const char* message) {
  gPlain.emplace_back(message, envoy::message_relay::isPlainMessage(message));
  // A message that a handler dispatches meanwhile is looked at on its own.
  if (std::string_view(message) == "{\"recipient\":\"tray\"}")
    envoy::message_relay::dispatchMessage("{\"recipient\":\"ui\"}");
  return 0;
}
}  // namespace

TEST_F(Burst, TheLoopThreadsLookAtTheEnvelopeSparesTheMainThreadOnlyForPlainMessages) {
  Companion companion;
  ASSERT_NO_FATAL_FAILURE(connect(companion));
  envoy::message_relay::addMessageHandler(&recordPlain);
  gPlain.clear();
  const std::vector<std::string> in = {
      R"({"body":1,"header":{"recipient":"tray"}})",
      R"({"body":{"type":"asset_change"},"header":{"recipient":"tray"}})",
      R"({"header": {"recipient":"tray"}})",  // accepted, but not in the written form
      R"({"header":{"recipient":"core"}})",
      "not json",
      R"({"recipient":"tray"})",
  };
  companion.sendFrames(Pipe::Tray, in);
  ASSERT_TRUE(pumpUntil([&] { return gPlain.size() >= in.size() + 1; }));
  envoy::message_relay::removeHandler(reinterpret_cast<const void*>(&recordPlain));
  using Seen = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(gPlain, (Seen{{in[0], true},
                          {in[1], false},
                          {in[2], false},
                          {in[3], false},
                          {in[4], false},
                          {in[5], true},
                          {R"({"recipient":"ui"})", false}}));
  EXPECT_FALSE(envoy::message_relay::isPlainMessage(nullptr));
}

TEST_F(Burst, InABurstTheMainThreadLooksAtWhatTheLoopThreadLeftIt) {
  Companion companion;
  ASSERT_NO_FATAL_FAILURE(connect(companion));
  envoy::message_relay::addMessageHandler(&recordPlain);
  gPlain.clear();
  // Megabytes in one write while the main thread takes nothing at first, so that reads
  // fill up: the loop thread leaves the envelopes of some to the main thread.
  const std::vector<std::string> odd = {
      R"({"body":{"type":"asset_change"},"header":{"recipient":"tray"}})",
      R"({"header": {"recipient":"tray"}})",
      R"({"header":{"recipient":"core"}})",
      "not json",
  };
  std::vector<std::string> in;
  for (std::size_t seq = 0; in.size() < 40000; ++seq)
    in.push_back(seq % 7 == 3 ? odd[seq / 7 % odd.size()] : message(seq, seq % 300));
  // The first half posted, the second sent behind it.
  const auto half = in.begin() + static_cast<std::ptrdiff_t>(in.size() / 2);
  companion.postFrames(Pipe::Tray, std::vector<std::string>(in.begin(), half));
  companion.sendFrames(Pipe::Tray, std::vector<std::string>(half, in.end()));
  std::this_thread::sleep_for(20ms);
  ASSERT_TRUE(pumpUntil([&] { return gPlain.size() >= in.size(); }));
  envoy::message_relay::removeHandler(reinterpret_cast<const void*>(&recordPlain));
  ASSERT_EQ(gPlain.size(), in.size());
  std::size_t wrong = 0, outOfOrder = 0;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (gPlain[i].first != in[i]) ++outOfOrder;
    // Plain exactly for what the envelope check passes and is no asset change, whichever
    // thread looked.
    if (gPlain[i].second != envoy::acceptedAndNoAssetChange(in[i])) ++wrong;
  }
  EXPECT_EQ(outOfOrder, 0u) << "in order, whole, once";
  EXPECT_EQ(wrong, 0u);
}
