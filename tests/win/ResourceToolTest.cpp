// The resource tool over manifests with faults: each is refused with its file and line,
// never aborted, wrapped or read from outside the resource folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the program named by QXWIN_RC as a child process over manifests written to a temporary
// folder, and judges it by exit status and printed text. SetUp builds the folder afresh for each
// test and TearDown removes it. A test writes its side files with write, then calls run, which
// writes the manifest and passes on to runOn, or calls runOn directly when the manifest or output
// path is itself the subject. The file secret.txt lies beside res, so a path that leaves res meets
// a file that exists and the refusal must come from its place.
class ResourceTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() /
          ("qx_rc_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "res" / "folder");
    write("res/dot.png", "PNG");
    write("secret.txt", "outside");
  }
  void TearDown() override { fs::remove_all(dir); }

  void write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the tool can read the file.
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  // Runs the tool on res/resources.txt; answers its exit status and what it printed.
  int run(const std::string& manifest, std::string& output) {
    write("res/resources.txt", manifest);
    return runOn(dir / "res/resources.txt", dir / "out.cpp", output);
  }
  // Runs the tool on a manifest and an output file of any kind.
  static int runOn(const fs::path& manifest, const fs::path& out, std::string& output) {
    // Error text goes to stderr, so 2>&1 is needed for it to reach the pipe; the quotes keep a
    // path with spaces in one argument.
    const std::string command =
        std::string(QXWIN_RC) + " '" + manifest.string() + "' '" + out.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[256];
    output.clear();
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // Called after fgets has met the end of the output; it waits for the child and yields its wait
    // status.
    const int status = ::pclose(pipe);
    // Death by a signal becomes 128 plus its number, as shells report it: an abort (6) gives 134,
    // which can't pass for the refusal status 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  fs::path dir;
};

TEST_F(ResourceTool, FaultyManifestsAreRefusedWithTheirLine) {
  std::string nested;
  for (int i = 0; i < 100000; ++i) nested += "POPUP \"p\"\n";
  for (int i = 0; i < 100000; ++i) nested += "END\n";
  struct Case {
    const char* what;
    std::string manifest;
    std::string strings;  // res/strings.txt
    std::string menu;  // res/menu.txt
    const char* message;  // part of the error text
  };
  // The numbers are chosen to look valid if cut: 4294967296 is 2^32 and would become 0 in 32 bits,
  // and 70000 would become 4464 in 16.
  const Case cases[] = {
      {"id past 32 bits", "png 4294967296 dot.png\n", "", "", "resources.txt:1: resource id"},
      {"id of 20 digits", "\npng 99999999999999999999 dot.png\n", "", "", "resources.txt:2:"},
      {"id past 16 bits", "png 70000 dot.png\n", "", "", "above 65535"},
      {"string id wraps", "STRINGTABLE strings.txt\n", "4294967296 \"zero?\"\n", "",
       "strings.txt:1: string id"},
      {"string id too long", "STRINGTABLE strings.txt\n", "1\"a\"\n123456789012345678901 \"x\"\n",
       "", "strings.txt:"},
      {"menu item id wraps", "MENU 1 menu.txt\n", "", "POPUP \"F\"\nITEM \"a\" 70000\nEND\n",
       "menu.txt:2: menu item id"},
      {"deep popups", "MENU 1 menu.txt\n", "", nested, "menu.txt:33: popups nested"},
      {"a folder", "png dot folder\n", "", "", "resources.txt:1: folder is not a file"},
      {"outside by ..", "txt s ../secret.txt\n", "", "", "not inside the resource folder"},
      {"absolute path", "txt s " + (dir / "secret.txt").string() + "\n", "", "",
       "not inside the resource folder"},
      {"string table outside", "STRINGTABLE ../secret.txt\n", "", "", "not inside"},
      {"missing file", "png dot nothing.png\n", "", "", "resources.txt:1:"},
  };
  for (const Case& c : cases) {
    // Both side files are rewritten for each case, empty where unused, so nothing from the case
    // before can cause the error.
    write("res/strings.txt", c.strings);
    write("res/menu.txt", c.menu);
    std::string output;
    EXPECT_EQ(run(c.manifest, output), 1) << c.what << ": " << output;
    EXPECT_NE(output.find(c.message), std::string::npos) << c.what << ": " << output;
  }
}

// A folder given as the manifest and an output that cannot be written (a full device) fail
// with the reason, never exit 0.
TEST_F(ResourceTool, UnreadableManifestsAndUnwritableOutputsFail) {
  write("res/resources.txt", "png 1 dot.png\n");
  struct Case {
    fs::path manifest, out;
    const char* says;
  };
  // Each case has one bad path and one good one, so the expected text can only come from the bad
  // one.
  for (const Case& c : {Case{dir / "res" / "folder", dir / "out.cpp", "is not a file"},
                        Case{dir / "res" / "resources.txt", "/dev/full", "cannot write"}}) {
    std::string output;
    EXPECT_EQ(runOn(c.manifest, c.out, output), 1) << c.manifest;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
  }
}

TEST_F(ResourceTool, SoundManifestsStillBuild) {
  // Ids 65535 and 0 are the two ends of the 16-bit range, given here in falling order.
  write("res/strings.txt", "65535 \"last\"\n0 \"first\"\n");
  write("res/menu.txt", "POPUP \"File\"\nITEM \"Open\" 65535 GRAYED\nSEPARATOR\nEND\n");
  fs::create_directories(dir / "res" / "sub");
  write("res/sub/inner.png", "PNG");
  std::string output;
  EXPECT_EQ(run("STRINGTABLE strings.txt\nMENU 00300 menu.txt\npng 65535 dot.png\n"
                "png Inner sub/inner.png\n",
                output),
            0)
      << output;
  // This is the output path that run hands to the tool.
  std::ifstream in(dir / "out.cpp");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // The manifest says 00300; leading zeros must go, or a look-up of "#300" would not match the
  // stored name.
  EXPECT_NE(text.find("\"#300\""), std::string::npos);  // one spelling per id
  EXPECT_NE(text.find("\"#65535\""), std::string::npos);
}

}  // namespace
