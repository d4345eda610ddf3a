// The catalogue of host suites: every row of every product's import table can be
// acquired, each table is as large as stated, and an unbuilt position answers 'UNIM' and
// is logged; the builder keeps what it is given and fills the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "ImportTables.h"
#include "ProbeHost.h"
#include "SuiteTable.h"
#include "host/ArtSuites.h"
#include "host/HostUISuites.h"
#include "qxhost/UI.h"
#include "host/PlumbingSuites.h"
#include "qxhost/UI.h"

namespace {

class Catalogue : public ProbeHost {
 protected:
  const qxhost::Host::ServedSuite* served(const std::string& name, int32_t version) {
    if (index.empty())
      for (const auto& s : suites) index[{s.name, s.version}] = &s;
    auto it = index.find({name, version});
    return it == index.end() ? nullptr : it->second;
  }
  std::vector<qxhost::Host::ServedSuite> suites = host.servedSuites();
  std::map<std::pair<std::string, int32_t>, const qxhost::Host::ServedSuite*> index;
};

HostProc positionOf(const void* table, size_t position) {
  HostProc p;
  std::memcpy(&p, static_cast<const char*>(table) + position * sizeof(HostProc), sizeof p);
  return p;
}

TEST_F(Catalogue, EveryImportTableRowIsServedAndItsUnbuiltPositionsAnswerUnimplemented) {
  for (const ImportTable& table : importTables()) {
    SCOPED_TRACE(table.product);
    for (const auto& [name, version] : table.rows) {
      const void* procs = nullptr;
      ASSERT_EQ(host.basicSuite()->AcquireSuite(name, version, &procs), 0)
          << name << " " << version;
      ASSERT_NE(procs, nullptr);
      const qxhost::Host::ServedSuite* s = served(name, version);
      ASSERT_NE(s, nullptr) << name;
      EXPECT_EQ(s->procs, procs);
      EXPECT_GT(s->positions, 0u) << name;
      if (!s->unbuilt.empty()) {
        size_t position = s->unbuilt.back();
        host.clearLog();
        EXPECT_EQ(positionOf(procs, position)(), hosterr::kUnimplemented) << name;
        std::string expected = "host: '" + std::string(name) + "' v" + std::to_string(version) +
                               " position " + std::to_string(position) + " is not built -> 'UNIM'";
        EXPECT_GE(at(expected), 0) << logText();
      }
      EXPECT_EQ(host.basicSuite()->ReleaseSuite(name, version), 0);
    }
  }
}

// The call log off (as in the main job), a call of an unbuilt position still leaves its line.
TEST_F(Catalogue, UnbuiltCallsAreLoggedWithTheCallLogOff) {
  host.setCallLogging(false);
  size_t tried = 0;
  for (const ImportTable& table : importTables())
    for (const auto& [name, version] : table.rows) {
      const void* procs = nullptr;
      ASSERT_EQ(host.basicSuite()->AcquireSuite(name, version, &procs), 0) << name;
      const qxhost::Host::ServedSuite* s = served(name, version);
      ASSERT_NE(s, nullptr) << name;
      if (!s->unbuilt.empty()) {
        const size_t position = s->unbuilt.front();
        host.clearLog();
        EXPECT_EQ(positionOf(procs, position)(), hosterr::kUnimplemented) << name;
        EXPECT_GE(at("host: '" + std::string(name) + "' v" + std::to_string(version) +
                     " position " + std::to_string(position) + " is not built -> 'UNIM'"),
                  0)
            << logText();
        ++tried;
      }
      EXPECT_EQ(host.basicSuite()->ReleaseSuite(name, version), 0);
    }
  EXPECT_GT(tried, 0u);
}

TEST_F(Catalogue, TablesHaveTheSizesTheirTypesDeclare) {
  const std::tuple<const char*, int32_t, size_t> sizes[] = {
      {"AI Art Suite", 21, sizeof(HostArtSuite)},
      {"AI Path Suite", 12, sizeof(HostPathSuite)},
      {"AI Document View Suite", 14, sizeof(HostDocumentViewSuite)},
      {"AI Document View Suite", 15, sizeof(HostDocumentViewSuite15)},
      {"AI Runtime Suite", 13, sizeof(HostRuntimeSuite)},
      {"AI Preference Suite", 7, sizeof(HostPreferenceSuite)},
      {"AI Real Math Suite", 5, sizeof(HostRealMathSuite)},
      {"ATE TextRange Suite", 1, 32 * sizeof(HostProc)},
  };
  for (const auto& [name, version, bytes] : sizes) {
    const qxhost::Host::ServedSuite* s = served(name, version);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->positions * sizeof(HostProc), bytes) << name;
  }
  // Nothing the host offers is a table of unknown size.
  for (const auto& s : suites) EXPECT_GT(s.positions, 0u) << s.name;
}

TEST_F(Catalogue, RuntimeVersionSitsAtPositionsElevenAndTwelve) {
  qxhost::ui::setAppVersion(29, 3);
  auto* runtime = acquire<HostRuntimeSuite>(kHostRuntimeSuite, kHostRuntimeSuiteVersion);
  ASSERT_NE(runtime, nullptr);
  // Read the two positions as raw slots, as a module that calls them by number does.
  auto versionAt = [&](size_t position) {
    HostErr (*proc)(int32_t*);
    std::memcpy(&proc, reinterpret_cast<const char*>(runtime) + position * sizeof(HostProc),
                sizeof proc);
    return proc;
  };
  int32_t major = 0, minor = 0;
  EXPECT_EQ(versionAt(11)(&major), 0);
  EXPECT_EQ(versionAt(12)(&minor), 0);
  EXPECT_EQ(major, 29);
  EXPECT_EQ(minor, 3);
  // Position 1, where the version used to be, is not built.
  EXPECT_EQ(positionOf(runtime, 1)(), hosterr::kUnimplemented);
}

TEST_F(Catalogue, UnbuiltPositionsWithoutAnErrorResultAnswerAnEmptyValue) {
  // Such positions answer flags, counts, handles or texts: an unbuilt one answers the empty
  // value (never a code a caller would read as a value or an address) and is logged.
  int checked = 0;
  for (const auto& s : suites) {
    for (size_t position : s.unbuiltValues) {
      host.clearLog();
      EXPECT_EQ(positionOf(s.procs, position)(), 0) << s.name << " " << position;
      std::string expected = "'" + s.name + "' v" + std::to_string(s.version) + " position " +
                             std::to_string(position) +
                             " is not built (answered an empty value) -> 'UNIM'";
      EXPECT_GE(at(expected), 0) << logText();
      ++checked;
    }
  }
  if (checked == 0) GTEST_SKIP() << "every such position is built";
}

HostErr fakeGetArtType(HostArtHandle, int16_t* type) {
  *type = hostart::kGroup;
  return hosterr::kNoError;
}

TEST_F(Catalogue, BuilderKeepsTheOperationsItIsGivenAndStubsTheRest) {
  const HostArtSuite built = qxhost::detail::SuiteBuilder<HostArtSuite>()
                                 .set<&HostArtSuite::GetArtType>(fakeGetArtType)
                                 .build();
  int16_t type = 0;
  EXPECT_EQ(built.GetArtType(nullptr, &type), 0);
  EXPECT_EQ(type, hostart::kGroup);
  auto unbuilt =
      qxhost::detail::unbuiltPositions(&built, qxhost::detail::kSuitePositions<HostArtSuite>);
  EXPECT_EQ(unbuilt.size(), qxhost::detail::kSuitePositions<HostArtSuite> - 1);
  EXPECT_EQ(std::find(unbuilt.begin(), unbuilt.end(), 6u), unbuilt.end());  // GetArtType
  // A later offer under the same name and version replaces the unbuilt table.
  qxhost::detail::offer(host, &built);
  auto* art = acquire<HostArtSuite>(HostArtSuite::kName, HostArtSuite::kVersion);
  ASSERT_EQ(art, &built);
  host.clearLog();
  EXPECT_EQ(positionOf(art, 0)(), hosterr::kUnimplemented);  // NewArt
  EXPECT_GE(at("'AI Art Suite' v21 position 0 is not built -> 'UNIM'"), 0) << logText();
  host.basicSuite()->ReleaseSuite(HostArtSuite::kName, HostArtSuite::kVersion);
}

// A table of every kind of position: the stubs the builder fills in have each position's
// own type, so that a module calling through its typed pointer gets a defined answer: the
// code where the result is one, the empty value of another result, and the log line.
struct StubRecord {
  int64_t a, b, c;  // returned through the caller's memory, not in registers
};
struct StubKindsSuite {
  HostErr (*Code)(int32_t* out);
  double (*Real)(double x);
  StubRecord (*Record)(int32_t i);
  void (*Nothing)(const char* text);
  HostProc reserved[2];
};

TEST_F(Catalogue, UnbuiltStubsHaveTheirPositionsOwnTypes) {
  const StubKindsSuite t = qxhost::detail::SuiteBuilder<StubKindsSuite>().build("QX Stub Kinds", 3);
  auto logged = [&](size_t position) {
    return at("'QX Stub Kinds' v3 position " + std::to_string(position) +
              " is not built -> 'UNIM'");
  };
  host.clearLog();
  int32_t out = 7;
  EXPECT_EQ(t.Code(&out), hosterr::kUnimplemented);
  EXPECT_EQ(out, 7);
  // A stub of another type would leave the argument where the result is read from.
  EXPECT_EQ(t.Real(42.5), 0.0);
  // ... and would not write the record the caller's memory expects.
  alignas(StubRecord) unsigned char place[sizeof(StubRecord)];
  std::memset(place, 0xab, sizeof place);
  const StubRecord* r = new (place) StubRecord(t.Record(1));
  EXPECT_EQ(r->a, 0);
  EXPECT_EQ(r->b, 0);
  EXPECT_EQ(r->c, 0);
  t.Nothing("text");
  EXPECT_EQ(t.reserved[0](), hosterr::kUnimplemented);
  EXPECT_EQ(t.reserved[1](), hosterr::kUnimplemented);
  for (size_t position = 0; position < 6; ++position) EXPECT_GE(logged(position), 0) << position;
  // All six are known as unbuilt.
  EXPECT_EQ(qxhost::detail::unbuiltPositions(&t, 6), (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(Catalogue, ListSuitesPrintsEveryServedSuite) {
  std::string out;
  FILE* p = popen(QXHOST_EXE " --list-suites", "r");
  ASSERT_NE(p, nullptr);
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  EXPECT_EQ(pclose(p), 0);
  EXPECT_NE(out.find("\"AI Runtime Suite\" version 13: 13 positions, 10 answer 'UNIM'\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\"AI Real Math Suite\" version 5: 32 positions, 0 answer 'UNIM'\n"),
            std::string::npos);
  EXPECT_NE(out.find(std::to_string(suites.size()) + " suites,"), std::string::npos);
}

std::string runQxhost(const std::string& arguments) {
  std::string out;
  FILE* p = popen((QXHOST_EXE " " + arguments).c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  EXPECT_EQ(pclose(p), 0) << arguments;
  return out;
}

TEST_F(Catalogue, EverySuiteNamesTheSourceThatBuildsItsTable) {
  // Every line of the list starts with a file of the tree, and the host's own tables name
  // the file that fills them in.
  std::string out = runQxhost("--list-suites");
  size_t lines = 0;
  for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = out.substr(at, end - at);
    if (line.find(" suites, ") != std::string::npos) continue;  // the total
    ++lines;
    size_t cut = line.find("  \"");
    ASSERT_NE(cut, std::string::npos) << line;
    std::string file = line.substr(0, cut);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(QX_SOURCE_DIR) / file))
        << line;
  }
  EXPECT_EQ(lines, suites.size());
  const std::pair<const char*, const char*> builders[] = {
      {"SP Basic Suite", "platform/host/src/Suites.cpp"},
      {"AI Runtime Suite", "platform/host/src/suites/UISuites.cpp"},
      {"AI Real Math Suite", "platform/host/src/suites/PlumbingSuites.cpp"},
      {"AI Annotator Drawer Suite", "platform/host/src/suites/AnnotatorDrawer.cpp"},
  };
  for (const auto& [name, file] : builders)
    EXPECT_NE(out.find(std::string(file) + "  \"" + name + "\""), std::string::npos) << name;
}

TEST_F(Catalogue, PositionsAreNamedByTheirMembers) {
  // The compiler's layout of each table is the oracle: offsetof gives the position of a
  // member, whose name must come back at that position. Rows cover plain members, array
  // members (reserved runs, opaque tables) and tables whose members sit in a shared base.
  struct Row {
    const char* suite;
    int32_t version;
    size_t offset;
    const char* name;
  };
  constexpr size_t kProc = sizeof(HostProc);
  const Row rows[] = {
      {"AI Art Suite", 21, offsetof(HostArtSuite, NewArt), "NewArt"},
      {"AI Art Suite", 21, offsetof(HostArtSuite, GetArtByUUID), "GetArtByUUID"},
      {"AI Art Suite", 21, offsetof(HostArtSuite, reserved62) + kProc, "reserved62[1]"},
      {"AI Runtime Suite", 13, offsetof(HostRuntimeSuite, GetAppMinorVersion),
       "GetAppMinorVersion"},
      {"AI Document View Suite", 15, offsetof(HostDocumentViewSuite15, IsGPURenderingOn),
       "IsGPURenderingOn"},
      {"AI Preference Suite", 7, offsetof(HostPreferenceSuite, PutRealPreference),
       "PutRealPreference"},
      {"AI ATE Text Util Suite", 1, 5 * kProc, "positions[5]"},
  };
  for (const Row& r : rows) {
    const qxhost::Host::ServedSuite* s = served(r.suite, r.version);
    ASSERT_NE(s, nullptr) << r.suite;
    ASSERT_EQ(s->positionNames.size(), s->positions) << r.suite;
    EXPECT_EQ(s->positionNames[r.offset / kProc], r.name) << r.suite;
  }
  for (const auto& s : suites) {
    EXPECT_EQ(s.positionNames.size(), s.positions) << s.name;
    EXPECT_FALSE(s.file.empty()) << s.name;
  }
}

TEST_F(Catalogue, UnbuiltListingNamesEveryUnbuiltPosition) {
  std::string out = runQxhost("--list-suites --unbuilt");
  const qxhost::Host::ServedSuite* runtime = served("AI Runtime Suite", 13);
  ASSERT_NE(runtime, nullptr);
  // The lines under the suite's own line, up to the next suite.
  size_t at = out.find("\"AI Runtime Suite\" version 13:");
  ASSERT_NE(at, std::string::npos);
  at = out.find('\n', at) + 1;
  std::vector<std::string> listed;
  while (at < out.size() && out.compare(at, 4, "    ") == 0) {
    size_t end = out.find('\n', at);
    listed.push_back(out.substr(at + 4, end - at - 4));
    at = end + 1;
  }
  std::vector<std::string> expected;
  for (size_t p : runtime->unbuilt)
    expected.push_back(std::to_string(p) + " " + runtime->positionNames[p]);
  EXPECT_EQ(listed, expected);
  // Position 1, where the version used to be, is one of them (see the test above).
  EXPECT_NE(std::find(listed.begin(), listed.end(), "1 " + runtime->positionNames[1]),
            listed.end());
  // A position answering an empty value says so.
  EXPECT_NE(out.find("    " +
                     std::to_string(offsetof(HostArtSuite, ArtCopyFillStyleIfEqualPaths) /
                                    sizeof(HostProc)) +
                     " ArtCopyFillStyleIfEqualPaths (answers an empty value)\n"),
            std::string::npos);
  // Without --unbuilt the list has suite lines only.
  EXPECT_EQ(runQxhost("--list-suites").find("\n    "), std::string::npos);
}

}  // namespace
