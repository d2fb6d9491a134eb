// The main thread's CPU of a conversation, as the client program spends it: each script of
// bench/conversation/ (opening one of two short messages, opening one holding a 64 KiB text,
// thirty opens and backs, forty messages arriving into an open one) walks a fresh client in
// script mode and prints what its cpu-start / cpu-at-most pair measured. With several
// `--client NAME=PATH`, every client runs every script in turn, round after round, so that a
// machine's changing load falls on all of them alike (scripts/bench-against builds an earlier
// commit's client for this). Prints each script's median and range for each client, in ms.
//
//   conversation_bench [--runs N] [--client NAME=PATH]... [SCRIPT-NAME]...
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kScriptsDir = TVL_SOURCE_DIR "/bench/conversation";
// What script mode prints at cpu-at-most: "script: 0.123 s of the main thread's CPU since ...".
constexpr std::string_view kMeasuredStart = "script: ";
constexpr std::string_view kMeasuredEnd = " s of the main thread's CPU since cpu-start";

struct Client {
  std::string name;
  std::string path;
};

struct Options {
  int runs = 7;
  std::vector<Client> clients;
  std::vector<std::string> scripts;  // names without ".script"
};

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--runs" && hasValue) {
      options.runs = std::atoi(argv[++i]);
      if (options.runs < 1) return std::nullopt;
    } else if (arg == "--client" && hasValue) {
      std::string value = argv[++i];
      size_t equals = value.find('=');
      if (equals == std::string::npos || equals == 0) return std::nullopt;
      options.clients.push_back({value.substr(0, equals), value.substr(equals + 1)});
    } else if (arg.starts_with("-")) {
      return std::nullopt;
    } else {
      options.scripts.push_back(arg);
    }
  }
  if (options.clients.empty()) options.clients.push_back({"this", TVL_CLIENT_BINARY});
  if (options.scripts.empty()) {
    for (const auto& entry : fs::directory_iterator(kScriptsDir)) {
      if (entry.path().extension() == ".script")
        options.scripts.push_back(entry.path().stem().string());
    }
    std::sort(options.scripts.begin(), options.scripts.end());
  }
  return options;
}

// Runs `argv` with its standard output and error read into `out`; its exit status.
int runCapturing(const std::vector<std::string>& argv, std::string* out) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) out->append(buffer, n);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The seconds the script's cpu-at-most step printed, or none when the script failed.
std::optional<double> runOnce(const Client& client, const std::string& script) {
  std::string home = (fs::temp_directory_path() / "conversation_bench_XXXXXX").string();
  if (!mkdtemp(home.data())) return std::nullopt;
  std::string out;
  int status = runCapturing(
      {client.path, "--headless", "--home", home, "--script",
       std::string(kScriptsDir) + "/" + script + ".script", "--output", home + "/output"},
      &out);
  std::error_code ec;
  fs::remove_all(home, ec);
  size_t end = out.rfind(kMeasuredEnd);
  size_t start = end == std::string::npos ? end : out.rfind(kMeasuredStart, end);
  if (status != 0 || start == std::string::npos) {
    // The client's last lines say which step failed and why.
    size_t tail = out.size() > 2000 ? out.size() - 2000 : 0;
    std::fprintf(stderr, "%s: %s failed (exit %d):\n%s\n", client.name.c_str(), script.c_str(),
                 status, out.c_str() + tail);
    return std::nullopt;
  }
  return std::strtod(out.c_str() + start + kMeasuredStart.size(), nullptr);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> options = parseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: conversation_bench [--runs N] [--client NAME=PATH]... [SCRIPT-NAME]...\n");
    return 2;
  }
  // Seconds by script, then by client name.
  std::map<std::string, std::map<std::string, std::vector<double>>> spent;
  bool failed = false;
  for (int run = 1; run <= options->runs; ++run) {
    for (const auto& script : options->scripts) {
      for (const auto& client : options->clients) {
        std::optional<double> seconds = runOnce(client, script);
        if (!seconds) {
          failed = true;
          continue;
        }
        spent[script][client.name].push_back(*seconds);
        std::printf("run %d  %-14s %-10s %8.1f ms\n", run, script.c_str(), client.name.c_str(),
                    *seconds * 1000);
        std::fflush(stdout);
      }
    }
  }
  std::printf("\nthe main thread's CPU, ms: median (lowest-highest) of %d runs\n", options->runs);
  for (const auto& script : options->scripts) {
    std::printf("%-14s", script.c_str());
    for (const auto& client : options->clients) {
      const std::vector<double>& values = spent[script][client.name];
      if (values.empty()) {
        std::printf("  %s: failed", client.name.c_str());
        continue;
      }
      auto [low, high] = std::minmax_element(values.begin(), values.end());
      std::printf("  %s: %.1f (%.1f-%.1f)", client.name.c_str(), median(values) * 1000, *low * 1000,
                  *high * 1000);
    }
    std::printf("\n");
  }
  return failed ? 1 : 0;
}
