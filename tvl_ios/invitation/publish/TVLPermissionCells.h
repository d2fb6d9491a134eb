// The who-can-see rows:
// - TVLSetPermissionCell, the row of the final launch step that opens the chooser; the owner
//   writes the audience summary into detailLabel;
// - TVLChosePermissionCell, one audience of the chooser: title, detail, a check button (state 1
//   "choseContact_selected", state 2 "choseContact_nullSelected", any other state leaves the
//   picture) running checkBlock, and a one-pixel separator whose height is lineHeight.
// Both come from their interface files (fromNib). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/views/layout_constraint.h"

class TVLSetPermissionCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<TVLSetPermissionCell> fromNib(const std::string& reuseIdentifier);

  explicit TVLSetPermissionCell(const std::string& reuseIdentifier);

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Label>& detailLabel() const { return detailLabel_; }

 private:
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> detailLabel_;
};

class TVLChosePermissionCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<TVLChosePermissionCell> fromNib(const std::string& reuseIdentifier);

  explicit TVLChosePermissionCell(const std::string& reuseIdentifier);

  void awakeFromNib() override;

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Label>& detailLabel() const { return detailLabel_; }
  const std::shared_ptr<ui::Button>& checkBtn() const { return checkBtn_; }
  const std::shared_ptr<ui::LayoutConstraint>& lineHeight() const { return lineHeight_; }
  unsigned long state() const { return state_; }
  void setState(unsigned long state);
  void setCheckBlock(std::function<void()> block) { checkBlock_ = std::move(block); }

 private:
  void check();

  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> detailLabel_;
  std::shared_ptr<ui::Button> checkBtn_;
  std::shared_ptr<ui::View> line_;
  std::shared_ptr<ui::LayoutConstraint> lineHeight_;
  unsigned long state_ = 0;
  std::function<void()> checkBlock_;
};
