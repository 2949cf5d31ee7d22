#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/FileError.h"
#include "common/TextFile.h"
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
  const std::string surplus =
      "a" + std::string(kPartSeparator) + "b" + std::string(kPartSeparator) + "c";
  EXPECT_EQ(SplitParts(surplus, 2),
            (std::vector<std::string>{"a", "b" + std::string(kPartSeparator) + "c"}));
}

// Found by the fuzzers: a plan name holding a NUL byte was cut there by the system, so the load
// read the file "EDDF" for "EDDF\0to LIRF.pln" and the compile wrote the compiled flight and the
// plan copy into that one file. Such a name now names no file at all.
TEST(FuzzFindings, ANameWithANulByteNamesNoFile) {
  const fs::path folder =
      fs::temp_directory_path() / ("tevaris_nul_" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  { std::ofstream(folder / "EDDF", std::ios::binary) << "decoy\r\n"; }
  const std::string cut = (folder / "EDDF").string();
  const std::string withNul = cut + std::string("\0to LIRF.pln", 12);
  EXPECT_THROW(TextReader{withNul}, FileError);
  EXPECT_THROW(TextWriter{withNul}, FileError);
  EXPECT_FALSE(FileExists(withNul));
  EXPECT_FALSE(SameFile(withNul, cut));
  EXPECT_TRUE(FileExists(cut));
  std::ifstream in(folder / "EDDF", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "decoy\r\n");
  in.close();
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tevaris::fuzz
