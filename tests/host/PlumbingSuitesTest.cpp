// The plumbing suites built for real: character encodings, typed preferences, folders,
// memory handles and blocks, Unicode strings, file paths, real math and Bezier pieces.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ProbeHost.h"
#include "host/CanvasSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostUISuites.h"
#include "qxhost/UI.h"
#include "host/PlumbingSuites.h"
#include "qxhost/UI.h"
#include "qxhost/Plumbing.h"
#include "qxhost/UI.h"

namespace {

// These tests drive the host's plumbing through the suites a plug-in would acquire and check each
// call by its error code and by what it leaves in the caller's variables. The fixture fetches the
// suite pointers before every test, and the tests call straight through them. Output variables
// often start with odd values, so a refused call that still writes is noticed. Some settings
// belong to the host and not to the fixture, such as the data root, web access and the
// preferences, so tests that replace the root or need defaults again put them back themselves.
std::string bytes(const std::u16string& s) {
  // Copies the code units in the machine's own byte order, two bytes each, so u"a" becomes 61 00
  // on a little-endian machine. The hand-written surrogate bytes in the conversion table rely on
  // that order too.
  return std::string(reinterpret_cast<const char*>(s.data()), s.size() * 2);
}

class Plumbing : public ProbeHost {
 protected:
  void SetUp() override {
    // The base fixture is set up first, because the suites below are acquired through it.
    ProbeHost::SetUp();
    encoding = acquire<HostCharacterEncodingSuite>(HostCharacterEncodingSuite::kName,
                                                   HostCharacterEncodingSuite::kVersion);
    prefs = acquire<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    folders = acquire<HostFoldersSuite>(HostFoldersSuite::kName, HostFoldersSuite::kVersion);
    paths = acquire<HostFilePathSuite>(kHostFilePathSuite, kHostFilePathSuiteVersion);
    memory = acquire<HostMdMemorySuite>(HostMdMemorySuite::kName, HostMdMemorySuite::kVersion);
    blocks = acquire<HostBlockSuite>(HostBlockSuite::kName, HostBlockSuite::kVersion);
    strings =
        acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    math = acquire<HostRealMathSuite>(HostRealMathSuite::kName, HostRealMathSuite::kVersion);
    bezier =
        acquire<HostRealBezierSuite>(HostRealBezierSuite::kName, HostRealBezierSuite::kVersion);
  }

  // Null until SetUp runs. GoogleTest builds a new fixture object for each test, so no pointer is
  // carried over from one test to the next.
  const HostCharacterEncodingSuite* encoding = nullptr;
  const HostPreferenceSuite* prefs = nullptr;
  const HostFoldersSuite* folders = nullptr;
  const HostFilePathSuite* paths = nullptr;
  const HostMdMemorySuite* memory = nullptr;
  const HostBlockSuite* blocks = nullptr;
  const HostUnicodeStringSuite* strings = nullptr;
  const HostRealMathSuite* math = nullptr;
  const HostRealBezierSuite* bezier = nullptr;
};

// ---- Character encodings

struct Conversion {
  const char* what;
  // Raw bytes in the source encoding. A std::string carries its own length, so the zero bytes
  // inside UTF-16 text survive.
  std::string src;
  int32_t from, to;
  // Bytes the converter may write. It stays below the real buffer size of 16, so an overrun lands
  // on filler that can be checked.
  size_t capacity;
  bool ignoreBad;
  HostErr result;
  std::string expected;  // what was written (also on failure)
};

TEST_F(Plumbing, CharacterEncodingConvertsExactlyAndRefusesWhatItCannotHold) {
  using namespace hostencoding;
  // Two kinds of failure differ in what they leave behind. Malformed input (lone surrogate, cut or
  // overlong UTF-8, odd byte count) writes nothing, even when a good "a" comes first. A character
  // the target lacks, or one that no longer fits, keeps the part before it: "ab€" needs 2 + 3
  // bytes, so a capacity of 4 yields "ab". With ignoreBad, the replacement is "?" in the platform
  // encoding and U+FFFD in Unicode.
  const Conversion cases[] = {
      {"UTF-16 to platform", bytes(u"é€"), kUTF16, kPlatform, 8, false, 0, "\xE9\x80"},
      {"platform to UTF-8", "\x80\x93", kPlatform, kUTF8, 8, false, 0, "\xE2\x82\xAC\xE2\x80\x9C"},
      {"unmappable", bytes(u"aΩ"), kUTF16, kPlatform, 8, false, hosterr::kBadCharacter, "a"},
      {"unmappable ignored", bytes(u"aΩ"), kUTF16, kPlatform, 8, true, 0, "a?"},
      {"pair to UTF-8", bytes(u"\U0001F600"), kUTF16, kUTF8, 8, false, 0, "\xF0\x9F\x98\x80"},
      {"lone surrogate", bytes(u"a") + std::string("\x00\xD8", 2), kUTF16, kUTF8, 8, false,
       hosterr::kBadCharacter, ""},
      {"truncated UTF-8", "a\xC3", kUTF8, kUTF16, 8, false, hosterr::kBadCharacter, ""},
      {"truncated UTF-8 ignored", "a\xC3", kUTF8, kUTF16, 8, true, 0, bytes(u"a\uFFFD")},
      {"overlong UTF-8", "\xC0\xAF", kUTF8, kUTF16, 8, false, hosterr::kBadCharacter, ""},
      {"no cut sequence", bytes(u"ab€"), kUTF16, kUTF8, 4, false, hosterr::kBufferTooSmall, "ab"},
      {"to ASCII", "caf\xE9", kLatin1, kASCII, 8, false, hosterr::kBadCharacter, "caf"},
      {"odd UTF-16 bytes", "abc", kUTF16, kUTF8, 8, false, hosterr::kBadCharacter, ""},
      {"empty UTF-16", "", kUTF16, kUTF8, 8, false, 0, ""},
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out(16, '#');
    // No case can report 99 bytes, so a call that fails to set the count makes the comparison
    // below see all sixteen filler bytes.
    size_t written = 99;
    HostErr r = encoding->ConvertBuffer(c.src.data(), c.src.size(), c.from, out.data(), c.capacity,
                                        c.to, &written, c.ignoreBad);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(out.substr(0, written), c.expected);
    EXPECT_EQ(out[written], '#');  // nothing written past what is reported
  }
  size_t n = 0;
  char buf[4];
  // An unknown encoding number is a bad parameter, which keeps it distinct from the bad character
  // reported for faulty text.
  EXPECT_EQ(encoding->ConvertBuffer("a", 1, 99, buf, 4, kUTF8, &n, 0), hosterr::kBadParameter);
}

TEST_F(Plumbing, WhiteSpaceTestKnowsTheUnicodeSpaces) {
  for (char16_t u : {u' ', u'\t', u'\n', u'\r', u'\u00A0', u'\u2003', u'\u3000', u'\u2029'})
    EXPECT_EQ(encoding->IsWhiteSpace(u), 1) << int(u);
  // The zero width space U+200B is not white space despite its name, and neither is the soft
  // hyphen U+00AD.
  for (char16_t u : {u'a', u'0', u'\u200B', u'_', u'\u00AD'})
    EXPECT_EQ(encoding->IsWhiteSpace(u), 0) << int(u);
}

// ---- Preferences

TEST_F(Plumbing, PreferenceGettersLeaveTheCallersValueAloneWhenMissingOrOfAnotherType) {
  // Values that no getter would plausibly supply as a default, so any write by a failing call
  // shows.
  int32_t i = 77;
  double d = 2.5;
  HostBool b = 1;
  HostPrefPoint p{3, 4};
  EXPECT_EQ(prefs->GetIntegerPreference("QX", "missing", &i), hosterr::kNotFound);
  EXPECT_EQ(i, 77);
  ASSERT_EQ(prefs->PutRealPreference("QX", "radius", 1.25), 0);
  // Stored as a real: no integer, boolean or point comes out of it.
  EXPECT_EQ(prefs->GetIntegerPreference("QX", "radius", &i), hosterr::kNotFound);
  EXPECT_EQ(prefs->GetBooleanPreference("QX", "radius", &b), hosterr::kNotFound);
  EXPECT_EQ(prefs->GetPointPreference("QX", "radius", &p), hosterr::kNotFound);
  EXPECT_EQ(i, 77);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(p.h, 3);
  EXPECT_EQ(prefs->GetRealPreference("QX", "radius", &d), 0);
  EXPECT_EQ(d, 1.25);
  // The same key under another prefix is another key; removing one leaves the caller's.
  EXPECT_EQ(prefs->GetRealPreference("Other", "radius", &d), hosterr::kNotFound);
  ASSERT_EQ(prefs->RemovePreference("QX", "radius"), 0);
  // The successful read above left 1.25 here. A fresh value is needed to see that the read after
  // removal writes nothing.
  d = 9;
  EXPECT_EQ(prefs->GetRealPreference("QX", "radius", &d), hosterr::kNotFound);
  EXPECT_EQ(d, 9);
}

TEST_F(Plumbing, PreferencesKeepEveryTypeExactly) {
  // Any nonzero boolean is stored as true: 5 goes in and 1 comes back.
  ASSERT_EQ(prefs->PutBooleanPreference("QX", "b", 5), 0);
  // The smallest 32-bit integer, written as a subtraction because 2147483648 by itself does not
  // fit an int.
  ASSERT_EQ(prefs->PutIntegerPreference("QX", "i", -2147483647 - 1), 0);
  // 0.1 has no exact binary form, so the plain equality below holds only if the double comes back
  // without any rounding.
  ASSERT_EQ(prefs->PutRealPreference("QX", "r", 0.1), 0);
  ASSERT_EQ(prefs->PutPointPreference("QX", "p", {1.5, -2.25}), 0);
  ASSERT_EQ(prefs->PutRectPreference("QX", "q", {1, 2, 3, 4}), 0);
  ASSERT_EQ(prefs->PutStringPreference("QX", "s", "Größe"), 0);
  HostBool b = 0;
  int32_t i = 0;
  double r = 0;
  HostPrefPoint p{};
  HostPrefRect q{};
  EXPECT_EQ(prefs->GetBooleanPreference("QX", "b", &b), 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(prefs->GetIntegerPreference("QX", "i", &i), 0);
  EXPECT_EQ(i, -2147483647 - 1);
  EXPECT_EQ(prefs->GetRealPreference("QX", "r", &r), 0);
  EXPECT_EQ(r, 0.1);
  EXPECT_EQ(prefs->GetPointPreference("QX", "p", &p), 0);
  EXPECT_EQ(p.v, -2.25);
  EXPECT_EQ(prefs->GetRectPreference("QX", "q", &q), 0);
  EXPECT_EQ(q.bottom, 4);
  char text[16];
  size_t len = 0;
  EXPECT_EQ(prefs->GetStringPreference("QX", "s", text, sizeof text, &len), 0);
  EXPECT_STREQ(text, "Größe");
  // The length counts UTF-8 bytes without the terminator: G, r and e take one each, ö and ß two
  // each, 7 in all.
  EXPECT_EQ(len, 7u);
  // Too small: what fits, never half a character.
  EXPECT_EQ(prefs->GetStringPreference("QX", "s", text, 4, &len), hosterr::kBadParameter);
  EXPECT_STREQ(text, "Gr");
  const char16_t* wide = nullptr;
  EXPECT_EQ(prefs->GetUnicodeStringPreference("QX", "s", &wide), 0);
  // The call sets a pointer instead of filling a buffer, so the text is wrapped in a string to
  // compare contents and not addresses.
  EXPECT_EQ(std::u16string(wide), u"Größe");
  int32_t type = 0;
  EXPECT_EQ(prefs->GetPreferenceType("QX", "p", &type), 0);
  EXPECT_EQ(type, static_cast<int32_t>(qxhost::ui::PreferenceType::Point));
}

TEST_F(Plumbing, BlockPreferencesComeBackOnlyAtTheirOwnSize) {
  const uint8_t stored[5] = {1, 2, 3, 4, 5};
  ASSERT_EQ(prefs->PutBlockPreference("QX", "block", stored, sizeof stored), 0);
  uint8_t read[5] = {};
  EXPECT_EQ(prefs->GetBlockPreference("QX", "block", read, sizeof read), 0);
  EXPECT_EQ(std::memcmp(read, stored, sizeof read), 0);
  // Another size, another type or no key: the caller's bytes stay.
  uint8_t other[4] = {9, 9, 9, 9};
  // A wrong size is a bad parameter, while a wrong type, as in the integer read below, counts as
  // not found.
  EXPECT_EQ(prefs->GetBlockPreference("QX", "block", other, sizeof other), hosterr::kBadParameter);
  EXPECT_EQ(prefs->GetBlockPreference("QX", "missing", other, sizeof other), hosterr::kNotFound);
  int32_t i = 7;
  EXPECT_EQ(prefs->GetIntegerPreference("QX", "block", &i), hosterr::kNotFound);
  EXPECT_EQ(other[0], 9);
  EXPECT_EQ(i, 7);
  int32_t type = 0;
  EXPECT_EQ(prefs->GetPreferenceType("QX", "block", &type), 0);
  EXPECT_EQ(type, static_cast<int32_t>(qxhost::ui::PreferenceType::Block));
}

TEST_F(Plumbing, HostPreferencesStartWithTheHostsDefaults) {
  double angle = -1;
  int32_t ruler = -1;
  HostBool guides = 0;
  // A null prefix addresses the host's own preferences. The variables start at values other than
  // the expected defaults, so an unwritten result fails.
  EXPECT_EQ(prefs->GetRealPreference(nullptr, "constrain/angle", &angle), 0);
  EXPECT_EQ(angle, 0.0);
  EXPECT_EQ(prefs->GetIntegerPreference(nullptr, "rulerType", &ruler), 0);
  EXPECT_EQ(ruler, 2);
  EXPECT_EQ(prefs->GetBooleanPreference(nullptr, "editableGuides", &guides), 0);
  EXPECT_EQ(guides, 1);
  // A change lasts until the host is made again.
  ASSERT_EQ(prefs->PutRealPreference(nullptr, "constrain/angle", 15), 0);
  // Remaking the host drops the 15 stored above and brings the default back. The suite pointer
  // acquired earlier stays in use across the reset.
  qxhost::ui::reset();
  EXPECT_EQ(prefs->GetRealPreference(nullptr, "constrain/angle", &angle), 0);
  EXPECT_EQ(angle, 0.0);
}

// ---- Folders

TEST_F(Plumbing, FoldersLieBelowTheDataRootAndAreMadeOnlyWhenAsked) {
  auto root =
      std::filesystem::temp_directory_path() / ("qxhost-folders-" + std::to_string(getpid()));
  // A directory left by an earlier process with the same id would make the "not found" check below
  // fail.
  std::filesystem::remove_all(root);
  // The root has to be set before the first lookup, since folders are resolved beneath it.
  qxhost::plumbing::setDataRoot(root);
  HostFilePath path = nullptr;
  // The path starts with a recognisable text to show that a failed lookup does not replace it.
  ASSERT_EQ(paths->NewFilePath("unchanged", &path), 0);
  EXPECT_EQ(folders->FindFolder(hostfolder::kPreferences, 0, path), hosterr::kNotFound);
  char text[512];
  size_t len = 0;
  ASSERT_EQ(paths->GetFullPath(path, text, sizeof text, &len), 0);
  EXPECT_STREQ(text, "unchanged");
  // With the create flag set, the missing parents are made as well, and the path object is
  // overwritten with the result.
  ASSERT_EQ(folders->FindFolder(hostfolder::kApplicationData, 1, path), 0);
  ASSERT_EQ(paths->GetFullPath(path, text, sizeof text, &len), 0);
  EXPECT_EQ(std::filesystem::path(text), root / "AppData" / "Roaming");
  EXPECT_TRUE(std::filesystem::is_directory(text));
  // kCount is refused even with the create flag set.
  EXPECT_EQ(folders->FindFolder(hostfolder::kCount, 1, path), hosterr::kBadParameter);
  ASSERT_EQ(folders->GetFolderName(hostfolder::kPresets, text, sizeof text, &len), 0);
  EXPECT_STREQ(text, "Presets");
  paths->DisposeFilePath(path);
  // The root outlives this test, so it is cleared before the directory is deleted. Later tests
  // must not resolve folders inside it.
  qxhost::plumbing::setDataRoot({});
  std::filesystem::remove_all(root);
}

// ---- Memory

TEST_F(Plumbing, MemoryHandlesResizeKeepingTheirBytesAndRefuseWhileLocked) {
  // Only the difference from this starting count is checked, so handles already alive elsewhere do
  // not matter.
  int live = qxhost::plumbing::liveMemoryHandles();
  HostMdMemoryHandle h = nullptr;
  ASSERT_EQ(memory->MdMemoryNewHandle(4, &h), 0);
  void* p = nullptr;
  ASSERT_EQ(memory->MdMemoryLock(h, &p), 0);
  std::memcpy(p, "abcd", 4);
  // A resize may move the bytes, which would leave the pointer obtained from the lock dangling.
  EXPECT_EQ(memory->MdMemoryResize(h, 8), hosterr::kBadParameter);  // locked
  ASSERT_EQ(memory->MdMemoryUnLock(h), 0);
  EXPECT_EQ(memory->MdMemoryUnLock(h), hosterr::kBadParameter);  // not locked
  ASSERT_EQ(memory->MdMemoryResize(h, 8), 0);
  size_t size = 0;
  EXPECT_EQ(memory->MdMemoryGetSize(h, &size), 0);
  EXPECT_EQ(size, 8u);
  // The handle is locked again to get a current pointer; the one from before the resize must not
  // be used.
  ASSERT_EQ(memory->MdMemoryLock(h, &p), 0);
  // The four original bytes are kept and the four added ones read as zero.
  EXPECT_EQ(std::memcmp(p, "abcd\0\0\0\0", 8), 0);
  memory->MdMemoryUnLock(h);
  EXPECT_EQ(qxhost::plumbing::liveMemoryHandles(), live + 1);
  EXPECT_EQ(memory->MdMemoryDisposeHandle(h), 0);
  EXPECT_EQ(memory->MdMemoryDisposeHandle(h), hosterr::kBadParameter);  // twice
  EXPECT_EQ(qxhost::plumbing::liveMemoryHandles(), live);
}

TEST_F(Plumbing, BlocksReallocateKeepingTheirBytes) {
  void* b = nullptr;
  ASSERT_EQ(blocks->AllocateBlock(3, &b), 0);
  std::memcpy(b, "xyz", 3);
  void* grown = nullptr;
  // From here on only the new pointer counts: the old block is neither read nor disposed of again.
  ASSERT_EQ(blocks->ReallocateBlock(b, 1000, &grown), 0);
  EXPECT_EQ(std::memcmp(grown, "xyz", 3), 0);
  size_t size = 0;
  EXPECT_EQ(blocks->SizeOfMemoryBlock(grown, &size), 0);
  EXPECT_EQ(size, 1000u);
  int local = 0;
  // The address of a local variable is turned away with an error, so the host has to recognise its
  // own blocks.
  EXPECT_EQ(blocks->DisposeBlock(&local), hosterr::kBadParameter);  // not a host block
  EXPECT_EQ(blocks->DisposeBlock(grown), 0);
  // Once disposed of, a block is no longer known to the host, and asking for its size is an error.
  EXPECT_EQ(blocks->SizeOfMemoryBlock(grown, &size), hosterr::kBadParameter);
}

// ---- Unicode strings and file paths

TEST_F(Plumbing, UnicodeStringsConvertEditAndSearch) {
  HostUnicodeString s = nullptr, t = nullptr, bad = nullptr;
  // A length of -1 means the text runs up to its terminator.
  ASSERT_EQ(strings->NewFromUTF8("€uro Ω", -1, &s), 0);
  // These are the first two of the euro sign's three bytes. Creation fails, so there is nothing to
  // dispose of for this variable.
  EXPECT_EQ(strings->NewFromUTF8("\xE2\x82", -1, &bad), hosterr::kBadParameter);
  char text[16];
  size_t len = 0;
  ASSERT_EQ(strings->GetPlatform(s, text, sizeof text, &len), 0);
  // The euro sign has the platform byte 0x80. Omega has none and becomes "?" without an error,
  // unlike in a strict ConvertBuffer call.
  EXPECT_STREQ(text, "\x80uro ?");
  // Source and target are the same object, so the append must take the original 6 units only,
  // giving 12.
  ASSERT_EQ(strings->Append(s, s), 0);  // its own tail
  int32_t n = 0;
  strings->Length(s, &n);
  EXPECT_EQ(n, 12);
  ASSERT_EQ(strings->NewFromUTF16(u"uro", -1, &t), 0);
  int32_t at = 0;
  EXPECT_EQ(strings->FindLast(s, t, -1, &at), 0);
  // The string is now "€uro Ω€uro Ω". The second copy begins at index 6 with the euro sign, so the
  // last "uro" starts at 7.
  EXPECT_EQ(at, 7);
  // Removing the first copy leaves "€uro Ω", and the insert then puts "uro" in front of it.
  ASSERT_EQ(strings->Erase(s, 0, 6), 0);
  ASSERT_EQ(strings->Insert(s, 0, t), 0);
  EXPECT_EQ(strings->GetUTF8(s, text, sizeof text, &len), 0);
  EXPECT_STREQ(text, "uro€uro Ω");
  // Five bytes hold four plus the terminator. After "uro" only one is left, too few for the
  // three-byte euro sign.
  EXPECT_EQ(strings->GetUTF8(s, text, 5, &len), hosterr::kBadParameter);
  EXPECT_STREQ(text, "uro");  // not half of the euro sign
  EXPECT_EQ(strings->Erase(s, 99, 1), hosterr::kBadParameter);
  strings->Dispose(s);
  strings->Dispose(t);
}

TEST_F(Plumbing, FilePathsTakeApartAndMakeFolders) {
  auto root = std::filesystem::temp_directory_path() / ("qxhost-paths-" + std::to_string(getpid()));
  std::filesystem::remove_all(root);
  HostFilePath p = nullptr, parent = nullptr;
  // Making a path object needs nothing on disk; none of these folders exists yet.
  ASSERT_EQ(paths->NewFilePath((root / "a" / "b" / "notes.txt").c_str(), &p), 0);
  // GetParent fills an existing path object, so an empty one is made for it first.
  ASSERT_EQ(paths->NewFilePath("", &parent), 0);
  char text[512];
  size_t len = 0;
  EXPECT_EQ(paths->GetFileName(p, text, sizeof text, &len), 0);
  EXPECT_STREQ(text, "notes.txt");
  EXPECT_EQ(paths->GetFileExtension(p, text, sizeof text, &len), 0);
  EXPECT_STREQ(text, "txt");
  ASSERT_EQ(paths->GetParent(p, parent), 0);
  EXPECT_EQ(paths->CreateFolder(parent, 0), hosterr::kFileError);  // "a" is missing
  EXPECT_EQ(paths->CreateFolder(parent, 1), 0);
  EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));
  // The two steps turn "a/b/notes.txt" into "a/b/notes" and then "a/b", which has to equal what
  // GetParent gave.
  ASSERT_EQ(paths->RemoveExtension(p), 0);
  ASSERT_EQ(paths->RemoveComponent(p), 0);
  HostBool equal = 0;
  EXPECT_EQ(paths->Equal(p, parent, &equal), 0);
  EXPECT_EQ(equal, 1);
  HostUnicodeString name = nullptr;
  ASSERT_EQ(strings->NewFromUTF16(u"Größe.txt", -1, &name), 0);
  ASSERT_EQ(paths->AddComponentUnicode(p, name), 0);
  EXPECT_EQ(paths->GetFileName(p, text, sizeof text, &len), 0);
  EXPECT_STREQ(text, "Größe.txt");
  strings->Dispose(name);
  // A disposed string is refused by an error code, not read.
  EXPECT_EQ(paths->AddComponentUnicode(p, name), hosterr::kBadParameter);  // disposed of
  paths->DisposeFilePath(p);
  paths->DisposeFilePath(parent);
  std::filesystem::remove_all(root);
}

TEST_F(Plumbing, WebAddressesAreOpenedOnlyWhereTheHostAllowsIt) {
  auto* url = acquire<HostURLSuite>(HostURLSuite::kName, HostURLSuite::kVersion);
  EXPECT_EQ(url->IsWebAccessAllowed(), 0);  // a headless host is offline
  qxhost::plumbing::setWebAccess(true);
  EXPECT_EQ(url->IsWebAccessAllowed(), 1);
  EXPECT_EQ(url->OpenURL("https://example.invalid/help"), 0);
  EXPECT_EQ(url->OpenURL(""), hosterr::kBadParameter);
  // An assertion, because the next line reads the first element. The count of 1 also shows that
  // the refused empty address was not recorded.
  ASSERT_EQ(qxhost::plumbing::openedURLs().size(), 1u);
  EXPECT_EQ(qxhost::plumbing::openedURLs()[0], "https://example.invalid/help");
}

// ---- Real math and Bezier pieces

TEST_F(Plumbing, MatrixStepsApplyInTheOrderTheyAreConcatenated) {
  HostRealMatrix m;
  math->MatrixSetTranslate(&m, 10, 0);
  math->MatrixConcatScale(&m, 2, 3);  // translate first, then scale
  HostRealPoint p{1, 1}, q;
  // Traced: (1,1) moves to (11,1), then scales to (22,3). The opposite order would give (12,3).
  math->TransformPoint(&m, &p, &q);
  EXPECT_EQ(q.h, 22);
  EXPECT_EQ(q.v, 3);
  HostRealMatrix inv;
  ASSERT_EQ(math->MatrixInvert(&m, &inv), 0);
  // Input and output are the same point, so the transform must read both coordinates before it
  // writes either.
  math->TransformPoint(&inv, &q, &q);
  EXPECT_EQ(q.h, 1);
  EXPECT_EQ(q.v, 1);
  // The first four entries give 1*4 - 2*2 = 0, so there is no inverse, and the output matrix must
  // keep its nines.
  HostRealMatrix singular{1, 2, 2, 4, 0, 0}, untouched{9, 9, 9, 9, 9, 9};
  EXPECT_EQ(math->MatrixInvert(&singular, &untouched), hosterr::kBadParameter);
  EXPECT_EQ(untouched.a, 9);
  math->MatrixSetRotate(&m, math->DegreesToRadians(90));
  double h = 0, v = 0, angle = 0;
  math->MatrixGetScale(&m, &h, &v);
  math->MatrixGetRotate(&m, &angle);
  // A pure rotation has scale 1. The angle passes through radians, where 90 degrees is not exact,
  // hence the comparison with a small tolerance.
  EXPECT_DOUBLE_EQ(h, 1);
  EXPECT_DOUBLE_EQ(math->RadiansToDegrees(angle), 90);
}

TEST_F(Plumbing, RectanglesOverlapUniteAndIntersect) {
  // Entries run left, top, right, bottom, with v growing upwards, so top is the larger of the two
  // vertical values.
  HostRealRect a{0, 10, 10, 0}, b{5, 20, 20, 5}, far{30, 40, 40, 30}, r{};
  EXPECT_EQ(math->RectOverlap(&a, &b), 1);
  EXPECT_EQ(math->RectOverlap(&a, &far), 0);
  HostRealRect edge{10, 10, 12, 0};
  EXPECT_EQ(math->RectOverlap(&a, &edge), 1);  // touching edges count
  math->RectUnion(&a, &b, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 20);
  EXPECT_EQ(r.bottom, 0);
  // The shared part takes the larger left and bottom and the smaller top and right: left 5, top
  // 10, right 10, bottom 5.
  EXPECT_EQ(math->RectIntersect(&a, &b, &r), 1);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.bottom, 5);
  HostRealRect kept = r;
  EXPECT_EQ(math->RectIntersect(&a, &far, &r), 0);
  EXPECT_EQ(r.left, kept.left);  // no overlap: the output is left alone
  // The first point is the corner of the rectangle at right 10 and bottom 0, so those edges count
  // as inside.
  HostRealPoint in{10, 0}, out{10.5, 0};
  EXPECT_EQ(math->PointInRect(&in, &a), 1);
  EXPECT_EQ(math->PointInRect(&out, &a), 0);
}

TEST_F(Plumbing, BezierPiecesSplitMeasureAndBoundExactly) {
  const HostRealBezier arch{{0, 0}, {0, 4}, {4, 4}, {4, 0}};
  HostRealBezier first, second;
  bezier->Divide(&arch, 0.5, &first, &second);
  EXPECT_EQ(first.p3.h, second.p0.h);
  // At t = 0.5 the two middle control points weigh 3/8 each, so v = 3/8*4 + 3/8*4 = 3.
  EXPECT_EQ(first.p3.v, 3);  // the top of the arch
  EXPECT_EQ(first.p3.h, 2);
  HostRealRect bounds;
  bezier->Bounds(&arch, &bounds);
  EXPECT_EQ(bounds.top, 3);  // the curve's, not its control points' (4)
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.right, 4);
  // A straight piece with evenly spaced controls: length and parameter are exact.
  const HostRealBezier line{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  // The controls are evenly spaced, so the point moves at constant speed: the length is 3, and
  // length 1 is reached at t = 1/3.
  EXPECT_EQ(bezier->Length(&line, 1e-6), 3);
  EXPECT_NEAR(bezier->TAtLength(&line, 1, 0, 1e-9), 1.0 / 3, 1e-9);
  EXPECT_EQ(bezier->IsStraight(&line, 1e-9), 1);
  // The arch rises 3 above its chord, far beyond the tolerance of 0.5.
  EXPECT_EQ(bezier->IsStraight(&arch, 0.5), 0);
  // Arc length of the arch against a fine polyline.
  double poly = 0;
  HostRealPoint prev = arch.p0, cur;
  for (int i = 1; i <= 20000; ++i) {
    bezier->Evaluate(&arch, i / 20000.0, &cur);
    poly += std::hypot(cur.h - prev.h, cur.v - prev.v);
    prev = cur;
  }
  // Chords cut corners, so the sum is slightly short. That error shrinks with the square of the
  // step and at 20000 steps is well below the 1e-6 allowed.
  EXPECT_NEAR(bezier->Length(&arch, 1e-7), poly, 1e-6);
  HostRealPoint probe{2, 10}, nearest;
  // The probe lies straight above the top of the symmetric arch, so the nearest point is (2,3) at
  // t = 0.5.
  double t = bezier->Nearest(&arch, &probe, &nearest);
  EXPECT_NEAR(t, 0.5, 1e-9);
  // The tolerance can be tighter than the one for t because the curve is flat at its top: v =
  // 12t(1-t) changes only with the square of an error in t.
  EXPECT_NEAR(nearest.v, 3, 1e-12);
}

}  // namespace
