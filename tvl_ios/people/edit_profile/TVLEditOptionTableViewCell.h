// The profile editor's option row: a title and the value (or its placeholder). Only a tap on
// the value runs showPickerBlock, which opens the row's picker. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLEditOptionTableViewCell : public ui::TableViewCell {
 public:
  explicit TVLEditOptionTableViewCell(const std::string& reuseIdentifier = "");

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Label>& descriptionLabel() const { return descriptionLabel_; }
  void setShowPickerBlock(std::function<void()> block) { *showPickerBlock_ = std::move(block); }

  void showPicker();

 private:
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> descriptionLabel_;
  // Shared with the value's tap, which may outlive the row.
  std::shared_ptr<std::function<void()>> showPickerBlock_;
};
