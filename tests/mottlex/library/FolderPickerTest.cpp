// The destination folder picker over the shell's common item dialog.
#include "mottlex/library/FolderPicker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AppDataFixture.h"

namespace mottlex {
namespace {

namespace fs = std::filesystem;

class FolderPicker : public qxtest::AppDataTest {
 protected:
  std::string takeLog() {
    char buffer[4096];
    qxwinTakeFileDialogLog(buffer, sizeof buffer);
    return buffer;
  }
};

TEST_F(FolderPicker, AnswersTheChosenFolderOrNothing) {
  const fs::path out = appData / "Out";
  fs::create_directories(out);
  qxwinQueueFileDialogAnswer(out.u16string().c_str());
  qxwinQueueFileDialogAnswer(nullptr);
  TextureLibraryState library;
  EXPECT_EQ(chooseDestinationFolder(library), out.u16string());
  EXPECT_FALSE(library.folderPickerOpen);
  EXPECT_EQ(chooseDestinationFolder(library), u"");  // cancelled
  EXPECT_FALSE(library.folderPickerOpen);
  // Folders only, file-system items, the path must exist, not added to the recent items,
  // no mini mode: 0x20 | 0x40 | 0x800 | 0x2000000 | 0x20000000.
  const std::string log = takeLog();
  EXPECT_NE(log.find("item\tChoose Destination Folder\t22000860\t" + out.string()),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("item\tChoose Destination Folder\t22000860\tcancel"), std::string::npos);

  // While a picker is open no second one is shown.
  qxwinQueueFileDialogAnswer(out.u16string().c_str());
  library.folderPickerOpen = true;
  EXPECT_EQ(chooseDestinationFolder(library), u"");
  EXPECT_TRUE(library.folderPickerOpen);
  EXPECT_EQ(takeLog(), "");
}

}  // namespace
}  // namespace mottlex
