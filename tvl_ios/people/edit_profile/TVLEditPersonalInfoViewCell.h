// The profile editor's one-line text row (the nickname): a title and a field. Every change cuts
// the field's text to maxInputNumber bytes without a word to the user; when the field ends
// editing, inputBlock gets its text. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/text/text_field.h"

class TVLEditPersonalInfoViewCell : public ui::TableViewCell {
 public:
  explicit TVLEditPersonalInfoViewCell(const std::string& reuseIdentifier = "");

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::TextField>& descriptionTextField() const {
    return descriptionTextField_;
  }
  // 0 until set.
  long maxInputNumber() const { return state_->maxInputNumber; }
  void setMaxInputNumber(long limit) { state_->maxInputNumber = limit; }
  void setInputBlock(std::function<void(const std::string&)> block) {
    state_->inputBlock = std::move(block);
  }

 private:
  // What the field's actions read; shared with them, as the field may outlive the row.
  struct State {
    long maxInputNumber = 0;
    std::function<void(const std::string&)> inputBlock;
  };

  std::shared_ptr<State> state_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::TextField> descriptionTextField_;
};

// The 0.5-point grey line the editor's rows carry from x 15 to the right edge, one point above
// the bottom of a row `height` high.
std::shared_ptr<ui::View> TVLEditRowLine(double height);
