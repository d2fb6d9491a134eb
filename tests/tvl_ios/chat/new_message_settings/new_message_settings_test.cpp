// The new-message settings screen: reading the stored switches on opening, the coupling of the
// three switches and what each change stores.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/user_defaults.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/app/window.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/chat/new_message_settings/TVLNewMsgNotifyViewController.h"
#include "tvl_ios/chat/shared/TVLNewMsgNotifyViewCell.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

class NewMessageSettingsTest
    : public tvltest::ScreenTest<TVLBaseViewController, TVLBaseNavigationController> {
 protected:
  void SetUp() override {
    clock = base::testing::installManualClock();
    showHome();
  }
  std::shared_ptr<TVLNewMsgNotifyViewController> open() {
    auto screen = std::make_shared<TVLNewMsgNotifyViewController>();
    navigation->pushViewController(screen, true);
    tvltest::settle(*clock);
    window->layoutIfNeeded();
    return screen;
  }
  // The stored texts of receive, sound and vibration ("-" for none).
  static std::string stored() {
    auto text = [](const base::Value& v) { return v.is_string() ? v.get<std::string>() : "-"; };
    return text(TVLUserPassport::isReceiveNewMsg()) + text(TVLUserPassport::isVoice()) +
           text(TVLUserPassport::isShakeOn());
  }
  // What the rows show: the sections and the switches, as "1"/"0" per row.
  static std::string shown(const TVLNewMsgNotifyViewController& screen) {
    std::string rows;
    const auto& table = screen.myTableView();
    for (long section = 0; section < table->numberOfSections(); ++section) {
      for (long row = 0; row < table->numberOfRowsInSection(section); ++row) {
        auto cell = std::dynamic_pointer_cast<TVLNewMsgNotifyViewCell>(
            table->cellForRowAtIndexPath({section, row}));
        rows += cell && cell->switchControl.lock()->isOn() ? "1" : "0";
      }
    }
    return rows;
  }
  void flip(const TVLNewMsgNotifyViewController& screen, ui::IndexPath at) {
    auto cell = std::dynamic_pointer_cast<TVLNewMsgNotifyViewCell>(
        screen.myTableView()->cellForRowAtIndexPath(at));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(ui::driving::tapOnScreen(cell->switchControl.lock()));
    tvltest::settle(*clock);
    window->layoutIfNeeded();
  }
};

TEST_F(NewMessageSettingsTest, OpeningReadsTheStoredSwitchesAndWritesOnlyUsableOnes) {
  struct Case {
    const char* name;
    base::Value receive, voice, shake;
    std::string shown, storedAfter;
  };
  const Case cases[] = {
      {"nothing stored", nullptr, nullptr, nullptr, "110", "---"},
      {"empty texts (kept as they are)", "", "", "", "110", ""},
      {"a 2 for the sound", "1", "2", "0", "110", "110"},
      {"vibration only", "1", "0", "1", "101", "101"},
      {"receive off", "0", "1", "1", "0", "011"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TVLUserPassport::setIsReceiveNewMsg(c.receive);
    TVLUserPassport::setIsVoice(c.voice);
    TVLUserPassport::setIsShakeOn(c.shake);
    auto screen = open();
    EXPECT_EQ(shown(*screen), c.shown);
    EXPECT_EQ(stored(), c.storedAfter);
    navigation->popViewControllerAnimated(false);
    tvltest::settle(*clock);
  }
}

TEST_F(NewMessageSettingsTest, TheSwitchesFollowEachOtherAndEveryChangeStoresAllThree) {
  auto screen = open();
  EXPECT_EQ(shown(*screen), "110");
  picture("new_message_settings_on");

  // Receive off: the other rows go, everything is stored off.
  flip(*screen, {0, 0});
  EXPECT_EQ(shown(*screen), "0");
  EXPECT_EQ(stored(), "000");
  picture("new_message_settings_off");

  // On again: both others come back on.
  flip(*screen, {0, 0});
  EXPECT_EQ(shown(*screen), "111");
  EXPECT_EQ(stored(), "111");

  // Sound off keeps receiving while vibration is on; vibration off then ends receiving.
  flip(*screen, {1, 0});
  EXPECT_EQ(shown(*screen), "101");
  EXPECT_EQ(stored(), "101");
  flip(*screen, {1, 1});
  EXPECT_EQ(shown(*screen), "0");
  EXPECT_EQ(stored(), "000");

  // Receiving on with sound and vibration stored off: vibration on changes nothing else.
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);
  TVLUserPassport::setIsReceiveNewMsg("1");
  TVLUserPassport::setIsVoice("0");
  TVLUserPassport::setIsShakeOn("0");
  screen = open();
  EXPECT_EQ(shown(*screen), "100");
  flip(*screen, {1, 1});
  EXPECT_EQ(shown(*screen), "101");
  EXPECT_EQ(stored(), "101");
}

}  // namespace
