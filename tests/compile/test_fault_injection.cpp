// Every file operation of a compile made to fail, and a compile ended abruptly at every point of
// its writing: the user's saved flight and plan, and every other output, are always the old file
// or the complete new one.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include "CompileFixture.h"

namespace tevaris::testing {
namespace {

struct Op {
  FileOp op;
  std::string path;
  bool operator==(const Op&) const = default;
};

void Restore(const fs::path& root, const Tree& tree) {
  for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
  for (const auto& [name, bytes] : tree) WriteBytes(root / name, bytes);
}

enum class Scenario { FirstCompile, Recompile, WorkingFolderIsSavedFolder };

class InterruptedCompileTest : public CompileFixture,
                               public ::testing::WithParamInterface<Scenario> {
 public:
  void SetUp() override {
    CompileFixture::SetUp();
    // A writer's buffer goes to its file only when full or at Commit: a small one makes every
    // file take many writes, so a write can fail or be cut off in the middle of a file.
    SetWriteBufferSize(16);
    WriteStandardFiles();
    if (GetParam() == Scenario::WorkingFolderIsSavedFolder) {
      // Entry by entry: MinGW's library refuses to copy a folder into one that exists.
      for (const auto& entry : fs::directory_iterator(saved_)) {
        fs::copy(entry.path(), work_ / entry.path().filename(), fs::copy_options::recursive);
      }
      fs::remove_all(saved_);
      UseSavedFolder(work_);
    }
    if (GetParam() != Scenario::FirstCompile) {
      // Outputs of an earlier compile, with another altitude and speeds.
      Set(Field::Text4, "30000");
      Set(Field::V1, "120");
      ASSERT_EQ(Compile(), CompileResult::Compiled);
      Set(Field::Text4, "35000");
      Set(Field::V1, "140");
    }
    before_ = Snapshot(root_);

    SetFileFaultHook([this](FileOp op, const std::string& path) {
      ops_.push_back({op, path});
      return false;
    });
    ASSERT_EQ(Compile(), CompileResult::Compiled);
    SetFileFaultHook(nullptr);
    after_ = Snapshot(root_);
    Restore(root_, before_);
    log_.clear();
  }

  void TearDown() override {
    SetWriteBufferSize(0);
    CompileFixture::TearDown();
  }

  std::string Name(const fs::path& path) const {
    return fs::relative(path, root_).generic_string();
  }

  fs::path SavedFolder() const {
    return GetParam() == Scenario::WorkingFolderIsSavedFolder ? work_ : saved_;
  }

  // Each file of the tree is as before the compile or as after it, the saved flight and the plan
  // are there, and the outputs were put in place in their order. A compile that reported its
  // failure after the new flight stood leaves no earlier plan copy or script beside it.
  void ExpectOldOrNew(const Tree& tree, bool reported) {
    for (const auto& [name, bytes] : tree) {
      const auto old = before_.find(name);
      const auto now = after_.find(name);
      const bool isOld = old != before_.end() && old->second == bytes;
      const bool isNew = now != after_.end() && now->second == bytes;
      EXPECT_TRUE(isOld || isNew) << name << " is neither the old file nor the new one";
    }
    const std::string savedFlight = Name(SavedFolder() / "Tevaris.FLT");
    const std::string plan = Name(SavedFolder() / (std::string(kPlan) + ".pln"));
    EXPECT_EQ(tree.count(savedFlight), 1u) << "the saved flight is gone";
    EXPECT_EQ(tree.count(plan), 1u) << "the plan is gone";
    if (tree.count(savedFlight)) {
      EXPECT_EQ(tree.at(savedFlight), before_.at(savedFlight));
    }

    const std::string compiled = Name(CompiledFile());
    const bool flightIsNew = tree.count(compiled) && tree.at(compiled) == after_.at(compiled);
    bool earlierDone = true;
    for (const std::string& output : {compiled, Name(PlanCopyFile()), plan, Name(ScriptFile())}) {
      const auto now = tree.find(output);
      const auto old = before_.find(output);
      const bool isNew = now != tree.end() && now->second == after_.at(output);
      const bool isOld = old == before_.end() ? now == tree.end()
                                              : now != tree.end() && now->second == old->second;
      if (!earlierDone && reported && flightIsNew && output != plan) {
        EXPECT_TRUE(now == tree.end())
            << output << " of an earlier compile left beside the new flight";
      } else if (!earlierDone) {
        EXPECT_TRUE(isOld) << output << " changed before an earlier output";
      }
      if (!isNew) earlierDone = false;
    }
  }

  Tree before_, after_;
  std::vector<Op> ops_;
};

TEST_P(InterruptedCompileTest, OperationsComeInTheOrderOfTheOutputs) {
  const CompilePaths p = PathsFor(kPlan, WorkingFolder());
  std::vector<Op> collapsed;
  for (const Op& op : ops_) {
    if (op.op == FileOp::Write && !collapsed.empty() && collapsed.back() == op) continue;
    collapsed.push_back(op);
  }
  using F = FileOp;
  EXPECT_EQ(collapsed, (std::vector<Op>{
                           {F::Open, p.savedFlight},      {F::Create, p.compiledFlight},
                           {F::Write, p.compiledFlight},  {F::Commit, p.compiledFlight},
                           {F::Open, p.flightPlan},       {F::Create, p.planCopy},
                           {F::Write, p.planCopy},        {F::Commit, p.planCopy},
                           {F::Open, p.planCopy},         {F::Create, p.flightPlan},
                           {F::Write, p.flightPlan},      {F::Commit, p.flightPlan},
                           {F::Open, p.scriptHead},       {F::Create, p.adventureScript},
                           {F::Write, p.adventureScript}, {F::Open, p.scriptTail},
                           {F::Write, p.adventureScript}, {F::Commit, p.adventureScript},
                       }));
}

TEST_P(InterruptedCompileTest, EachFailedOperationLeavesOldOrNewFiles) {
  ASSERT_GT(ops_.size(), 40u);
  for (std::size_t failing = 0; failing < ops_.size(); ++failing) {
    SCOPED_TRACE("operation " + std::to_string(failing) + " on " + ops_[failing].path);
    Restore(root_, before_);
    std::size_t count = 0;
    SetFileFaultHook([&](FileOp, const std::string&) { return count++ == failing; });
    const FileError error = CompileFailure();
    SetFileFaultHook(nullptr);
    EXPECT_EQ(error.path(), ops_[failing].path);
    EXPECT_TRUE(log_.empty());
    const Tree tree = Snapshot(root_);
    ExpectOldOrNew(tree, true);
    EXPECT_EQ(TempFiles(root_), std::vector<std::string>{});
    if (HasFailure()) return;
  }
}

TEST_P(InterruptedCompileTest, AbortedCompileLeavesOldOrNewFiles) {
#ifdef _WIN32
  GTEST_SKIP() << "needs fork";
#else
  for (std::size_t stop = 0; stop < ops_.size(); ++stop) {
    SCOPED_TRACE("ended before operation " + std::to_string(stop) + " on " + ops_[stop].path);
    Restore(root_, before_);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      std::size_t count = 0;
      SetFileFaultHook([&](FileOp, const std::string&) {
        if (count++ == stop) std::abort();
        return false;
      });
      try {
        Compile();
      } catch (...) {
        _exit(2);
      }
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << "status " << status;
    // A killed writer may leave its temporary file; every real file is whole.
    Tree tree = Snapshot(root_);
    std::erase_if(tree,
                  [](const auto& file) { return fs::path(file.first).extension() == ".tmp"; });
    ExpectOldOrNew(tree, false);
    if (HasFailure()) return;
  }
#endif
}

INSTANTIATE_TEST_SUITE_P(Scenarios, InterruptedCompileTest,
                         ::testing::Values(Scenario::FirstCompile, Scenario::Recompile,
                                           Scenario::WorkingFolderIsSavedFolder),
                         [](const auto& info) {
                           switch (info.param) {
                             case Scenario::FirstCompile:
                               return std::string("FirstCompile");
                             case Scenario::Recompile:
                               return std::string("Recompile");
                             default:
                               return std::string("WorkingFolderIsSavedFolder");
                           }
                         });

}  // namespace
}  // namespace tevaris::testing
