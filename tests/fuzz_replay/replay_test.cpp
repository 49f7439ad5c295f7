// Every kept fuzz input, seed corpora and inputs that once crashed alike, run
// again through its harness: what the fuzzer once found stays fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> filesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& item : fs::directory_iterator(folder))
    if (item.is_regular_file()) files.push_back(item.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Names the harness in test output rather than dumping its bytes.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {

class FuzzReplay : public testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, KeptInputsPassTheirChecks) {
  const FuzzTarget target = GetParam();
  const fs::path root = fs::path(COLONY_SOURCE_DIR) / "fuzz";
  std::vector<fs::path> inputs = filesIn(root / "corpus" / target.name);
  // A harness without seeds would replay nothing and could never fail here.
  EXPECT_FALSE(inputs.empty()) << "no seed corpus for " << target.name;
  const std::vector<fs::path> regressions = filesIn(root / "regressions" / target.name);
  inputs.insert(inputs.end(), regressions.begin(), regressions.end());

  for (const fs::path& input : inputs) {
    const std::vector<uint8_t> bytes = readFile(input);
    // Never a null pointer, as libFuzzer hands over an empty input too.
    static const uint8_t none = 0;
    try {
      target.run(bytes.empty() ? &none : bytes.data(), bytes.size());
    } catch (const FuzzCheckFailed& failure) {
      ADD_FAILURE() << input.string() << ": " << failure.what();
    }
  }
}

std::string targetName(const testing::TestParamInfo<FuzzTarget>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzReplay,
                         testing::ValuesIn(fuzzTargets, fuzzTargets + fuzzTargetCount), targetName);

}  // namespace
