// A "TA的资料" row of another user's page: a short title and a value of any number of lines,
// with a bottom line. Its height follows the value (heightForRowWithContent). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLPersonBasicInfoViewCell : public ui::TableViewCell {
 public:
  explicit TVLPersonBasicInfoViewCell(
      ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
      std::string reuseIdentifier = "");

  // The row height for `content`: its height in the 15-point system font within W - 95, at
  // least 30, plus 20.
  static double heightForRowWithContent(const std::string& content);

  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> descriptionLabel;
  std::shared_ptr<ui::View> singLine;

  const std::string& content() const { return content_; }
  // Shows `content` in a label as high as the row leaves for it.
  void setContent(std::string content);

  void layoutSubviews() override;

 private:
  std::string content_;
};
