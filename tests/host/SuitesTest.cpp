// The host suites called directly, as a module would call them.
#include <cstring>

#include <windows.h>

#include "ProbeHost.h"

using qxhost::Module;

namespace {

// The tests' own suite name on top of ProbeHost, with nothing added: the host, probe(), acquire(),
// at() and logText() come along with the base. GoogleTest builds a new fixture object per test, so
// a test has to load the modules and acquire the suites it uses itself.
class HostSuites : public ProbeHost {};

TEST_F(HostSuites, AcquireAnswersOnlyWhatTheHostHasAndCountsHolds) {
  const HostBasicSuite* basic = host.basicSuite();
  struct Case {
    const char* name;
    int32_t version;
    HostErr expected;
  };
  const Case cases[] = {
      {kHostBasicSuite, 4, 0},
      {kHostAccessSuite, 3, 0},
      {kHostPluginsSuite, 6, 0},
      {kHostBlocksSuite, 2, 0},
      {kHostSuitesSuite, 2, 0},
      {kHostNotifierSuite, 4, 0},
      {kHostContextSuite, 10, 0},
      {kHostFilePathSuite, 7, 0},
      {kHostAccessSuite, 2, hosterr::kSuiteNotFound},  // other version
      {"AI Art Suite", 1, hosterr::kSuiteNotFound},  // not offered
      {"sp access suite", 3, hosterr::kSuiteNotFound},  // names are exact
  };
  for (const Case& c : cases) {
    // The out pointer starts as the non-null value 1 so that a refusal which writes null can be
    // told from one that leaves the argument alone. With a null start the second kind would pass
    // the check below.
    const void* p = reinterpret_cast<const void*>(1);
    EXPECT_EQ(basic->AcquireSuite(c.name, c.version, &p), c.expected) << c.name << " " << c.version;
    EXPECT_EQ(p == nullptr, c.expected != 0) << c.name;
  }
  EXPECT_EQ(basic->AcquireSuite(nullptr, 1, nullptr), hosterr::kBadParameter);

  // Counts follow acquire and release.
  EXPECT_EQ(host.acquireCount(kHostAccessSuite), 1);
  // The table above left one hold on the access suite: its version 3 row was granted, its version
  // 2 row refused. This acquire makes two, the two releases bring the count to zero, and a third
  // release is refused instead of taking it to -1.
  const void* p = nullptr;
  EXPECT_EQ(basic->AcquireSuite(kHostAccessSuite, 3, &p), 0);
  EXPECT_EQ(host.acquireCount(kHostAccessSuite), 2);
  EXPECT_EQ(basic->ReleaseSuite(kHostAccessSuite, 3), 0);
  EXPECT_EQ(basic->ReleaseSuite(kHostAccessSuite, 3), 0);
  EXPECT_EQ(host.acquireCount(kHostAccessSuite), 0);
  EXPECT_EQ(basic->ReleaseSuite(kHostAccessSuite, 3), hosterr::kBadParameter);  // none held
  // Releasing a name the host does not offer has its own answer, so a caller can tell an unknown
  // suite from a known one with no holds left.
  EXPECT_EQ(basic->ReleaseSuite("AI Art Suite", 1), hosterr::kSuiteNotFound);

  // A refused suite answers as if it did not exist, until it is allowed again.
  host.refuseSuite(kHostContextSuite);
  // The table still holds the context suite, so the refusal works on new requests even while an
  // older hold stands. p carries the access suite's pointer from above; the null checked next
  // shows that the refusal cleared it.
  EXPECT_EQ(basic->AcquireSuite(kHostContextSuite, 10, &p), hosterr::kSuiteNotFound);
  EXPECT_EQ(p, nullptr);
  host.allowSuite(kHostContextSuite);
  EXPECT_EQ(basic->AcquireSuite(kHostContextSuite, 10, &p), 0);
  EXPECT_NE(p, nullptr);

  // This line was logged by the table's row for version 1 of that suite; 'S!Fd' is how the log
  // prints the kSuiteNotFound returned there.
  EXPECT_GE(at("host: acquire 'AI Art Suite' v1 -> 'S!Fd'"), 0) << logText();

  EXPECT_TRUE(basic->IsEqual("AI Notify", "AI Notify"));
  EXPECT_FALSE(basic->IsEqual("AI Notify", "AI Notify "));
  EXPECT_FALSE(basic->IsEqual("AI Notify", nullptr));
  EXPECT_EQ(basic->Undefined(), hosterr::kUnimplemented);
}

TEST_F(HostSuites, SuitesSuitePublishesFindsAndRemoves) {
  auto* suites = acquire<HostSuitesSuite>(kHostSuitesSuite, kHostSuitesSuiteVersion);
  ASSERT_NE(suites, nullptr);
  // The host hands out this very address, as the comparison with p further down shows, and does
  // not copy the array. Static storage keeps it valid for as long as the suite stays published.
  static const int table[3] = {1, 2, 3};
  HostSuiteRef ref = nullptr;
  // The suite is published under two version numbers, 2 and 5. The basic suite is asked with the 2
  // alone; the Suites suite compares both, so 2 with 5 is granted and 2 with 4 refused.
  ASSERT_EQ(suites->AddSuite(nullptr, nullptr, "Test Suite", 2, 5, table, &ref), 0);
  EXPECT_EQ(suites->AddSuite(nullptr, nullptr, "Test Suite", 2, 5, table, nullptr),
            hosterr::kBadParameter);  // already there
  // The value 1 is no list the host gave out, whereas the null list of the other calls is
  // accepted. The name "Other" is not in use yet, so the refusal cannot come from a duplicate.
  auto list = reinterpret_cast<HostSuiteListRef>(1);
  EXPECT_EQ(suites->AddSuite(list, nullptr, "Other", 1, 1, table, nullptr), hosterr::kBadParameter);

  // Through the basic suite by name and API version, and exactly through the Suites suite.
  const void* p = nullptr;
  EXPECT_EQ(host.basicSuite()->AcquireSuite("Test Suite", 2, &p), 0);
  EXPECT_EQ(p, table);
  EXPECT_EQ(suites->AcquireSuite(nullptr, "Test Suite", 2, 5, &p), 0);
  EXPECT_EQ(suites->AcquireSuite(nullptr, "Test Suite", 2, 4, &p), hosterr::kSuiteNotFound);
  // Both routes feed one count: one hold through the basic suite and one through the Suites suite
  // make 2. The refused request for version 4 adds nothing.
  EXPECT_EQ(host.acquireCount("Test Suite"), 2);
  HostSuiteRef found = nullptr;
  EXPECT_EQ(suites->FindSuite(nullptr, "Test Suite", 2, 5, &found), 0);
  EXPECT_EQ(found, ref);

  // Removal needs a count of zero. It fails while two holds stand and succeeds after one release
  // by each route; from then on the reference is stale and the name unknown.
  EXPECT_EQ(suites->RemoveSuite(nullptr, ref), hosterr::kSuiteInUse);
  EXPECT_EQ(suites->ReleaseSuite(nullptr, "Test Suite", 2, 5), 0);
  EXPECT_EQ(host.basicSuite()->ReleaseSuite("Test Suite", 2), 0);
  EXPECT_EQ(suites->RemoveSuite(nullptr, ref), 0);
  EXPECT_EQ(suites->RemoveSuite(nullptr, ref), hosterr::kBadParameter);  // gone
  EXPECT_EQ(host.basicSuite()->AcquireSuite("Test Suite", 2, &p), hosterr::kSuiteNotFound);
}

TEST_F(HostSuites, ContextStackPerPluginRefusesMismatchedPops) {
  Module& a = probe("HostProbeA");
  Module& b = probe("HostProbeB");
  auto* ctx = acquire<HostContextSuite>(kHostContextSuite, kHostContextSuiteVersion);
  ASSERT_NE(ctx, nullptr);
  HostAppContext a1 = nullptr, a2 = nullptr, b1 = nullptr;
  ASSERT_EQ(ctx->PushAppContext(a.ref, &a1), 0);
  ASSERT_EQ(ctx->PushAppContext(a.ref, &a2), 0);
  ASSERT_EQ(ctx->PushAppContext(b.ref, &b1), 0);
  EXPECT_TRUE(a1 && a2 && b1 && a1 != a2);
  EXPECT_EQ(host.contextDepth(a), 2u);
  EXPECT_EQ(host.contextDepth(b), 1u);

  // a1 lies under a2, so popping it is refused and the depth stays 2. The order that works for
  // this module is a2, then a1.
  EXPECT_EQ(ctx->PopAppContext(a1), hosterr::kBadParameter);  // not the innermost of A
  EXPECT_EQ(host.contextDepth(a), 2u);
  EXPECT_EQ(ctx->PopAppContext(b1), 0);  // B's stack is its own
  EXPECT_EQ(ctx->PopAppContext(a2), 0);
  EXPECT_EQ(ctx->PopAppContext(a2), hosterr::kBadParameter);  // popped already
  EXPECT_EQ(ctx->PopAppContext(a1), 0);
  EXPECT_EQ(ctx->PopAppContext(nullptr), hosterr::kBadParameter);
  EXPECT_EQ(host.contextDepth(a), 0u);
  // The address of a local is a non-null reference with no module behind it, so a test for null
  // alone would not be enough to refuse this push.
  int bogus = 0;
  HostAppContext c = nullptr;
  EXPECT_EQ(ctx->PushAppContext(reinterpret_cast<HostPluginRef>(&bogus), &c),
            hosterr::kBadParameter);
  EXPECT_GE(at("host: pop context HostProbeA (not innermost) -> 'PARM'"), 0) << logText();

  void* window = nullptr;
  EXPECT_EQ(ctx->GetPlatformAppWindow(&window), 0);
  // the application window exists from start-up: a shown top-level window of the stand-in
  ASSERT_TRUE(IsWindow(static_cast<HWND>(window)));
  EXPECT_TRUE(IsWindowVisible(static_cast<HWND>(window)));
  EXPECT_EQ(GetParent(static_cast<HWND>(window)), nullptr);
  // The replacement is handed back exactly as it was set, without a check that it is a window; the
  // address of an int will do.
  int fake = 0;
  host.setAppWindow(&fake);
  EXPECT_EQ(ctx->GetPlatformAppWindow(&window), 0);
  EXPECT_EQ(window, &fake);
}

TEST_F(HostSuites, FilePathsOverTheFileSystem) {
  auto* fp = acquire<HostFilePathSuite>(kHostFilePathSuite, kHostFilePathSuiteVersion);
  ASSERT_NE(fp, nullptr);
  auto tmp = std::filesystem::temp_directory_path();
  HostFilePath path = nullptr, copy = nullptr;
  ASSERT_EQ(fp->NewFilePath(tmp.string().c_str(), &path), 0);
  // These start as the opposite of what the first checks expect, so a call that succeeds without
  // writing its answers is noticed.
  HostBool exists = 0, folder = 0, empty = 1;
  EXPECT_EQ(fp->Exists(path, &exists, &folder), 0);
  EXPECT_TRUE(exists && folder);
  EXPECT_EQ(fp->IsEmpty(path, &empty), 0);
  EXPECT_EQ(empty, 0);

  EXPECT_EQ(fp->AddComponent(path, "Caf\xC3\xA9 \xF0\x9D\x84\x9E"),
            0);  // é and a non-BMP character
  EXPECT_EQ(fp->AddExtension(path, ".txt"), 0);
  EXPECT_EQ(fp->Exists(path, &exists, &folder), 0);
  EXPECT_FALSE(exists || folder);
  std::string expected = (tmp / "Caf\xC3\xA9 \xF0\x9D\x84\x9E.txt").string();

  size_t len = 0;
  // The length leaves out the terminator, which is why the buffer made from it has len + 1
  // characters.
  EXPECT_EQ(fp->GetFullPath(path, nullptr, 0, &len), 0);  // length only
  EXPECT_EQ(len, expected.size());
  std::string text(len + 1, '\0');
  EXPECT_EQ(fp->GetFullPath(path, text.data(), text.size(), &len), 0);
  EXPECT_STREQ(text.c_str(), expected.c_str());

  std::u16string wideExpected = (tmp / u"Caf\u00e9 \U0001D11E.txt").u16string();
  std::u16string wide(wideExpected.size() + 1, u'\0');
  EXPECT_EQ(fp->GetFullPathW(path, wide.data(), wide.size(), &len), 0);
  EXPECT_EQ(len, wideExpected.size());
  EXPECT_EQ(wide.substr(0, len), wideExpected);
  // Too small a buffer: truncated and terminated, never inside a surrogate pair.
  std::u16string small(wideExpected.size() - 5, u'x');  // cuts right after the high surrogate
  EXPECT_EQ(fp->GetFullPathW(path, small.data(), small.size(), &len), hosterr::kBadParameter);
  // The buffer was filled with 'x', so without a terminator inside it this length would equal
  // small.size() and the next check would fail. What did fit must be an exact beginning of the
  // full path.
  size_t got = std::char_traits<char16_t>::length(small.c_str());
  EXPECT_LT(got, small.size());
  EXPECT_EQ(small.substr(0, got), wideExpected.substr(0, got));
  EXPECT_FALSE(got > 0 && small[got - 1] >= 0xD800 && small[got - 1] <= 0xDBFF);

  // Copy, set, and the components that would replace the path.
  ASSERT_EQ(fp->NewFilePath(nullptr, &copy), 0);
  EXPECT_EQ(fp->IsEmpty(copy, &empty), 0);
  EXPECT_EQ(empty, 1);
  EXPECT_EQ(fp->CopyFilePath(copy, path), 0);
  EXPECT_EQ(fp->GetFullPath(copy, text.data(), text.size(), &len), 0);
  EXPECT_STREQ(text.c_str(), expected.c_str());
  EXPECT_EQ(fp->AddComponent(copy, "/etc"), hosterr::kBadParameter);
  EXPECT_EQ(fp->AddComponent(copy, ""), hosterr::kBadParameter);
  // Components that would leave the folder or name more than one level.
  for (const char* bad : {".", "..", "../escape", "a/b", "sub\\name", "a/", "/"})
    EXPECT_EQ(fp->AddComponent(copy, bad), hosterr::kBadParameter) << bad;
  // The rule is about whole components: ".." is refused, yet a name that merely begins with two
  // dots is an ordinary file name. The copy afterwards takes the added name off again.
  EXPECT_EQ(fp->AddComponent(copy, "..hidden"), 0);
  EXPECT_EQ(fp->CopyFilePath(copy, path), 0);
  // Setting the whole path is freer than adding to it: a relative path with a separator is
  // accepted here and kept as written.
  EXPECT_EQ(fp->SetFromString(copy, "relative/name"), 0);
  EXPECT_EQ(fp->GetFullPath(copy, text.data(), text.size(), &len), 0);
  EXPECT_STREQ(text.c_str(), "relative/name");

  EXPECT_EQ(fp->DisposeFilePath(copy), 0);
  EXPECT_EQ(fp->DisposeFilePath(copy), hosterr::kBadParameter);  // disposed already
  EXPECT_EQ(fp->GetFullPath(copy, text.data(), text.size(), &len), hosterr::kBadParameter);
  EXPECT_EQ(fp->DisposeFilePath(path), 0);
}

TEST_F(HostSuites, BlocksAreRealAllocationsWithSizes) {
  auto* blocks = acquire<HostBlocksSuite>(kHostBlocksSuite, kHostBlocksSuiteVersion);
  ASSERT_NE(blocks, nullptr);
  void* b = nullptr;
  ASSERT_EQ(blocks->AllocateBlock(100, &b), 0);
  std::memset(b, 0xAB, 100);
  size_t size = 0;
  EXPECT_EQ(blocks->GetBlockSize(b, &size), 0);
  EXPECT_EQ(size, 100u);
  void* bigger = nullptr;
  ASSERT_EQ(blocks->ReallocateBlock(b, 300, &bigger), 0);
  EXPECT_EQ(static_cast<unsigned char*>(bigger)[99], 0xAB);  // contents kept
  EXPECT_EQ(blocks->GetBlockSize(bigger, &size), 0);
  EXPECT_EQ(size, 300u);
  // Growing a block replaces it: 100 bytes became 300 and the count is still 1, so b must not be
  // used from here on.
  EXPECT_EQ(host.blockCount(), 1u);

  // The basic suite's blocks are the same blocks.
  void* viaBasic = nullptr;
  // A request for zero bytes gives a block that the host knows, with size 0, and it has to be
  // freed like another. It comes from one suite and goes back through the other.
  ASSERT_EQ(host.basicSuite()->AllocateBlock(0, &viaBasic), 0);
  EXPECT_EQ(blocks->GetBlockSize(viaBasic, &size), 0);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(blocks->FreeBlock(viaBasic), 0);

  int local = 0;
  // A pointer the host did not hand out is refused with an error, for freeing and for resizing
  // alike. Null is different: freeing it succeeds and does nothing.
  EXPECT_EQ(blocks->FreeBlock(&local), hosterr::kBadParameter);  // not a host block
  EXPECT_EQ(blocks->ReallocateBlock(&local, 10, &b), hosterr::kBadParameter);
  EXPECT_EQ(blocks->FreeBlock(bigger), 0);
  EXPECT_EQ(blocks->FreeBlock(bigger), hosterr::kBadParameter);  // freed twice
  EXPECT_EQ(blocks->FreeBlock(nullptr), 0);
  EXPECT_EQ(host.blockCount(), 0u);
}

TEST_F(HostSuites, PluginsSuiteNamesAndFindsModules) {
  Module& a = probe("HostProbeA");
  Module& b = probe("HostProbeB");
  auto* plugins = acquire<HostPluginsSuite>(kHostPluginsSuite, kHostPluginsSuiteVersion);
  ASSERT_NE(plugins, nullptr);
  int32_t count = 0;
  EXPECT_EQ(plugins->CountPlugins(&count), 0);
  EXPECT_EQ(count, 2);
  HostPluginRef ref = nullptr;
  // Positions count from zero in the order the modules were loaded, so 1 is the second probe and 2
  // is already past the end.
  EXPECT_EQ(plugins->GetNthPlugin(1, &ref), 0);
  EXPECT_EQ(ref, b.ref);
  EXPECT_EQ(plugins->GetNthPlugin(2, &ref), hosterr::kBadParameter);
  EXPECT_EQ(plugins->SetPluginName(a.ref, "Renamed"), 0);
  // The refused empty name leaves the earlier one in place, and the search below goes by the new
  // name.
  EXPECT_EQ(plugins->SetPluginName(a.ref, ""), hosterr::kBadParameter);
  const char* name = nullptr;
  EXPECT_EQ(plugins->GetPluginName(a.ref, &name), 0);
  EXPECT_STREQ(name, "Renamed");
  EXPECT_EQ(plugins->FindPlugin("Renamed", &ref), 0);
  EXPECT_EQ(ref, a.ref);
  EXPECT_EQ(plugins->FindPlugin("Nobody", &ref), hosterr::kNotFound);
  const char* file = nullptr;
  EXPECT_EQ(plugins->GetPluginFilePath(b.ref, &file), 0);
  EXPECT_EQ(std::filesystem::path(file).filename(), "HostProbeB.aip");
}

}  // namespace
