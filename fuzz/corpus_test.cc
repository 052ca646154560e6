// Runs the pipeline fuzzer's checks on every file of its corpus, so that each
// input that once mattered stays a regression test of the normal suite.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "testing/test_util.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace babble {
namespace {

TEST(FuzzCorpusTest, EveryInputPassesThePipelineChecks) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(BABBLE_FUZZ_CORPUS)) {
    const std::string bytes = testing::readFile(entry.path());
    SCOPED_TRACE(entry.path().string());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ++files;
  }
  EXPECT_GE(files, 10);
}

}  // namespace
}  // namespace babble
