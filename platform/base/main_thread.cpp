/*
 * Reports a failed main-thread check on standard error as file, line and function, then aborts.
 */
#include "platform/base/main_thread.h"

#include <cstdio>
#include <cstdlib>

namespace base::detail {

void failMainThreadCheck(const char* function, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: %s called off the main thread\n", file, line, function);
  std::abort();
}

}  // namespace base::detail
