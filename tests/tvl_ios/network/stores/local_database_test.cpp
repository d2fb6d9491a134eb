// The local database base, the configuration request and the error texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/tvl_ios/network/request_layer_fixture.h"
#include "tvl_ios/network/request/TVLError.h"
#include "tvl_ios/network/services/TVLGetConfigManager.h"
#include "tvl_ios/network/stores/TVLBaseDAO.h"

namespace {

using base::Value;

// A table whose name would break SQL built by formatting.
constexpr const char* kTable = "note's";
// The table is created only when the DAO does not find it; this statement has no IF NOT EXISTS, so
// running it twice would fail.
constexpr const char* kCreate = "CREATE TABLE \"note's\" (id INTEGER PRIMARY KEY, body TEXT);";

// Records what a callback delivered; called stays false if the callback never ran.
struct Result {
  bool called = false;
  bool success = false;
  std::optional<std::vector<Value>> records;
  std::optional<TVLDatabaseError> error;
};

Result update(const TVLBaseDAO& dao, const std::string& sql, const Value& params) {
  Result result;
  // The lambda captures result by reference, so the result is complete only if the DAO calls back
  // before returning, as the called checks expect.
  dao.update(sql, params, [&](bool success, const std::optional<TVLDatabaseError>& error) {
    result = {true, success, std::nullopt, error};
  });
  return result;
}

Result query(const TVLBaseDAO& dao, const std::string& sql) {
  Result result;
  dao.query(sql, [&](const std::optional<std::vector<Value>>& records,
                     const std::optional<TVLDatabaseError>& error) {
    // A query has no separate flag, so delivered records count as success.
    result = {true, records.has_value(), records, error};
  });
  return result;
}

TEST(TVLBaseDAOTest, TheTableIsCreatedOnceAndRowsBecomeRecords) {
  TVLBaseDAO dao(kTable, kCreate);
  Result inserted =
      update(dao, "INSERT INTO \"note's\" (body) VALUES (:body);", Value{{"body", "周末爬山"}});
  // On failure the database's message is printed with the assertion.
  ASSERT_TRUE(inserted.success) << inserted.error->message;

  // A second object finds the table (creating it again would fail) and maps each row.
  TVLBaseDAO again(kTable, kCreate);
  // Each row is mapped through this function, here to its body column, so the records are plain
  // strings.
  again.setDomainClass([](const Value& row) { return row["body"]; });
  Result rows = query(again, "SELECT body FROM \"note's\";");
  ASSERT_TRUE(rows.success) << rows.error->message;
  EXPECT_EQ(*rows.records, std::vector<Value>{"周末爬山"});
}

TEST(TVLBaseDAOTest, AFailedStatementIsReportedWithTheDatabaseError) {
  TVLBaseDAO dao(kTable, kCreate);
  // The reported message carries the database's own text, such as "no such table".
  Result missing = update(dao, "INSERT INTO nowhere VALUES (1);", Value::object());
  EXPECT_TRUE(missing.called);
  EXPECT_FALSE(missing.success);
  ASSERT_TRUE(missing.error);
  EXPECT_NE(missing.error->message.find("no such table"), std::string::npos);

  Result badQuery = query(dao, "SELEKT 1;");
  EXPECT_TRUE(badQuery.called);
  EXPECT_FALSE(badQuery.records.has_value());
  EXPECT_TRUE(badQuery.error);

  // A named parameter left without a value makes the update fail.
  Result unbound = update(dao, "INSERT INTO \"note's\" (body) VALUES (:body);", Value::object());
  EXPECT_FALSE(unbound.success);

  // The misspelled CREATE means the table cannot be made, so inDatabase still calls back, with
  // failure, a null database and an error.
  TVLBaseDAO broken("other", "CREATE TABEL other (id);");
  bool called = false;
  broken.inDatabase(
      [&](bool success, TVLDatabase* db, const std::optional<TVLDatabaseError>& error) {
        called = true;
        EXPECT_FALSE(success);
        EXPECT_EQ(db, nullptr);
        EXPECT_TRUE(error);
      });
  EXPECT_TRUE(called);
}

TEST(TVLErrorTest, DescriptionsComeFromTheErrorsTable) {
  // Code -1001 is looked up in the errors table.
  EXPECT_EQ(TVLError::errorWithCode(-1001).errorDesc(), "网络请求超时，请稍后再试");
  TVLError unknown(123456);
  EXPECT_EQ(unknown.errorCode(), 123456);
  // A code missing from the table is kept, and its description is empty.
  EXPECT_EQ(unknown.errorDesc(), "");
}

class TVLGetConfigManagerTest : public reqtest::RequestLayerTest {};

TEST_F(TVLGetConfigManagerTest, KeepsTheConfigurationDictionary) {
  auto manager = TVLGetConfigManager::create();
  manager->loadData();
  // Loading goes through the request-layer fixture; pumpUntil runs until the manager stops
  // loading.
  ASSERT_TRUE(pumpUntil([&] { return !manager->isLoading(); }));
  EXPECT_EQ(manager->errorType(), RTAPIErrorKindSuccess);
  // freeChatTimes is read from the configuration dictionary the manager keeps.
  EXPECT_EQ(base::intValue(manager->data(), "freeChatTimes"), 3);
}

}  // namespace
