#include "common/TextFile.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "common/LetterCase.h"
#include "common/Windows1252.h"

namespace tevaris {
namespace {

FileFaultHook& Hook() {
  static FileFaultHook hook;
  return hook;
}

bool Injected(FileOp op, const std::string& path) {
  const FileFaultHook& hook = Hook();
  return hook && hook(op, path);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The system cuts a name at a NUL byte, so such a path would open another file: it names none.
bool NamesAFile(std::string_view path) { return path.find('\0') == std::string_view::npos; }

#ifndef _WIN32

std::string JoinNative(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// An on-disk name as the code page's text: decoded from UTF-8, or its raw bytes when it is no
// valid UTF-8 or holds a character the code page lacks.
std::string CodePageName(const std::string& onDisk) {
  std::optional<std::string> decoded = Utf8ToWindows1252(onDisk);
  return decoded ? std::move(*decoded) : onDisk;
}

// The entry of folder whose name is name (bytes of the code page) without regard to case; name
// in UTF-8 when none is. An entry whose raw bytes match counts when no decoded name does, so
// names stored in the file system's bytes are still found.
std::string FindEntry(const std::string& folder, const std::string& name) {
  std::string utf8 = Windows1252ToUtf8(name);
  std::error_code ec;
  if (std::filesystem::exists(JoinNative(folder, utf8), ec)) return utf8;
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
  if (ec) return utf8;
  std::optional<std::string> rawMatch;
  for (const auto& entry : it) {
    std::string candidate = entry.path().filename().string();
    if (EqualNoCase(CodePageName(candidate), name)) return candidate;
    if (!rawMatch && EqualNoCase(candidate, name)) rawMatch = std::move(candidate);
  }
  return rawMatch ? *rawMatch : utf8;
}
#endif

std::string TempPathFor(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  std::size_t slash = target.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
#ifdef _WIN32
  const unsigned long pid = GetCurrentProcessId();
#else
  const unsigned long pid = static_cast<unsigned long>(getpid());
#endif
  return folder + "." + name + "." + std::to_string(pid) + "." + std::to_string(counter++) + ".tmp";
}

bool IsReadOnly(const std::string& path) {
#ifdef _WIN32
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
#else
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
#endif
}

bool ReplaceFile(const std::string& from, const std::string& to) {
#ifdef _WIN32
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
  if (std::rename(from.c_str(), to.c_str()) != 0) return false;
  // The new name reaches the disk with the folder; a failure here leaves the new file in place.
  const std::size_t slash = to.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : to.substr(0, slash);
  const int fd = open(folder.c_str(), O_RDONLY);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
  return true;
#endif
}

}  // namespace

void SetFileFaultHook(FileFaultHook hook) { Hook() = std::move(hook); }

std::string NativePath(std::string_view path) {
#ifdef _WIN32
  std::string native(path);
  for (char& c : native) {
    if (c == '/') c = '\\';
  }
  return native;
#else
  std::string native;
  std::size_t i = 0;
  if (!path.empty() && IsSeparator(path[0])) {
    native.assign(1, '/');  // not = "/": GCC 12 warns falsely (-Wrestrict) at -O3
    while (i < path.size() && IsSeparator(path[i])) ++i;
  }
  bool searching = true;  // once a component is missing, nothing below it can exist
  while (i < path.size()) {
    std::size_t next = i;
    while (next < path.size() && !IsSeparator(path[next])) ++next;
    std::string component(path.substr(i, next - i));
    if (component != "." && component != "..") {
      if (searching) {
        component = FindEntry(native, component);
        std::error_code ec;
        searching = std::filesystem::exists(JoinNative(native, component), ec);
      } else {
        component = Windows1252ToUtf8(component);
      }
    }
    native = JoinNative(native, component);
    i = next;
    while (i < path.size() && IsSeparator(path[i])) ++i;
    if (next < path.size() && i == path.size()) native += '/';
  }
  return native;
#endif
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  if (!joined.empty() && !IsSeparator(joined.back())) joined += '\\';
  joined += name;
  return joined;
}

bool FileExists(std::string_view path) {
  std::error_code ec;
  return NamesAFile(path) && std::filesystem::is_regular_file(NativePath(path), ec);
}

bool SameFile(std::string_view a, std::string_view b) {
  std::error_code ec;
  return NamesAFile(a) && NamesAFile(b) &&
         std::filesystem::equivalent(NativePath(a), NativePath(b), ec);
}

// ---- TextReader ----

TextReader::TextReader(std::string_view path) : path_(path), buffer_(1 << 16) {
  const std::string native = NativePath(path);
  std::error_code ec;
  if (!Injected(FileOp::Open, path_) && NamesAFile(path_) &&
      !std::filesystem::is_directory(native, ec)) {
    file_ = std::fopen(native.c_str(), "rb");
  }
  if (!file_) throw FileError(path_, "The file could not be opened for reading");
}

TextReader::~TextReader() { Close(); }

void TextReader::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool TextReader::Fill() {
  if (pos_ < end_) return true;
  if (!file_) return false;
  end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  pos_ = 0;
  if (end_ == 0 && std::ferror(file_)) throw FileError(path_, "The file could not be read");
  return end_ > 0;
}

bool TextReader::AtEnd() { return !Fill(); }

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  if (!Fill()) return false;
  for (;;) {
    const char* start = buffer_.data() + pos_;
    const void* cr = std::memchr(start, '\r', end_ - pos_);
    if (cr) {
      const std::size_t len = static_cast<const char*>(cr) - start;
      line.append(start, len);
      pos_ += len + 1;
      if (Fill() && buffer_[pos_] == '\n') ++pos_;
      return true;
    }
    line.append(start, end_ - pos_);
    pos_ = end_;
    if (!Fill()) return true;  // the last line has no end mark
  }
}

std::string TextReader::ReadLine() {
  std::string line;
  if (!ReadLine(line)) throw FileError(path_, "A line was read past the end of the file");
  return line;
}

// ---- TextWriter ----

TextWriter::TextWriter(std::string_view path) : path_(path), target_(NativePath(path)) {
  temp_ = TempPathFor(target_);
  if (!Injected(FileOp::Create, path_) && NamesAFile(path_) && !IsReadOnly(target_)) {
    std::error_code ec;
    if (!std::filesystem::is_directory(target_, ec)) file_ = std::fopen(temp_.c_str(), "wb");
  }
  if (!file_) throw FileError(path_, "The file could not be created");
#ifndef _WIN32
  struct stat st {};
  if (stat(target_.c_str(), &st) == 0) fchmod(fileno(file_), st.st_mode & 07777);
#endif
}

TextWriter::~TextWriter() { Discard(); }

void TextWriter::Discard() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  std::remove(temp_.c_str());
}

void TextWriter::WriteLine(std::string_view line) {
  if (!file_) throw FileError(path_, "The file is already closed");
  const bool ok = !Injected(FileOp::Write, path_) &&
                  std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                  std::fwrite("\r\n", 1, 2, file_) == 2;
  if (!ok) {
    Discard();
    throw FileError(path_, "The file could not be written");
  }
}

void TextWriter::Commit() {
  if (!file_) throw FileError(path_, "The file is already closed");
  bool ok = !Injected(FileOp::Commit, path_) && std::fflush(file_) == 0;
#ifndef _WIN32
  ok = ok && fsync(fileno(file_)) == 0;
#endif
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (!ok) {
    std::remove(temp_.c_str());
    throw FileError(path_, "The file could not be written");
  }
  if (!ReplaceFile(temp_, target_)) {
    std::remove(temp_.c_str());
    throw FileError(path_, "The file could not be replaced");
  }
}

}  // namespace tevaris
