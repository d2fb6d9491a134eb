// The guarantee rows of the final launch step, also used by the modify screen:
// - TVLapplyEnsureViewCell: a title and a switch; a change of the switch runs switchBlock, which
//   reads applySwith() for the new state;
// - TVLEnsureValueViewCell: the guarantee amount. When its field stops being edited it reports
//   the value to keep through ensureCreditBlock: "0" while no guarantee is asked, for an empty
//   field, and for a lone "0" (which is cleared with the alert "请输入大于0个担保Tamblet"),
//   else the text. The delegate hears the beginning and end of editing.
// Both come from their interface files (fromNib). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/label.h"
#include "platform/ui/controls/switch.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/text/text_field.h"

class TVLapplyEnsureViewCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<TVLapplyEnsureViewCell> fromNib(const std::string& reuseIdentifier);

  explicit TVLapplyEnsureViewCell(const std::string& reuseIdentifier);

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Switch>& applySwith() const { return applySwith_; }
  void setSwitchBlock(std::function<void()> block) { switchBlock_ = std::move(block); }

 private:
  void switchChanged();

  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Switch> applySwith_;
  std::function<void()> switchBlock_;
};

class TVLEnsureValueViewCellDelegate {
 public:
  virtual ~TVLEnsureValueViewCellDelegate() = default;
  virtual void ensureValueTextFieldDidBeginEditing() {}
  virtual void ensureValueTextFieldDidEndEditing() {}
};

class TVLEnsureValueViewCell : public ui::TableViewCell, public ui::TextFieldDelegate {
 public:
  static std::shared_ptr<TVLEnsureValueViewCell> fromNib(const std::string& reuseIdentifier);

  explicit TVLEnsureValueViewCell(const std::string& reuseIdentifier);

  const std::shared_ptr<ui::TextField>& ensureValueTextField() const {
    return ensureValueTextField_;
  }
  bool isRequireApply() const { return isRequireApply_; }
  void setIsRequireApply(bool isRequireApply) { isRequireApply_ = isRequireApply; }
  void setDelegate(std::weak_ptr<TVLEnsureValueViewCellDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  void setEnsureCreditBlock(std::function<void(const std::string&)> block) {
    ensureCreditBlock_ = std::move(block);
  }

  // What the field reports now (see above); clears a lone "0" and shows its alert.
  std::string reportedValue();

  void textFieldDidBeginEditing(const std::shared_ptr<ui::TextField>& textField) override;
  void textFieldDidEndEditing(const std::shared_ptr<ui::TextField>& textField) override;
  std::optional<bool> textFieldShouldReturn(
      const std::shared_ptr<ui::TextField>& textField) override;

 private:
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::TextField> ensureValueTextField_;
  bool isRequireApply_ = false;
  std::weak_ptr<TVLEnsureValueViewCellDelegate> delegate_;
  std::function<void(const std::string&)> ensureCreditBlock_;
};
