#pragma once

// What each fuzz target does with one input. Plain C++ so that the regression replay in the
// test suite runs the very same code as the libFuzzer targets. A broken invariant aborts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tevaris::fuzz {

// Separates the files packed into one input: selector byte, then the parts in order.
inline constexpr std::string_view kPartSeparator{"\0\x1e\x1e\0", 4};

// Splits the bytes after the selector at kPartSeparator; missing parts are empty.
std::vector<std::string> SplitParts(std::string_view bytes, std::size_t count);
// Packs a selector and parts the way SplitParts reads them (used to make seeds).
std::string PackParts(unsigned char selector, const std::vector<std::string>& parts);

// The bytes as a file read line by line, and lines written and read back.
void FuzzLineReader(const std::uint8_t* data, std::size_t size);
// The bytes as a number text, under both decimal signs.
void FuzzNumberText(const std::uint8_t* data, std::size_t size);
// selector: profile (bits 0-2), comma decimal sign (0x40), a reload after the edits (0x80);
// parts: saved flight, plan, field edits.
void FuzzLoad(const std::uint8_t* data, std::size_t size);
// selector: profile (bits 0-2), Rate the Flight clear (0x08), Engine Off (0x10), the profile's
// fleet title typed over the loaded one (0x20), comma decimal sign (0x40), Check List and Speed
// Calls clear (0x80); parts: saved flight, plan, script head, script tail, field edits.
void FuzzCompile(const std::uint8_t* data, std::size_t size);

// The target names, as the folders of the seed corpus and of the regression inputs.
inline constexpr const char* kTargets[] = {"line_reader", "number_text", "load", "compile"};
void RunTarget(std::string_view target, const std::uint8_t* data, std::size_t size);

}  // namespace tevaris::fuzz
