// Two real clients on one server: tvl_client processes in script mode, each with a home of its
// own, signed in as two users through the chat tab. The first writes to the second from an
// invitation's detail; the second sees it arrive and opens it; then a third client signs in with
// the first one's account, which forces the first out. Each step waits for what the server
// records or for a client to finish, never for a stretch of time.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "devserver/dev_server.h"
#include "tests/support/test_environment.h"

extern char** environ;

namespace {

constexpr char kLogin[] = "interface=UserManager&api=Login";
// A guard against a client that hangs, far above a slow sanitizer run.
constexpr double kGuardSeconds = 600;

base::Value loginAnswer(const std::string& id, const std::string& name,
                        const std::string& password) {
  return {{"code", 200},
          {"msg", "登录成功"},
          {"data",
           {{"userID", id},
            {"userName", name},
            {"userSex", "1"},
            {"imName", id},
            {"imPwd", password},
            {"accountStatus", 1}}}};
}

// One tvl_client in script mode, its output in the artifacts.
class Client {
 public:
  Client(const std::string& name, const std::string& serverURL) {
    std::string out = tvltest::artifactDir() + "/two_clients/" + name;
    std::string home = tvltest::home() + "/" + name;
    std::filesystem::create_directories(out);
    std::string script =
        tvltest::sourceDir() + "/tests/app/scripts/two_clients/" + name + ".script";
    std::vector<std::string> args = {binary(),  "--headless", "--home", home,       "--server",
                                     serverURL, "--script",   script,   "--output", out};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"TVL_KEYCHAIN_STORE=file"};
    for (char** e = environ; *e; ++e) {
      if (std::string(*e).rfind("TVL_KEYCHAIN_STORE=", 0) != 0) env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    std::string log = out + "/output.txt";
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    started_ = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&files);
    log_ = log;
  }
  ~Client() {
    if (started_ && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  bool started() const { return started_; }
  const std::string& log() const { return log_; }

  // Waits for the client to end; its exit status, or -1 when it was still running at the guard.
  int wait() {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kGuardSeconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

 private:
  static std::string binary() {
    const char* path = std::getenv("TVL_CLIENT");
    return path ? path : "";
  }

  pid_t pid_ = 0;
  bool started_ = false;
  bool exited_ = false;
  std::string log_;
};

// Waits until the server has answered `count` logins.
bool loginsAnswered(devserver::DevServer& server, size_t count) {
  return server.waitForAnswers(kLogin, count, kGuardSeconds);
}

TEST(TwoClientsTest, AMessageArrivesAndASecondSignInForcesTheFirstOut) {
  ASSERT_NE(std::getenv("TVL_CLIENT"), nullptr) << "the client program's path is not set";
  devserver::DevServer::Options options;
  options.fixturesDir = tvltest::sourceDir() + "/devserver/fixtures";
  options.webRoot = tvltest::sourceDir() + "/devserver/web";
  devserver::DevServer server(options);
  ASSERT_TRUE(server.start());

  // The invitation detail's launcher is 20000: the receiver.
  server.addOneTimeAnswer(kLogin, devserver::Answer::json(loginAnswer("10001", "林晓雨", "pwA")));
  Client sender("sender", server.baseURL());
  ASSERT_TRUE(sender.started());
  ASSERT_TRUE(loginsAnswered(server, 1));

  server.addOneTimeAnswer(kLogin, devserver::Answer::json(loginAnswer("20000", "小林", "pwB")));
  Client receiver("receiver", server.baseURL());
  ASSERT_TRUE(receiver.started());
  ASSERT_TRUE(loginsAnswered(server, 2));
  EXPECT_EQ(receiver.wait(), 0) << "see " << receiver.log();
  EXPECT_GE(server.requestCount("/im/send"), 1u);

  server.addOneTimeAnswer(kLogin, devserver::Answer::json(loginAnswer("10001", "林晓雨", "pwA")));
  Client third("third", server.baseURL());
  ASSERT_TRUE(third.started());
  EXPECT_EQ(third.wait(), 0) << "see " << third.log();
  EXPECT_EQ(sender.wait(), 0) << "see " << sender.log();
  server.stop();
}

}  // namespace
