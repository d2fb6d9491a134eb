/*
 * Builds and fills the blacklist row in code. TVLBlackListCellFromNib lays out the shared
 * person-row views, adds a red "移除" button at the right, sets the outlets and then runs
 * awakeFromNib to style them. setData keeps a copy of the row and fills the avatar, the name and
 * the job line from it.
 */
#include "tvl_ios/people/blacklist/TVLBlackListCell.h"

#include <nlohmann/json.hpp>

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/people/shared/TVLPersonRowParts.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

constexpr double kButtonWidth = 64;
constexpr double kButtonHeight = 28;

}  // namespace

TVLBlackListCell::TVLBlackListCell() : data_(std::make_unique<base::Value>()) {}

TVLBlackListCell::~TVLBlackListCell() = default;

void TVLBlackListCell::awakeFromNib() {
  // Each outlet is checked, so styling skips any outlet that is unset.
  if (singleLineHeight) singleLineHeight->setConstant(TVLOnePixel());
  if (avatarImgView) {
    avatarImgView->setContentMode(ui::ContentMode::ScaleAspectFill);
    avatarImgView->setClipsToBounds(true);
  }
  if (removeBtn) {
    removeBtn->layer().setCornerRadius(2);
    removeBtn->setClipsToBounds(true);
  }
}

void TVLBlackListCell::setData(const base::Value& data) {
  *data_ = data;
  TVLShowPersonAvatar(avatarImgView, data, "userImg");
  userNameLabel->setText(TVLPersonRowText(data, "userName"));
  socialInfoLabel->setText(TVLPersonJobLine(data));
}

void TVLBlackListCell::removeAction() {
  if (removeBlackList_) removeBlackList_();
}

std::shared_ptr<TVLBlackListCell> TVLBlackListCellFromNib() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto cell = std::make_shared<TVLBlackListCell>();
  cell->setFrame(ui::Rect(0, 0, width, TVLBlackListCell::kRowHeight));
  TVLPersonRowViews views =
      TVLAddPersonRowViews(*cell->contentView(), width, kButtonWidth + 15 + 10);
  cell->avatarImgView = views.avatar;
  cell->userNameLabel = views.name;
  cell->socialInfoLabel = views.jobLine;
  cell->singleLineHeight = views.bottomLineHeight;

  // The button's x is width - 79 and its y is (80 - 28) / 2 = 26, which centres it vertically in
  // the row.
  auto button = std::make_shared<ui::Button>(
      ui::Rect(width - 15 - kButtonWidth, (TVLBlackListCell::kRowHeight - kButtonHeight) / 2,
               kButtonWidth, kButtonHeight));
  button->setBackgroundColor(rgbColor(251, 94, 94));
  button->setTitle("移除", ui::ControlStateNormal);
  button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  button->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
  // The action holds the cell weakly, since the cell owns the button that owns the action.
  std::weak_ptr<TVLBlackListCell> weak = cell;
  button->addAction(
      [weak](const std::shared_ptr<ui::Control>&) {
        if (auto row = weak.lock()) row->removeAction();
      },
      ui::ControlEventTouchUpInside);
  cell->contentView()->addSubview(button);
  cell->removeBtn = button;
  // Runs last, once every outlet it styles is set.
  cell->awakeFromNib();
  return cell;
}
