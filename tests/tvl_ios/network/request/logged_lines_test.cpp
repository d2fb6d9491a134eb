// The log lines that carry an answer (failure lines, "data:" lines, the printed answers): however
// big the answer, each line's text stays within the cap, and its secrets are masked.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/app_directories.h"
#include "platform/base/file_io.h"
#include "tests/tvl_ios/network/request_layer_fixture.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/chat/tribe/shared/TVLTribeMembersInfoManager.h"
#include "tvl_ios/chat/tribe/tribe_info/TVLDeleteGroupManager.h"
#include "tvl_ios/network/request/AIFAnswerConsole.h"
#include "tvl_ios/people/shared/TVLFriendsManagers.h"

namespace {

using base::Value;

// Written in every form the log must hide.
const char* const kSecrets[] = {"pw-secret", "tok-secret",    "13812345678",
                                "1234-5678", "139 8765 4321", "1990-01-02"};

// A record with a secret under each masked key and mobile numbers inside texts.
Value secretRecord() {
  return {{"password", "pw-secret"},
          {"token", "tok-secret"},
          {"mobile", "13812345678"},
          {"birthday", "1990-01-02"},
          {"note", "call 138-1234-5678 or +86 139 8765 4321"},
          {"contact", 13812345678LL}};
}

// About `bytes` of rows, a secret record first and last.
Value bigData(size_t bytes) {
  Value rows = Value::array({secretRecord()});
  const std::string filler(1000, 'x');
  for (size_t size = 0; size < bytes; size += filler.size() + 20) {
    rows.push_back({{"filler", filler}});
  }
  rows.push_back(secretRecord());
  return rows;
}

class LoggedLinesTest : public reqtest::RequestLayerTest {
 protected:
  void call(RTAPIBaseManager& manager) {
    manager.setDelegate(screen);
    manager.setParamSource(screen);
    const int before = screen->successes + screen->failures;
    manager.loadData();
    ASSERT_TRUE(pumpUntil([&] { return screen->successes + screen->failures > before; }));
  }
  // Every line of the log and of the one rotated before it.
  static std::vector<std::string> logLines() {
    std::vector<std::string> lines;
    const std::string log = base::AppDirectories::home() + "/log/system.log";
    for (const std::string& path : {log + ".1", log}) {
      std::istringstream text(base::readFile(path).value_or(""));
      for (std::string line; std::getline(text, line);) lines.push_back(line);
    }
    return lines;
  }
  // A line without the time and level the log puts in front ("2026-12-15 18:37:42.123 [INFO] ").
  static std::string textOf(const std::string& line) {
    size_t level = line.find(" [");
    size_t end = level == std::string::npos ? std::string::npos : line.find("] ", level);
    return end == std::string::npos ? line : line.substr(end + 2);
  }
  std::shared_ptr<reqtest::Screen> screen = std::make_shared<reqtest::Screen>(journal);
};

TEST_F(LoggedLinesTest, BigAnswersWithSecretsGiveShortMaskedLines) {
  const Value big = {{"code", 400},
                     {"msg", "请稍后再试 138-1234-5678"},
                     {"data", {{"user", secretRecord()}, {"rows", bigData(5 << 20)}}}};
  const Value bigMessage = {
      {"code", 500}, {"msg", "成员 +86 139 8765 4321 " + std::string(100000, 'm') + " pw-secret"}};
  const Value bigSuccess = {{"code", 200}, {"data", bigData(200000)}};
  struct Case {
    std::shared_ptr<RTAPIBaseManager> manager;
    Value answer;
    const char* line;  // the start of the line the manager writes
  };
  const Case cases[] = {
      {TVLFriendsManager::create(), big, "ERROR:"},
      {TVLTribeMembersInfoManager::create(), bigMessage, "ERROR:成员 "},
      {TVLOperateFriendsManager::create(), bigSuccess, "data:"},
      {TVLDeleteGroupManager::create(), bigSuccess, "data:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manager->methodName());
    server->addOneTimeAnswer(c.manager->methodName(), devserver::Answer::json(c.answer));
    call(*c.manager);
  }
  TVLLog::flush();

  const std::vector<std::string> lines = logLines();
  for (const Case& c : cases) {
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return textOf(line).rfind(c.line, 0) == 0;
    })) << c.manager->methodName();
  }
  for (const std::string& line : lines) {
    EXPECT_LE(textOf(line).size(), kAIFLoggedAnswerBytes) << line.substr(0, 200);
    for (const char* secret : kSecrets) {
      EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in " << line.substr(0, 200);
    }
  }
}

}  // namespace
