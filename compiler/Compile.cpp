#include "compiler/Compile.h"

namespace tevaris {

CompileResult CompileAdventure(const FlightInfo&, const std::string&, CompileHost&) {
  return CompileResult::NoPlan;
}

}  // namespace tevaris
