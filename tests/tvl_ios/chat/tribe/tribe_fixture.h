// Shared by the tribe screens' tests: the launched, signed-in application (chat_fixture.h) with
// the screens pushed on the friends tab's stack, the avatars the server keeps for the user's
// tribes, and waits for the user's kit to hear of a tribe.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/driving/kits/shown_feedback.h"
#include "platform/kits/hud/progress_hud.h"
#include "tests/tvl_ios/chat/chat_fixture.h"
#include "tvl_ios/ui/feedback/TVLExceptionView.h"

namespace tribetest {

inline constexpr size_t kFriendsTab = 3;
inline constexpr char kGetGroupInfo[] = "interface=Group&api=getGroupInfo";

class TribeTest : public chattest::ChatTest {
 protected:
  std::shared_ptr<ui::NavigationController> stack() { return tab(kFriendsTab); }
  template <class Screen>
  std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
    tabs()->setSelectedIndex(kFriendsTab);
    stack()->pushViewController(screen, false);
    settle();
    return screen;
  }
  // The server's avatar for `tribeId` from now on.
  void recordAvatar(const std::string& tribeId, const std::string& picture) {
    server->groupAvatars().set(tribeId, picture);
  }
  std::string webPicture(const std::string& name) {
    return server->baseURL() + "/web/tribe/" + name;
  }
  // Waits until the user's kit holds `tribeId` (or no longer does).
  void waitForTribe(const std::string& tribeId, bool held) {
    answered([&] { return kit().core()->tribeService()->localTribe(tribeId).has_value() == held; });
  }
  // The exception view's type while it is shown, else 0.
  template <class Screen>
  unsigned long shownException(Screen& screen) {
    const auto& view = screen.exceptionView();
    return view && view->superview() && !view->isHidden() ? view->exceptionViewType() : 0;
  }
  std::string lastHint() {
    auto hint = kits::driving::lastShownHUD();
    return hint ? hint->labelText() : "";
  }
};

}  // namespace tribetest
