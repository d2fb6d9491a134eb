// The exception, null and empty views: texts by type and session state, layout, buttons.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/settings.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/app/window.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/feedback/TVLEmptyView.h"
#include "tvl_ios/ui/feedback/TVLExceptionView.h"
#include "tvl_ios/ui/feedback/TVLNullView.h"

namespace {

// One exception type with the message and button title it is expected to set.
struct TypeCase {
  unsigned long type;
  const char* message;
  const char* button;
};

// Types 1 to 10 each set the message, the same button title for the normal and highlighted states,
// and a picture. The titles for types 4 and 6 to 10 are those seen with no user signed in.
TEST(ExceptionViewTest, EachTypeSetsPictureMessageAndButtonTitle) {
  const TypeCase cases[] = {
      {1, "网络已断开，无法加载资源", "刷新试试"}, {2, "好像失败了，要不要再试一次？", "再试一次"},
      {3, "抱歉，没有找到任何资源", "再试一次"},   {4, "清风徐来，水波不兴", "点击登录"},
      {5, "没有找到活动哦", "再试一次"},           {6, "清风徐来，水波不兴", "点击登录"},
      {7, "清风徐来，水波不兴", "点击登录"},       {8, "清风徐来，水波不兴", "点击激活"},
      {9, "清风徐来，水波不兴", "点击激活"},       {10, "清风徐来，水波不兴", "点击激活"},
  };
  for (const TypeCase& c : cases) {
    TVLExceptionView view(ui::Rect(0, 64, 375, 603));
    view.setExceptionViewType(c.type);
    SCOPED_TRACE(c.type);
    EXPECT_EQ(view.zhuTishiLable()->text(), c.message);
    EXPECT_EQ(view.handleBtn()->titleForState(ui::ControlStateNormal), c.button);
    EXPECT_EQ(view.handleBtn()->titleForState(ui::ControlStateHighlighted), c.button);
    ASSERT_NE(view.exceptionImagV()->image(), nullptr);
  }
}

// Type 7 reads the session each time it is set, so the same view changes its title once a user is
// stored.
TEST(ExceptionViewTest, SignInTypesFollowTheSession) {
  TVLExceptionView view(ui::Rect(0, 64, 375, 603));
  view.setExceptionViewType(7);
  EXPECT_EQ(view.buttonTitle(), "点击登录");

  TVLUserPassport::storageUserInfo(base::Value{{"userID", "12"}, {"accountStatus", 0}});
  // Signed in with account status 0, type 7 asks for activation instead of sign-in.
  TVLUserPassport::setUserAccountStatusWithStatus(0);
  ASSERT_TRUE(TVLUserPassport::isLogined());
  view.setExceptionViewType(7);
  EXPECT_EQ(view.buttonTitle(), "点击激活");

  // An active account: the message is set, the title stays what it was.
  view.setExceptionViewType(2);
  TVLUserPassport::setUserAccountStatusWithStatus(1);
  view.setExceptionViewType(4);
  EXPECT_EQ(view.zhuTishiStr(), "清风徐来，水波不兴");
  EXPECT_EQ(view.buttonTitle(), "再试一次");
}

TEST(ExceptionViewTest, TypesOutsideTheTableLeaveTheTexts) {
  TVLExceptionView view(ui::Rect(0, 64, 375, 603));
  view.setExceptionViewType(1);
  view.setExceptionViewType(2);  // both texts change
  EXPECT_EQ(view.zhuTishiLable()->text(), "好像失败了，要不要再试一次？");
  EXPECT_EQ(view.handleBtn()->currentTitle(), "再试一次");
  // Types 0 and 11 are outside the table; they are still stored as the type but leave the texts
  // and picture as type 2 set them.
  for (unsigned long type : {0ul, 11ul}) {
    view.setExceptionViewType(type);
    EXPECT_EQ(view.exceptionViewType(), type);
    EXPECT_EQ(view.zhuTishiLable()->text(), "好像失败了，要不要再试一次？");
    EXPECT_EQ(view.handleBtn()->currentTitle(), "再试一次");
    EXPECT_NE(view.exceptionImagV()->image(), nullptr);
  }
}

TEST(ExceptionViewTest, LaysOutPictureLabelAndButtonDownTheMiddle) {
  TVLExceptionView view(ui::Rect(0, 64, 375, 554));
  view.setExceptionViewType(3);
  view.layoutIfNeeded();
  ui::Size picture = view.exceptionImg()->size();
  // The background view fills the bounds.
  EXPECT_EQ(view.backV()->frame(), ui::Rect(0, 0, 375, 554));
  // The picture is centred across the 375-point width with its top at 236.
  EXPECT_EQ(view.exceptionImagV()->frame(),
            ui::Rect((375 - picture.width) / 2, 236, picture.width, picture.height));
  double labelTop = 236 + picture.height + 13;
  EXPECT_EQ(view.zhuTishiLable()->frame(), ui::Rect(0, labelTop, 375, 15));
  // The label is 13 below the picture, full width and 15 high. The 126 by 40 button is centred at
  // x = (375 - 126) / 2 = 124.5 and sits 28 below the label.
  EXPECT_EQ(view.handleBtn()->frame(), ui::Rect(124.5, labelTop + 15 + 28, 126, 40));

  int taps = 0;
  view.setHandle([&] { ++taps; });
  view.handleBtn()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  // Once the handle is cleared, the second tap calls nothing, so only one tap is counted.
  view.setHandle(nullptr);
  view.handleBtn()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  EXPECT_EQ(taps, 1);
}

TEST(ExceptionViewTest, PictureTopScalesWithTheScreenWidth) {
  // The width is set before the view lays out and unset afterwards, so later tests see the default
  // again.
  base::Settings::shared().set("screen.width", "320");
  TVLExceptionView view(ui::Rect(0, 64, 320, 504));
  view.setExceptionViewType(1);
  view.layoutIfNeeded();
  base::Settings::shared().unset("screen.width");
  // The picture top scales from 236 at 375 points: 236 × 320 / 375 ≈ 201.39.
  EXPECT_NEAR(view.exceptionImagV()->frame().minY(), 201.39, 0.005);
}

TEST(NullViewTest, LaysOutOnShowAndTakesNewMessagesAtOnce) {
  auto window = std::make_shared<ui::Window>();
  window->makeKeyAndVisible();
  auto null = std::make_shared<TVLNullView>(ui::Rect(0, 0, 375, 500), "noLoggingTip", "还没有邀约",
                                            "点击登录");
  window->addSubview(null);
  EXPECT_EQ(null->messageLabel()->frame(), ui::Rect());  // nothing placed before the flag
  int taps = 0;
  null->setLoginBlock([&] { ++taps; });
  // Setting the flag is what triggers the layout; before it, the label's frame is empty.
  null->setIsShowBtn(true);

  ui::Size picture = null->nullImageView()->image()->size();
  EXPECT_EQ(null->nullImageView()->frame(),
            ui::Rect(187.5 - picture.width / 2, 236, picture.width, picture.height));
  EXPECT_EQ(null->nullImageView()->contentMode(), ui::ContentMode::ScaleAspectFit);
  double labelTop = 236 + picture.height + 13;
  // The 200-point label is centred at 187.5 - 100 = 87.5, 13 below the picture.
  EXPECT_EQ(null->messageLabel()->frame(), ui::Rect(87.5, labelTop, 200, 15));
  // The button is 43 below the label's top, that is 15 for the label plus 28.
  EXPECT_EQ(null->loginBtn()->frame(), ui::Rect(124.5, labelTop + 43, 126, 40));
  EXPECT_EQ(null->loginBtn()->currentTitle(), "点击登录");
  ui::driving::tapView(null->loginBtn());
  EXPECT_EQ(taps, 1);

  null->setTitleString("没有找到相关用户");
  // A new message reaches the label at once, without another layout.
  EXPECT_EQ(null->messageLabel()->text(), "没有找到相关用户");
  null->setIsShowBtn(false);
  EXPECT_TRUE(null->loginBtn()->isHidden());
}

TEST(EmptyViewTest, PlacesTheTextOrTheViewBelowThePicture) {
  auto host = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 667));
  auto withText = std::make_shared<TVLEmptyView>(ui::Rect(0, 0, 375, 400), std::string("暂无数据"),
                                                 "noLoggingTip");
  withText->showfromView(host);
  EXPECT_EQ(withText->superview(), host);
  ASSERT_EQ(withText->subviews().size(), 2u);
  auto picture = withText->subviews()[0];
  auto label = std::dynamic_pointer_cast<ui::Label>(withText->subviews()[1]);
  ASSERT_NE(label, nullptr);
  double c = label->frame().height();
  EXPECT_GT(c, 0);
  // The 110-point picture is centred across at x = (375 - 110) / 2 = 132.5. Vertically, the
  // picture, 20 points and the label's height c are centred together in the 400-point height.
  EXPECT_EQ(picture->frame(), ui::Rect(132.5, (400 - 110 - 20 - c) / 2, 110, 110));
  // The label is 10 below the picture, inset 10 on each side so it is 355 wide.
  EXPECT_EQ(label->frame(), ui::Rect(10, picture->frame().maxY() + 10, 355, c));

  // The content is wider than the screen and taller than the room left under the picture, so both
  // sizes are cut.
  auto content = std::make_shared<ui::View>(ui::Rect(0, 0, 500, 300));
  auto withView = std::make_shared<TVLEmptyView>(ui::Rect(0, 0, 375, 400), content, "noLoggingTip");
  withView->showfromView(host);
  EXPECT_EQ(content->superview(), withView);
  // As wide as the screen at most, and no taller than what is left below the picture (its
  // bottom at 235).
  EXPECT_EQ(content->frame(), ui::Rect(0, 255, 375, 165));
}

}  // namespace
