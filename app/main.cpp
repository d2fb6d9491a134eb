#include "app/client_main.h"

int main(int argc, char** argv) {
  return client::clientMain(argc, argv);
}

// Fontconfig and pango keep their font caches for the life of the process, and pango's font map
// is never freed; the session-bus library (SDL's, for input methods) keeps a connection's
// blocks. LeakSanitizer would report those at exit.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\n"
         "leak:libdbus-1.so\n";
}
