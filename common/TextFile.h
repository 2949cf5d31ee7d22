#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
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
// Removes the file, if it is there; a link is removed, not what it leads to.
void RemoveFile(std::string_view path);

namespace detail {
// Bytes that are not cleared when allocated or grown: a reader or writer fills them itself.
class ByteBuffer {
 public:
  char* data() { return data_.get(); }
  const char* data() const { return data_.get(); }
  std::size_t size() const { return size_; }
  char& operator[](std::size_t i) { return data_[i]; }
  // Keeps the first bytes up to the smaller size.
  void resize(std::size_t size) {
    std::unique_ptr<char[]> grown(new char[size]);
    if (data_) std::memcpy(grown.get(), data_.get(), std::min(size, size_));
    data_ = std::move(grown);
    size_ = size;
  }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
};
}  // namespace detail

// Sequential reading of a text file. A line ends at CR or CR LF; a lone LF stays in the line.
// Bytes pass through unchanged. Only a regular file (or a link to one) is opened: a FIFO, a
// device, a socket or a folder is refused at once, never waited on. A line longer than the
// line length limit is a read failure.
class TextReader {
 public:
  explicit TextReader(std::string_view path);  // FileError when the file cannot be opened
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  bool AtEnd();
  // FileError when there is no line left.
  std::string ReadLine();
  // The same as a view into the reader's buffer, valid until the next read or Close.
  std::string_view ReadLineView();
  // Reads into line; false at the end of the file. Reuses the string's storage.
  bool ReadLine(std::string& line);
  // The line as a view into the reader's buffer, valid until the next read or Close; false at
  // the end of the file.
  bool ReadLine(std::string_view& line);
  void Close();
  const std::string& path() const { return path_; }

 private:
  bool More();
  std::size_t ReadMore(std::size_t at);
  [[noreturn]] void LineTooLong(std::size_t limit) const;
  std::string path_;
  std::intptr_t handle_ = -1;  // a descriptor, or a HANDLE on Windows
  detail::ByteBuffer buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool skipLf_ = false;  // the last line ended at a CR that was the last byte read
  bool eof_ = false;
};

// Writes a text file whole: every line ends with CR LF. The lines go to a new temporary file in
// the target's folder (beside the file a symbolic link leads to), which Commit flushes and
// renames over the target, so the target is always either the old file or the complete new one.
// The new file keeps the old one's permission bits, and its owner and group where the process
// may set them. Without Commit the temporary file is removed. Before it starts, the writer
// removes the temporary files of the same target that writers of ended processes left.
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
  void Append(const char* data, std::size_t size);
  void Flush();
  [[noreturn]] void Fail(const char* what, std::string reason);
  std::string path_;
  std::string target_;
  std::string temp_;
  std::intptr_t handle_ = -1;  // a descriptor, or a HANDLE on Windows
  detail::ByteBuffer buffer_;
  std::size_t used_ = 0;
};

// ---- Test hooks ----

// Called when a file is opened or created, when a writer's buffer goes to the file and at
// Commit; returning true makes that operation fail as the system would.
enum class FileOp { Open, Create, Write, Commit };
using FileFaultHook = std::function<bool(FileOp, const std::string& path)>;
void SetFileFaultHook(FileFaultHook hook);

// The size of a writer's buffer (64 KiB); 0 restores it. Takes effect for writers made later.
void SetWriteBufferSize(std::size_t bytes);

// The longest line a reader holds (16 MiB); 0 restores it.
void SetLineLengthLimit(std::size_t bytes);

// The next temporary file is named with this text in place of its random part.
void SetNextTempToken(std::string token);

}  // namespace tevaris
