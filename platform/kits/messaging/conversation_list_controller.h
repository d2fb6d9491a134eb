// The messaging kit's conversation-list screen, bound to a kit object. The application's chat tab
// subclasses it and makes it through makeControllerWithKit<T>(kit); overrides of the life-cycle
// steps call the base step.
//
// Rows (newest first) show the avatar, the name (the person's profile name, the tribe's name from
// the tribe profile block, asked again once the tribe's kept name changes; until it answers, the
// profile last kept on the device; a name or picture that could not be had is asked again when
// the relay answers again), the latest content and
// time, an unread badge ("99+" past 99; a dot for a muted tribe) and a mute mark. The search bar is
// the table's header and filters by name and latest content; the empty view shows, where the screen
// placed it, when there is no conversation at all. A left swipe offers "删除", which removes the
// conversation from this device. The list follows every message stored (a muted tribe's too) and
// unread changes while it lives: on screen, a message redraws the rows of its conversation (all
// of them only when the order changes), an unread change the rows whose count changed, and a
// sign-in or sign-out (another person's conversations, or none) all of them; while
// hidden (beneath a pushed screen, another tab) the list only notes that it is behind, and reads
// the conversations again when it appears or its rows are asked for. A row's picture is decoded
// once for each picture its profile brings.
//
// The list maker's blocks (row height, cell fill, cell config, edit actions) replace the kit's
// choices for each row when set. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/kits/messaging/messaging_kit.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "platform/ui/lists/table_view_row_action.h"

namespace ui {
class Image;
class ImageView;
class Label;
class SearchBar;
class TextField;
}  // namespace ui

namespace kits::messaging {

// One row of the list.
class ConversationCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 68;
  ConversationCell();

  void show(const std::string& name, const std::string& content, const std::string& time,
            long unread, bool muted, const std::shared_ptr<ui::Image>& avatar,
            const MessagingKit* kit);

  const std::shared_ptr<ui::ImageView>& avatarView() const { return avatar_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return name_; }
  const std::shared_ptr<ui::Label>& contentLabel() const { return content_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return time_; }
  const std::shared_ptr<ui::Label>& badgeLabel() const { return badge_; }
  const std::shared_ptr<ui::ImageView>& muteMark() const { return mute_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::ImageView> avatar_;
  std::shared_ptr<ui::Label> name_;
  std::shared_ptr<ui::Label> content_;
  std::shared_ptr<ui::Label> time_;
  std::shared_ptr<ui::Label> badge_;
  std::shared_ptr<ui::ImageView> mute_;
};

class ConversationListController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
 public:
  using DidSelectBlock = std::function<void(const Conversation& conversation)>;
  using RowHeightBlock = std::function<double(const Conversation& conversation)>;
  // A cell of the caller's own for the row, or null for the kit's.
  using CellFillBlock = std::function<std::shared_ptr<ui::TableViewCell>(
      const std::shared_ptr<ui::TableView>& tableView, const Conversation& conversation)>;
  // Runs on every row's cell after it is filled.
  using CellConfigBlock =
      std::function<void(ui::TableViewCell& cell, const Conversation& conversation)>;
  using EditActionsBlock = std::function<std::vector<std::shared_ptr<ui::TableViewRowAction>>(
      const Conversation& conversation)>;

  // A T (this class or a subclass, made with its default constructor) bound to `kit`, which may
  // be null when the kit did not start.
  template <class T = ConversationListController>
  static std::shared_ptr<T> makeControllerWithKit(std::shared_ptr<MessagingKit> kit) {
    static_assert(std::is_base_of_v<ConversationListController, T>);
    auto controller = std::make_shared<T>();
    controller->kit_ = std::move(kit);
    return controller;
  }
  // The list maker: a plain list whose selection runs `didSelect`.
  static std::shared_ptr<ConversationListController> makeListWithKit(
      std::shared_ptr<MessagingKit> kit, DidSelectBlock didSelect);

  ConversationListController();
  ~ConversationListController() override;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  const std::shared_ptr<MessagingKit>& kit() const { return kit_; }
  const std::shared_ptr<ui::TableView>& tableView();
  const std::shared_ptr<ui::SearchBar>& searchBar();
  // The search bar's field.
  std::shared_ptr<ui::TextField> searchField();
  const std::shared_ptr<ui::View>& emptyView() const { return emptyView_; }
  void setEmptyView(std::shared_ptr<ui::View> view);

  void setDidSelectItemBlock(DidSelectBlock block) { didSelect_ = std::move(block); }
  void setRowHeightBlock(RowHeightBlock block) { rowHeight_ = std::move(block); }
  void setCellFillBlock(CellFillBlock block) { cellFill_ = std::move(block); }
  void setCellConfigBlock(CellConfigBlock block) { cellConfig_ = std::move(block); }
  void setEditActionsBlock(EditActionsBlock block) { editActions_ = std::move(block); }

  // The rows shown (after the search filter), read again first when the list fell behind.
  const std::vector<Conversation>& conversations();
  // Reads the conversations again and redraws.
  void reload();
  // The name a row shows.
  std::string displayName(const Conversation& conversation);

  // Table.
  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;
  std::optional<std::vector<std::shared_ptr<ui::TableViewRowAction>>> editActionsForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<bool> canEditRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                            const ui::IndexPath& indexPath) override {
    return true;
  }

 private:
  class SearchListener;

  std::string hookKey() const;
  void startListening();
  // What the list does with a change it heard: at once when it shows, else when it appears.
  bool fallBehindWhileHidden();
  // The conversations of `ids` read again: their rows redrawn, or all rows when one moves, is
  // new or is gone.
  void updateConversations(const std::set<std::string>& ids);
  // The rows whose badge changed (its count, or a tribe muted or heard again), redrawn.
  void updateUnreadCounts();
  // Redraws the rows shown for `ids`.
  void reloadRowsOf(const std::set<std::string>& ids);
  // The row's picture, decoded once through the image cache.
  std::shared_ptr<ui::Image> avatarFor(const std::string& conversationId);
  void applyFilter();
  void updateEmptyView();
  // Asks for the row's name and avatar: a person once, a tribe again when its kept name
  // changed; `again` asks even so (the relay answers again after an outage).
  void fetchName(const Conversation& conversation, bool again = false);
  bool isMuted(const Conversation& conversation) const;
  void removeConversation(const std::string& conversationId);

  std::shared_ptr<MessagingKit> kit_;
  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<SearchListener> searchListener_;
  std::shared_ptr<ui::View> emptyView_;
  std::vector<Conversation> all_;
  std::vector<Conversation> shown_;
  std::map<std::string, ProfileItem> names_;  // by conversation id; present once asked
  // Changes were heard while the list was hidden: its rows are read again before they are used.
  bool behind_ = false;
  // What each row's badge showed when the row was last filled, by conversation id.
  struct Badge {
    long unread = 0;
    bool muted = false;
    bool operator==(const Badge&) const = default;
  };
  std::map<std::string, Badge> badges_;
  // Conversations asked whose answer has not yet brought the whole profile (it failed, its
  // picture did not load, or it has not come), asked again when the relay answers again.
  std::set<std::string> unsettled_;
  // The kept name each tribe's profile was last asked with, by conversation id.
  std::map<std::string, std::string> askedTribeNames_;
  bool listening_ = false;
  DidSelectBlock didSelect_;
  RowHeightBlock rowHeight_;
  CellFillBlock cellFill_;
  CellConfigBlock cellConfig_;
  EditActionsBlock editActions_;
};

}  // namespace kits::messaging
