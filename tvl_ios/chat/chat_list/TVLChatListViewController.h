// The chat tab's screen: the messaging kit's conversation list, made by the kit's factory
// (makeControllerWithKit<TVLChatListViewController>) with the facade's kit object. It adds an
// empty state that doubles as the tab's sign-in and activation gate, rebuilt on every sign-in
// change; the dark bar and grey search bar; opening a picked conversation through the facade;
// and, for a one-to-one conversation, recording its partner as a contact on the server. Main
// thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/kits/messaging/conversation_list_controller.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/screen/TVLScreenMixin.h"

namespace base {
class Notification;
}
class TVLAddLinkmanAPIManager;
class TVLNullView;

class TVLChatListViewController : public kits::messaging::ConversationListController,
                                  public RTAPIManagerApiCallBackDelegate,
                                  public RTAPIManagerParamSourceDelegate,
                                  public TVLScreenMixin {
 public:
  TVLChatListViewController();
  ~TVLChatListViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Made on first use, with the screen as delegate and parameter source.
  const std::shared_ptr<TVLAddLinkmanAPIManager>& addContactAPIManager();
  const std::shared_ptr<TVLNullView>& nullView() const { return nullView_; }
  const std::string& currentPersonId() const { return currentPersonId_; }

  // Rebuilds the empty state for the sign-in state now.
  void loadNullView();
  void loadSearchBar();
  void setupBaseUI();
  void loginStateChanged(const base::Notification& notification);

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

 private:
  void didSelect(const kits::messaging::Conversation& conversation);
  void presentRegistration();
  void presentActivation();

  std::shared_ptr<TVLAddLinkmanAPIManager> addContactAPIManager_;
  std::shared_ptr<TVLNullView> nullView_;
  std::string currentPersonId_;
};
