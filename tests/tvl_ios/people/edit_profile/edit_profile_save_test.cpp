// Saving the profile: the checks and their alerts, the parameters with stored and new photos,
// the reward or the success HUD, refusals, failed uploads of photos and of the avatar, a save
// while the nickname is being typed, missing or failed options, a second tap and a screen
// closed meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/driving/ui/typing.h"
#include "platform/kits/hud/progress_hud.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tests/tvl_ios/people/edit_profile/edit_profile_fixture.h"
#include "tvl_ios/account/shared/TVLOpenCreditPopView.h"
#include "tvl_ios/people/edit_profile/TVLEditOptionTableViewCell.h"
#include "tvl_ios/people/edit_profile/TVLEditPersonalInfoViewCell.h"
#include "tvl_ios/people/edit_profile/TVLEditPersonalIntroductionsCell.h"
#include "tvl_ios/people/edit_profile/TVLPersonalInfoAvatarCell.h"
#include "tvl_ios/ui/feedback/UIViewController+HUD.h"
#include "tvl_ios/ui/pictures/TVLImagePicker.h"
#include "tvl_ios/ui/text/NSString+JSON.h"

namespace peopletest {
namespace {

using base::Value;

constexpr const char* kToken = "interface=Qiniu&api=getToken";

class EditProfileSaveTest : public EditProfileTest {
 protected:
  std::shared_ptr<TVLOpenCreditPopView> shownPopView() {
    for (const auto& view : window->subviews()) {
      if (auto pop = std::dynamic_pointer_cast<TVLOpenCreditPopView>(view)) return pop;
    }
    return nullptr;
  }
  // The "imgs" parameter read back as a list.
  static Value sentImgs(const std::map<std::string, std::string>& form) {
    return toArrayOrNSDictionary(form.at("imgs")).value_or(Value());
  }
  // Adds `count` new photos behind the stored ones.
  static void addPhotos(TVLEditViewController& screen, int count) {
    for (int i = 0; i < count; ++i) {
      screen.picturesArray()->append(TVLPhotoListEntry::make(colourImage(0.2 * (i + 1))));
    }
    screen.myTableView()->reloadData();
  }
  // Taps "保存" and waits until the save has ended (answered, refused or failed).
  void saveUntilEnded(TVLEditViewController& screen) {
    tapSave(screen);
    answered([&] { return !screen.isSaving(); });
  }
};

TEST_F(EditProfileSaveTest, NothingNewSendsTheStoredPhotosInOrderAndEveryField) {
  auto screen = open();
  saveAndWait(*screen);
  EXPECT_TRUE(server->requests(kToken).empty());
  auto form = lastUpdate();
  EXPECT_EQ(form["imgs"], *toJSONData(Value{photoURL("photo_lake"), photoURL("photo_hill"),
                                            photoURL("photo_city")}));
  EXPECT_NE(form["imgs"].find('\n'), std::string::npos);  // pretty-printed
  const std::map<std::string, std::string> expected = {
      {"userID", "12"},
      {"userImg", photoURL("photo_cafe")},
      {"userName", "林小夏"},
      {"birthday", "1995-03-08"},
      {"height", "165"},
      {"hometown", "浙江省 杭州市 西湖区"},
      {"signature", "周末去爬山"},
      {"job", "2"},
      {"company", "浙商银行"},
      {"duties", "客户经理"},
      {"university", "浙江大学"},
      {"salary", "3"},
      {"interest", "徒步、话剧"},
      {"personalNote", "喜欢户外，想找一起走完西湖十景的人"},
  };
  for (const auto& [key, value] : expected) EXPECT_EQ(form[key], value) << key;
  // No credit: the success HUD, and the screen is gone at once.
  EXPECT_EQ(lastHint(), "资料修改成功");
  EXPECT_EQ(navigation->topViewController(), home);
  EXPECT_EQ(shownPopView(), nullptr);
}

TEST_F(EditProfileSaveTest, NewPhotosAreCompressedUploadedAndSentAfterTheStoredOnes) {
  auto screen = open();
  screen->picturesArray()->removeAt(0);
  addPhotos(*screen, 3);
  saveAndWait(*screen);
  auto uploads = server->requests("/upload");
  ASSERT_EQ(uploads.size(), 3u);
  for (const auto& upload : uploads) {
    EXPECT_LE(upload.files.at("file").data.size(), TVLEditViewController::kImageBytes);
  }
  Value imgs = sentImgs(lastUpdate());
  ASSERT_EQ(imgs.size(), 5u);
  EXPECT_EQ(imgs[0], photoURL("photo_hill"));
  EXPECT_EQ(imgs[1], photoURL("photo_city"));
  EXPECT_EQ(screen->imgs().size(), 5u);
  EXPECT_EQ(screen->imgs()[0], photoURL("photo_hill"));
  for (size_t i = 2; i < 5; ++i) {
    EXPECT_NE(imgs[i].get<std::string>().find("/stored/"), std::string::npos) << imgs[i];
  }
}

TEST_F(EditProfileSaveTest, TheChecksStopTheSaveWithTheirAlerts) {
  // No avatar: nothing at all happens.
  auto screen = open(Value{{"userName", "林小夏"}, {"duties", "客户经理"}});
  tapSave(*screen);
  tvltest::settle(*clock);
  EXPECT_EQ(takeAlert(), "头像不能为空");
  EXPECT_FALSE(screen->isSaving());

  // Every photo deleted: "[]".
  auto profile = record();
  auto full = open(profile);
  while (!full->picturesArray()->empty()) full->picturesArray()->removeAt(0);
  full->myTableView()->reloadData();
  saveAndWait(*full);
  EXPECT_EQ(sentImgs(lastUpdate()), Value::array());
  EXPECT_EQ(lastUpdate()["imgs"].front(), '[');
  tvltest::settle(*clock, kResultHUDDuration);  // the success HUD takes touches while it shows

  // Blanks only, then a nickname with blanks around it.
  struct Case {
    const char* name;
    const char* duties;
    const char* alert;
  };
  const Case cases[] = {{" \n ", "客户经理", "昵称不能为空"}, {"  林小夏 ", "", "职务不能为空"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile["userName"] = c.name;
    profile["duties"] = c.duties;
    auto refused = open(profile);
    const size_t sent = server->requests(kUpdate).size();
    tapSave(*refused);
    answered([&] { return ui::driving::visibleAlert() != nullptr; });
    EXPECT_EQ(takeAlert(), c.alert);
    EXPECT_EQ(server->requests(kUpdate).size(), sent);
    EXPECT_FALSE(refused->chatHUD() && refused->chatHUD()->isShown());
    EXPECT_FALSE(refused->isSaving());
  }
  profile["duties"] = "客户经理";
  auto trimmed = open(profile);
  saveAndWait(*trimmed);
  EXPECT_EQ(lastUpdate()["userName"], "林小夏");
}

TEST_F(EditProfileSaveTest, AnEmptyJobTitleIsRefusedAfterTheUploadAndTheNextSaveUploadsAgain) {
  auto profile = record();
  profile["duties"] = "";
  auto screen = open(profile);
  addPhotos(*screen, 1);
  tapSave(*screen);
  answered([&] { return ui::driving::visibleAlert() != nullptr; });
  EXPECT_EQ(takeAlert(), "职务不能为空");
  EXPECT_EQ(server->requests("/upload").size(), 1u);
  EXPECT_TRUE(server->requests(kUpdate).empty());

  auto duties = row<TVLEditPersonalIntroductionsCell>(*screen, {3, 2});
  ASSERT_TRUE(ui::driving::typeText(*duties->contentTextView, "产品经理"));
  saveAndWait(*screen);
  EXPECT_EQ(server->requests("/upload").size(), 2u);
  EXPECT_EQ(lastUpdate()["duties"], "产品经理");
  EXPECT_EQ(sentImgs(lastUpdate()).size(), 4u);
}

TEST_F(EditProfileSaveTest, ACreditShowsTheRewardAndARefusalShowsTwoAlerts) {
  server->addOneTimeAnswer(
      kUpdate, devserver::Answer::json({{"code", 200}, {"msg", ""}, {"data", {{"credit", 5}}}}));
  auto screen = open();
  saveAndWait(*screen);
  auto pop = shownPopView();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->mainTitleLable()->text(), "恭喜你获得完善资料奖励");
  EXPECT_NE(pop->subTitleLable()->text().find('5'), std::string::npos);
  EXPECT_EQ(navigation->topViewController(), home);
  tvltest::settle(*clock, 2);

  // Credit 0: the success HUD.
  server->addOneTimeAnswer(
      kUpdate, devserver::Answer::json({{"code", 200}, {"msg", ""}, {"data", {{"credit", "0"}}}}));
  auto again = open();
  saveAndWait(*again);
  EXPECT_EQ(shownPopView(), nullptr);
  EXPECT_EQ(lastHint(), "资料修改成功");
  tvltest::settle(*clock, 3);

  // A refusal: the server's message, then the screen's own over it; the screen stays.
  server->addOneTimeAnswer(kUpdate,
                           devserver::Answer::json({{"code", 400}, {"msg", "昵称含有敏感词"}}));
  auto refused = open();
  saveAndWait(*refused);
  tvltest::settle(*clock);
  EXPECT_EQ(takeAlert(), "保存失败请重新保存");
  EXPECT_EQ(takeAlert(), "昵称含有敏感词");
  EXPECT_EQ(navigation->topViewController(), refused);
  EXPECT_FALSE(refused->isSaving());

  // A refusal without a message: only the screen's alert.
  server->addOneTimeAnswer(kUpdate, devserver::Answer::json({{"code", 500}, {"msg", nullptr}}));
  saveAndWait(*refused);
  tvltest::settle(*clock);
  EXPECT_EQ(takeAlert(), "保存失败请重新保存");
  EXPECT_EQ(takeAlert(), "");
}

TEST_F(EditProfileSaveTest, AFailedPhotoUploadSendsNothingAndTheUserCanTryAgain) {
  auto screen = open();
  addPhotos(*screen, 2);
  server->addOneTimeAnswer("/upload", devserver::Answer::json({{"error", "full"}}, 500));
  saveUntilEnded(*screen);
  EXPECT_EQ(lastHint(), "图片上传失败，请重新保存");
  EXPECT_TRUE(server->requests(kUpdate).empty());
  EXPECT_FALSE(screen->chatHUD()->isShown());

  // A failed token ends the call before any put.
  server->addOneTimeAnswer(kToken, devserver::Answer::json({{"code", 500}, {"msg", "token过期"}}));
  saveUntilEnded(*screen);
  EXPECT_TRUE(server->requests(kUpdate).empty());

  saveAndWait(*screen);
  EXPECT_EQ(sentImgs(lastUpdate()).size(), 5u);
}

TEST_F(EditProfileSaveTest, AFailedAvatarUploadKeepsTheStoredAvatar) {
  auto screen = open();
  auto cell = row<TVLPersonalInfoAvatarCell>(*screen, {0, 0});
  EXPECT_EQ(cell->tagLabel()->text(), "头像");
  // A tap on the picture opens the picker's sheet.
  ASSERT_TRUE(ui::driving::tapOnScreen(cell->avatarImageView()));
  tvltest::settle(*clock);
  auto picker = TVLImagePicker::imagePicker();
  EXPECT_NE(picker->maskView(), nullptr);
  EXPECT_EQ(picker->maxImageNumber(), 0);
  EXPECT_TRUE(picker->isEditing());
  picker->hiddenBgView();
  tvltest::settle(*clock);

  server->addOneTimeAnswer("/upload", devserver::Answer::json({{"error", "full"}}, 500));
  auto picked = colourImage(0.9, {120, 120});
  screen->avatarPicked(picked);
  EXPECT_EQ(row<TVLPersonalInfoAvatarCell>(*screen, {0, 0})->avatarImageView()->image(), picked);
  EXPECT_TRUE(screen->chatHUD()->isShown());
  answered([&] { return lastHint() == "头像上传失败，请重试"; });
  EXPECT_FALSE(screen->chatHUD()->isShown());
  EXPECT_EQ(screen->draft().avatarString, photoURL("photo_cafe"));
  // The stored avatar comes back (from the loader, on a later turn).
  answered([&] {
    return row<TVLPersonalInfoAvatarCell>(*screen, {0, 0})->avatarImageView()->image() != picked;
  });
  saveAndWait(*screen);
  EXPECT_EQ(lastUpdate()["userImg"], photoURL("photo_cafe"));

  // A working upload: its address is sent.
  auto again = open();
  again->avatarPicked(picked);
  answered([&] { return again->draft().avatarString != photoURL("photo_cafe"); });
  EXPECT_FALSE(again->chatHUD()->isShown());
  EXPECT_NE(again->draft().avatarString.find("/stored/"), std::string::npos);
  EXPECT_EQ(row<TVLPersonalInfoAvatarCell>(*again, {0, 0})->avatarImageView()->image(), picked);
  saveAndWait(*again);
  EXPECT_EQ(lastUpdate()["userImg"], again->draft().avatarString);
}

TEST_F(EditProfileSaveTest, ANicknameBeingTypedIsSaved) {
  auto screen = open();
  auto field = row<TVLEditPersonalInfoViewCell>(*screen, {2, 0})->descriptionTextField();
  field->setText("");
  ASSERT_TRUE(ui::driving::typeText(*field, "夏天"));
  EXPECT_TRUE(field->isFirstResponder());
  saveAndWait(*screen);
  EXPECT_EQ(lastUpdate()["userName"], "夏天");
  EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(EditProfileSaveTest, MissingOrUnknownOptionsNeverSendAnEmptyIndustry) {
  // The options fail at load: their own alert, and no pickers.
  server->addOneTimeAnswer(kOptions, devserver::Answer::json({{"code", 500}, {"msg", "系统繁忙"}}));
  auto screen = open();
  EXPECT_EQ(takeAlert(), "资料选项加载失败，请稍后重试");
  EXPECT_EQ(screen->jobPicker(), nullptr);
  ui::driving::tapOnScreen(
      row<TVLEditOptionTableViewCell>(*screen, TVLEditViewController::kIndustryRow)
          ->descriptionLabel());
  EXPECT_FALSE(screen->editIndexPath().has_value());

  // Saving asks again; a second failure sends nothing.
  server->addOneTimeAnswer(kOptions, devserver::Answer::json({{"code", 500}, {"msg", "系统繁忙"}}));
  saveUntilEnded(*screen);
  EXPECT_EQ(server->requests(kOptions).size(), 2u);
  EXPECT_EQ(takeAlert(), "资料选项加载失败，请稍后重试");
  EXPECT_TRUE(server->requests(kUpdate).empty());

  // Then they arrive and the save goes on with the codes.
  saveAndWait(*screen);
  EXPECT_EQ(server->requests(kOptions).size(), 3u);
  EXPECT_EQ(lastUpdate()["job"], "2");
  EXPECT_EQ(lastUpdate()["salary"], "3");
  tvltest::settle(*clock, kResultHUDDuration);  // the success HUD takes touches while it shows

  // An industry the options do not hold must be chosen again.
  auto profile = record();
  profile["job"] = "互联网";
  auto unknown = open(profile);
  const size_t sent = server->requests(kUpdate).size();
  tapSave(*unknown);
  tvltest::settle(*clock);
  EXPECT_EQ(takeAlert(), "请重新选择行业");
  EXPECT_EQ(server->requests(kUpdate).size(), sent);
  ui::driving::tapOnScreen(
      row<TVLEditOptionTableViewCell>(*unknown, TVLEditViewController::kIndustryRow)
          ->descriptionLabel());
  tvltest::settle(*clock);
  ui::driving::tapView(unknown->jobPicker()->confirmButton());
  tvltest::settle(*clock);
  saveAndWait(*unknown);
  EXPECT_EQ(lastUpdate()["job"], "2");
  tvltest::settle(*clock, kResultHUDDuration);

  // A numeric code goes out as its digits; an empty industry as an empty text.
  profile["job"] = "其他";
  profile["salary"] = "";
  saveAndWait(*open(profile));
  EXPECT_EQ(lastUpdate()["job"], "8");
  EXPECT_EQ(lastUpdate()["salary"], "");
}

TEST_F(EditProfileSaveTest, ASecondTapIsIgnoredAndAClosedScreenSendsNothing) {
  auto screen = open();
  addPhotos(*screen, 1);
  tapSave(*screen);
  tapSave(*screen);
  answered([&] { return server->answeredCount(kUpdate) == 1; });
  networkIdle();
  EXPECT_EQ(server->requests("/upload").size(), 1u);
  EXPECT_EQ(server->requests(kUpdate).size(), 1u);
  tvltest::settle(*clock, kResultHUDDuration);  // the success HUD takes touches while it shows

  // Closed while its photo's put is under way (the put's answer is held until the screen is
  // gone): nothing follows the upload.
  auto closed = open();
  addPhotos(*closed, 1);
  devserver::Answer held = devserver::Answer::json({{"data", {{"store", photoURL("photo_snow")}}}});
  held.held = true;
  server->addOneTimeAnswer("/upload", held);
  const size_t puts = server->requests("/upload").size();
  tapSave(*closed);
  ASSERT_TRUE(
      base::RunLoop::main().runUntil([&] { return server->requests("/upload").size() > puts; }));
  std::weak_ptr<TVLEditViewController> gone = closed;
  navigation->popViewControllerAnimated(false);
  closed.reset();
  tvltest::settle(*clock);
  EXPECT_TRUE(gone.expired());
  server->releaseHeldAnswers();  // the put came (above)
  ASSERT_TRUE(server->waitForAnswers("/upload", puts + 1));
  networkIdle();
  networkIdle();  // a request the upload's completion might have started
  EXPECT_EQ(server->requests(kUpdate).size(), 1u);
}

}  // namespace
}  // namespace peopletest
