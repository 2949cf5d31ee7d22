#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzInputs.h"

namespace tevaris::fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const std::string& target) {
  std::vector<fs::path> inputs;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path folder = fs::path(TEVARIS_SOURCE_DIR) / "fuzz" / kind / target;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
  }
  return inputs;
}

class FuzzReplay : public testing::TestWithParam<const char*> {};

// A broken invariant aborts the run and names itself on stderr; a crash is a failure as well.
TEST_P(FuzzReplay, EveryKeptInputRunsClean) {
  const std::vector<fs::path> inputs = InputsOf(GetParam());
  ASSERT_FALSE(inputs.empty()) << "no seeds for " << GetParam();
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.string());
    std::ifstream in(input, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    RunTarget(GetParam(), reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(kTargets));

TEST(FuzzParts, SplitReadsWhatPackWrote) {
  const std::vector<std::string> parts{"flight\r\n", "", "plan"};
  const std::string packed = PackParts(7, parts);
  EXPECT_EQ(packed[0], 7);
  EXPECT_EQ(SplitParts(std::string_view(packed).substr(1), 3), parts);
  // Missing parts are empty; surplus separators stay in the last part.
  EXPECT_EQ(SplitParts("a", 3), (std::vector<std::string>{"a", "", ""}));
  const std::string surplus = "a" + std::string(kPartSeparator) + "b" + std::string(kPartSeparator) + "c";
  EXPECT_EQ(SplitParts(surplus, 2), (std::vector<std::string>{"a", "b" + std::string(kPartSeparator) + "c"}));
}

}  // namespace
}  // namespace tevaris::fuzz
