// The invitation detail's tool bar: three buttons side by side under a one-pixel line, with
// one-pixel separators between them, whose titles and colours follow the state word
// (TVLInvitationDetailState.h): "评论" / "编辑约会" / "报名管理" for the launcher, and for a
// participant "评论", then chat or the phone, then the sign-up step. A tap tells the delegate
// the button's index (0 to 2, left to right). Made by TVLInvitationDetailBottomToolBarFromNib,
// object 2 of the detail's interface file. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/controls/button.h"
#include "platform/ui/views/layout_constraint.h"
#include "platform/ui/views/view.h"

class TVLInvitationDetailBottomToolBar;

class TVLInvitationDetailBottomToolBarDelegate {
 public:
  virtual ~TVLInvitationDetailBottomToolBarDelegate() = default;
  virtual void bottomToolBar(TVLInvitationDetailBottomToolBar& toolBar, long index) = 0;
};

class TVLInvitationDetailBottomToolBar : public ui::View {
 public:
  static constexpr long kButtonTagBase = 1010120;
  static constexpr double kHeight = 50;

  using ui::View::View;

  // The one-pixel lines.
  void awakeFromNib();

  unsigned long invitationDetailState() const { return invitationDetailState_; }
  // Stores the state and sets the buttons' titles, images and colours for it.
  void setInvitationDetailState(unsigned long state);

  std::shared_ptr<TVLInvitationDetailBottomToolBarDelegate> delegate() const {
    return delegate_.lock();
  }
  void setDelegate(std::weak_ptr<TVLInvitationDetailBottomToolBarDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // The action of all three buttons.
  void toolBarClick(const std::shared_ptr<ui::Button>& sender);

  void layoutSubviews() override;

  // Outlets.
  std::shared_ptr<ui::Button> button1st;
  std::shared_ptr<ui::Button> button2nd;
  std::shared_ptr<ui::Button> button3rd;
  std::shared_ptr<ui::View> topLine;
  std::shared_ptr<ui::View> shuline1;
  std::shared_ptr<ui::View> shuline2;
  std::shared_ptr<ui::LayoutConstraint> bottomLineHeigth;
  std::shared_ptr<ui::LayoutConstraint> shuLineWidth;
  std::shared_ptr<ui::LayoutConstraint> shuLine2Width;

 private:
  void configViewState();

  unsigned long invitationDetailState_ = 0;
  std::weak_ptr<TVLInvitationDetailBottomToolBarDelegate> delegate_;
};

// The bar at the screen's width, state 0, awoken.
std::shared_ptr<TVLInvitationDetailBottomToolBar> TVLInvitationDetailBottomToolBarFromNib();
