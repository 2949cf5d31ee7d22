#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/FileError.h"

namespace tevaris {

// Paths are written with "\" between folders, as the simulator's files and the settings file hold
// them; names are bytes of the ANSI code page and match without regard to letter case
// (EqualNoCase). NativePath turns such a path into one the platform can open, finding each existing
// component whatever its case. Where the system's names are UTF-8 (all but Windows) each component
// is written in UTF-8, and a name on disk is compared as the code page's text.
std::string NativePath(std::string_view path);

// Joins a folder and a name with "\" unless the folder already ends in a separator.
std::string JoinPath(std::string_view folder, std::string_view name);

bool FileExists(std::string_view path);
bool SameFile(std::string_view a, std::string_view b);

// Sequential reading of a text file. A line ends at CR or CR LF; a lone LF stays in the line.
// Bytes pass through unchanged.
class TextReader {
 public:
  explicit TextReader(std::string_view path);  // FileError when the file cannot be opened
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  bool AtEnd();
  // FileError when there is no line left.
  std::string ReadLine();
  // Reads into line; false at the end of the file. Reuses the string's storage.
  bool ReadLine(std::string& line);
  void Close();
  const std::string& path() const { return path_; }

 private:
  bool Fill();
  std::string path_;
  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
};

// Writes a text file whole: every line ends with CR LF. The lines go to a temporary file in the
// target's folder, which Commit flushes and renames over the target, so the target is always
// either the old file or the complete new one. Without Commit the temporary file is removed.
class TextWriter {
 public:
  explicit TextWriter(std::string_view path);  // FileError when the file cannot be created
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void WriteLine(std::string_view line);
  void Commit();
  void Discard();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string target_;
  std::string temp_;
  std::FILE* file_ = nullptr;
};

// Test hook: called before each file operation; returning true makes that operation fail as
// the system would.
enum class FileOp { Open, Create, Write, Commit };
using FileFaultHook = std::function<bool(FileOp, const std::string& path)>;
void SetFileFaultHook(FileFaultHook hook);

}  // namespace tevaris
