// The choice row of the launch form and the modify screen (invited sex, people count, fee
// type): a title and one radio button per menu entry ({"desc", "value"}), tagged 100 + index.
// A tap reports the entry through selectedItemBlock, except the second button while
// clickShowSelector, which runs showSelectorBlock instead; the row never re-marks itself, the
// owner reloads it. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLLaunchCostCell : public ui::TableViewCell {
 public:
  static constexpr long kButtonTagBase = 100;
  static std::shared_ptr<TVLLaunchCostCell> initWithStyle(ui::TableViewCellStyle style,
                                                          const std::string& reuseIdentifier);
  TVLLaunchCostCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  ~TVLLaunchCostCell() override;

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const base::Value& menus() const { return *menus_; }
  // Rebuilds the buttons (none for an empty list); entry 0 starts marked.
  void setMenus(const base::Value& menus);
  long currentIndex() const { return currentIndex_; }
  // Marks the button of `index`; nothing while the list is empty.
  void setCurrentIndex(long index);
  const base::Value& selecteItem() const { return *selecteItem_; }
  bool clickShowSelector() const { return clickShowSelector_; }
  void setClickShowSelector(bool show) { clickShowSelector_ = show; }
  void setShowSelectorBlock(std::function<void(const std::shared_ptr<ui::Button>&)> block) {
    showSelectorBlock_ = std::move(block);
  }
  void setSelectedItemBlock(std::function<void(const base::Value&, long)> block) {
    selectedItemBlock_ = std::move(block);
  }
  std::shared_ptr<ui::Button> buttonAt(long index);

 private:
  void buttonTapped(const std::shared_ptr<ui::Button>& button);
  static void mark(ui::Button& button, bool selected);

  std::shared_ptr<ui::Label> titleLabel_;
  std::unique_ptr<base::Value> menus_;
  std::unique_ptr<base::Value> selecteItem_;
  long currentIndex_ = 0;
  bool clickShowSelector_ = false;
  std::function<void(const std::shared_ptr<ui::Button>&)> showSelectorBlock_;
  std::function<void(const base::Value&, long)> selectedItemBlock_;
};
