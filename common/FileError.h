#pragma once

#include <stdexcept>
#include <string>

namespace tevaris {

// A path as the user's system writes it: its own folder separator only.
inline std::string ShownPath(std::string path) {
#ifdef _WIN32
  constexpr char other = '/', native = '\\';
#else
  constexpr char other = '\\', native = '/';
#endif
  for (char& c : path) {
    if (c == other) c = native;
  }
  return path;
}

// A file failure that the program cannot recover from. It names the file and what failed, and
// carries the system's reason when the system gave one.
class FileError : public std::runtime_error {
 public:
  FileError(std::string path, std::string what, std::string reason = {})
      : std::runtime_error(what + ": " + path),
        path_(std::move(path)),
        what_(std::move(what)),
        reason_(std::move(reason)) {}

  const std::string& path() const { return path_; }
  const std::string& failure() const { return what_; }
  const std::string& reason() const { return reason_; }
  // The report as the user sees it: the path with the system's own separators, then the reason.
  std::string message() const {
    std::string text = what_ + ":\n" + ShownPath(path_);
    if (!reason_.empty()) text += "\n" + reason_;
    return text;
  }

 private:
  std::string path_;
  std::string what_;
  std::string reason_;
};

}  // namespace tevaris
