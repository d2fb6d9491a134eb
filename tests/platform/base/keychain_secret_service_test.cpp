// Run by ctest on a private session bus with a throw-away keyring
// (tests/support/with_secret_service.sh); skipped elsewhere.
#include <libsecret/secret.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/base/keychain.h"
#include "platform/base/keychain_file_store.h"
#include "platform/base/keychain_secret_service.h"
#include "platform/base/settings.h"
#include "platform/driving/base/relaunch.h"
#include "tests/support/test_environment.h"

namespace base {
namespace {

// Each test skips unless TVL_SECRET_SERVICE_TESTS is set, and then requires that Keychain has
// chosen the Secret Service store.
class SecretServiceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("TVL_SECRET_SERVICE_TESTS")) GTEST_SKIP() << "needs a private Secret Service";
    ASSERT_EQ(Keychain::store(), KeychainStore::kSecretService);
  }
  // Passing -1 turns the injected store failures off, so one test cannot leave them on for the
  // next.
  void TearDown() override { SecretServiceStore::failStoresAfterForTesting(-1); }

  Keychain& keychain() { return Keychain::shared(); }
  // The file store sits in the keychain's own directory, which lets the tests seed it and check
  // whether it exists.
  KeychainFileStore file() { return KeychainFileStore(Keychain::directory()); }
};

using SecretServiceTest = SecretServiceFixture;
using SecretServiceLockedTest = SecretServiceFixture;

// The Secret Service store gives the same statuses as the file store, and a value with an embedded
// NUL comes back with all six bytes.
TEST_F(SecretServiceTest, AddUpdateReadRemoveWithTheKeychainStatuses) {
  EXPECT_EQ(keychain().add("TVL.com", "appVersion", "1.0.0"), KeychainStatus::kSuccess);
  EXPECT_EQ(keychain().add("TVL.com", "appVersion", "2.0.0"), KeychainStatus::kDuplicateItem);
  EXPECT_EQ(keychain().read("TVL.com", "appVersion"), "1.0.0");
  EXPECT_EQ(keychain().update("TVL.com", "appVersion", "1.1.0"), KeychainStatus::kSuccess);
  EXPECT_EQ(keychain().update("TVL.com", "other", "x"), KeychainStatus::kItemNotFound);
  std::string binary("p\0w<d>", 6);
  EXPECT_EQ(keychain().set("TVL.com", "KTVLImPwd", binary), KeychainStatus::kSuccess);
  EXPECT_EQ(keychain().read("TVL.com", "KTVLImPwd"), binary);
  EXPECT_EQ(keychain().read("TVL.com", "appVersion"), "1.1.0");
  EXPECT_FALSE(file().exists()) << "nothing reaches the file store";

  EXPECT_EQ(keychain().remove("TVL.com", "appVersion"), KeychainStatus::kSuccess);
  EXPECT_EQ(keychain().remove("TVL.com", "appVersion"), KeychainStatus::kItemNotFound);
  KeychainStatus status = KeychainStatus::kSuccess;
  EXPECT_EQ(keychain().read("TVL.com", "appVersion", &status), std::nullopt);
  EXPECT_EQ(status, KeychainStatus::kItemNotFound);
}

// Items are keyed by keychain directory: a fresh home hides the item, while going back to the
// first home and reinstalling finds it again.
TEST_F(SecretServiceTest, EachKeychainDirectoryIsItsOwnDeviceAndOutlivesAReinstall) {
  ASSERT_EQ(keychain().set("TVL.com", "KTVLPassword", "first device"), KeychainStatus::kSuccess);
  std::string firstHome = Settings::shared().string("home");
  driving::useFreshHome();
  EXPECT_EQ(keychain().read("TVL.com", "KTVLPassword"), std::nullopt);
  driving::useHome(firstHome);
  driving::simulateReinstall();
  EXPECT_EQ(keychain().read("TVL.com", "KTVLPassword"), "first device");
}

// Items left in the file store move into the Secret Service when the keychain is read, and each
// one leaves the file only after its store succeeds.
TEST_F(SecretServiceTest, FileItemsMoveAndAMoveCutShortLosesNothing) {
  KeychainFileStore store = file();
  for (const char* account : {"a", "b", "c", "d"}) {
    ASSERT_EQ(store.write("TVL.com", account, std::string("secret ") + account,
                          KeychainFileStore::Mode::kAdd),
              KeychainStatus::kSuccess);
  }
  // With two stores allowed, two items move and the other two stay in the file.
  SecretServiceStore::failStoresAfterForTesting(2);  // the service refuses from the third item
  EXPECT_EQ(keychain().read("TVL.com", "d"), "secret d") << "a leftover still answers";
  auto left = store.items();
  ASSERT_TRUE(left);
  EXPECT_EQ(left->size(), 2u) << "only confirmed items leave the file";
  // c is still in the file, so adding it is a duplicate; e is new and hits the refused store.
  EXPECT_EQ(keychain().add("TVL.com", "c", "x"), KeychainStatus::kDuplicateItem);
  EXPECT_EQ(keychain().add("TVL.com", "e", "x"), KeychainStatus::kIoError);

  SecretServiceStore::failStoresAfterForTesting(-1);
  // With stores allowed again, this read finishes the move and empties the file.
  EXPECT_EQ(keychain().read("TVL.com", "a"), "secret a");
  EXPECT_TRUE(store.items()->empty());
  for (const char* account : {"a", "b", "c", "d"}) {
    // Looking up each account directly, keyed by directory, shows that all four reached the
    // service.
    EXPECT_EQ(SecretServiceStore::lookup(Keychain::directory(), "TVL.com", account, nullptr),
              std::string("secret ") + account);
  }
}

TEST_F(SecretServiceLockedTest, ALockedKeyringIsAnIoErrorWithinTheTimeOut) {
  ASSERT_EQ(keychain().set("TVL.com", "appVersion", "1.0.0"), KeychainStatus::kSuccess);
  // A one-second limit keeps the calls below from waiting long on the locked collection.
  Settings::shared().set("keychain.timeout_seconds", "1");

  GError* error = nullptr;
  SecretService* service =
      secret_service_get_sync(SECRET_SERVICE_LOAD_COLLECTIONS, nullptr, &error);
  ASSERT_TRUE(service) << (error ? error->message : "");
  SecretCollection* collection = secret_collection_for_alias_sync(
      service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
  ASSERT_TRUE(collection) << (error ? error->message : "");
  // The list and the references taken above are released after the lock call, while the collection
  // itself stays locked for the calls that follow.
  GList* objects = g_list_append(nullptr, collection);
  secret_service_lock_sync(service, objects, nullptr, nullptr, &error);
  ASSERT_FALSE(error) << error->message;
  g_list_free(objects);
  g_object_unref(collection);
  g_object_unref(service);

  // A locked collection would wait for a prompt nobody answers: only the time-out ends these.
  EXPECT_EQ(keychain().set("TVL.com", "appVersion", "2.0.0"), KeychainStatus::kIoError);
  KeychainStatus status = KeychainStatus::kSuccess;
  keychain().read("TVL.com", "appVersion", &status);
  EXPECT_NE(status, KeychainStatus::kSuccess);
}

}  // namespace
}  // namespace base
