/*
 * Checks the shared user store. shareUser hands back the same instance each time, and a first load
 * gives an empty object and leaves userList.plist in the library directory. Saving under a key
 * that is already taken replaces that entry, and an unknown key reads back null.
 */
#include "tvl_ios/session/TVLUser.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/app_directories.h"

namespace {

using base::Value;

TEST(TVLUserTest, KeepsEveryUserSaved) {
  std::shared_ptr<TVLUser> users = TVLUser::shareUser();
  EXPECT_EQ(users, TVLUser::shareUser());
  EXPECT_EQ(users->loadCurrentUserListFromPlist(), Value::object());
  EXPECT_TRUE(std::filesystem::exists(base::AppDirectories::library() + "/userList.plist"));

  users->saveUserWithName("小明", "http://img/1.jpg", "im1");
  users->saveUserWithName("小红", "http://img/2.jpg", "im2");
  // Same key as the first save: this call replaces "小明" wholesale with the new name and avatar.
  users->saveUserWithName("小明2", "http://img/3.jpg", "im1");
  EXPECT_EQ(users->getUserForKey("im1"),
            (Value{{"name", "小明2"}, {"avatar", "http://img/3.jpg"}}));
  EXPECT_EQ(users->getUserForKey("im2"), (Value{{"name", "小红"}, {"avatar", "http://img/2.jpg"}}));
  EXPECT_TRUE(users->getUserForKey("im3").is_null());
}

}  // namespace
