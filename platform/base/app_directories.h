// The application's directories, all under one home directory (the "home" setting):
// documents, library, caches, temporary files and the preferences. Each is created on first
// request. Thread-safe.
#pragma once

#include <string>

namespace base {

class AppDirectories {
 public:
  static std::string home();
  static std::string documents();
  static std::string library();
  static std::string caches();
  static std::string temporary();
  static std::string preferences();  // library/Preferences

 private:
  static std::string ensure(const std::string& relative);
};

}  // namespace base
