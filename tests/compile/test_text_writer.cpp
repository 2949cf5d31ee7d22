// The writing side of the file layer: a target is only ever the old file or the complete new one,
// made through no planted link, keeping what the user set on it, and leaving no temporary file
// behind even when a writer is killed.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sched.h>
#include <sys/resource.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include "CompileFixture.h"

namespace tevaris::testing {
namespace {

#ifndef _WIN32
// The id of a process that has ended.
pid_t EndedProcessId() {
  // The child leaves with _exit, which skips the exit handlers and buffered output it inherited.
  // waitpid then reaps it; until that is done the ended child would still hold its id and could be
  // taken for a running process.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// Builds the name a writer gives its temporary file: "Plan.pln", 123 and "2" make
// ".Plan.pln.123.2.tmp". The tests use it to place files exactly where a writer makes or looks for
// them.
std::string TempName(const std::string& name, long pid, const std::string& token) {
  return "." + name + "." + std::to_string(pid) + "." + token + ".tmp";
}
#endif

// These tests drive TextWriter directly, without a compile, in a folder that at first holds only
// Plan.pln with "old". What the folder lists afterwards matters as much as the content.
class TextWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random part keeps test processes that run at the same time out of each other's folders.
    folder_ = fs::temp_directory_path() / ("tevaris_writer_" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
    target_ = folder_ / "Plan.pln";
    WriteBytes(target_, "old\r\n");
  }
  void TearDown() override {
    // With an error code the cleanup cannot throw, even when the target is gone. The permissions
    // come back first because Windows does not delete a read-only file.
    std::error_code ec;
    fs::permissions(target_, fs::perms::owner_all, ec);
    fs::remove_all(folder_, ec);
  }
  std::string Target() const { return target_.string(); }
  // The order of a directory listing is unspecified, so a test that expects several names must
  // sort them or only count them.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  fs::path folder_, target_;
};

TEST_F(TextWriterTest, TargetChangesOnlyAtCommit) {
  TextWriter writer(Target());
  writer.WriteLine("new");
  // An empty line is still a line: it adds just its line end, hence the two in a row expected
  // below.
  writer.WriteLine("");
  EXPECT_EQ(ReadBytes(target_), "old\r\n");
  EXPECT_EQ(Names().size(), 2u);  // the target and the temporary file beside it
  writer.Commit();
  EXPECT_EQ(ReadBytes(target_), "new\r\n\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"Plan.pln"});
}

TEST_F(TextWriterTest, WriterDroppedWithoutCommitLeavesTheOldFile) {
  {
    // The inner scope ends the writer's life before the checks, since it is the destructor that
    // has to remove the temporary file.
    TextWriter writer(Target());
    writer.WriteLine("half");
  }
  EXPECT_EQ(ReadBytes(target_), "old\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"Plan.pln"});
}

TEST_F(TextWriterTest, FailedReplaceIsReportedAndLeavesNoTemporaryFile) {
  // The name is still free when the writer is made, so its constructor succeeds and the failure
  // can only come from Commit.
  const fs::path blocked = folder_ / "Blocked.flt";
  TextWriter writer(blocked.string());
  writer.WriteLine("new");
  // Something takes the name while the file is written: the rename over it fails.
  fs::create_directories(blocked / "inside");
  try {
    writer.Commit();
    FAIL() << "the commit did not fail";
  } catch (const FileError& error) {
    // The reason is in the system's own words and differs between systems, so the message is
    // compared with the error's own reason, which is then checked not to be empty.
    EXPECT_EQ(error.message(), "The file could not be replaced:\n" +
                                   ShownPath(blocked.string()) + "\n" + error.reason());
    EXPECT_FALSE(error.reason().empty());
  }
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  EXPECT_EQ(TempFiles(folder_), std::vector<std::string>{});
}

TEST_F(TextWriterTest, ReadOnlyTargetIsNotCreatedAfresh) {
  // On Linux a rename over a file needs write permission on the folder, not on the file. Replacing
  // this target would therefore succeed, and the writer has to look for the read-only state
  // itself.
  fs::permissions(target_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  try {
    TextWriter writer(Target());
    FAIL() << "a read-only file was opened for writing";
  } catch (const FileError& error) {
    EXPECT_EQ(error.message(),
              "The file could not be created:\n" + ShownPath(Target()) + "\nThe file is read-only");
    EXPECT_EQ(error.reason(), "The file is read-only");
  }
  EXPECT_EQ(ReadBytes(target_), "old\r\n");
  // The refusal comes before anything is made, so there is no temporary file either.
  EXPECT_EQ(Names(), std::vector<std::string>{"Plan.pln"});
}

TEST_F(TextWriterTest, NameInOtherCaseReplacesTheExistingFile) {
  // On a file system that tells case apart, taking this name literally would leave two files. The
  // writer must settle on the existing entry and keep its spelling.
  TextWriter writer((folder_ / "PLAN.PLN").string());
  writer.WriteLine("new");
  writer.Commit();
  EXPECT_EQ(Names(), std::vector<std::string>{"Plan.pln"});
  EXPECT_EQ(ReadBytes(target_), "new\r\n");
}

TEST_F(TextWriterTest, FailureReportsSayWhyWithTheSystemsSeparators) {
  fs::create_directory(folder_ / "Folder.pln");
  struct Row {
    std::string name;
    std::string reason;  // empty: the system's own words, whatever they are
  };
  const Row rows[] = {{"Folder.pln", "Is a folder, not a file"},
#ifndef _WIN32
                      {"Missing\\Plan.pln", "No such file or directory"},
#else
                      {"Missing\\Plan.pln", ""},
#endif
                      {"Plan.pln", "The file is read-only"}};
  // Only the last row depends on this. TearDown gives the permissions back.
  fs::permissions(target_, fs::perms::owner_read);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = folder_.string() + "\\" + row.name;
    try {
      TextWriter writer(path);
      FAIL() << "created";
    } catch (const FileError& error) {
      // The error keeps the path exactly as the caller gave it; only the message changes the
      // separators for display.
      EXPECT_EQ(error.path(), path);
      if (!row.reason.empty()) {
        EXPECT_EQ(error.reason(), row.reason);
      }
      EXPECT_FALSE(error.reason().empty());
      std::string shown = path;
      // Replaces whichever separator is not the system's own. The cast is needed because
      // preferred_separator is a wide character on Windows, and std::replace wants both values to
      // be of one type.
      std::replace(shown.begin(), shown.end(), fs::path::preferred_separator == '/' ? '\\' : '/',
                   static_cast<char>(fs::path::preferred_separator));
      EXPECT_EQ(error.message(), "The file could not be created:\n" + shown + "\n" + error.reason());
    }
  }
}

TEST_F(TextWriterTest, StaleTemporaryFilesAreRemovedAndNoOtherFile) {
#ifdef _WIN32
  const std::string ended = "4000000001";  // there, a file that no writer holds open is stale
#else
  const std::string ended = std::to_string(EndedProcessId());
#endif
  // Both ends of the accepted token: a single digit and sixteen hexadecimal digits.
  const std::vector<std::string> stale = {".Plan.pln." + ended + ".0.tmp",
                                          ".Plan.pln." + ended + ".0123456789abcdef.tmp"};
  // Each of these names but the target's own departs from the pattern in one place: another
  // target, something after ".tmp", no leading dot, a token that is not hexadecimal, a process id
  // that is not a number, no token, or no process id.
  std::vector<std::string> kept = {".Other.pln." + ended + ".0.tmp",  // another file's
                                   ".Plan.pln." + ended + ".0.tmp.part",
                                   "Plan.pln." + ended + ".0.tmp",
                                   ".Plan.pln." + ended + ".zz.tmp",
                                   ".Plan.pln.x" + ended + ".0.tmp",
                                   ".Plan.pln." + ended + ".tmp",
                                   ".Plan.pln..0.tmp",
                                   "Plan.pln"};
  for (const std::string& name : stale) WriteBytes(folder_ / name, "stale");
  for (const std::string& name : kept) WriteBytes(folder_ / name, "kept");
  // The name fits in full and its process has ended, so only being a folder keeps it.
  fs::create_directory(folder_ / (".Plan.pln." + ended + ".1.tmp"));
  kept.push_back(".Plan.pln." + ended + ".1.tmp");
#ifndef _WIN32
  // A writer that still runs: its process is there, or it holds its file's lock.
  kept.push_back(TempName("Plan.pln", getppid(), "2"));
  WriteBytes(folder_ / kept.back(), "running");
  // The process id is that of the ended child, so nothing but the lock taken below can mark this
  // file as in use.
  kept.push_back(TempName("Plan.pln", std::stol(ended), "3"));
  WriteBytes(folder_ / kept.back(), "locked");
  // A flock belongs to the open file, not to the process, so it also holds against another open of
  // the same file in this process. That lets the test play the other writer without a second
  // process.
  const int locked = open((folder_ / kept.back()).c_str(), O_RDONLY);
  ASSERT_EQ(flock(locked, LOCK_EX), 0);
  // A link of the pattern is no temporary file.
  kept.push_back(TempName("Plan.pln", std::stol(ended), "4"));
  fs::create_symlink("Plan.pln", folder_ / kept.back());
#endif
  {
    TextWriter writer(Target());
    writer.WriteLine("new");
    writer.Commit();
  }
#ifndef _WIN32
  // The lock must last until the writer is done; closing the descriptor gives it up.
  close(locked);
#endif
  std::vector<std::string> names = Names();
  std::sort(names.begin(), names.end());
  std::sort(kept.begin(), kept.end());
  // Equality covers both directions: the stale files are gone and none of the others was taken
  // with them.
  EXPECT_EQ(names, kept);
  EXPECT_EQ(ReadBytes(target_), "new\r\n");
}

#ifndef _WIN32
TEST_F(TextWriterTest, TemporaryFileOfAWriterInAnotherProcessIsKept) {
  // Two pipes set the order: the child says on ready that its temporary file exists, then waits on
  // go until the parent has written and committed.
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char byte = 0;
    {
      TextWriter writer(Target());
      writer.WriteLine("child");
      // The byte goes out only once the child's writer is open and has a line. Status 2 tells a
      // broken handshake apart from a normal end.
      if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) _exit(2);
      writer.Commit();
    }
    // _exit keeps the child from running the fixture's TearDown, which would delete the folder
    // under the parent. It runs no destructors, so the writer has its own scope above.
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  {
    TextWriter writer(Target());
    writer.WriteLine("parent");
    writer.Commit();
  }
  // Two names are the target and the child's temporary file. The parent's writer has looked for
  // stale files by now and must have left this one alone.
  EXPECT_EQ(Names().size(), 2u) << "the child's temporary file is gone";
  ASSERT_EQ(write(go[1], &byte, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(Names(), std::vector<std::string>{"Plan.pln"});
  // The child commits last, so its line replaces the parent's.
  EXPECT_EQ(ReadBytes(target_), "child\r\n");
  for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
}

TEST_F(TextWriterTest, LinkPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
  const fs::path victim = folder_ / "outside" / "victim.txt";
  // The link sits at the exact name the next writer would try first: this process's id and the
  // token forced below.
  const fs::path planted = folder_ / TempName("Plan.pln", getpid(), "planted");
  // The link without a target is a case of its own, because a plain creating open would follow it
  // and make the victim file.
  for (bool victimExists : {true, false}) {
    SCOPED_TRACE(victimExists ? "link to a file" : "link to no file");
    fs::remove_all(folder_ / "outside");
    fs::create_directories(folder_ / "outside");
    if (victimExists) WriteBytes(victim, "victim\r\n");
    fs::remove(planted);
    fs::create_symlink(victim, planted);
    // Set in each round, since it applies to the next temporary file only.
    SetNextTempToken("planted");
    {
      TextWriter writer(Target());
      writer.WriteLine("new");
      writer.Commit();
    }
    EXPECT_EQ(fs::exists(victim), victimExists);
    if (victimExists) {
      EXPECT_EQ(ReadBytes(victim), "victim\r\n");
    }
    // Had the writer renamed the planted link into place, the target itself would now be a link.
    EXPECT_FALSE(fs::is_symlink(target_));
    EXPECT_EQ(ReadBytes(target_), "new\r\n");
    // The link is still there unchanged, so the writer must have gone on to another name.
    EXPECT_EQ(fs::read_symlink(planted), victim);
  }
}
#endif

// ---- Outputs of a compile that the user has set up ----

#ifndef _WIN32
enum class Output { Plan, CompiledFlight };

// The same checks run for a file that the compile both reads and replaces, the plan, and for one
// that it only writes, the compiled flight.
class ReplacedOutputTest : public CompileFixture, public ::testing::WithParamInterface<Output> {
 public:
  void SetUp() override {
    CompileFixture::SetUp();
    WriteStandardFiles();
    // The compiled flight is only an output, so an old one is made here to have something whose
    // mode, owner or link can be kept.
    if (GetParam() == Output::CompiledFlight) WriteBytes(CompiledFile(), "old\r\n");
  }
  fs::path File() const { return GetParam() == Output::Plan ? PlanFile() : CompiledFile(); }
  // A line only the new file holds.
  std::string NewLine() const {
    // Finding this line shows that the file was really replaced, and not merely left alone with
    // its old attributes.
    return GetParam() == Output::Plan ? "cruising_altitude=35000\r\n" : "ABLSCRIPT=LIB\\EDDF to LIRF\r\n";
  }
};

TEST_P(ReplacedOutputTest, KeepsItsPermissionBitsAndOwner) {
  // Only root may give a file to another user. Otherwise the process's own ids are used, which
  // makes the chown below change nothing and the owner check a weak one, as the note at the end
  // says.
  const bool mayChown = geteuid() == 0;
  const uid_t owner = mayChown ? 4321 : geteuid();
  const gid_t group = mayChown ? 4322 : getegid();
  for (mode_t mode : {0640u, 0604u, 0755u}) {
    // The trace shows the mode in decimal, so 0640 appears as 416.
    SCOPED_TRACE(mode);
    ASSERT_EQ(chmod(File().c_str(), mode), 0);
    ASSERT_EQ(chown(File().c_str(), owner, group), 0);
    ASSERT_EQ(Compile(), CompileResult::Compiled);
    struct stat st {};
    ASSERT_EQ(stat(File().c_str(), &st), 0);
    // The mask drops the file type bits that stat puts in the same field.
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_NE(ReadBytes(File()).find(NewLine()), std::string::npos);
  }
  if (!mayChown) std::cout << "owner kept only as the file's own user (not run as root)\n";
}

TEST_P(ReplacedOutputTest, SymbolicLinkStaysALinkAndItsTargetIsWritten) {
  const fs::path elsewhere = root_ / "elsewhere";
  fs::create_directories(elsewhere);
  const fs::path target = elsewhere / "target";
  const std::string old = ReadBytes(File());
  // A relative link is resolved from the folder that holds it, not from the process's current
  // folder, so the writer must do the same. The absolute one covers the other form.
  for (const fs::path& link : {fs::path("../elsewhere/target"), target}) {
    SCOPED_TRACE(link.string());
    // Puts the old content back in each round, so that the new line found below was written by
    // this round's compile.
    WriteBytes(target, old);
    fs::remove(File());
    fs::create_symlink(link, File());
    ASSERT_EQ(Compile(), CompileResult::Compiled);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(File())));
    EXPECT_EQ(fs::read_symlink(File()), link);
    EXPECT_NE(ReadBytes(target).find(NewLine()), std::string::npos);
    EXPECT_EQ(TempFiles(root_), std::vector<std::string>{});
    // One entry means the target alone: no temporary file stayed beside the real file either.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);
  }
}

TEST_P(ReplacedOutputTest, LinkPlantedAtTheTemporaryNameLeavesItsTargetUntouched) {
  const fs::path victim = root_ / "victim.txt";
  WriteBytes(victim, "victim\r\n");
  const fs::path planted =
      File().parent_path() / TempName(File().filename().string(), getpid(), "planted");
  fs::create_symlink(victim, planted);
  // The plan's writer is the third of the compile.
  if (GetParam() == Output::Plan) {
    // The forced token would be used up by an earlier writer if it were set before the compile.
    // The hook sets it just as the plan's own file is about to be created, and returns false so
    // that no operation fails.
    SetFileFaultHook([this](FileOp op, const std::string& path) {
      if (op == FileOp::Create && path == PathsFor(kPlan, WorkingFolder()).flightPlan) {
        SetNextTempToken("planted");
      }
      return false;
    });
  } else {
    // The compiled flight is the first file the compile writes, so the token can be set in
    // advance.
    SetNextTempToken("planted");
  }
  ASSERT_EQ(Compile(), CompileResult::Compiled);
  EXPECT_EQ(ReadBytes(victim), "victim\r\n");
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(File())));
  EXPECT_NE(ReadBytes(File()).find(NewLine()), std::string::npos);
  EXPECT_EQ(fs::read_symlink(planted), victim);
}

INSTANTIATE_TEST_SUITE_P(Outputs, ReplacedOutputTest,
                         ::testing::Values(Output::Plan, Output::CompiledFlight),
                         [](const auto& info) {
                           return std::string(info.param == Output::Plan ? "Plan" : "CompiledFlight");
                         });

// The working folder on a disk of its own, of the given size: a tmpfs in a mount namespace of
// this process where the system allows it, else a fault hook that fails a write which would
// take the folder's files past that size.
class SmallDiskTest : public CompileFixture {
 public:
  void TearDown() override {
    // The mount has to go before the base class removes the folders, because a mount point cannot
    // be deleted. MNT_DETACH lets it go even while something in it is open.
    if (mounted_) umount2(work_.c_str(), MNT_DETACH);
    SetWriteBufferSize(0);
    CompileFixture::TearDown();
  }

  void UseDiskOf(std::uintmax_t bytes) {
    // Done once for the process, at the first call, since leaving the shared namespace is
    // permanent. Making the mounts private keeps the tmpfs from spreading to the rest of the
    // system. Without the privilege this is false and the hook is used.
    static const bool ownNamespace =
        unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    const std::string options = "size=" + std::to_string(bytes);
    mounted_ = ownNamespace && mount("tevaris", work_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_) {
      std::cout << "no tmpfs here: the disk size is a fault hook\n";
      disk_ = [this, bytes](FileOp op, const std::string&) {
        // Each write is taken as one full buffer. For a disk of 524288 bytes a write passes while
        // the files hold at most 520192, and fails above that.
        return op == FileOp::Write && Used() + kBuffer > bytes;
      };
      SetFileFaultHook(disk_);
    }
    SetWriteBufferSize(kBuffer);
    // A fresh tmpfs hides what the folder held before, so the library files have to be written
    // again after the mount.
    WriteBytes(work_ / "lib" / "Tevaris.abl", kHead);
    WriteBytes(work_ / "lib" / "Tevaris2.abl", kTail);
  }

  std::uintmax_t Used() const {
    std::uintmax_t used = 0;
    for (const auto& entry : fs::recursive_directory_iterator(work_)) {
      if (entry.is_regular_file()) used += entry.file_size();
    }
    return used;
  }

  // A saved flight of about the given size.
  void WriteLargeSavedFlight(std::size_t bytes) {
    std::string flight = ReadBytes(SavedFlightFile());
    // Each added line has 73 bytes: 11 for the key and its sign, 60 digits and the line end. The
    // result therefore passes the size asked for by less than 73 bytes.
    const std::string line = "Visibility=" + std::string(60, '9') + "\r\n";
    flight.reserve(bytes + line.size());
    while (flight.size() < bytes) flight += line;
    WriteSavedFlight(flight);
  }

  static constexpr std::size_t kBuffer = 4096;
  bool mounted_ = false;
  // Kept as a member so that a test which installs a hook of its own can still call this one; only
  // one hook is set at a time.
  FileFaultHook disk_;  // without a tmpfs
};

TEST_F(SmallDiskTest, CompileAfterAKilledOneFindsRoomAndLeavesNoTemporaryFile) {
  WriteStandardFiles();
  const std::size_t flight = 1 << 20;
  WriteLargeSavedFlight(flight);
  // The disk has 1572864 bytes for a flight of 1048576: room for one copy but not for two. The
  // second compile can succeed only if the killed one's temporary file is removed before the new
  // one is written.
  UseDiskOf(flight + flight / 2);

  // Killed when its compiled flight is written whole but not yet in place.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The abort below is intended, so it should leave no core file.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // The first commit is that of the compiled flight. Aborting there runs no destructor, which
    // leaves the temporary file just as a killed process would. Other operations still go to the
    // disk size hook, which this one replaces.
    SetFileFaultHook([this](FileOp op, const std::string& path) {
      if (op == FileOp::Commit) std::abort();
      return disk_ && disk_(op, path);
    });
    try {
      Compile();
    } catch (...) {
    }
    // Reached only if the abort never came. A normal exit then fails the parent's check for
    // SIGABRT.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << status;
  const std::vector<std::string> left = TempFiles(work_);
  ASSERT_EQ(left.size(), 1u);
  // More than 943718 bytes shows that the kill came after nearly the whole flight was written, so
  // the leftover really takes up the room the next compile needs.
  EXPECT_GT(fs::file_size(left[0]), flight * 9 / 10);

  ASSERT_EQ(Compile(), CompileResult::Compiled);
  EXPECT_GT(fs::file_size(CompiledFile()), flight);
  EXPECT_EQ(TempFiles(root_), std::vector<std::string>{});
}

TEST_F(SmallDiskTest, FullDiskIsReportedWithTheReason) {
  WriteStandardFiles();
  const std::size_t flight = 1 << 20;
  WriteLargeSavedFlight(flight);
  // Half the flight's size, so the disk fills up while the first output, the compiled flight, is
  // being written.
  UseDiskOf(flight / 2);
  const FileError error = CompileFailure();
  EXPECT_EQ(error.failure(), "The file could not be written");
  EXPECT_EQ(error.path(), PathsFor(kPlan, WorkingFolder()).compiledFlight);
  // Only a real full disk gives the system's own text; a write failed by the hook has no such
  // error behind it.
  if (mounted_) {
    EXPECT_EQ(error.reason(), "No space left on device");
  }
  EXPECT_FALSE(fs::exists(CompiledFile()));
  EXPECT_EQ(TempFiles(root_), std::vector<std::string>{});
}
#endif


}  // namespace
}  // namespace tevaris::testing
