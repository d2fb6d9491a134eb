/*
 * Builds the interface file's objects in code. Each cell builder sizes the cell at the screen's
 * width and the row's starting height, makes its parts with fixed frames, stores them in the
 * cell's outlets, adds them to the content view, creates the constraints that configure later
 * adjusts and calls awakeFromNib last. TVLInvitationDetailNibObject picks a builder by index and
 * builds a new object on each call; TVLInvitationDetailNib collects objects from index 0 until the
 * first null, and the typed accessors cast objects 0 and 1 to their cell classes.
 */
#include "tvl_ios/invitation/shared/TVLInvitationDetailNib.h"

#include <utility>

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/invitation/shared/TVLInvitationApplicantsCellNib.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/UILabel+Helper.h"

namespace {

using ui::LayoutAttribute;

// A label in the system font of `size`, drawn in `color`.
std::shared_ptr<ui::Label> label(const ui::Rect& frame, double size, const ui::Color& color) {
  return labelWithFrame(frame, ui::Font::systemFontOfSize(size), color);
}

// A 1-point light grey line at `y`, inset 10 points on each side; awakeFromNib later sets its held
// height constraint to one pixel.
std::shared_ptr<ui::View> separator(double y, double width) {
  auto line = std::make_shared<ui::View>(ui::Rect(10, y, width - 20, 1));
  line->setBackgroundColor(rgbColor(224, 224, 224));
  return line;
}

// A constraint held by `holder`, so it applies before the holder's own layout.
std::shared_ptr<ui::LayoutConstraint> hold(ui::View& holder, const std::shared_ptr<ui::View>& item,
                                           LayoutAttribute attribute, double constant) {
  auto c = ui::LayoutConstraint::constraintWithItem(item, attribute, constant);
  holder.addConstraint(c);
  return c;
}

// The header at the screen's width: the launcher (0-70), a line, the day, time, pay type and
// people (70-110), a line, the activity with its poster (110-190), a line, then the
// description from 200, the counts, the evaluation strip and a 20-point grey band.
std::shared_ptr<ui::View> headerCell() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto cell = std::make_shared<TVLInvitationDetailInfoCell>();
  // Starts at kDetailHeight, the row with neither description nor evaluation strip.
  cell->setFrame(ui::Rect(0, 0, width, TVLInvitationDetailInfoCell::kDetailHeight));
  // The content view takes the row's size before the parts go in, so their autoresizing
  // starts from it.
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  const auto& content = cell->contentView();
  ui::Color dark = rgbColor(43, 43, 54);
  ui::Color grey = rgbColor(136, 136, 136);

  cell->avatarImageV = std::make_shared<ui::ImageView>(ui::Rect(10, 12, 46, 46));
  // Width 0 until configWithData sets nameWidth; its x stays, while the badge and star sign after
  // it are moved by layoutSubviews.
  cell->userNameLabel = label(ui::Rect(66, 14, 0, 18), 15, dark);
  cell->sexAgeBtn = std::make_shared<TVLSexButton>(ui::Point{66, 17});
  cell->constellationLabel = label(ui::Rect(66, 14, 60, 18), 12, grey);
  cell->socialInfoLabel = label(ui::Rect(66, 40, width - 76, 15), 12, grey);
  cell->oneLine = separator(70, width);
  // The day, clock, pay type and people labels all start at x 10 and are chained to the right by
  // layoutSubviews; the first three get their widths from constraints.
  cell->inviteTimeLabel = label(ui::Rect(10, 82, 0, 17), 14, dark);
  cell->inviteTimeSubLabel = label(ui::Rect(10, 82, 0, 17), 14, dark);
  cell->payTypeLabel = label(ui::Rect(10, 82, 0, 17), 14, rgbColor(251, 94, 94));
  cell->peopleCountLabel = label(ui::Rect(10, 83, 150, 16), 13, grey);
  cell->twoLine = separator(110, width);
  cell->posterImageV = std::make_shared<ui::ImageView>(ui::Rect(10, 120, 60, 60));
  cell->posterImageV->setContentMode(ui::ContentMode::ScaleAspectFill);
  cell->activityNameLabel = label(ui::Rect(80, 120, width - 90, 18), 15, dark);
  cell->activityNameLabel->setNumberOfLines(2);
  cell->activityTimeLabel = label(ui::Rect(80, 142, width - 90, 14), 12, grey);
  cell->activityPlaceLabel = label(ui::Rect(80, 160, width - 90, 14), 12, grey);
  // A full-width button over the whole activity band from 110 to 190, added after the poster and
  // activity labels so it lies above them.
  cell->activityDetailImgV = std::make_shared<ui::Button>(ui::Rect(0, 110, width, 80));
  cell->threeLine = separator(190, width);
  // Height 0 here; layoutSubviews sets its y to 200 and its height to the measured text.
  cell->activityDescLabel = label(ui::Rect(10, 200, width - 20, 0), 13, rgbColor(102, 102, 102));
  cell->activityDescLabel->setNumberOfLines(0);
  // The y of 200 is replaced by layoutSubviews, which centres the counts in their row.
  cell->readCountLabel = label(ui::Rect(10, 200, 100, 15), 12, grey);
  cell->invitedCountLabel = label(ui::Rect(110, 200, 100, 15), 12, grey);
  cell->commentCount = label(ui::Rect(width - 110, 200, 100, 15), 12, grey);
  cell->commentCount->setTextAlignment(ui::TextAlignment::Right);
  // 235 is 200 plus the 35-point counts row when there is no description; its height constraint
  // starts at 0 and evaluation mode sets it to 35.
  cell->evaluteBottomView = std::make_shared<ui::View>(ui::Rect(0, 235, width, 35));
  cell->evaluteBottomView->setBackgroundColor(rgbColor(248, 248, 248));
  cell->userListLable = label(ui::Rect(10, 0, width - 20, 35), 13, dark);
  cell->evaluteBottomView->addSubview(cell->userListLable);
  // With a flexible top margin the band stays the last 20 points as the row grows, e.g. at y 270
  // in a 290-point evaluation row.
  auto band = std::make_shared<ui::View>(
      ui::Rect(0, TVLInvitationDetailInfoCell::kDetailHeight - 20, width, 20));
  band->setBackgroundColor(rgbColor(242, 242, 242));
  band->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                            ui::ViewAutoresizingFlexibleTopMargin);
  // Views added later lie over earlier ones, so this order is also the stacking order.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{cell->avatarImageV,
                                                                           cell->userNameLabel,
                                                                           cell->sexAgeBtn,
                                                                           cell->constellationLabel,
                                                                           cell->socialInfoLabel,
                                                                           cell->oneLine,
                                                                           cell->inviteTimeLabel,
                                                                           cell->inviteTimeSubLabel,
                                                                           cell->payTypeLabel,
                                                                           cell->peopleCountLabel,
                                                                           cell->twoLine,
                                                                           cell->posterImageV,
                                                                           cell->activityNameLabel,
                                                                           cell->activityTimeLabel,
                                                                           cell->activityPlaceLabel,
                                                                           cell->activityDetailImgV,
                                                                           cell->threeLine,
                                                                           cell->activityDescLabel,
                                                                           cell->readCountLabel,
                                                                           cell->invitedCountLabel,
                                                                           cell->commentCount,
                                                                           cell->evaluteBottomView,
                                                                           band}) {
    content->addSubview(view);
  }
  ui::View& c = *cell;
  // These width constants start at 0 until configWithData measures the texts; the name's height
  // starts at the 18 of its frame.
  cell->nameWidth = hold(c, cell->userNameLabel, LayoutAttribute::Width, 0);
  cell->dateWidth = hold(c, cell->inviteTimeLabel, LayoutAttribute::Width, 0);
  cell->timeWidth = hold(c, cell->inviteTimeSubLabel, LayoutAttribute::Width, 0);
  cell->payTypeWidth = hold(c, cell->payTypeLabel, LayoutAttribute::Width, 0);
  cell->activityNameHeight = hold(c, cell->activityNameLabel, LayoutAttribute::Height, 18);
  // 0 so the strip takes no room until evaluation mode sets 35.
  cell->evaluteBottomHeight = hold(c, cell->evaluteBottomView, LayoutAttribute::Height, 0);
  cell->oneLineHeight = hold(c, cell->oneLine, LayoutAttribute::Height, 1);
  cell->twoLineHeight = hold(c, cell->twoLine, LayoutAttribute::Height, 1);
  cell->threeLineHeight = hold(c, cell->threeLine, LayoutAttribute::Height, 1);
  // Not held by a view and inactive; the cell only reads its constant as the gap under the
  // description.
  cell->inviteDescBottomHeight =
      ui::LayoutConstraint::constraintWithItem(cell->activityDescLabel, LayoutAttribute::Bottom, 0);
  cell->inviteDescBottomHeight->setActive(false);
  // Last, because awakeFromNib reads the outlets and constraints set above; any of them still null
  // there would be dereferenced.
  cell->awakeFromNib();
  return cell;
}

// The comment row at the screen's width: the avatar, the name and the time on one line, the
// text under the name, and a line along the bottom.
std::shared_ptr<ui::View> commentCell() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  // 78 points: kRowChrome (63) plus the 15-point minimum text height, i.e. the row of a one-line
  // comment.
  double height = TVLInvitationDetailCommentCell::kRowChrome + 15;
  auto cell = std::make_shared<TVLInvitationDetailCommentCell>();
  cell->setFrame(ui::Rect(0, 0, width, height));
  // The content view takes the row's size before the parts go in, so their autoresizing
  // starts from it.
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  const auto& content = cell->contentView();
  cell->avatarImageV = std::make_shared<ui::ImageView>(ui::Rect(10, 12, 36, 36));
  // The name ends at 56 + (width − 176) = width − 120, exactly where the 110-point time label
  // starts.
  cell->userNameLabel = label(ui::Rect(56, 14, width - 176, 17), 14, rgbColor(43, 43, 54));
  cell->commentTimeLabel = label(ui::Rect(width - 120, 15, 110, 14), 11, rgbColor(174, 174, 174));
  cell->commentTimeLabel->setTextAlignment(ui::TextAlignment::Right);
  // Its width is the screen less kContentInset, the width cellHeightForContent wraps at, so
  // measured and drawn text agree.
  cell->commentContentsLabel =
      label(ui::Rect(56, 40, width - TVLInvitationDetailCommentCell::kContentInset, 15), 13,
            rgbColor(102, 102, 102));
  cell->commentContentsLabel->setNumberOfLines(0);
  // The bottom line starts at x 56, under the name and text rather than the avatar.
  cell->line = std::make_shared<ui::View>(ui::Rect(56, height - 1, width - 56, 1));
  cell->line->setBackgroundColor(rgbColor(230, 230, 230));
  cell->line->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           cell->avatarImageV, cell->userNameLabel, cell->commentTimeLabel,
           cell->commentContentsLabel, cell->line}) {
    content->addSubview(view);
  }
  // Held at 1 point here; awakeFromNib turns it into one device pixel.
  cell->lineHeight = hold(*cell, cell->line, LayoutAttribute::Height, 1);
  cell->awakeFromNib();
  return cell;
}

}  // namespace

// Builds a new object on every call; an index without a builder gives null.
std::shared_ptr<ui::View> TVLInvitationDetailNibObject(std::size_t index) {
  switch (index) {
    case 0:
      return headerCell();
    case 1:
      return commentCell();
    case 3:
      return TVLInvitationApplicantsCellFromNib();
    default:
      return nullptr;
  }
}

std::vector<std::shared_ptr<ui::View>> TVLInvitationDetailNib() {
  std::vector<std::shared_ptr<ui::View>> built;
  // The declaration in the loop condition ends the loop at the first null object.
  for (std::size_t i = 0; auto object = TVLInvitationDetailNibObject(i); ++i) {
    built.push_back(std::move(object));
  }
  return built;
}

std::shared_ptr<TVLInvitationDetailInfoCell> TVLInvitationDetailInfoCellFromNib() {
  // The static cast holds because index 0 always comes from headerCell, which makes a
  // TVLInvitationDetailInfoCell.
  return std::static_pointer_cast<TVLInvitationDetailInfoCell>(TVLInvitationDetailNibObject(0));
}

std::shared_ptr<TVLInvitationDetailCommentCell> TVLInvitationDetailCommentCellFromNib() {
  // The static cast holds because index 1 always comes from commentCell, which makes a
  // TVLInvitationDetailCommentCell.
  return std::static_pointer_cast<TVLInvitationDetailCommentCell>(TVLInvitationDetailNibObject(1));
}
