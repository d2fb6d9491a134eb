// The messaging kit's conversation screen. The application subclasses it and makes it with
// makeControllerWithKit<T>(kit, conversation), so the subclass is what is made; overrides of the
// life-cycle steps call the base step.
//
// The list shows the conversation's messages oldest first, the newest at the bottom, with a
// time separator before the first message and after every gap of five minutes; incoming
// messages on the left, outgoing on the right (a spinner while sending, a "failed" mark that
// resends on tap). Pulling the list down loads ten earlier messages. Appearing marks the
// conversation read, and messages arriving while the screen is up are read at once. A tribe
// conversation's title follows the tribe's name as the kit keeps it; a person's is their profile
// name. Before the sign-in of the person the kit was readied for, the screen shows what the
// device kept (messages, names and pictures last known) and follows what comes once signed in.
// While hidden (beneath a page pushed over it) the screen keeps its messages and lays out its
// list again only when it appears; a sender's picture is decoded once for each picture their
// profile brings.
//
// Per screen, the application may install a view-model hook (message -> its own view model, or
// none for the kit's) and a bubble hook (view model -> its own bubble, or none for the kit's),
// and a menu block adding items to a long press's menu (after the kit's "复制" and "删除").
// Taps on avatars, links and pictures go to the kit-wide blocks (messaging_kit.h); without a
// link or picture block the kit opens its web page screen or image browser. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/kits/messaging/bubble_view.h"
#include "platform/kits/messaging/messaging_kit.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"

namespace ui {
class Image;
class ImageView;
class NavigationController;
}  // namespace ui

namespace kits::messaging {

class MessageCell;
class MessageInputView;

class ConversationViewController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
 public:
  using ViewModelHook = std::function<std::shared_ptr<BubbleViewModel>(const Message& message)>;
  using BubbleHook = std::function<std::shared_ptr<BaseBubbleChatView>(
      const std::shared_ptr<BubbleViewModel>& viewModel)>;
  struct MenuItem {
    std::string title;
    std::function<void(const std::string& messageId, const ScreenPtr& screen)> action;
  };
  using MenuBlock = std::function<std::vector<MenuItem>(const Message& message)>;
  using SendCompletion = ConversationService::SendCompletion;

  // Messages a screen shows at first and loads per pull.
  static constexpr int kFirstPage = 20;
  static constexpr int kEarlierPage = 10;
  // A time separator goes before a message this long after the one before.
  static constexpr double kTimeGap = 300;

  // A T (this class or a subclass, made with its default constructor) for `conversation`.
  template <class T = ConversationViewController>
  static std::shared_ptr<T> makeControllerWithKit(std::shared_ptr<MessagingKit> kit,
                                                  Conversation conversation) {
    static_assert(std::is_base_of_v<ConversationViewController, T>);
    auto controller = std::make_shared<T>();
    controller->kit_ = std::move(kit);
    controller->conversation_ = std::move(conversation);
    return controller;
  }
  // Pops back to a screen of `conversation` on `navigation`'s stack, or pushes a new T.
  template <class T = ConversationViewController>
  static std::shared_ptr<T> openConversation(const std::shared_ptr<ui::NavigationController>& nav,
                                             std::shared_ptr<MessagingKit> kit,
                                             Conversation conversation, bool animated = true) {
    if (auto open = std::dynamic_pointer_cast<T>(findOpen(nav, conversation.conversationId))) {
      popTo(nav, open, animated);
      return open;
    }
    auto controller = makeControllerWithKit<T>(std::move(kit), std::move(conversation));
    push(nav, controller, animated);
    return controller;
  }
  static bool isKitConversationScreen(const ui::ViewController* controller) {
    return dynamic_cast<const ConversationViewController*>(controller) != nullptr;
  }

  ConversationViewController();
  ~ConversationViewController() override;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  const Conversation& conversation() const { return conversation_; }
  const std::shared_ptr<MessagingKit>& kit() const { return kit_; }
  std::shared_ptr<ui::Image> backgroundImage() const;
  void setBackgroundImage(std::shared_ptr<ui::Image> image);
  const std::shared_ptr<ui::TableView>& tableView() const { return table_; }
  const std::shared_ptr<MessageInputView>& messageInputView();

  // "照片" (the album picker) and "拍摄" (the camera); adding them again adds nothing.
  void addDefaultPlugins();

  void setViewModelHook(ViewModelHook hook);
  void setBubbleHook(BubbleHook hook);
  void setMenuBlock(MenuBlock block) { menuBlock_ = std::move(block); }

  // Shown messages, oldest first.
  const std::vector<Message>& messages() const { return messages_; }
  std::optional<Message> messageWithId(const std::string& messageId) const;
  void fetchFullPicture(const std::string& messageId, ConversationService::ProgressBlock progress,
                        ConversationService::DataCompletion completion);

  // Sending from the screen; each completion runs once, after the list has the result.
  void sendText(const std::string& text, SendCompletion completion = nullptr);
  // The picture as JPEG, or as PNG when it has transparent pixels.
  void sendPicture(const std::shared_ptr<ui::Image>& image, SendCompletion completion = nullptr);
  // Encoded bytes sent unchanged.
  void sendImageData(const std::string& data, SendCompletion completion = nullptr);
  // The relay takes no custom bodies from clients: the completion gets its refusal.
  void sendCustomMessage(const std::string& content, const std::string& summary,
                         ConversationService::ProgressBlock progress,
                         SendCompletion completion = nullptr);

  // What a pull-down runs.
  void loadEarlierMessages();
  // What the failed mark runs.
  void resendMessage(const std::string& messageId);
  // What a long press on a bubble runs: the menu sheet.
  void showMenuForMessage(const std::string& messageId);
  // The cell showing a message, when it is on screen.
  std::shared_ptr<MessageCell> cellForMessage(const std::string& messageId);

  // For bubbles: open a link (a sheet to choose when there are several), preview a picture,
  // the picture of a picture message (null until fetched; the row refreshes when it comes).
  void openLinks(const std::vector<std::string>& links);
  void previewPicture(const Message& message, const std::shared_ptr<ui::View>& tappedView);
  std::shared_ptr<ui::Image> pictureForMessage(const Message& message);

  // Table.
  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;

 private:
  struct Row {
    bool isTime = false;
    double time = 0;
    size_t message = 0;
  };

  static std::shared_ptr<ui::ViewController> findOpen(
      const std::shared_ptr<ui::NavigationController>& nav, const std::string& conversationId);
  static void popTo(const std::shared_ptr<ui::NavigationController>& nav,
                    const std::shared_ptr<ui::ViewController>& controller, bool animated);
  static void push(const std::shared_ptr<ui::NavigationController>& nav,
                   const std::shared_ptr<ui::ViewController>& controller, bool animated);

  ScreenPtr self();
  std::shared_ptr<ConversationService> service() const;
  std::string hookKey() const;
  void startListening();
  void stopListening();
  // Puts `message` in the list (replacing the one with its id) and redraws.
  void upsert(const Message& message, bool scrollToEnd);
  // Why `message` failed to send, when it did so from this screen; else empty.
  std::string failureReasonFor(const Message& message) const;
  void rebuildRows();
  void reloadList(bool scrollToEnd);
  // Lays out the texts of the rows in sight and a screen around them, then the rows again when
  // that changed their heights, keeping what is seen where it was (or the end in sight).
  void layOutTextInSight();
  std::shared_ptr<BubbleViewModel> viewModelFor(const Message& message);
  // Drops the view model of `messageId` (all when empty), keeping its laid-out text.
  void dropViewModels(const std::string& messageId = "");
  std::shared_ptr<BaseBubbleChatView> bubbleFor(const Message& message);
  // The size of the message's bubble, measured once until the message, its picture or the
  // bubble hook changes.
  ui::Size bubbleSizeFor(const Message& message);
  std::string senderName(const Message& message);
  std::shared_ptr<ui::Image> senderAvatar(const Message& message);
  // Asks once for a person's profile (again with `again`), showing the one the device kept
  // until the answer comes.
  void fetchProfile(const std::string& personId, bool again = false);
  void showPersonTitle();
  void loadTitle();
  SendCompletion finishSend(SendCompletion completion);
  void afterQueued();
  void notice(const std::string& text);
  void openProfile(const Message& message);
  void openKitWebPage(const std::string& link);
  void openKitImageBrowser(const Message& message, const std::shared_ptr<ui::View>& tappedView);
  bool messageWithIdShown(const std::string& messageId) const;
  void layoutContent();

  std::shared_ptr<MessagingKit> kit_;
  Conversation conversation_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::ImageView> background_;
  std::shared_ptr<MessageInputView> inputView_;
  ViewModelHook viewModelHook_;
  BubbleHook bubbleHook_;
  MenuBlock menuBlock_;
  std::vector<Message> messages_;
  // View models by message id, until the message changes: what a bubble laid out of its
  // message is kept for the next bubble made for it.
  std::map<std::string, std::shared_ptr<BubbleViewModel>> viewModels_;
  // The laid-out texts of view models dropped (a message changed, a new hook), for the view
  // models made next for the same messages: a long text costs its laying out once.
  std::map<std::string, std::shared_ptr<const BubbleText>> droppedTexts_;
  // Bubble sizes by message id, dropped with their view models: a row's height costs no bubble
  // while its message stays the same.
  std::map<std::string, ui::Size> bubbleSizes_;
  bool layingOutText_ = false;
  std::vector<Row> rows_;
  bool hasEarlier_ = true;
  bool loadingEarlier_ = false;
  bool listening_ = false;
  std::map<std::string, ProfileItem> profiles_;  // by person id; present once asked
  std::set<std::string> unsettled_;              // people whose whole profile has not come yet
  std::map<std::string, std::shared_ptr<ui::Image>> pictures_;  // by message id; null: fetching
  // Why sends of this screen failed, by message id, until resent.
  std::map<std::string, std::string> failureReasons_;
  std::shared_ptr<ui::Image> tribeAvatar_;
};

}  // namespace kits::messaging
