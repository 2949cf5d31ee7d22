#pragma once

// Things that stand where a program expects a file: FIFOs and sockets, and a watch on any step
// that might wait on one.
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#endif

namespace tevaris::oddfiles {

namespace fs = std::filesystem;

#ifndef _WIN32

inline bool MakeFifo(const fs::path& path) { return mkfifo(path.c_str(), 0644) == 0; }

// A listening socket bound at path; the descriptor, to close at the end.
inline int MakeSocket(const fs::path& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  return fd;
}

// Runs step and tells whether it ended within a second. A step that waits on the FIFO at fifo
// is let go by opening its writing end, so the test ends either way.
inline bool EndsWithinASecond(const fs::path& fifo, const std::function<void()>& step) {
  std::exception_ptr thrown;
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  std::thread worker([&] {
    try {
      step();
    } catch (...) {
      thrown = std::current_exception();
    }
    done.set_value();
  });
  using namespace std::chrono_literals;
  const bool inTime = finished.wait_for(1s) == std::future_status::ready;
  while (finished.wait_for(50ms) != std::future_status::ready) {
    const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) close(fd);
  }
  worker.join();
  if (thrown) std::rethrow_exception(thrown);
  return inTime;
}

#endif

}  // namespace tevaris::oddfiles
