/*
 * Passes each libFuzzer input to the "load" target and returns 0.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tevaris::fuzz::RunTarget("load", data, size);
  return 0;
}
