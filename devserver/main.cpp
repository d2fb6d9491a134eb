// The local server stand-in as a program, for running the client by hand:
//   devserver [--fixtures DIR] [--port N] [--web DIR] [--im-state FILE [--im-fresh]]
//             [--im-seed FILE] [--im-max-message BYTES]
// Listens on 127.0.0.1 (port 8600 unless told) until interrupted. The messaging relay keeps its
// state in the --im-state store, written at every change (a new store, or a run without one,
// starts from the seed, devserver/im_seed.json unless told; the seed's profiles are read at
// every start). A state file that cannot be read stops the start, unless --im-fresh moves it
// aside and starts anew. A client's message body over --im-max-message bytes (64 KiB unless
// told) is refused.
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "devserver/dev_server.h"

namespace {

int usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--fixtures DIR] [--port N] [--web DIR] [--im-state FILE [--im-fresh]] "
               "[--im-seed FILE] [--im-max-message BYTES]\n",
               program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  devserver::DevServer::Options options;
  options.port = 8600;
  options.fixturesDir = "devserver/fixtures";
  options.keepAlive = true;
  if (std::filesystem::is_directory("devserver/web")) options.webRoot = "devserver/web";
  // Outside the fixtures, which anyone may fetch.
  options.messaging.seedFile = "devserver/im_seed.json";
  options.messaging.profilesFile = options.messaging.seedFile;

  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return usage(argv[0]), 0;
    if (arg == "--im-fresh") {
      options.messaging.startAfresh = true;
      continue;
    }
    if (i + 1 >= argc) return usage(argv[0]);
    std::string value = argv[++i];
    if (arg == "--fixtures") {
      options.fixturesDir = value;
    } else if (arg == "--im-state") {
      options.messaging.stateFile = value;
    } else if (arg == "--im-seed") {
      options.messaging.seedFile = value;
      options.messaging.profilesFile = value;
    } else if (arg == "--im-max-message") {
      // Digits only: strtoull takes " -1" as the largest value, and answers that value for one
      // out of range too; either would be no limit at all.
      char* end = nullptr;
      errno = 0;
      unsigned long long bytes = std::strtoull(value.c_str(), &end, 10);
      bool digits = !value.empty() && value[0] >= '0' && value[0] <= '9';
      if (*end != '\0' || !digits || bytes == 0 || errno == ERANGE) {
        return usage(argv[0]);
      }
      options.messaging.maxMessageBytes = static_cast<size_t>(bytes);
    } else if (arg == "--web") {
      options.webRoot = value;
    } else if (arg == "--port") {
      char* end = nullptr;
      long port = std::strtol(value.c_str(), &end, 10);
      if (*end != '\0' || port < 0 || port > 65535) return usage(argv[0]);
      options.port = static_cast<int>(port);
    } else {
      return usage(argv[0]);
    }
  }
  if (!std::filesystem::is_directory(options.fixturesDir)) {
    std::fprintf(stderr, "devserver: no fixtures directory %s\n", options.fixturesDir.c_str());
    return 1;
  }

  // Two connections a client: as many open files as the system lets this process have.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  // Blocked before the server's threads exist, so only sigwait() below sees them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  devserver::DevServer server(options);
  if (!server.start()) {
    std::fprintf(stderr,
                 "devserver: did not start: the port %d is taken or the messaging state cannot be "
                 "used (see above; --im-fresh sets a damaged state aside)\n",
                 options.port);
    return 1;
  }
  std::printf("devserver: listening on %s (fixtures %s%s%s)\n", server.baseURL().c_str(),
              options.fixturesDir.c_str(), options.webRoot.empty() ? "" : ", web ",
              options.webRoot.c_str());
  std::fflush(stdout);

  int received = 0;
  sigwait(&signals, &received);
  std::printf("devserver: stopping\n");
  server.stop();
  return 0;
}
