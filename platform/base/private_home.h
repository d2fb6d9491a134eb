// Keeps the application's home private to the user who runs it, as the phone's sandbox does:
// chat contents, caches, logs and the session live there, and a shared machine has other
// users. Thread-safe.
#pragma once

namespace base {

// From now on every file the process creates is readable by its user only (umask 077, so the
// stores' own files too), the home exists at mode 0700, and an existing home where anything
// is open to others is narrowed: directories to 0700, files to 0600, with a log line. Called
// as the application launches.
void makeHomePrivate();

}  // namespace base
