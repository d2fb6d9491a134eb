// A row asking the user to write a line to the people nearby: the grey prompt "对附近的人说点什么"
// (or the written line, darker) with a pencil at the right. Nothing in the client shows it.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLWantToPlayWriteCell : public ui::TableViewCell {
 public:
  explicit TVLWantToPlayWriteCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                  std::string reuseIdentifier = "");

  // Missing, "" or null shows the prompt.
  void setSaidString(const base::Value& said);
  const std::string& saidString() const { return saidString_; }

  std::shared_ptr<ui::Label> inputLabel;
  std::shared_ptr<ui::ImageView> inputIcon;

 private:
  std::string saidString_;
};
