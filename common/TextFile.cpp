#include "common/TextFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <signal.h>
#include <sys/file.h>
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
// names stored in the file system's bytes are still found. found tells whether one was.
std::string FindEntry(const std::string& folder, const std::string& name, bool& found) {
  std::string utf8 = Windows1252ToUtf8(name);
  std::error_code ec;
  found = true;
  if (std::filesystem::exists(JoinNative(folder, utf8), ec)) return utf8;
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
  std::optional<std::string> rawMatch;
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (EqualNoCase(CodePageName(candidate), name)) return candidate;
    if (!rawMatch && EqualNoCase(candidate, name)) rawMatch = std::move(candidate);
  }
  found = rawMatch.has_value();
  return rawMatch ? *rawMatch : utf8;
}

// The path with "/" between its components, each in UTF-8; with search, each existing component
// as the entry on disk that matches it without regard to case.
std::string JoinComponents(std::string_view path, bool search) {
  std::string native;
  std::size_t i = 0;
  if (!path.empty() && IsSeparator(path[0])) {
    native.assign(1, '/');  // not = "/": GCC 12 warns falsely (-Wrestrict) at -O3
    while (i < path.size() && IsSeparator(path[i])) ++i;
  }
  bool searching = search;  // once a component is missing, nothing below it can exist
  while (i < path.size()) {
    std::size_t next = i;
    while (next < path.size() && !IsSeparator(path[next])) ++next;
    std::string component(path.substr(i, next - i));
    if (component != "." && component != "..") {
      component = searching ? FindEntry(native, component, searching)
                            : Windows1252ToUtf8(component);
    }
    native = JoinNative(native, component);
    i = next;
    while (i < path.size() && IsSeparator(path[i])) ++i;
    if (next < path.size() && i == path.size()) native += '/';
  }
  return native;
}
#endif

constexpr const char* kOpenFailure = "The file could not be opened for reading";
constexpr const char* kReadFailure = "The file could not be read";
constexpr const char* kLineFailure = "A line could not be read";
constexpr const char* kCreateFailure = "The file could not be created";
constexpr const char* kWriteFailure = "The file could not be written";
constexpr const char* kReplaceFailure = "The file could not be replaced";
constexpr const char* kNulInName = "The name holds a NUL byte";
constexpr const char* kFolderNotFile = "Is a folder, not a file";

constexpr std::size_t kBlockSize = std::size_t{1} << 16;
constexpr std::size_t kDefaultLineLimit = std::size_t{1} << 24;
constexpr std::intptr_t kNoHandle = -1;

struct Seams {
  std::size_t writeBuffer = kBlockSize;
  std::size_t lineLimit = kDefaultLineLimit;
  std::string nextToken;
};

Seams& TestSeams() {
  static Seams seams;
  return seams;
}

// The folder part of a native path, with its separator ("" for a bare name), and the name.
std::pair<std::string, std::string> SplitFolder(const std::string& path) {
#ifdef _WIN32
  const std::size_t slash = path.find_last_of("\\/");
#else
  const std::size_t slash = path.find_last_of('/');
#endif
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

unsigned long ProcessId() {
#ifdef _WIN32
  return GetCurrentProcessId();
#else
  return static_cast<unsigned long>(getpid());
#endif
}

// Random enough that no one can plant a file at the name beforehand.
std::string NextToken() {
  std::string& fixed = TestSeams().nextToken;
  if (!fixed.empty()) return std::exchange(fixed, std::string());
  static std::random_device device;
  const std::uint64_t bits = (std::uint64_t{device()} << 32) ^ device();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
  return text;
}

// Temporary files are named ".<name>.<process id>.<token>.tmp", beside the target.
std::string TempPathFor(const std::string& target) {
  const auto [folder, name] = SplitFolder(target);
  return folder + "." + name + "." + std::to_string(ProcessId()) + "." + NextToken() + ".tmp";
}

// Names compare as the file system compares them: without regard to case on Windows.
bool SameLetters(std::string_view a, std::string_view b) {
#ifdef _WIN32
  return EqualNoCase(a, b);
#else
  return a == b;
#endif
}

// The process id in a temporary file's name of the target named name, if entry is one.
std::optional<unsigned long> TempFileOwner(std::string_view entry, std::string_view name) {
  constexpr std::string_view suffix = ".tmp";
  const std::size_t fixed = name.size() + 2 + suffix.size();
  if (entry.size() <= fixed || entry[0] != '.' || entry[name.size() + 1] != '.' ||
      !SameLetters(entry.substr(1, name.size()), name) ||
      !SameLetters(entry.substr(entry.size() - suffix.size()), suffix)) {
    return std::nullopt;
  }
  const std::string_view middle = entry.substr(name.size() + 2, entry.size() - fixed);
  const std::size_t dot = middle.find('.');
  if (dot == 0 || dot > 10 || dot == std::string_view::npos || dot + 1 == middle.size()) {
    return std::nullopt;
  }
  unsigned long pid = 0;
  for (char c : middle.substr(0, dot)) {
    if (c < '0' || c > '9') return std::nullopt;
    pid = pid * 10 + static_cast<unsigned long>(c - '0');
  }
  for (char c : middle.substr(dot + 1)) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return pid;
}

#ifdef _WIN32

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

std::string SystemReason(DWORD code = GetLastError()) {
  char* text = nullptr;
  const DWORD size = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
  std::string reason = size && text ? std::string(text, size) : "Error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back()))) reason.pop_back();
  return reason;
}

// Why path cannot be read as a text file, or "" when it can.
std::string RefusedInput(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return SystemReason();
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return kFolderNotFile;
  return {};
}

std::intptr_t OpenForReading(const std::string& path, std::string& reason) {
  reason = RefusedInput(path);
  if (!reason.empty()) return kNoHandle;
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    reason = SystemReason();
    return kNoHandle;
  }
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    reason = "Is a device, not a file";
    return kNoHandle;
  }
  return reinterpret_cast<std::intptr_t>(file);
}

// Bytes read into data, 0 at the end; false on a failure, with its reason.
bool ReadSome(std::intptr_t handle, char* data, std::size_t size, std::size_t& got,
              std::string& reason) {
  DWORD read = 0;
  const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (!ReadFile(AsHandle(handle), data, ask, &read, nullptr)) {
    reason = SystemReason();
    return false;
  }
  got = read;
  return true;
}

bool WriteAll(std::intptr_t handle, const char* data, std::size_t size, std::string& reason) {
  while (size > 0) {
    DWORD written = 0;
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!WriteFile(AsHandle(handle), data, ask, &written, nullptr)) {
      reason = SystemReason();
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

void CloseHandleOf(std::intptr_t handle) { CloseHandle(AsHandle(handle)); }

bool SyncAndClose(std::intptr_t handle, std::string& reason) {
  bool ok = FlushFileBuffers(AsHandle(handle));
  if (!ok) reason = SystemReason();
  if (!CloseHandle(AsHandle(handle)) && ok) {
    reason = SystemReason();
    ok = false;
  }
  return ok;
}

void RemoveNative(const std::string& path) { DeleteFileA(path.c_str()); }

// Windows has no links to follow here: the target is the file named.
std::string FinalTarget(std::string path) { return path; }

// Why target cannot be created afresh, or "" when it can.
std::string RefusedTarget(const std::string& target) {
  const DWORD attributes = GetFileAttributesA(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return {};
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return kFolderNotFile;
  if (attributes & FILE_ATTRIBUTE_READONLY) return "The file is read-only";
  return {};
}

// A file a running writer holds open cannot be deleted: it is opened without sharing.
void RemoveStaleTempFiles(const std::string& target) {
  const auto [folder, name] = SplitFolder(target);
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((folder + "." + name + ".*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (TempFileOwner(found.cFileName, name)) DeleteFileA((folder + found.cFileName).c_str());
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

std::intptr_t CreateTempFile(const std::string& target, std::string& temp, std::string& reason) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TempPathFor(target);
    const HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return reinterpret_cast<std::intptr_t>(file);
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      reason = SystemReason(error);
      return kNoHandle;
    }
  }
  reason = SystemReason(ERROR_FILE_EXISTS);
  return kNoHandle;
}

bool ReplaceTarget(const std::string& from, const std::string& to, std::string& reason) {
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  reason = SystemReason();
  return false;
}

#else

std::string SystemReason(int code = errno) {
  // In English whatever the user's locale: the windows decode every text the same way.
  static const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t{});
  const char* text = plain ? strerror_l(code, plain) : std::strerror(code);
  return text ? text : "Error " + std::to_string(code);
}

std::string KindReason(mode_t mode) {
  if (S_ISDIR(mode)) return kFolderNotFile;
  if (S_ISFIFO(mode)) return "Is a FIFO, not a file";
  if (S_ISSOCK(mode)) return "Is a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "Is a device, not a file";
  return "Is not a file";
}

std::intptr_t OpenForReading(const std::string& path, std::string& reason) {
  // Looked at before it is opened: opening a FIFO or a device may wait or do something.
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    reason = SystemReason();
    return kNoHandle;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = KindReason(st.st_mode);
    return kNoHandle;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reason = SystemReason();
    return kNoHandle;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // swapped since the look
    reason = S_ISREG(st.st_mode) ? SystemReason() : KindReason(st.st_mode);
    close(fd);
    return kNoHandle;
  }
  return fd;
}

bool ReadSome(std::intptr_t handle, char* data, std::size_t size, std::size_t& got,
              std::string& reason) {
  for (;;) {
    const ssize_t n = read(static_cast<int>(handle), data, size);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return true;
    }
    if (errno != EINTR) {
      reason = SystemReason();
      return false;
    }
  }
}

bool WriteAll(std::intptr_t handle, const char* data, std::size_t size, std::string& reason) {
  while (size > 0) {
    const ssize_t n = write(static_cast<int>(handle), data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = SystemReason();
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void CloseHandleOf(std::intptr_t handle) { close(static_cast<int>(handle)); }

bool SyncAndClose(std::intptr_t handle, std::string& reason) {
  bool ok = fsync(static_cast<int>(handle)) == 0;
  if (!ok) reason = SystemReason();
  if (close(static_cast<int>(handle)) != 0 && ok) {
    reason = SystemReason();
    ok = false;
  }
  return ok;
}

void RemoveNative(const std::string& path) { unlink(path.c_str()); }

// The file that path leads to through symbolic links, relative or absolute; a link that leads
// nowhere gives the name it leads to, which is then created.
std::string FinalTarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::vector<char> link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t size = readlink(path.c_str(), link.data(), link.size());
    if (size <= 0 || static_cast<std::size_t>(size) >= link.size()) return path;
    const std::string to(link.data(), static_cast<std::size_t>(size));
    path = to[0] == '/' ? to : SplitFolder(path).first + to;
  }
  return path;  // a loop of links: the check of the target reports it
}

std::string RefusedTarget(const std::string& target) {
  struct stat st {};
  if (stat(target.c_str(), &st) != 0) return errno == ENOENT ? std::string() : SystemReason();
  if (!S_ISREG(st.st_mode)) return KindReason(st.st_mode);
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return "The file is read-only";
  return {};
}

bool Alive(unsigned long pid) {
  if (pid == 0 || pid > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) return false;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

// A temporary file is stale when the process named in it has ended and no writer holds its
// lock (a writer locks its file from creation to rename).
void RemoveStaleTempFiles(const std::string& target) {
  const auto [folder, name] = SplitFolder(target);
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    const std::optional<unsigned long> owner = TempFileOwner(entry->d_name, name);
    if (!owner || *owner == ProcessId() || Alive(*owner)) continue;
    const std::string path = folder + entry->d_name;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
      unlink(path.c_str());
    }
    close(fd);
  }
  closedir(dir);
}

// The new file gets the old one's owner and group where allowed, then its permission bits;
// until then only its creator may open it.
void KeepOwnerAndMode(int fd, const struct stat& st) {
  if (fchown(fd, st.st_uid, st.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
    // Neither may be set by this process: the file is the writer's own.
  }
  fchmod(fd, st.st_mode & 07777);
}

std::intptr_t CreateTempFile(const std::string& target, std::string& temp, std::string& reason) {
  struct stat st {};
  const bool replaces = stat(target.c_str(), &st) == 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TempPathFor(target);
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        replaces ? 0600 : 0666);
    if (fd >= 0) {
      flock(fd, LOCK_EX | LOCK_NB);
      if (replaces) KeepOwnerAndMode(fd, st);
      return fd;
    }
    if (errno != EEXIST) {
      reason = SystemReason();
      return kNoHandle;
    }
  }
  reason = SystemReason(EEXIST);
  return kNoHandle;
}

bool ReplaceTarget(const std::string& from, const std::string& to, std::string& reason) {
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    reason = SystemReason();
    return false;
  }
  // The new name reaches the disk with the folder; a failure here leaves the new file in place.
  const std::string folder = SplitFolder(to).first;
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
  return true;
}

#endif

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
  // Most paths name their files as they stand on disk: one look finds them.
  std::string exact = JoinComponents(path, false);
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) return exact;
  return JoinComponents(path, true);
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

void RemoveFile(std::string_view path) {
  if (NamesAFile(path)) RemoveNative(NativePath(path));
}

bool SameFile(std::string_view a, std::string_view b) {
  std::error_code ec;
  return NamesAFile(a) && NamesAFile(b) &&
         std::filesystem::equivalent(NativePath(a), NativePath(b), ec);
}

// ---- TextReader ----

TextReader::TextReader(std::string_view path) : path_(path) {
  if (Injected(FileOp::Open, path_)) throw FileError(path_, kOpenFailure);
  if (!NamesAFile(path_)) throw FileError(path_, kOpenFailure, kNulInName);
  buffer_.resize(kBlockSize);
  std::string reason;
  handle_ = OpenForReading(NativePath(path), reason);
  if (handle_ == kNoHandle) throw FileError(path_, kOpenFailure, reason);
}

TextReader::~TextReader() { Close(); }

void TextReader::Close() {
  if (handle_ != kNoHandle) CloseHandleOf(handle_);
  handle_ = kNoHandle;
  pos_ = end_ = 0;
  eof_ = true;
}

// Bytes read into the buffer from at on; 0 at the end of the file.
std::size_t TextReader::ReadMore(std::size_t at) {
  std::size_t got = 0;
  std::string reason;
  if (!ReadSome(handle_, buffer_.data() + at, buffer_.size() - at, got, reason)) {
    throw FileError(path_, kReadFailure, reason);
  }
  if (got == 0) eof_ = true;
  return got;
}

// Whether a byte is left, after the LF of a CR LF whose CR ended the last buffer.
bool TextReader::More() {
  for (;;) {
    if (pos_ < end_) {
      if (!skipLf_) return true;
      skipLf_ = false;
      if (buffer_[pos_] == '\n') ++pos_;
      continue;
    }
    if (eof_) return false;
    pos_ = 0;
    end_ = ReadMore(0);
  }
}

bool TextReader::AtEnd() { return !More(); }

[[noreturn]] void TextReader::LineTooLong(std::size_t limit) const {
  throw FileError(path_, kLineFailure, "The line is longer than " + std::to_string(limit) + " bytes");
}

bool TextReader::ReadLine(std::string_view& line) {
  if (!More()) return false;
  const std::size_t limit = TestSeams().lineLimit;
  std::size_t scan = pos_;
  for (;;) {
    const char* base = buffer_.data();
    if (const void* cr = std::memchr(base + scan, '\r', end_ - scan)) {
      const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(cr) - base);
      if (at - pos_ > limit) LineTooLong(limit);
      line = std::string_view(base + pos_, at - pos_);
      pos_ = at + 1;
      if (pos_ < end_) {
        if (base[pos_] == '\n') ++pos_;
      } else {
        skipLf_ = true;
      }
      return true;
    }
    const std::size_t length = end_ - pos_;
    if (length > limit) LineTooLong(limit);
    if (eof_) {  // the last line has no end mark
      line = std::string_view(base + pos_, length);
      pos_ = end_;
      return true;
    }
    // The line goes on past the buffer: it moves to the front, and the buffer grows when full.
    if (pos_ > 0) {
      std::memmove(buffer_.data(), base + pos_, length);
      pos_ = 0;
      end_ = length;
    }
    if (end_ == buffer_.size()) {
      try {
        buffer_.resize(std::min(buffer_.size() * 2, limit + 1));
      } catch (const std::bad_alloc&) {
        throw FileError(path_, kLineFailure, "Not enough memory to hold the line");
      }
    }
    scan = end_;
    end_ += ReadMore(end_);
  }
}

bool TextReader::ReadLine(std::string& line) {
  std::string_view view;
  if (!ReadLine(view)) {
    line.clear();
    return false;
  }
  line.assign(view.data(), view.size());
  return true;
}

std::string_view TextReader::ReadLineView() {
  std::string_view line;
  if (!ReadLine(line)) throw FileError(path_, "A line was read past the end of the file");
  return line;
}

std::string TextReader::ReadLine() { return std::string(ReadLineView()); }

// ---- TextWriter ----

TextWriter::TextWriter(std::string_view path) : path_(path) {
  if (Injected(FileOp::Create, path_)) throw FileError(path_, kCreateFailure);
  if (!NamesAFile(path_)) throw FileError(path_, kCreateFailure, kNulInName);
  target_ = FinalTarget(NativePath(path));
  std::string reason = RefusedTarget(target_);
  if (!reason.empty()) throw FileError(path_, kCreateFailure, reason);
  buffer_.resize(TestSeams().writeBuffer);
  RemoveStaleTempFiles(target_);
  handle_ = CreateTempFile(target_, temp_, reason);
  if (handle_ == kNoHandle) throw FileError(path_, kCreateFailure, reason);
}

TextWriter::~TextWriter() { Discard(); }

void TextWriter::Discard() {
  if (handle_ == kNoHandle) return;
  CloseHandleOf(handle_);
  handle_ = kNoHandle;
  RemoveNative(temp_);
}

void TextWriter::Fail(const char* what, std::string reason) {
  Discard();
  throw FileError(path_, what, std::move(reason));
}

void TextWriter::Flush() {
  if (used_ == 0) return;
  if (Injected(FileOp::Write, path_)) Fail(kWriteFailure, {});
  std::string reason;
  if (!WriteAll(handle_, buffer_.data(), used_, reason)) Fail(kWriteFailure, std::move(reason));
  used_ = 0;
}

void TextWriter::Append(const char* data, std::size_t size) {
  while (size > 0) {
    if (used_ == buffer_.size()) Flush();
    const std::size_t part = std::min(size, buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, data, part);
    used_ += part;
    data += part;
    size -= part;
  }
}

void TextWriter::WriteLine(std::string_view line) {
  if (handle_ == kNoHandle) throw FileError(path_, "The file is already closed");
  const std::size_t size = line.size();
  if (buffer_.size() - used_ >= size + 2) {
    char* out = buffer_.data() + used_;
    if (size > 0) std::memcpy(out, line.data(), size);
    out[size] = '\r';
    out[size + 1] = '\n';
    used_ += size + 2;
    return;
  }
  Append(line.data(), size);
  Append("\r\n", 2);
}

void TextWriter::Commit() {
  if (handle_ == kNoHandle) throw FileError(path_, "The file is already closed");
  Flush();
  if (Injected(FileOp::Commit, path_)) Fail(kWriteFailure, {});
  std::string reason;
  const bool synced = SyncAndClose(handle_, reason);
  handle_ = kNoHandle;
  if (!synced || !ReplaceTarget(temp_, target_, reason)) {
    RemoveNative(temp_);
    throw FileError(path_, synced ? kReplaceFailure : kWriteFailure, reason);
  }
}

// ---- Test hooks ----

void SetWriteBufferSize(std::size_t bytes) {
  TestSeams().writeBuffer = bytes ? bytes : kBlockSize;
}

void SetLineLengthLimit(std::size_t bytes) {
  TestSeams().lineLimit = bytes ? bytes : kDefaultLineLimit;
}

void SetNextTempToken(std::string token) { TestSeams().nextToken = std::move(token); }

}  // namespace tevaris
