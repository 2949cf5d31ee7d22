#include "compiler/CompiledFlightWriter.h"

#include <span>
#include <string_view>

#include "common/MatchKeyLine.h"
#include "common/TextFile.h"

namespace tevaris {
namespace {

constexpr std::size_t kZoneWidth = 14;

// One step of the fuel block that starts at a "Center=" line: what it writes, then whether it
// takes the next line of the saved flight as the current line.
struct FuelStep {
  enum class Write { Nothing, CurrentLine, Tank } write;
  std::string_view key;  // Tank: the key written, followed by the field's text
  Field field;
  bool takesLine;
};

using W = FuelStep::Write;

// Three tanks: the "Center=" line and the two lines after it become the centre, left and right
// tank lines.
constexpr FuelStep kThreeTankBlock[] = {
    {W::Tank, "Center=", Field::Text14, true},
    {W::Tank, "LeftMain=", Field::Text8, true},
    {W::Tank, "RightMain=", Field::Text9, true},
};

// Six tanks, all from the one total percentage: the "Center=" line and the four after it become
// tank lines, the fifth is dropped, the sixth and seventh stay, and the second centre tank
// follows them.
constexpr FuelStep kSixTankBlock[] = {
    {W::Tank, "Center=", Field::Text14, true},
    {W::Tank, "LeftMain=", Field::Text14, true},
    {W::Tank, "RightMain=", Field::Text14, true},
    {W::Tank, "LeftAux=", Field::Text14, true},
    {W::Tank, "RightAux=", Field::Text14, true},
    {W::Nothing, {}, Field::Text14, true},
    {W::CurrentLine, {}, Field::Text14, true},
    {W::CurrentLine, {}, Field::Text14, false},
    {W::Tank, "Center2=", Field::Text14, false},
    {W::Nothing, {}, Field::Text14, true},
};

std::span<const FuelStep> FuelBlock(const FlightInfo& info) {
  if (info.Profile().SixTanks) return kSixTankBlock;
  return kThreeTankBlock;
}

// A line-replacing test of the pass: a line holding the key is replaced by the written line,
// and the next line of the saved flight becomes the current line.
struct EngineOffTest {
  std::string_view key;
  std::string_view written;
};

constexpr EngineOffTest kEngineOffTests[] = {
    {"Pct Engine RPM=", "Pct Engine RPM=0.000000"},
    {"BatterySwitch=", "BatterySwitch=FALSE"},
    {"AvionicsSwitch=", "AvionicsSwitch=FALSE"},
};

class CompiledFlightPass {
 public:
  CompiledFlightPass(const FlightInfo& info, TextReader& in, TextWriter& out)
      : info_(info), in_(in), out_(out), plan_(info.Text(Field::Text1)) {}

  // One pass over the current line: the tests in their order, each seeing the line that the
  // tests before it left, then the line itself.
  void Run(std::string_view& line) {
    if (MatchKeyLine(line, "Title=")) {
      out_.WriteLine("Title=" + plan_);
      Take(line);
    }
    if (MatchKeyLine(line, "Description=")) {
      out_.WriteLine(DescriptionLine(info_));
      Take(line);
    }
    if (MatchKeyLine(line, "[GPS")) {
      // The plan line after the header goes through no test.
      out_.WriteLine(line);
      Take(line);
      out_.WriteLine(line);
      Take(line);
    }
    if (MatchKeyLine(line, "Center=")) RunFuelBlock(line);
    if (MatchKeyLine(line, "Aircraft=")) {
      out_.WriteLine("Aircraft=" + info_.Text(Field::Combo1));
      Take(line);
    }
    if (info_.IsTicked(Option::Check4)) {
      for (const EngineOffTest& test : kEngineOffTests) {
        if (!MatchKeyLine(line, test.key)) continue;
        out_.WriteLine(test.written);
        Take(line);
      }
    }
    out_.WriteLine(line);
    if (MatchKeyLine(line, "[Main]")) out_.WriteLine("ABLSCRIPT=LIB\\" + plan_);
  }

 private:
  // Lines taken inside a pass are read without an end test: a missing one is a file failure.
  void Take(std::string_view& line) { line = in_.ReadLineView(); }

  void RunFuelBlock(std::string_view& line) {
    for (const FuelStep& step : FuelBlock(info_)) {
      switch (step.write) {
        case W::Nothing:
          break;
        case W::CurrentLine:
          out_.WriteLine(line);
          break;
        case W::Tank:
          out_.WriteLine(std::string(step.key) + info_.Text(step.field));
          break;
      }
      if (step.takesLine) Take(line);
    }
  }

  const FlightInfo& info_;
  TextReader& in_;
  TextWriter& out_;
  const std::string& plan_;
};

}  // namespace

std::string DescriptionLine(const FlightInfo& info) {
  std::string line = "Description=" + info.Text(Field::Text3) + " Flight from " +
                     info.Text(Field::Text6) + " To " + info.Text(Field::Text7) + " at " +
                     info.Text(Field::Text4);
  const std::size_t used = line.size() % kZoneWidth;
  if (used != 0) line.append(kZoneWidth - used, ' ');
  line += " feet";
  line += ". Aircraft used: ";
  line += info.Text(Field::Combo1);
  line += " Created with QUORIX Ver. 1.0";
  return line;
}

void WriteCompiledFlight(const FlightInfo& info, const std::string& savedFlightPath,
                         const std::string& compiledFlightPath) {
  TextReader in(savedFlightPath);
  TextWriter out(compiledFlightPath);
  CompiledFlightPass pass(info, in, out);
  std::string_view line;
  while (in.ReadLine(line)) pass.Run(line);
  in.Close();
  out.Commit();
}

}  // namespace tevaris
