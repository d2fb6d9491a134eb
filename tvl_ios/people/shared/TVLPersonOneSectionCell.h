// An entry row of the personal pages: an icon, a title, a value at the right, an optional
// visitor picture and a bottom line. It lays out only; the screen fills it. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLPersonOneSectionCell : public ui::TableViewCell {
 public:
  explicit TVLPersonOneSectionCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                   std::string reuseIdentifier = "");

  std::shared_ptr<ui::ImageView> tagIcon;
  std::shared_ptr<ui::Label> leftLabel;
  std::shared_ptr<ui::Label> rightLabel;
  std::shared_ptr<ui::ImageView> visitorImg;
  std::shared_ptr<ui::View> singLine;

  // Centres the icon, the labels and the picture vertically; keeps the line at the bottom.
  void layoutSubviews() override;
};
