// The section headers of the final launch step, also used by the modify screen:
// - TVLEditCreditSectionOneHeaderView: "愿花费Tamblet（最少%@个Tamblet）" at the left and the
//   expected ranking at the right (the label tagged kTVLRankNumLabelTag, which owners also
//   update in place when a ranking answer comes);
// - TVLEditCreditSectionTwoHeaderView: a title with an info button and an explanation below
//   it, which the owner hides or shows (the button runs showAllMsgBlock); used as a header and
//   as a footer.
// Both are built anew each time a table asks for them. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view.h"

inline constexpr long kTVLRankNumLabelTag = 10000;

// "预计今日排名：" followed by `rank`, the rank in the app's red.
ui::AttributedString TVLRankingText(const std::string& rank);

class TVLEditCreditSectionOneHeaderView : public ui::View {
 public:
  static std::shared_ptr<TVLEditCreditSectionOneHeaderView> initWithCreditNum(
      const std::string& creditNum);

  const std::string& creditNum() const { return creditNum_; }
  const std::string& rankNum() const { return rankNum_; }
  // Stores the ranking; a non-empty one replaces the label's text, an empty one leaves it.
  void setRankNum(const std::string& rankNum);

  const std::shared_ptr<ui::Label>& creditLabel() const { return creditLabel_; }
  const std::shared_ptr<ui::Label>& rankNumLabel() const { return rankNumLabel_; }

 private:
  std::string creditNum_;
  std::string rankNum_;
  std::shared_ptr<ui::Label> creditLabel_;
  std::shared_ptr<ui::Label> rankNumLabel_;
};

class TVLEditCreditSectionTwoHeaderViewDelegate {
 public:
  virtual ~TVLEditCreditSectionTwoHeaderViewDelegate() = default;
  virtual void reloadTableView() = 0;
};

class TVLEditCreditSectionTwoHeaderView : public ui::View {
 public:
  static std::shared_ptr<TVLEditCreditSectionTwoHeaderView> initWithMsgTitle(
      const std::string& title, const std::string& totalMsg);

  // The height the view needs for `text` as its explanation: the text at 13 points with line
  // spacing 5 in the screen width less 30, rounded up, at least 20, plus 30.
  static double heighForRowWithContent(const std::string& text);

  const std::string& title() const { return title_; }
  const std::string& totalMsg() const { return totalMsg_; }
  void setShowAllMsgBlock(std::function<void()> block) { showAllMsgBlock_ = std::move(block); }
  // Kept for the owner; the view never calls it.
  void setDelegate(std::weak_ptr<TVLEditCreditSectionTwoHeaderViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::shared_ptr<TVLEditCreditSectionTwoHeaderViewDelegate> delegate() const {
    return delegate_.lock();
  }

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Button>& infoButton() const { return infoButton_; }
  const std::shared_ptr<ui::Label>& totalMsgLabel() const { return totalMsgLabel_; }

 private:
  void showAllMsg();

  std::string title_;
  std::string totalMsg_;
  std::function<void()> showAllMsgBlock_;
  std::weak_ptr<TVLEditCreditSectionTwoHeaderViewDelegate> delegate_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Button> infoButton_;
  std::shared_ptr<ui::Label> totalMsgLabel_;
};
