// The balance row of the final launch step: "Tamblet余额", the balance, and "去充值", which runs
// goBuyCredit. Built in code. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLCreditBalanceViewCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<TVLCreditBalanceViewCell> initWithStyle(
      ui::TableViewCellStyle style, const std::string& reuseIdentifier);

  TVLCreditBalanceViewCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

  const std::string& restCreditNum() const { return restCreditNum_; }
  // Stores and shows the balance; "0" for an empty one.
  void setRestCreditNum(const std::string& restCreditNum);
  void setGoBuyCredit(std::function<void()> block) { goBuyCredit_ = std::move(block); }

  const std::shared_ptr<ui::Label>& restCreditLabel() const { return restCreditLabel_; }
  const std::shared_ptr<ui::Button>& buyButton() const { return buyButton_; }

 private:
  void loadSubViews();
  void buyCredit();

  std::string restCreditNum_;
  std::function<void()> goBuyCredit_;
  std::shared_ptr<ui::Label> restCreditLabel_;
  std::shared_ptr<ui::Button> buyButton_;
};
