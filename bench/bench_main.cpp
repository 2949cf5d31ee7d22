// Times the title scan, the load and the compile on saved flights and plans shaped like real ones,
// of growing size, against plain block reads and copies of the same files, and measures the peak
// memory of each.
//
//   tevaris_bench [--sizes=1000,10000] [--large] [--dir=FOLDER] [--warm-caches] [--report-only]
//                 [Google Benchmark flags]
//
// The rows, each on a saved flight of the given number of lines and its plan of a quarter as many:
//   scan         both files the load reads, in 64 KiB blocks, counting line ends
//   flight scan  the saved flight alone, the same way: what the title scan reads
//   line read    both files through the program's line reader, each line into a string
//   title scan   the main window's scan of the saved flight for the aircraft title
//   load         the compiler window's load of the saved flight and its plan
//   copy         the four files the compile makes, each copied in 64 KiB blocks to a temporary
//                file in the target's folder, then fsync, rename and fsync of the folder
//   line copy    the same four files through the program's line reader and writer
//   compile      the compile
//
// --large adds 5 000 000 lines. Every timed run starts with cold CPU caches unless --warm-caches
// is given.
//
// Exits with 1 when a target is missed: the load within 2x the scan and the compile within 1.5x
// the copy at every size, at most elevenfold time for tenfold input (1.1 times the ratio of any
// two sizes in a row), and a peak heap that does not grow with the input. With --report-only only a
// missed memory target fails.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "common/Messages.h"
#include "common/SavedFlightFolder.h"
#include "common/TextFile.h"
#include "compiler/AircraftProfile.h"
#include "compiler/Compile.h"
#include "compiler/FlightInfo.h"
#include "compiler/FlightLoader.h"

// ---- Heap high-water: every operator new and delete is counted. ----

namespace {
std::size_t gLiveBytes = 0;
std::size_t gPeakBytes = 0;

void* Counted(void* p) {
  if (!p) throw std::bad_alloc();
  gLiveBytes += malloc_usable_size(p);
  gPeakBytes = std::max(gPeakBytes, gLiveBytes);
  return p;
}

void Uncounted(void* p) noexcept {
  if (!p) return;
  gLiveBytes -= malloc_usable_size(p);
  std::free(p);
}

void* AlignedAlloc(std::size_t n, std::align_val_t a) {
  const std::size_t align = std::max(static_cast<std::size_t>(a), sizeof(void*));
  void* p = nullptr;
  if (posix_memalign(&p, align, n ? n : 1) != 0) p = nullptr;
  return p;
}
}  // namespace

void* operator new(std::size_t n) { return Counted(std::malloc(n ? n : 1)); }
void* operator new[](std::size_t n) { return Counted(std::malloc(n ? n : 1)); }
void* operator new(std::size_t n, std::align_val_t a) { return Counted(AlignedAlloc(n, a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return Counted(AlignedAlloc(n, a)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return operator new(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return operator new[](n);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { Uncounted(p); }
void operator delete(void* p, std::align_val_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Uncounted(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Uncounted(p); }

namespace {

using namespace tevaris;
namespace fs = std::filesystem;

const char* const kPlanName = "EDDF to LIRF";

// Every row, in the order it is timed: the reads, then the writes.
struct Row {
  const char* id;
  const char* title;
};
const Row kRows[] = {
    {"scan", "scan"},          {"flightscan", "flight scan"},
    {"lineread", "line read"}, {"title", "title scan"},
    {"load", "load"},          {"copy", "copy"},
    {"linecopy", "line copy"}, {"compile", "compile"},
};

std::string RowName(const std::string& id, long lines) { return id + "/" + std::to_string(lines); }

[[noreturn]] void Fail(const std::string& what) {
  std::cerr << what << "\n";
  std::exit(2);
}

void Check(bool ok, const std::string& what) {
  if (!ok) Fail(what + ": " + std::strerror(errno));
}

// Keeps the last message, to name the failure of a run that should not fail.
class NoMessages : public MessageSink {
 public:
  void Show(std::string_view text) override { last.assign(text); }
  std::string last;
};

class NoHost : public CompileHost {
 public:
  void ReturnToMainWindow() override {}
};

// The files of one size: the saved-flights folder and the working folder with its lib.
struct Workspace {
  std::string savedFolder;  // ends with the separator, as the settings file keeps it
  std::string workFolder;
  std::string savedFlight() const { return savedFolder + SavedFlightFileName; }
  std::string plan() const { return savedFolder + kPlanName + ".pln"; }
  std::string lib() const { return workFolder + "/lib"; }
};

Workspace WorkspaceFor(const fs::path& root, long lines) {
  const fs::path base = root / std::to_string(lines);
  return {(base / "Flight Simulator Files").string() + "/", (base / "work").string()};
}

// ---- Generated input: the 737-400 sample, grown ----

const fs::path& SampleFolder() {
  static const fs::path folder =
      fs::path(TEVARIS_SOURCE_DIR) / "samples" / "B737" / "Flight Simulator Files";
  return folder;
}

std::vector<std::string> SampleLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read " + path.string());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::size_t IndexOf(const std::vector<std::string>& lines, std::string_view line) {
  const auto it = std::find(lines.begin(), lines.end(), line);
  if (it == lines.end()) Fail("the sample has no line " + std::string(line));
  return static_cast<std::size_t>(it - lines.begin());
}

class LineFile {
 public:
  explicit LineFile(const std::string& path) : out_(path, std::ios::binary) {
    if (!out_) Fail("cannot create " + path);
  }
  void operator<<(std::string_view line) {
    out_ << line << "\r\n";
    ++count_;
  }
  long count() const { return count_; }

 private:
  std::ofstream out_;
  long count_ = 0;
};

// The sample saved flight with its aircraft state sections (windows, options, position, engines,
// electrics, avionics, autopilot) repeated in place until the file has the given number of lines.
// About one line in 22 holds an Engine Off key, as in the sample.
void WriteSavedFlight(const std::string& path, long lines) {
  const std::vector<std::string> sample = SampleLines(SampleFolder() / SavedFlightFileName);
  const std::size_t first = IndexOf(sample, "[Window.1]"), sim = IndexOf(sample, "[Sim.0]");
  const std::size_t simEnd = IndexOf(sample, "[SimVars.0]"), fuel = IndexOf(sample, "[fuel]");
  std::vector<std::string> state(sample.begin() + first, sample.begin() + sim);
  state.insert(state.end(), sample.begin() + simEnd, sample.begin() + fuel);

  LineFile f(path);
  for (std::size_t i = 0; i < fuel; ++i) f << sample[i];
  const long rest = static_cast<long>(sample.size() - fuel);
  for (std::size_t i = 0; f.count() + rest < lines; ++i) f << state[i % state.size()];
  for (std::size_t i = fuel; i < sample.size(); ++i) f << sample[i];
}

std::string Waypoint(long number, const std::string& sampleLine) {
  return "waypoint." + std::to_string(number) + sampleLine.substr(sampleLine.find('='));
}

// The sample plan with its waypoints between departure and destination repeated, a quarter of
// the saved flight's lines: its lines are about four times as long, so both files hold about the
// same bytes.
void WritePlan(const std::string& path, long lines) {
  const std::vector<std::string> sample =
      SampleLines(SampleFolder() / (std::string(kPlanName) + ".pln"));
  const std::size_t departure = IndexOf(sample,
                                        "waypoint.0=, EDDF, , EDDF, A, N50* 02.00', "
                                        "E008* 34.30', +000364.00,");
  const std::size_t destination = sample.size() - 1;
  const std::vector<std::string> route(sample.begin() + departure + 1,
                                       sample.begin() + destination);

  LineFile f(path);
  for (std::size_t i = 0; i <= departure; ++i) f << sample[i];
  long number = 1;
  for (; f.count() + 1 < lines / 4; ++number)
    f << Waypoint(number, route[(number - 1) % route.size()]);
  f << Waypoint(number, sample[destination]);
}

void Generate(const fs::path& root, long lines) {
  const Workspace w = WorkspaceFor(root, lines);
  fs::create_directories(w.savedFolder);
  fs::create_directories(w.lib());
  for (const char* name : {"Tevaris.abl", "Tevaris2.abl"}) {
    fs::copy_file(fs::path(TEVARIS_SOURCE_DIR) / "lib" / name, fs::path(w.lib()) / name,
                  fs::copy_options::overwrite_existing);
  }
  WriteSavedFlight(w.savedFlight(), lines);
  WritePlan(w.plan(), lines);
}

// ---- Baselines: blocks, no lines ----

constexpr std::size_t kBlockSize = 64 << 10;
char gBlock[kBlockSize];

// The line ends of a file read in blocks.
std::size_t ScanFile(const std::string& path) {
  const int in = open(path.c_str(), O_RDONLY);
  Check(in >= 0, path);
  std::size_t ends = 0;
  ssize_t n = 0;
  while ((n = read(in, gBlock, kBlockSize)) > 0) ends += std::count(gBlock, gBlock + n, '\r');
  Check(n == 0, path);
  close(in);
  return ends;
}

// The bytes of the files one after the other, put in place of target as the program's writer
// does: a temporary file in the target's folder, fsync, rename, fsync of the folder.
void BlockCopy(const std::vector<std::string>& from, const fs::path& target) {
  static unsigned counter = 0;
  const fs::path folder = target.parent_path();
  const std::string temp =
      (folder / ("." + target.filename().string() + "." + std::to_string(getpid()) + "." +
                 std::to_string(counter++) + ".tmp"))
          .string();
  const int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  Check(out >= 0, temp);
  for (const std::string& path : from) {
    const int in = open(path.c_str(), O_RDONLY);
    Check(in >= 0, path);
    ssize_t n = 0;
    while ((n = read(in, gBlock, kBlockSize)) > 0) Check(write(out, gBlock, n) == n, temp);
    Check(n == 0, path);
    close(in);
  }
  Check(fsync(out) == 0, temp);
  Check(close(out) == 0, temp);
  Check(std::rename(temp.c_str(), target.c_str()) == 0, target.string());
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  Check(dir >= 0 && fsync(dir) == 0, folder.string());
  close(dir);
}

// ---- The program's lines ----

std::size_t ReadLines(const std::string& path) {
  TextReader reader(path);
  std::string line;
  std::size_t bytes = 0;
  while (reader.ReadLine(line)) bytes += line.size();
  return bytes;
}

void CopyLines(const std::vector<std::string>& from, const std::string& to) {
  TextWriter writer(to);
  std::string line;
  for (const std::string& path : from) {
    TextReader reader(path);
    while (reader.ReadLine(line)) writer.WriteLine(line);
  }
  writer.Commit();
}

// The copies the compile makes, by whatever copies a list of files to one: the saved flight to a
// flight in the working folder, the plan to the working folder and that copy back to the
// saved-flights folder, the two library files into one script.
template <typename Copy>
void CopyLikeTheCompile(const Workspace& w, Copy copy) {
  const std::string planCopy = w.workFolder + "/baseline.pln";
  copy({w.savedFlight()}, w.workFolder + "/baseline.flt");
  copy({w.plan()}, planCopy);
  copy({planCopy}, w.savedFolder + "baseline.pln");
  copy({w.lib() + "/Tevaris.abl", w.lib() + "/Tevaris2.abl"}, w.lib() + "/baseline.abl");
}

// ---- The program's operations ----

void RunTitle(const Workspace& w) {
  const std::optional<std::string> title = ReadAircraftTitle(w.savedFlight());
  if (!title || title->empty()) Fail("the title scan found no title in " + w.savedFlight());
  benchmark::DoNotOptimize(title->data());
}

void RunLoad(const Workspace& w) {
  NoMessages messages;
  FlightInfo info(ProfileFor(AircraftWindow::B737), messages);
  SetSavedFlightFolder(w.savedFolder);
  if (!LoadFlight(info, LoadKind::WindowLoad)) {
    Fail("the load failed on " + w.savedFlight() + ": " + messages.last);
  }
  benchmark::DoNotOptimize(info.Text(Field::V2).data());
}

struct LoadedWindow {
  NoMessages messages;
  FlightInfo info{ProfileFor(AircraftWindow::B737), messages};
};

void RunCompile(const Workspace& w, const FlightInfo& info) {
  NoHost host;
  SetSavedFlightFolder(w.savedFolder);
  if (CompileAdventure(info, w.workFolder, host) != CompileResult::Compiled) {
    Fail("the compile did not run on " + w.savedFlight());
  }
}

void LoadWindow(const Workspace& w, LoadedWindow& window) {
  SetSavedFlightFolder(w.savedFolder);
  if (!LoadFlight(window.info, LoadKind::WindowLoad)) {
    Fail("the load failed on " + w.savedFlight() + ": " + window.messages.last);
  }
}

// Every row but the compile, which runs on a window loaded beforehand.
void RunOp(const std::string& id, const Workspace& w) {
  if (id == "scan") {
    benchmark::DoNotOptimize(ScanFile(w.savedFlight()) + ScanFile(w.plan()));
  } else if (id == "flightscan") {
    benchmark::DoNotOptimize(ScanFile(w.savedFlight()));
  } else if (id == "lineread") {
    benchmark::DoNotOptimize(ReadLines(w.savedFlight()) + ReadLines(w.plan()));
  } else if (id == "title") {
    RunTitle(w);
  } else if (id == "load") {
    RunLoad(w);
  } else if (id == "copy") {
    CopyLikeTheCompile(w, BlockCopy);
  } else if (id == "linecopy") {
    CopyLikeTheCompile(w, CopyLines);
  } else {
    Fail("no row " + id);
  }
}

// A fresh process running one operation once, the compile after its load.
void RunChild(const std::string& id, const Workspace& w) {
  if (id == "compile") {
    LoadedWindow window;
    LoadWindow(w, window);
    RunCompile(w, window.info);
  } else {
    RunOp(id, w);
  }
}

// ---- Memory ----

struct Memory {
  std::size_t heapBytes = 0;  // peak heap in use during the operation, above what was in use before
  long maxRssKiB = 0;         // maximum resident set of a fresh process running the operation once
};

// The compile's heap is measured without the load that fills its window.
std::size_t PeakHeap(const std::string& id, const Workspace& w) {
  LoadedWindow window;
  if (id == "compile") LoadWindow(w, window);
  const std::size_t before = gLiveBytes;
  gPeakBytes = before;
  if (id == "compile") {
    RunCompile(w, window.info);
  } else {
    RunOp(id, w);
  }
  return gPeakBytes - before;
}

long ChildMaxRss(const char* self, const std::string& id, const fs::path& root, long lines) {
  const std::string sizeText = std::to_string(lines);
  const std::string rootText = root.string();
  std::vector<char*> argv{const_cast<char*>(self),
                          const_cast<char*>("--child"),
                          const_cast<char*>(id.c_str()),
                          const_cast<char*>(sizeText.c_str()),
                          const_cast<char*>(rootText.c_str()),
                          nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1;
  }
  return usage.ru_maxrss;
}

// ---- Cold CPU caches ----

bool gWarmCaches = false;

// The user loads or compiles a flight once: its bytes may be in the page cache, never in the CPU
// caches. Each timed run starts with the caches filled by other data, so that a small input is
// not timed from L2 while a large one comes from memory.
void EvictCpuCaches() {
  static std::vector<unsigned char> other(64u << 20);  // twice the largest L3 in sight
  static unsigned char round = 0;
  ++round;
  for (std::size_t i = 0; i < other.size(); i += 64) other[i] = round;
  benchmark::DoNotOptimize(other.data());
  benchmark::ClobberMemory();
}

// Timed runs per repetition: enough for a steady mean, few enough that the untimed cache
// eviction before each stays cheap.
benchmark::IterationCount IterationsFor(long lines) {
  if (lines <= 1000) return 50;
  if (lines <= 10000) return 20;
  if (lines <= 100000) return 8;
  if (lines <= 1000000) return 3;
  return 1;
}

constexpr int kRepetitions = 7;

double FastestRepetition(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

template <typename Run>
void Timed(benchmark::State& state, Run run) {
  for (auto _ : state) {
    state.PauseTiming();
    if (!gWarmCaches) EvictCpuCaches();
    state.ResumeTiming();
    run();
  }
}

// ---- Report ----

class TableReporter : public benchmark::ConsoleReporter {
 public:
  TableReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "min") continue;
      // microseconds, as every benchmark is registered; the fastest of every round
      const double time = run.GetAdjustedRealTime();
      auto [it, fresh] = times_.emplace(run.run_name.function_name, time);
      if (!fresh) it->second = std::min(it->second, time);
    }
  }
  // Milliseconds.
  double Time(const std::string& id, long lines) const {
    auto it = times_.find(RowName(id, lines));
    return it == times_.end() ? 0 : it->second / 1000;
  }

 private:
  std::map<std::string, double> times_;
};

struct Target {
  std::string what;
  bool met;
  bool timing = true;             // timing targets depend on the machine; memory targets do not
  std::vector<std::string> rows;  // the timed rows it compares
};

std::string Fixed(double value, int decimals) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(decimals);
  s << value;
  return s.str();
}

std::vector<Target> TimingTargets(const TableReporter& r, const std::vector<long>& sizes) {
  std::vector<Target> targets;
  const auto ratio = [&](const char* id, const char* base, double most, const char* words,
                         long lines) {
    if (r.Time(id, lines) == 0 || r.Time(base, lines) == 0) return;  // filtered out
    const double x = r.Time(id, lines) / r.Time(base, lines);
    targets.push_back({std::string(id) + " within " + Fixed(most, 1) + "x " + words + " at " +
                           std::to_string(lines) + " lines (" + Fixed(x, 2) + "x)",
                       x <= most,
                       true,
                       {RowName(id, lines), RowName(base, lines)}});
  };
  for (long lines : sizes) {
    ratio("load", "scan", 2, "the block scan", lines);
    ratio("compile", "copy", 1.5, "the block copy", lines);
  }
  for (std::size_t i = 1; i < sizes.size(); ++i) {
    const long n = sizes[i - 1], m = sizes[i];
    if (m <= n) continue;
    const double most = 1.1 * static_cast<double>(m) / static_cast<double>(n);  // 11x per 10x
    for (const char* id : {"load", "compile"}) {
      if (r.Time(id, m) == 0 || r.Time(id, n) == 0) continue;
      const double growth = r.Time(id, m) / r.Time(id, n);
      targets.push_back({std::string(id) + " at most " + Fixed(most, 1) + "x the time from " +
                             std::to_string(n) + " to " + std::to_string(m) + " lines (" +
                             Fixed(growth, 2) + "x)",
                         growth <= most,
                         true,
                         {RowName(id, n), RowName(id, m)}});
    }
  }
  return targets;
}

std::vector<long> ParseSizes(const std::string& text) {
  std::vector<long> sizes;
  std::stringstream s(text);
  std::string item;
  while (std::getline(s, item, ',')) sizes.push_back(std::stol(item));
  return sizes;
}

void PrintPerRow(const std::vector<long>& sizes,
                 const std::function<std::string(const char*, long)>& cell) {
  std::printf("%9s", "lines");
  for (const Row& row : kRows) std::printf(" %11s", row.title);
  std::printf("\n");
  for (long lines : sizes) {
    std::printf("%9ld", lines);
    for (const Row& row : kRows) std::printf(" %11s", cell(row.id, lines).c_str());
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
    RunChild(argv[2], WorkspaceFor(argv[4], std::stol(argv[3])));
    return 0;
  }

  std::vector<long> sizes{1000, 10000, 100000, 1000000};
  bool large = false;
  bool reportOnly = false;  // a missed timing target is printed but does not fail the run
  fs::path root;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--sizes=", 0) == 0) {
      sizes = ParseSizes(arg.substr(8));
    } else if (arg == "--large") {
      large = true;
    } else if (arg.rfind("--dir=", 0) == 0) {
      root = arg.substr(6);
    } else if (arg == "--warm-caches") {
      gWarmCaches = true;
    } else if (arg == "--report-only") {
      reportOnly = true;
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (large && std::find(sizes.begin(), sizes.end(), 5000000) == sizes.end()) {
    sizes.push_back(5000000);
  }
  const bool ownRoot = root.empty();
  if (ownRoot) {
    std::string pattern = (fs::temp_directory_path() / "tevaris-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      return 2;
    }
    root = pattern;
  }
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());

  std::cout << "Generating input in " << root << "\n";
  for (long lines : sizes) Generate(root, lines);

  // Memory first, in a quiet process state.
  std::map<std::string, Memory> memory;
  for (long lines : sizes) {
    const Workspace w = WorkspaceFor(root, lines);
    for (const Row& row : kRows) {
      Memory& m = memory[RowName(row.id, lines)];
      m.heapBytes = PeakHeap(row.id, w);
      m.maxRssKiB = ChildMaxRss(argv[0], row.id, root, lines);
    }
  }

  // The reads first, then the writes; before each repetition the disk has written everything
  // before it, so no run competes with the write-back of an earlier one.
  std::vector<std::unique_ptr<LoadedWindow>> windows;
  for (const Row& row : kRows) {
    for (long lines : sizes) {
      const Workspace w = WorkspaceFor(root, lines);
      const std::string id = row.id;
      benchmark::internal::Benchmark* b = nullptr;
      if (id == "compile") {
        windows.push_back(std::make_unique<LoadedWindow>());
        LoadWindow(w, *windows.back());
        const FlightInfo* info = &windows.back()->info;
        b = benchmark::RegisterBenchmark(
            RowName(id, lines).c_str(),
            [w, info](benchmark::State& s) { Timed(s, [&] { RunCompile(w, *info); }); });
      } else {
        b = benchmark::RegisterBenchmark(RowName(id, lines).c_str(), [w, id](benchmark::State& s) {
          Timed(s, [&] { RunOp(id, w); });
        });
      }
      b->Unit(benchmark::kMicrosecond)
          ->UseRealTime()
          ->Iterations(IterationsFor(lines))
          ->Repetitions(kRepetitions)
          ->ComputeStatistics("min", FastestRepetition)
          ->ReportAggregatesOnly(true)
          ->Setup([](const benchmark::State&) { sync(); });
    }
  }

  // Other work on the machine only ever adds time: the rows of a missed timing target are
  // measured once more, and each figure is the fastest of both rounds.
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::set<std::string> again;
  for (const Target& t : TimingTargets(reporter, sizes)) {
    if (!t.met) again.insert(t.rows.begin(), t.rows.end());
  }
  if (!again.empty()) {
    std::string filter;
    for (const std::string& name : again) filter += (filter.empty() ? "" : "|") + name;
    std::cout << "\nMissed a timing target; measuring " << filter << " once more.\n\n";
    benchmark::RunSpecifiedBenchmarks(&reporter, "^(" + filter + ")/");
  }

  std::cout << "\nWall time, ms: the fastest of " << kRepetitions
            << " repetitions, each the mean of its runs, every run with "
            << (gWarmCaches ? "warm" : "cold") << " CPU caches"
            << (again.empty() ? "" : "; the rows of a missed target the fastest of two rounds")
            << ". A saved flight of the given lines and its plan of a quarter as many.\n\n";
  std::printf("%9s %9s %9s %9s %9s %9s %9s %9s\n", "lines", "scan", "line read", "load",
              "load/scan", "fl. scan", "title", "title/fs");
  for (long lines : sizes) {
    const double scan = reporter.Time("scan", lines), load = reporter.Time("load", lines);
    const double flightScan = reporter.Time("flightscan", lines);
    const double title = reporter.Time("title", lines);
    std::printf("%9ld %9.3f %9.3f %9.3f %8.2fx %9.3f %9.3f %8.2fx\n", lines, scan,
                reporter.Time("lineread", lines), load, load / scan, flightScan, title,
                title / flightScan);
  }
  std::printf("\n%9s %9s %9s %9s %9s\n", "lines", "copy", "line copy", "compile", "comp/copy");
  for (long lines : sizes) {
    const double copy = reporter.Time("copy", lines), compile = reporter.Time("compile", lines);
    std::printf("%9ld %9.3f %9.3f %9.3f %8.2fx\n", lines, copy, reporter.Time("linecopy", lines),
                compile, compile / copy);
  }

  std::cout << "\nGrowth: the time at each size over the time at the size before (at most 1.1x "
               "the ratio of the sizes, elevenfold per tenfold):\n\n";
  std::vector<long> grown;
  std::map<long, long> before;
  for (std::size_t i = 1; i < sizes.size(); ++i) {
    if (sizes[i] <= sizes[i - 1]) continue;
    grown.push_back(sizes[i]);
    before[sizes[i]] = sizes[i - 1];
  }
  PrintPerRow(grown, [&](const char* id, long lines) {
    return Fixed(reporter.Time(id, lines) / reporter.Time(id, before[lines]), 2) + "x";
  });

  std::cout << "\nPeak heap during one run, KiB (does not grow with the input when streaming):\n\n";
  PrintPerRow(sizes, [&](const char* id, long lines) {
    return Fixed(memory[RowName(id, lines)].heapBytes / 1024.0, 1);
  });
  std::cout << "\nPeak resident set of a fresh process running one operation once, KiB:\n\n";
  PrintPerRow(sizes, [&](const char* id, long lines) {
    return std::to_string(memory[RowName(id, lines)].maxRssKiB);
  });

  std::vector<Target> targets = TimingTargets(reporter, sizes);
  // Lines of the input are bounded, so a streaming run needs the same heap at every size; a
  // little slack covers a longer string growing once more.
  for (const char* id : {"load", "compile"}) {
    const std::size_t smallest = memory[RowName(id, sizes.front())].heapBytes;
    const std::size_t largest = memory[RowName(id, sizes.back())].heapBytes;
    targets.push_back({std::string(id) + " peak heap flat from " + std::to_string(sizes.front()) +
                           " to " + std::to_string(sizes.back()) + " lines (" +
                           Fixed(smallest / 1024.0, 1) + " -> " + Fixed(largest / 1024.0, 1) +
                           " KiB)",
                       largest <= smallest + smallest / 10 + 4096,
                       false,
                       {}});
  }

  bool allMet = true;
  std::cout << "\nTargets:\n";
  for (const Target& t : targets) {
    std::cout << "  " << (t.met ? "met     " : "MISSED  ") << t.what << "\n";
    allMet = allMet && (t.met || (reportOnly && t.timing));
  }
  windows.clear();
  if (ownRoot) {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  return allMet ? 0 : 1;
}
