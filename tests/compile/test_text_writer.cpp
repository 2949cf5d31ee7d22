// The writing side of the file layer: a target is only ever the old file or the complete new one.
#include <string>
#include <vector>

#include "CompileFixture.h"

namespace tevaris::testing {
namespace {

class TextWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("tevaris_writer_" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
    target_ = folder_ / "Plan.pln";
    WriteBytes(target_, "old\r\n");
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(target_, fs::perms::owner_all, ec);
    fs::remove_all(folder_, ec);
  }
  std::string Target() const { return target_.string(); }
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
  writer.WriteLine("");
  EXPECT_EQ(ReadBytes(target_), "old\r\n");
  EXPECT_EQ(Names().size(), 2u);  // the target and the temporary file beside it
  writer.Commit();
  EXPECT_EQ(ReadBytes(target_), "new\r\n\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"Plan.pln"});
}

TEST_F(TextWriterTest, WriterDroppedWithoutCommitLeavesTheOldFile) {
  {
    TextWriter writer(Target());
    writer.WriteLine("half");
  }
  EXPECT_EQ(ReadBytes(target_), "old\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"Plan.pln"});
}

TEST_F(TextWriterTest, FailedReplaceIsReportedAndLeavesNoTemporaryFile) {
  const fs::path blocked = folder_ / "Blocked.flt";
  TextWriter writer(blocked.string());
  writer.WriteLine("new");
  // Something takes the name while the file is written: the rename over it fails.
  fs::create_directories(blocked / "inside");
  try {
    writer.Commit();
    FAIL() << "the commit did not fail";
  } catch (const FileError& error) {
    EXPECT_EQ(error.report(), "The file could not be replaced:\n" + blocked.string());
  }
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  EXPECT_EQ(TempFiles(folder_), std::vector<std::string>{});
}

TEST_F(TextWriterTest, ReadOnlyTargetIsNotCreatedAfresh) {
  fs::permissions(target_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  try {
    TextWriter writer(Target());
    FAIL() << "a read-only file was opened for writing";
  } catch (const FileError& error) {
    EXPECT_EQ(error.report(), "The file could not be created:\n" + Target());
  }
  EXPECT_EQ(ReadBytes(target_), "old\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"Plan.pln"});
}

TEST_F(TextWriterTest, NameInOtherCaseReplacesTheExistingFile) {
  TextWriter writer((folder_ / "PLAN.PLN").string());
  writer.WriteLine("new");
  writer.Commit();
  EXPECT_EQ(Names(), std::vector<std::string>{"Plan.pln"});
  EXPECT_EQ(ReadBytes(target_), "new\r\n");
}

}  // namespace
}  // namespace tevaris::testing
