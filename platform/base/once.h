// Once-only initialisation, thread-safe: the first caller runs the function, every other caller
// waits until it has finished. A function-local static is the usual form for a singleton; this
// is for the places that keep a flag of their own:
//   static base::OnceFlag once;
//   base::dispatchOnce(once, [] { ... });
#pragma once

#include <mutex>
#include <utility>

namespace base {

using OnceFlag = std::once_flag;

template <class F>
void dispatchOnce(OnceFlag& flag, F&& f) {
  std::call_once(flag, std::forward<F>(f));
}

}  // namespace base
