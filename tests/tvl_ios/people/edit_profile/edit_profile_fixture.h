// Shared by the profile editor's tests: a profile record with stored photos, opening the
// editor with its options answered, reaching its rows, saving and reading what was sent.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/touches.h"
#include "platform/net/http_client.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/people/people_fixture.h"
#include "tvl_ios/people/edit_profile/TVLEditViewController.h"
#include "tvl_ios/screen/TVLBaseNavigationBarView.h"

namespace peopletest {

constexpr const char* kOptions = "interface=base&api=getUserOptions";
constexpr const char* kUpdate = "interface=User&api=UpdatePersoninfo";

class EditProfileTest : public PeopleScreenTest {
 protected:
  // The signed-in user's record as the me tab hands it over.
  base::Value record() const {
    return base::Value{
        {"userName", "林小夏"},
        {"userImg", photoURL("photo_cafe")},
        {"userImgs", {photoURL("photo_lake"), photoURL("photo_hill"), photoURL("photo_city")}},
        {"birthday", "1995-03-08"},
        {"userHeight", 165},
        {"hometown", "浙江省 杭州市 西湖区"},
        {"signature", "周末去爬山"},
        {"job", "金融"},
        {"company", "浙商银行"},
        {"duties", "客户经理"},
        {"university", "浙江大学"},
        {"salary", "1万-2万"},
        {"interest", "徒步、话剧"},
        {"personalNote", "喜欢户外，想找一起走完西湖十景的人"},
    };
  }

  // Opens the editor on `profile` and waits for the options (answered or failed).
  std::shared_ptr<TVLEditViewController> open(base::Value profile) {
    auto screen = std::make_shared<TVLEditViewController>();
    screen->setDataSource(std::move(profile));
    push(screen);
    answered([&] { return !screen->getUserOptionsManager()->isLoading(); });
    return screen;
  }
  std::shared_ptr<TVLEditViewController> open() { return open(record()); }

  // Waits until the HTTP client holds no transfer and its completions have run.
  void networkIdle() {
    ASSERT_TRUE(base::RunLoop::main().runUntil(
        [] { return net::HttpClient::shared().activeCount() == 0; }));
    tvltest::settle(*clock);
  }

  // The row at `indexPath`, scrolled into view.
  template <class Cell>
  std::shared_ptr<Cell> row(TVLEditViewController& screen, ui::IndexPath indexPath) {
    screen.myTableView()->scrollToRowAtIndexPath(indexPath, ui::TableViewScrollPosition::Middle,
                                                 false);
    screen.myTableView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<Cell>(screen.myTableView()->cellForRowAtIndexPath(indexPath));
  }

  void tapSave(TVLEditViewController& screen) {
    ui::driving::tapView(screen.superNavBarView()->rightButton());
  }
  // Saves and waits until the screen has handled the update request's answer.
  void saveAndWait(TVLEditViewController& screen) {
    const size_t before = server->answeredCount(kUpdate);
    tapSave(screen);
    answered([&] {
      return server->answeredCount(kUpdate) > before && !screen.saveInfoManager()->isLoading();
    });
  }
  std::map<std::string, std::string> lastUpdate() const {
    return server->requests(kUpdate).back().form;
  }
  // The visible alert's message, dismissing it; "" when none shows.
  std::string takeAlert() {
    auto alert = ui::driving::visibleAlert();
    std::string message = alert ? alert->message().value_or("") : "";
    if (alert) ui::driving::tapAlertButton(0);
    tvltest::settle(*clock);
    return message;
  }
  std::string lastHint() const {
    auto hud = kits::driving::lastShownHUD();
    return hud ? hud->labelText() : "";
  }
};

}  // namespace peopletest
