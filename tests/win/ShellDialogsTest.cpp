// Known folders and the common file dialogs of the Windows stand-in.
#include <commdlg.h>
#include <gtest/gtest.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "qxwin_test.h"

namespace {

namespace fs = std::filesystem;

// Checks the known-folder call and the file dialogs without a user: a test queues answers, opens a
// dialog through the ordinary Win32 or COM calls, then compares the result and the log. The queue,
// the log and the application data folder are state outside the fixture, so SetUp clears the first
// two and TearDown resets the queue and the folder. Answers are consumed in the order queued, and
// one Show or Get call may use up several, because a refused answer is logged and the next one
// tried.
class ShellDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name holds only the process id, so tests in one process share it; the folder is emptied
    // before use for that reason.
    dir = fs::temp_directory_path() / ("qxwin_dialogs_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    qxwinClearFileDialogAnswers();
    // Drops log lines left by an earlier test, which would break the exact comparison of a whole
    // log.
    qxwinTakeFileDialogLog(nullptr, 0);
  }
  void TearDown() override {
    qxwinSetAppDataFolder(nullptr);
    qxwinClearFileDialogAnswers();
    fs::remove_all(dir);
  }
  std::string takeLog() {
    char buffer[4096];
    qxwinTakeFileDialogLog(buffer, sizeof buffer);
    return buffer;
  }
  // The structure keeps the pointer to the caller's buffer, so the buffer must outlive it. The
  // size is in WCHARs, not bytes.
  OPENFILENAMEW dialog(WCHAR* file, DWORD size, DWORD flags) {
    OPENFILENAMEW d{};
    d.lStructSize = sizeof d;
    // Pairs of label and pattern, each ended by a null, with an empty string closing the list.
    d.lpstrFilter = u"Things (*.thing)\0*.thing\0\0";
    d.lpstrFile = file;
    d.nMaxFile = size;
    d.lpstrTitle = u"Pick";
    d.lpstrDefExt = u"thing";
    d.Flags = flags;
    return d;
  }
  fs::path dir;
};

TEST_F(ShellDialogs, KnownFolderIsTheSetFolderAndMustExistUnlessCreated) {
  const fs::path appData = dir / "Roaming";
  qxwinSetAppDataFolder(appData.u16string().c_str());
  // A non-null start value, so that the null checked below must have been written by the failing
  // call.
  PWSTR path = reinterpret_cast<PWSTR>(1);
  EXPECT_EQ(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path),
            HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(path, nullptr);
  ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &path), S_OK);
  EXPECT_EQ(std::u16string(path), appData.u16string());
  EXPECT_TRUE(fs::is_directory(appData));
  // The caller owns the returned path and frees it with the COM allocator.
  CoTaskMemFree(path);
  const KNOWNFOLDERID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  // The identifier is made up; the call must refuse it instead of answering with the folder set
  // above.
  EXPECT_EQ(SHGetKnownFolderPath(other, 0, nullptr, &path), E_INVALIDARG);
}

TEST_F(ShellDialogs, TheFolderPickerTakesTheNextQueuedFolder) {
  fs::create_directories(dir / "Out");
  std::ofstream(dir / "file.txt") << "x";
  const std::u16string missing = (dir / "Nowhere").u16string(),
                       file = (dir / "file.txt").u16string(), folder = (dir / "Out").u16string();
  // The first Show passes over the missing path and the plain file and takes the folder; the null
  // queued afterwards is left for the second Show.
  for (const std::u16string& answer : {missing, file, folder})
    qxwinQueueFileDialogAnswer(answer.c_str());
  qxwinQueueFileDialogAnswer(nullptr);

  IFileOpenDialog* picker = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IFileOpenDialog, reinterpret_cast<void**>(&picker)),
            S_OK);
  ASSERT_NE(picker, nullptr);
  IShellItem* item = nullptr;
  EXPECT_EQ(picker->GetResult(&item), E_UNEXPECTED);  // nothing chosen yet
  // The log prints options in hex: 0x20 for folders, 0x40 for file system and 0x800 for path must
  // exist give the 860 looked for below.
  EXPECT_EQ(picker->SetOptions(FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST), S_OK);
  EXPECT_EQ(picker->SetTitle(u"Choose"), S_OK);
  ASSERT_EQ(picker->Show(nullptr), S_OK);
  ASSERT_EQ(picker->GetResult(&item), S_OK);
  LPWSTR path = nullptr;
  ASSERT_EQ(item->GetDisplayName(SIGDN_FILESYSPATH, &path), S_OK);
  EXPECT_EQ(std::u16string(path), folder);
  CoTaskMemFree(path);
  // GetResult hands out a reference that the caller must release.
  item->Release();
  // The Cancel queued next.
  EXPECT_EQ(picker->Show(nullptr), HRESULT_FROM_WIN32(ERROR_CANCELLED));
  // The cancelled Show also drops the folder chosen by the one before.
  EXPECT_EQ(picker->GetResult(&item), E_UNEXPECTED);
  picker->Release();
  const std::string log = takeLog();
  EXPECT_NE(log.find("refused " + fs::path(missing).string() + " (missing)"), std::string::npos)
      << log;
  EXPECT_NE(log.find("refused " + fs::path(file).string() + " (not a folder)"), std::string::npos);
  EXPECT_NE(log.find("item\tChoose\t860\t" + fs::path(folder).string()), std::string::npos);
  EXPECT_NE(log.find("item\tChoose\t860\tcancel"), std::string::npos);

  void* other = nullptr;
  const CLSID unknown{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(CoCreateInstance(unknown, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog, &other),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(other, nullptr);
}

// Several files in one answer: the dialog keeps its filter, label, options and owner in
// the log, refuses several paths without FOS_ALLOWMULTISELECT and a folder among files.
TEST_F(ShellDialogs, TheItemDialogChoosesSeveralFilesInOneAnswer) {
  fs::create_directories(dir / "Sub");
  for (const char* name : {"a.png", "b.jpg", "c.tif"}) std::ofstream(dir / name) << "x";
  const std::u16string a = (dir / "a.png").u16string(), b = (dir / "b.jpg").u16string(),
                       c = (dir / "c.tif").u16string(), sub = (dir / "Sub").u16string();
  // These arrays only borrow the strings' storage, so a, b, c and sub must stay alive and
  // unchanged until the answers are queued.
  const LPCWSTR three[] = {a.c_str(), b.c_str(), c.c_str()};
  const LPCWSTR withFolder[] = {a.c_str(), sub.c_str()};
  // Five answers serve three Shows: the first refuses this one and takes b, the second refuses the
  // pair with the folder and takes all three files, the third is cancelled.
  qxwinQueueFileDialogAnswers(three, 3);  // refused by the single-choice dialog
  qxwinQueueFileDialogAnswer(b.c_str());
  qxwinQueueFileDialogAnswers(withFolder, 2);  // a folder among files: refused
  qxwinQueueFileDialogAnswers(three, 3);
  qxwinQueueFileDialogAnswers(nullptr, 0);  // no paths: a cancel

  IFileOpenDialog* d = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IFileOpenDialog, reinterpret_cast<void**>(&d)),
            S_OK);
  const COMDLG_FILTERSPEC types[] = {{u"Images", u"*.png;*.jpg"}, {u"All", u"*.*"}};
  EXPECT_EQ(d->SetFileTypes(2, types), S_OK);
  EXPECT_EQ(d->SetOkButtonLabel(u"Import"), S_OK);
  EXPECT_EQ(d->SetTitle(u"Pick"), S_OK);
  EXPECT_EQ(d->SetOptions(FOS_FORCEFILESYSTEM), S_OK);
  // No such window exists; the value only has to come back as ab12 in the log.
  HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0xab12));
  ASSERT_EQ(d->Show(owner), S_OK);  // takes b alone
  IShellItemArray* items = nullptr;
  // GetResults works for a single choice too and gives an array of one.
  ASSERT_EQ(d->GetResults(&items), S_OK);
  DWORD count = 0;
  EXPECT_EQ(items->GetCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  items->Release();

  // SetOptions replaces the earlier set, so the file-system flag is repeated. The log shows 40
  // before this call and 240 after it.
  EXPECT_EQ(d->SetOptions(FOS_FORCEFILESYSTEM | FOS_ALLOWMULTISELECT), S_OK);
  ASSERT_EQ(d->Show(nullptr), S_OK);
  ASSERT_EQ(d->GetResults(&items), S_OK);
  ASSERT_EQ(items->GetCount(&count), S_OK);
  ASSERT_EQ(count, 3u);
  for (DWORD i = 0; i < 3; ++i) {
    IShellItem* item = nullptr;
    ASSERT_EQ(items->GetItemAt(i, &item), S_OK);
    LPWSTR path = nullptr;
    ASSERT_EQ(item->GetDisplayName(SIGDN_FILESYSPATH, &path), S_OK);
    // Items come back in the order they were queued.
    EXPECT_EQ(std::u16string(path), std::u16string(three[i]));
    CoTaskMemFree(path);
    item->Release();
  }
  IShellItem* past = nullptr;
  // Indexes run from 0 to count - 1, so 3 is the first one out of range.
  EXPECT_EQ(items->GetItemAt(3, &past), E_INVALIDARG);
  items->Release();
  // The no-paths answer cancels and leaves no result.
  EXPECT_EQ(d->Show(nullptr), HRESULT_FROM_WIN32(ERROR_CANCELLED));
  // The three files of the Show before must not survive the cancel.
  EXPECT_EQ(d->GetResults(&items), E_UNEXPECTED);
  d->Release();

  const std::string log = takeLog();
  // The tail shared by the item lines: button label, then the filters as label:pattern pairs
  // joined by a bar. The owner follows it.
  const std::string filters = "\tImport\tImages:*.png;*.jpg|All:*.*\t";
  // An answer of several paths is refused as a whole and logged under its first path.
  EXPECT_NE(log.find("refused " + fs::path(a).string() + " (several)"), std::string::npos) << log;
  EXPECT_NE(log.find("item\tPick\t40\t" + fs::path(b).string() + filters + "ab12\n"),
            std::string::npos)
      << log;
  // Here the log names the folder itself, the second path of its answer, not the first.
  EXPECT_NE(log.find("refused " + fs::path(sub).string() + " (folder)"), std::string::npos);
  EXPECT_NE(log.find("item\tPick\t240\t" + fs::path(a).string() + " | " + fs::path(b).string() +
                     " | " + fs::path(c).string() + filters + "0\n"),
            std::string::npos);
  EXPECT_NE(log.find("item\tPick\t240\tcancel" + filters + "0\n"), std::string::npos);
  // The single-file dialogs refuse an answer of several paths too.
  qxwinQueueFileDialogAnswers(three, 2);
  WCHAR file[300] = {};
  OPENFILENAMEW open = dialog(file, 300, OFN_FILEMUSTEXIST);
  // With the answer refused and the queue empty, the dialog ends as if cancelled.
  EXPECT_FALSE(GetOpenFileNameW(&open));
  EXPECT_NE(takeLog().find("refused " + fs::path(a).string() + " (several)"), std::string::npos);
}

TEST_F(ShellDialogs, FileDialogsTakeTheQueuedAnswersAndCheckThemAsWindowsDoes) {
  // The text already in the buffer is the name the dialog proposes; it turns up in the log line
  // below.
  WCHAR file[300] = u"Untitled.thing";
  // Save: the default extension is added, the name and its parts come back.
  const fs::path target = dir / "out";
  qxwinQueueFileDialogAnswer(target.u16string().c_str());
  OPENFILENAMEW save = dialog(file, 300, OFN_NOREADONLYRETURN | OFN_OVERWRITEPROMPT);
  ASSERT_TRUE(GetSaveFileNameW(&save));
  const std::u16string chosen = (dir / "out.thing").u16string();
  EXPECT_EQ(std::u16string(file), chosen);
  // "out.thing" has 9 characters, so the name starts 9 before the end of the full path.
  EXPECT_EQ(save.nFileOffset, chosen.size() - 9);
  // The extension offset points just past the dot.
  EXPECT_EQ(std::u16string(file + save.nFileExtension), u"thing");
  // Flags are logged in hex: 0x8000 for no read-only return plus 0x2 for the overwrite prompt. No
  // overwrite line appears, as the target does not exist yet.
  EXPECT_EQ(takeLog(), "save\tPick\tThings (*.thing)|*.thing\tUntitled.thing\tthing\t8002\t" +
                           (dir / "out.thing").string() + "\n");

  // Open with file-must-exist: a missing file is refused and the next answer taken; with
  // nothing more queued the dialog is cancelled.
  std::ofstream(dir / "out.thing") << "x";
  qxwinQueueFileDialogAnswer((dir / "missing.thing").u16string().c_str());
  qxwinQueueFileDialogAnswer((dir / "out.thing").u16string().c_str());
  // Cleared so that the path compared below must come from this call and not from the save before
  // it.
  file[0] = 0;
  OPENFILENAMEW open = dialog(file, 300, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
  ASSERT_TRUE(GetOpenFileNameW(&open));
  EXPECT_EQ(std::u16string(file), chosen);
  EXPECT_NE(takeLog().find("refused " + (dir / "missing.thing").string() + " (missing)"),
            std::string::npos);
  EXPECT_FALSE(GetOpenFileNameW(&open));
  // Zero marks a cancel; a dialog that failed would leave an error code here.
  EXPECT_EQ(CommDlgExtendedError(), 0u);

  // Saving over an existing file asks first; a read-only one is refused.
  qxwinQueueFileDialogAnswer((dir / "out.thing").u16string().c_str());
  // The structure from the first save is used again, and its buffer now holds the chosen path.
  ASSERT_TRUE(GetSaveFileNameW(&save));
  EXPECT_NE(takeLog().find("overwrite "), std::string::npos);
  ::chmod((dir / "out.thing").c_str(), 0444);
  if (::access((dir / "out.thing").c_str(), W_OK) != 0) {  // not when run as root
    qxwinQueueFileDialogAnswer((dir / "out.thing").u16string().c_str());
    // FALSE because the refused answer was the only one queued.
    EXPECT_FALSE(GetSaveFileNameW(&save));
  }

  // A name longer than the buffer: the size needed comes back in the first two bytes.
  qxwinQueueFileDialogAnswer(chosen.c_str());
  WCHAR small[4] = {};
  OPENFILENAMEW tiny = dialog(small, 4, 0);
  EXPECT_FALSE(GetOpenFileNameW(&tiny));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  // The size needed counts the ending null, hence the + 1.
  EXPECT_EQ(small[0], chosen.size() + 1);
  OPENFILENAMEW wrong = dialog(file, 300, 0);
  // The size field tells the call which layout it was given, so a wrong value is an error of its
  // own and not a cancel.
  wrong.lStructSize = 12;
  EXPECT_FALSE(GetOpenFileNameW(&wrong));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

}  // namespace
