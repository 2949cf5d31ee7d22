/*
 * Keeps one process-wide folder text in a function-local static, built on first use; the path is
 * joined afresh each call.
 */
#include "common/SavedFlightFolder.h"

#include <utility>

namespace tevaris {
namespace {
std::string& Folder() {
  static std::string folder = "none";
  return folder;
}
}  // namespace

const std::string& SavedFlightFolder() { return Folder(); }
void SetSavedFlightFolder(std::string folder) { Folder() = std::move(folder); }
std::string SavedFlightPath() { return Folder() + SavedFlightFileName; }

}  // namespace tevaris
