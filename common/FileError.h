#pragma once

#include <stdexcept>
#include <string>

namespace tevaris {

// A file failure that the program cannot recover from. The report names the file and what failed,
// ready to show to the user.
class FileError : public std::runtime_error {
 public:
  FileError(std::string path, std::string what)
      : std::runtime_error(what + ": " + path), path_(std::move(path)), what_(std::move(what)) {}

  const std::string& path() const { return path_; }
  const std::string& failure() const { return what_; }
  std::string report() const { return what_ + ":\n" + path_; }

 private:
  std::string path_;
  std::string what_;
};

}  // namespace tevaris
