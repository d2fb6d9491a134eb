/*
 * A friend-list row built in code. TVLSearchFriendViewCellFromNib makes it full screen width and
 * 80 points high, takes the shared row views as its outlets and then calls awakeFromNib to finish
 * them. setData copies the row and refreshes the avatar, the name and the job line.
 */
#include "tvl_ios/people/shared/TVLSearchFriendViewCell.h"

#include <nlohmann/json.hpp>

#include "platform/ui/app/screen.h"
#include "tvl_ios/people/shared/TVLPersonRowParts.h"

TVLSearchFriendViewCell::TVLSearchFriendViewCell() : data_(std::make_unique<base::Value>()) {}

TVLSearchFriendViewCell::~TVLSearchFriendViewCell() = default;

void TVLSearchFriendViewCell::awakeFromNib() {
  // Null outlets are skipped; the height constraint goes from 1 point to one device pixel.
  if (bottomLineHeight) bottomLineHeight->setConstant(TVLOnePixel());
  if (userAvatarView) {
    userAvatarView->setContentMode(ui::ContentMode::ScaleAspectFill);
    userAvatarView->setClipsToBounds(true);
  }
}

void TVLSearchFriendViewCell::setData(const base::Value& data) {
  *data_ = data;
  TVLShowPersonAvatar(userAvatarView, data, "userImg");
  // The name and job labels are used unchecked, so the outlets must be set first, as the factory
  // sets them.
  userNameLabel->setText(TVLPersonRowText(data, "userName"));
  socialInfoLabel->setText(TVLPersonJobLine(data));
}

std::shared_ptr<TVLSearchFriendViewCell> TVLSearchFriendViewCellFromNib() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto cell = std::make_shared<TVLSearchFriendViewCell>();
  cell->setFrame(ui::Rect(0, 0, width, TVLSearchFriendViewCell::kRowHeight));
  // The inset of 15 ends the labels 15 points before the right edge.
  TVLPersonRowViews views = TVLAddPersonRowViews(*cell->contentView(), width, 15);
  cell->userAvatarView = views.avatar;
  cell->userNameLabel = views.name;
  cell->socialInfoLabel = views.jobLine;
  cell->bottomLineHeight = views.bottomLineHeight;
  // It is called by hand once the outlets are assigned, so its constraint and avatar settings
  // reach them.
  cell->awakeFromNib();
  return cell;
}
