// The pattern every screen follows, in one small screen: a header and source would sit in the
// subsystem's folder (tvl_ios/people/TVLFindPersonViewController.h/.cpp); here the screen is in
// the test so the example stays in one place. It builds its views in code, owns its API manager
// (released with the screen), pushes and presents, and the test drives it headlessly: taps,
// typing, pumping the main loop, answers from the in-process devserver, PNGs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/dev_server.h"
#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/base/value_readers.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

namespace {

// --- The endpoint: one manager class per server call (RTAPIBaseManager.h).
class ExamplePersonDetailAPIManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<ExamplePersonDetailAPIManager> create() {
    return makeManager<ExamplePersonDetailAPIManager>();
  }
  std::string methodName() const override { return "interface=User&api=PersonDetail"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value& params) override {
    return !base::stringValue(params, "userID").empty();
  }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value& data) override {
    return base::member(data, "data").is_object();
  }
};

// --- The screen.
class TVLFindPersonViewController : public TVLBaseViewController,
                                    public RTAPIManagerApiCallBackDelegate,
                                    public RTAPIManagerParamSourceDelegate {
 public:
  void viewDidLoad() override {
    TVLBaseViewController::viewDidLoad();
    createNavBarViewTitle("找人", "", "查询", &TVLBaseViewController::backAction,
                          &TVLFindPersonViewController::search);
    idField_ = std::make_shared<ui::TextField>(ui::Rect(15, 80, 345, 40));
    idField_->setPlaceholder("输入对方的ID");
    idField_->setBackgroundColor(ui::Color::whiteColor());
    view()->addSubview(idField_);
    resultLabel_ = std::make_shared<ui::Label>(ui::Rect(15, 136, 345, 44));
    resultLabel_->setNumberOfLines(2);
    view()->addSubview(resultLabel_);
  }

  base::Value paramsForApi(RTAPIBaseManager&) override { return {{"userID", idField_->text()}}; }
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override {
    hideChatHud();
    hiddenExceptionView();
    const base::Value& person = base::member(manager.fetchedRawData(), "data");
    resultLabel_->setText(base::stringValue(person, "userName") + "：" +
                          base::stringValue(person, "signature"));
  }
  void managerCallAPIDidFailed(RTAPIBaseManager&) override {
    hideChatHud();
    std::weak_ptr<TVLFindPersonViewController> weak = selfAs<TVLFindPersonViewController>();
    showExceptionViewType(2, [weak] {
      if (auto self = weak.lock()) self->search();
    });
  }

  void search() {
    if (idField_->text().empty()) {
      chatShowHint("请输入对方的ID");
      return;
    }
    chatShowHudInView(view(), "查询中...");
    detailManager()->loadData();
  }
  // Made on first use; it lives as long as the screen and calls back only while the screen
  // exists.
  const std::shared_ptr<ExamplePersonDetailAPIManager>& detailManager() {
    return screenManager(detailManager_);
  }

  std::shared_ptr<ui::TextField> idField_;
  std::shared_ptr<ui::Label> resultLabel_;
  std::shared_ptr<ExamplePersonDetailAPIManager> detailManager_;
};

// --- The test.
// The shared screen fixture: the devserver, the manual clock and a window with a navigation
// stack over a plain home screen.
using ExampleScreenTest = tvltest::ScreenTest<TVLBaseViewController, TVLBaseNavigationController>;

TEST_F(ExampleScreenTest, SearchesShowsTheAnswerAndRetriesAFailure) {
  std::weak_ptr<TVLFindPersonViewController> released;
  std::weak_ptr<ExamplePersonDetailAPIManager> managerReleased;
  {
    auto screen = std::make_shared<TVLFindPersonViewController>();
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
    tvltest::settle(*clock);
    released = screen;
    managerReleased = screen->detailManager();

    ui::driving::tapView(screen->superNavBarView()->rightButton());  // nothing typed yet
    ASSERT_NE(kits::driving::lastShownHUD(), nullptr);
    EXPECT_EQ(kits::driving::lastShownHUD()->labelText(), "请输入对方的ID");
    EXPECT_TRUE(server->requests("interface=User&api=PersonDetail").empty());

    ASSERT_TRUE(ui::driving::typeText(*screen->idField_, "12"));
    ui::driving::tapView(screen->superNavBarView()->rightButton());
    EXPECT_TRUE(screen->chatHUD()->isShown());
    answered([&] { return !screen->resultLabel_->text().empty(); });
    EXPECT_EQ(screen->resultLabel_->text(), "小林：周末去爬山");
    EXPECT_EQ(server->requests("interface=User&api=PersonDetail").at(0).form.at("userID"), "12");
    picture("example_screen");

    // A failed answer shows the exception view; its button asks again.
    server->addOneTimeAnswer("interface=User&api=PersonDetail",
                             devserver::Answer::json({{"code", 500}, {"msg", "服务器开小差了"}}));
    ui::driving::tapView(screen->superNavBarView()->rightButton());
    answered([&] { return screen->exceptionView()->superview() != nullptr; });
    EXPECT_EQ(screen->exceptionView()->zhuTishiLable()->text(), "好像失败了，要不要再试一次？");
    picture("example_screen_failed");
    ui::driving::tapView(screen->exceptionView()->handleBtn());
    answered([&] { return screen->exceptionView()->superview() == nullptr; });

    ui::driving::tapView(screen->superNavBarView()->leftButton());
    tvltest::settle(*clock);
  }
  EXPECT_EQ(navigation->topViewController(), home);
  EXPECT_TRUE(released.expired());  // popped: released with its manager
  EXPECT_TRUE(managerReleased.expired());
}

TEST_F(ExampleScreenTest, PresentedInItsOwnStackAndDismissedByItsBackButton) {
  auto screen = std::make_shared<TVLFindPersonViewController>();
  home->presentViewController(std::make_shared<TVLBaseNavigationController>(screen), true);
  tvltest::settle(*clock);
  EXPECT_TRUE(screen->isAppeared());
  EXPECT_FALSE(screen->navigationController()->interactivePopGestureRecognizer()->isEnabled());
  ui::driving::tapView(screen->superNavBarView()->leftButton());
  tvltest::settle(*clock);
  EXPECT_EQ(home->presentedViewController(), nullptr);
  EXPECT_TRUE(home->isAppeared());
}

}  // namespace
