// The add-credit row of the modify screen: the current total (currentCredit), the expected
// ranking (rankNumLabel), the field for the credit to add, the balance (reastCreditLabel) and
// the recharge button. The field takes digits only: a text beginning with "0" is refused with
// the alert "请追加大于0个Tamblet", any other non-digit (a paste) quietly; an accepted edit
// passes the field's new text to inputBlock. From its interface file (fromNib). Main thread
// only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/text/text_field.h"

class TVLModifyInvAddCreditViewCellDelegate {
 public:
  virtual ~TVLModifyInvAddCreditViewCellDelegate() = default;
  virtual void addCreditTextFieldDidBeginEditing() {}
  virtual void addCreditTextFieldDidEndEditing() {}
};

class TVLModifyInvAddCreditViewCell : public ui::TableViewCell, public ui::TextFieldDelegate {
 public:
  static constexpr double kHeight = 85;
  static std::shared_ptr<TVLModifyInvAddCreditViewCell> fromNib(const std::string& reuseIdentifier);
  explicit TVLModifyInvAddCreditViewCell(const std::string& reuseIdentifier);

  const std::shared_ptr<ui::Label>& currentCredit() const { return currentCredit_; }
  const std::shared_ptr<ui::Label>& rankNumLabel() const { return rankNumLabel_; }
  const std::shared_ptr<ui::TextField>& addCreditTextField() const { return addCreditTextField_; }
  const std::shared_ptr<ui::Label>& reastCreditLabel() const { return reastCreditLabel_; }
  const std::shared_ptr<ui::Button>& chargeBtn() const { return chargeBtn_; }
  void setDelegate(std::weak_ptr<TVLModifyInvAddCreditViewCellDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  void setInputBlock(std::function<void(const std::string&)> block) {
    inputBlock_ = std::move(block);
  }
  void setGotoChargeBlock(std::function<void()> block) { gotoChargeBlock_ = std::move(block); }

  void chargeAction();

  std::optional<bool> shouldChangeCharactersInRange(const std::shared_ptr<ui::TextField>& textField,
                                                    ui::Range range,
                                                    const std::string& string) override;
  std::optional<bool> textFieldShouldReturn(
      const std::shared_ptr<ui::TextField>& textField) override;
  void textFieldDidBeginEditing(const std::shared_ptr<ui::TextField>& textField) override;
  void textFieldDidEndEditing(const std::shared_ptr<ui::TextField>& textField) override;

 private:
  std::shared_ptr<ui::Label> currentCredit_;
  std::shared_ptr<ui::Label> rankNumLabel_;
  std::shared_ptr<ui::TextField> addCreditTextField_;
  std::shared_ptr<ui::Label> reastCreditLabel_;
  std::shared_ptr<ui::Button> chargeBtn_;
  std::weak_ptr<TVLModifyInvAddCreditViewCellDelegate> delegate_;
  std::function<void(const std::string&)> inputBlock_;
  std::function<void()> gotoChargeBlock_;
};
