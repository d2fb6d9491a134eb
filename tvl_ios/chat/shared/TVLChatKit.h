// The messaging facade: the one object through which the client uses the messaging kit. It
// starts the kit at launch, signs in to messaging at launch and after every app sign-in or
// activation (installing the kit-wide hooks each time), ends the session when the service forces
// the user out, signs out for the settings screen, opens conversations, and after a launch-time
// sign-in reports the login time, refreshes the account status and asks for the daily reward.
//
// One per process, made on first use and dropped on a simulated relaunch. Its keyed kit hooks
// use description() as key, so signing in again replaces them. Main thread only, the kit's hooks
// and completions included; only the background sign-in hops through a global queue.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/kits/error.h"
#include "platform/kits/media/audio_player.h"
#include "platform/kits/media/mute_switch_detector.h"
#include "platform/kits/messaging/message.h"
#include "platform/kits/messaging/messaging_kit.h"
#include "platform/kits/messaging/person.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/session/TVLAppNotifications.h"

namespace ui {
class NavigationController;
class TabBarController;
}  // namespace ui
namespace kits::messaging {
class ConversationListController;
class ConversationViewController;
class TribeSystemConversation;
}  // namespace kits::messaging

class TVLGetCreditAPIManager;
class TVLGetGroupAvatar;
class TVLLoginTimeManager;
class TVLPersonDetailAPIManager;

class TVLChatKit : public std::enable_shared_from_this<TVLChatKit>,
                   public RTAPIManagerParamSourceDelegate,
                   public RTAPIManagerApiCallBackDelegate,
                   public kits::messaging::MessageLifeDelegate,
                   public kits::MuteSwitchDetectorDelegate,
                   public kits::AudioPlayerDelegate {
 public:
  using FailedBlock = std::function<void(const kits::Error& error)>;
  using ConversationScreen = std::shared_ptr<kits::messaging::ConversationViewController>;

  static std::shared_ptr<TVLChatKit> sharedInstance();

  TVLChatKit();
  ~TVLChatKit() override;

  // The kit object of a start that answered 0; null otherwise, and every kit operation through
  // the facade then does nothing.
  const std::shared_ptr<kits::messaging::MessagingKit>& messagingKit() const {
    return messagingKit_;
  }
  // The key of the facade's keyed kit hooks.
  std::string description() const;

  // --- Start and sign-in.
  // Starts the kit ("错误" alert when it fails, and nothing more), installs the push and
  // message-life hooks, readies the kit for the stored messaging account (what the device kept
  // for it shows while the relay cannot be reached) and runs the sign-in with it. Its success
  // reports the login time and asks for the own profile at once and, on a normal launch, for the
  // daily reward 1.8 seconds later.
  void callThisInDidFinishLaunching();
  // Starts the kit with the "messaging.app_key" setting; true when the client may use it (also
  // for the service's 100, which gives no kit object).
  bool chatKitInit();
  // Installs the kit-wide hooks, then signs in when both texts are non-empty, else fails with
  // code 2 of the kit's login domain. `preloginedBlock` is never called.
  void callThisAfterISAccountLoginSuccessWithYWLoginId(const std::string& loginId,
                                                       const std::string& passWord,
                                                       std::function<void()> preloginedBlock,
                                                       std::function<void()> successBlock,
                                                       FailedBlock failedBlock);
  // Signs in with the kit; a failure while the kit still reports a signed-in person counts as
  // success. Without a kit object nothing runs.
  void loginWithUserID(const std::string& loginId, const std::string& password,
                       std::function<void()> successBlock, FailedBlock failedBlock);
  // Readies the kit for the person `loginId` (see LoginService::preLogin); the block runs when
  // the kit could.
  void preLoginWithLoginId(const std::string& loginId, std::function<void()> successBlock);
  // Status 1000 (signed in elsewhere) and 1007 (connection failed) end the app session and
  // show their alerts; the kit's own logout is not called.
  void listenConnectionStatus();
  // Signs out of messaging; when that completes (at once without a kit object) the session is
  // cleared, the statistics client signed off and KTVLLoginStatusChangeNotification posted.
  void logout();

  // --- Conversations.
  // Opens the one-to-one conversation with `person`; nothing when the kit gives none (signed
  // out, no kit object).
  void openConversationViewControllerWithPerson(
      const kits::messaging::Person& person,
      const std::shared_ptr<ui::NavigationController>& navigationController);
  // The same for `tribe`'s conversation; nothing for a tribe the kit does not hold.
  void openConversationViewControllerWithTribe(
      const kits::messaging::Tribe& tribe,
      const std::shared_ptr<ui::NavigationController>& navigationController);
  // Pops back to the conversation's screen on the given stack (searched from the bottom) or
  // pushes a new TVLChatViewController on it (on conversationNavigationController() when none
  // is given), then installs the per-screen hooks.
  void openConversationViewControllerWithConversation(
      const kits::messaging::Conversation& conversation,
      const std::shared_ptr<ui::NavigationController>& navigationController);
  // The invitations tab's stack of the main tabs; null before the tabs exist.
  std::shared_ptr<ui::NavigationController> conversationNavigationController() const;
  // The main tabs are on screen.
  bool isPreLogined() const;
  // The stack given to the last opening (null when it gave none).
  const std::shared_ptr<ui::NavigationController>& tempNavigationController() const {
    return tempNavigationController_;
  }

  // --- Kit-wide hooks, installed at launch and at each sign-in.
  // The tribe profile: the name at once, then the first server record's avatar ("groupImg"
  // loaded off the main thread, "defaultTribeIcon.png" when it has none); a failed avatar
  // request leaves the name alone.
  void setProfile();
  // Avatars: corner radius 4, aspect fill.
  void setAvatarStyle();
  // The playback category.
  void setAudioCategory();
  // The widest bubble: the screen width x 300 / 320.
  void setMaxBubbleWidth();
  static double maxBubbleWidthForScreenWidth(double screenWidth);
  // The skin of "CustomizedUIResources.bundle".
  void customUISkin();
  // Members may be mentioned in tribe messages.
  void enableTribeAtMessage();
  void handleAPNSPush();
  void listenMyMessageLife();
  void listenNewMessage();
  void setNotificationBlock();
  void listenOnClickAvatar();
  void listenOnClickUrl();
  void listenOnPreviewImage();

  // --- Per-screen hooks, installed at each opening.
  // Adds the "群聊" tile (TVLCreateTribePlugin) unless the input view holds one already.
  void addInputViewPluginToConversationController(const ConversationScreen& screen);
  // A new emoticon picker in place of the screen's, with the packs "VVmei", "MiaoMiao" and
  // "Cat_Girl"; a picked picture emoticon is read off the main thread and sent (still ones as a
  // picture, animated ones as their bytes), "发送" sends the input's text.
  void showCustomEmotionWithConversationController(const ConversationScreen& screen);
  // Custom messages as TVLBaseBubbleChatViewCustomize; a card's tap opens its invitation on the
  // stack of the screen showing it (the last opening's stack when that screen has none), and a
  // card without an invitation id opens nothing.
  void showCustomMessageWithConversationController(const ConversationScreen& screen);
  // "保存" for a compressed picture: its full size goes into the photo album.
  void setMessageMenuToConversationController(const ConversationScreen& screen);

  // The tribe avatar fetcher of the profile hook, made on first use.
  const std::shared_ptr<TVLGetGroupAvatar>& getAvatarManager();

  // --- The message hooks among the kit-wide ones:
  // - listenNewMessage: at every report of new messages, by TVLNewMessageSettings: nothing while
  //   receiving is off; the sound through the mute-switch probe (isMuted); vibration.
  // - listenMyMessageLife: the facade as message-life delegate (the banned-phrase filter below).
  // - setNotificationBlock: the kit's notices as hints on the window.
  // - listenOnClickAvatar: the person's page (TVLOtherPersonalViewController).
  // - listenOnClickUrl: a "tel:" link offers the call ("拨打电话") to its number, kept to digits,
  //   "+", "-" and blanks; another link opens in the kit's web page ("http://" put in front when
  //   it has no scheme; only http and https load); an empty link opens nothing.
  // - listenOnPreviewImage: the kit's image browser, and the tab bar hidden.
  // - handleAPNSPush: a push's conversation (its id is the person's or the tribe's) opens on
  //   conversationNavigationController(): 0.3 s later on a launch by the push, at once when the
  //   client was in the background, not while it is active; nothing before the main tabs show.
  // Sent texts: one containing "法轮功" becomes the notice "消息包含违禁词语", kept on this
  // device and never sent; anything else (pictures and custom bodies too) goes out unchanged.
  std::optional<kits::messaging::Message> messageLifeWillSend(
      const kits::messaging::Message& message);
  // Nothing to do after a send.
  void messageLifeDidSend(const std::string& /*conversationId*/,
                          const kits::messaging::Message& /*message*/,
                          const kits::Error& /*result*/) {}
  std::optional<kits::messaging::Message> willSendMessage(
      const kits::messaging::Message& message) override {
    return messageLifeWillSend(message);
  }
  void didSendMessage(const std::string& conversationId, const kits::messaging::Message& message,
                      const kits::Error& error) override {
    messageLifeDidSend(conversationId, message, error);
  }
  // The mute-switch probe's answer after a new message: muted ends the audio session, otherwise
  // "messageSound.mp3" plays (nothing when it is missing or unreadable).
  void isMuted(bool muted) override;
  void audioPlayerDidFinishPlaying(kits::AudioPlayer& player, bool successfully) override;
  // The last new-message sound.
  const std::shared_ptr<kits::AudioPlayer>& player() const { return player_; }
  // The end of a picture's save to the album: an alert with the error's text, or the success
  // text, and "OK".
  void didFinishSavingWithError(const std::optional<kits::Error>& error);

  // --- Built for callers the client does not have: part of the facade as designed, but nothing
  // in the client calls these (TVLChatKit+ForOtherCallers.cpp).
  // Signs in with the stored messaging account from a background queue, the kit's part on the
  // main thread; the outcome is only logged.
  void loginWithStoredAccountInBackground();
  // A kit conversation screen, with the default plug-ins and the per-screen message hooks, not
  // pushed.
  ConversationScreen makeConversationViewControllerWithConversation(
      const kits::messaging::Conversation& conversation);
  // A conversation list of the facade's own: the kit's list with `selectItemBlock` as its
  // selection and the rows below.
  std::shared_ptr<kits::messaging::ConversationListController>
  makeConversationListControllerWithSelectItemBlock(
      std::function<void(const kits::messaging::Conversation&)> selectItemBlock);
  // Rows 75 points high, TVLChatListViewCell filled from the conversation (TVLChatListTimeText;
  // a tribe's name and the default icon, a person's profile), the kit's edit actions.
  void customizeConversationCellWithConversationListController(
      const std::shared_ptr<kits::messaging::ConversationListController>& list);
  // Takes the kit's tribe system conversation (dropping the blocks of one taken before) and
  // mirrors it, at every reset and change, into the custom conversation "<custom prefix>
  // SPTribeSystem": its unread count, latest content and time while it holds messages, removed
  // when it holds none. Then asks it for 10 more messages.
  void listenTribeSystemMessagesUpdate();
  const std::shared_ptr<kits::messaging::TribeSystemConversation>& tribeSystemConversaiton() const {
    return tribeSystemConversaiton_;
  }
  // The look of every navigation bar and tab bar made from now on: on a system newer than 7.0
  // rgb(0, 180, 255) bars (tint of the tab bar) with white titles and buttons; on older ones the
  // "pub_title_bg" picture, white bold 18-point titles, white 16-point item titles and the
  // "pub_title_ico_back_white" back button.
  void customGlobbleNavigationBar();
  // Sends a greeting card ("Hi", "您收到一个招呼") in the screen's conversation.
  void sendCustomMessageWithConversationController(const ConversationScreen& screen);
  // A customer-service person of `groupId`.
  kits::messaging::Person fetchEServicePersonWithPersonId(const std::string& personId,
                                                          const std::string& groupId) const;

  // --- The facade's requests (made on first use, the facade their delegate and source).
  const std::shared_ptr<TVLGetCreditAPIManager>& getCreditAPIManager();
  const std::shared_ptr<TVLLoginTimeManager>& loginTimeManager();
  const std::shared_ptr<TVLPersonDetailAPIManager>& personalAPIManager();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

 private:
  // Clears the app session, signs off the statistics and tells the screens.
  static void endAppSession();
  void launchSignInSucceeded();
  // Signs in again after a launch sign-in that failed for `error`, waiting longer than `lastWait`.
  void retryLaunchSignIn(const kits::Error& error, double lastWait);
  template <class Manager>
  const std::shared_ptr<Manager>& ownManager(std::shared_ptr<Manager>& slot);

  std::shared_ptr<kits::messaging::MessagingKit> messagingKit_;
  std::shared_ptr<ui::NavigationController> tempNavigationController_;
  std::shared_ptr<TVLGetGroupAvatar> getAvatarManager_;
  std::shared_ptr<kits::messaging::TribeSystemConversation> tribeSystemConversaiton_;
  std::shared_ptr<kits::AudioPlayer> player_;
  std::shared_ptr<TVLGetCreditAPIManager> getCreditAPIManager_;
  std::shared_ptr<TVLLoginTimeManager> loginTimeManager_;
  std::shared_ptr<TVLPersonDetailAPIManager> personalAPIManager_;
};
