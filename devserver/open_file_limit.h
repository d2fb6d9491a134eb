// The process at its open-file limit, said once on the log: then no connection is taken (they
// wait) and no file can be read, so the server answers 503 rather than as if a file were
// missing. Thread-safe.
#pragma once

#include <mutex>

namespace devserver {

class OpenFileLimit {
 public:
  // After a file could not be read: whether for want of open files (then said, once).
  bool reachedAfterFailedRead();
  // A connection could not be taken for want of open files (said, once).
  void refusedConnection();

 private:
  void tell();
  std::once_flag told_;
};

}  // namespace devserver
