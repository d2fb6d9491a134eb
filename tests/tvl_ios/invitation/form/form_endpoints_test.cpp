// The form's three requests on their own: what the form-defaults and invitation-values managers
// keep of an answer, and how a refusal shows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/tvl_ios/invitation/invitation_fixture.h"
#include "tvl_ios/invitation/form/TVLInviteInitAPIManager.h"
#include "tvl_ios/invitation/form/TVLUpdateInviteAPIManagers.h"

namespace invtest {
namespace {

constexpr char kInviteInit[] = "interface=Base&api=InviteInit";
constexpr char kUpdateInviteInit[] = "interface=Invite&api=UpdateInviteInit";
constexpr char kUpdateInvite[] = "interface=Invite&api=UpdateInvite";

using FormEndpointsTest = InvitationTest;

TEST_F(FormEndpointsTest, ValuesAreKeptOnlyFromADictionaryAndAFailedDefaultsLoadIsQuiet) {
  auto defaults = attach(TVLInviteInitAPIManager::create());
  auto values = attach(TVLUpdateInviteInitAPIManager::create());
  screen->params = {{"userID", "12"}, {"inviteID", "9001"}};
  defaults->loadData();
  values->loadData();
  waitForAnswers(2);
  EXPECT_EQ(defaults->dataSource().at("credit"), 120);
  EXPECT_EQ(values->dataSource().at("inviteNum"), 3);

  // "data" of another kind leaves what was kept.
  answer(kInviteInit, {{"code", 200}, {"data", Value::array({1})}});
  answer(kUpdateInviteInit, {{"code", 200}, {"data", Value::array({1})}});
  defaults->loadData();
  values->loadData();
  waitForAnswers(4);
  EXPECT_EQ(defaults->dataSource().at("credit"), 120);
  EXPECT_EQ(values->dataSource().at("inviteNum"), 3);

  // A refused defaults load shows nothing; the invitation's values show the server's message.
  answer(kInviteInit, refusal("忙"));
  defaults->loadData();
  waitForAnswers(5);
  EXPECT_EQ(kits::driving::lastShownToast(), nullptr);
  answer(kUpdateInvite, refusal("邀约已结束"));
  attach(TVLUpdateInviteAPIManager::create())->loadData();
  waitForAnswers(6);
  EXPECT_EQ(toastText(), "邀约已结束");
  EXPECT_EQ(screen->failures, 2);
}

}  // namespace
}  // namespace invtest
