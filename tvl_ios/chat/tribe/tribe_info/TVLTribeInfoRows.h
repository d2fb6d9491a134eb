// The tribe information's three plain rows: the member count (44 points, opens the member list),
// the tribe's name in a field (50 points; the end of editing hands the text to inputBlock) and the
// message-receive switch (50 points; selected means the tribe's messages are not heard: a tap
// flips it and hands messageAcceptBlock "1" when now selected, "2" when not). Each is made
// anew per row with fromNib. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/notification.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/text/text_field.h"

class TVLTribeInfoMemberCountTableViewCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 44;
  static std::shared_ptr<TVLTribeInfoMemberCountTableViewCell> fromNib(double width);
  TVLTribeInfoMemberCountTableViewCell();

  const std::shared_ptr<ui::Label>& tribeMemberCountLabel() const { return countLabel_; }

 private:
  std::shared_ptr<ui::Label> countLabel_;
};

class TVLTribeInfoTribeNameTableViewCell : public ui::TableViewCell, public ui::TextFieldDelegate {
 public:
  static constexpr double kHeight = 50;
  static std::shared_ptr<TVLTribeInfoTribeNameTableViewCell> fromNib(double width);
  TVLTribeInfoTribeNameTableViewCell();

  const std::shared_ptr<ui::TextField>& tribeNameTextField() const { return nameField_; }
  void setInputBlock(std::function<void(const std::string& text)> block) {
    inputBlock_ = std::move(block);
  }

  void textFieldDidEndEditing(const std::shared_ptr<ui::TextField>& textField) override;
  // Written for the text-did-change notification: cuts the name to its first 10 characters
  // with a hint, unless text is being composed. Nothing registers it, so typing is not limited.
  void textFieldChanged(const base::Notification& notification);

 private:
  // Waking from the nib: the cell becomes its field's delegate.
  void setTextField();

  std::shared_ptr<ui::Label> captionLabel_;
  std::shared_ptr<ui::TextField> nameField_;
  std::function<void(const std::string& text)> inputBlock_;
};

class TVLTribeMessageAcceptTableViewCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 50;
  static std::shared_ptr<TVLTribeMessageAcceptTableViewCell> fromNib(double width);
  TVLTribeMessageAcceptTableViewCell();

  const std::shared_ptr<ui::Button>& messageAcceptButton() const { return acceptButton_; }
  void setMessageAcceptBlock(std::function<void(const std::string& state)> block) {
    messageAcceptBlock_ = std::move(block);
  }
  void messageAcceptButtonClicked();

 private:
  std::shared_ptr<ui::Label> captionLabel_;
  std::shared_ptr<ui::Button> acceptButton_;
  std::function<void(const std::string& state)> messageAcceptBlock_;
};
