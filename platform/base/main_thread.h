// The check behind "main thread only": TVL_ASSERT_MAIN_THREAD() at an entry point aborts, naming
// the function, when it runs on another thread than the main loop's. Active in the sanitizer
// build, where every test runs (TVL_THREAD_CHECKS is then 1); elsewhere it compiles to nothing,
// so hot paths pay nothing in release.
#pragma once

#include "platform/base/run_loop.h"

namespace base {

// A base of the classes that live on the main thread only (the screens): the notification
// centre checks the thread before it calls such a target.
class MainThreadBound {};

}  // namespace base

namespace base::detail {

[[noreturn]] void failMainThreadCheck(const char* function, const char* file, int line);

}  // namespace base::detail

#if defined(__SANITIZE_ADDRESS__)
#define TVL_THREAD_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TVL_THREAD_CHECKS 1
#endif
#endif
#ifndef TVL_THREAD_CHECKS
#define TVL_THREAD_CHECKS 0
#endif

#if TVL_THREAD_CHECKS
#define TVL_ASSERT_MAIN_THREAD()                                         \
  do {                                                                   \
    if (!::base::isMainThread()) {                                       \
      ::base::detail::failMainThreadCheck(__func__, __FILE__, __LINE__); \
    }                                                                    \
  } while (false)
#else
#define TVL_ASSERT_MAIN_THREAD() \
  do {                           \
  } while (false)
#endif
