/*
 * Builds the joined-invitation row in code from fixed frames scaled to the screen width, then
 * fills it and lays it out again for each entry. loadUI stacks the labels top to bottom, placing
 * each from the bottom of the one above; the constructor runs it before any setData can run.
 * setData copies the entry into data_, fills the upper labels and the eye, shows or hides the
 * evaluation block, then moves the bottom tip and the last line under whichever separator ends the
 * visible part. Both actions read state_ and data_ as the last setData left them and pass the
 * entry's "inviteID" to a block set from outside.
 */
#include "tvl_ios/invitation/joined/TVLParticipateTableViewCell.h"

#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/invitation/joined/TVLJoinedRowText.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"
#include "tvl_ios/ui/views/UILabel+Helper.h"

namespace {

// One physical pixel in points: 0.5 on a screen of scale 2 and about 0.333 on scale 3, so the
// separators stay one device pixel thick.
double pixel() {
  return 1 / ui::Screen::mainScreen().scale();
}

// The y where the view ends, the base from which the next view down is placed.
double bottomOf(const ui::View& view) {
  return view.frame().origin.y + view.frame().size.height;
}

// Changes only the origin and keeps the size, so a view already sized by fillEvaluation keeps its
// height when it is moved.
void moveTo(ui::View& view, double x, double y) {
  ui::Rect frame = view.frame();
  frame.origin = ui::Point{x, y};
  view.setFrame(frame);
}

// The layout's frames are kept as given, even where the factory would make a label as high as
// its font's line: the row heights of the screen count on them.
std::shared_ptr<ui::Label> label(const ui::Rect& frame, double size, const ui::Color& color) {
  auto made = labelWithFrame(frame, ui::Font::systemFontOfSize(size), color);
  made->setFrame(frame);
  return made;
}

std::shared_ptr<ui::View> line(double y) {
  auto view = std::make_shared<ui::View>(ui::Rect(0, y, TVLScreenWidth(), pixel()));
  view->setBackgroundColor(rgbColor(225, 225, 225));
  return view;
}

// Keeps the ratio of 35 points on a 375-point screen: 35 there, 38.64 on a 414-point screen.
double tipHeight() {
  return TVLScreenWidth() * 35 / 375;
}

}  // namespace

// data_ starts as an empty object, so data() and the actions can read it before the first setData.
TVLParticipateTableViewCell::TVLParticipateTableViewCell(ui::TableViewCellStyle style,
                                                         const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier),
      data_(std::make_unique<base::Value>(base::Value::object())) {
  loadUI();
}

TVLParticipateTableViewCell::~TVLParticipateTableViewCell() = default;

void TVLParticipateTableViewCell::loadUI() {
  double width = TVLScreenWidth();
  // On a 375-point screen the labels are 290 wide and end at 305, exactly where the eye button
  // begins at width - 70.
  double textWidth = width * 290 / 375;
  ui::Color dark = rgbColor(43, 43, 54);
  ui::Color grey = rgbColor(102, 102, 102);
  ui::Color red = rgbColor(251, 94, 94);
  // Traced on a 375-point screen: the title takes y 10 to 30, the launcher 40 to 60, the sign-ups
  // 65 to 85 and the time 90 to 110.
  titleLabel = label(ui::Rect(15, 10, textWidth, 20), 14, dark);
  launchLabel = label(ui::Rect(15, bottomOf(*titleLabel) + 10, textWidth, 20), 15, grey);
  applyLabel = label(ui::Rect(15, bottomOf(*launchLabel) + 5, textWidth, 20), 15, grey);
  timeLabel = label(ui::Rect(15, bottomOf(*applyLabel) + 5, textWidth, 20), 15, grey);

  // A 55-point square at the right; the eye image and its caption are its subviews, so they move
  // and hide with it.
  hiddenView =
      std::make_shared<ui::Button>(ui::Rect(width - 70, 10, 55, 55), ui::ButtonType::System);
  eyeImageView = std::make_shared<ui::ImageView>(ui::Rect(17, 17, 20, 20));
  hiddenLabel = label(ui::Rect(0, 37, 55, 20), 13, red);
  hiddenLabel->setTextAlignment(ui::TextAlignment::Center);
  hiddenView->addSubview(eyeImageView);
  hiddenView->addSubview(hiddenLabel);
  // The row owns the button, so the action never outlives the row it names.
  hiddenView->addAction([this](const std::shared_ptr<ui::Control>&) { hiddenAction(); },
                        ui::ControlEventTouchUpInside);

  // Placed 5 below the time label, at 115 on a 375-point screen; everything under it is laid out
  // from its bottom, which is 115.5 at scale 2.
  seperateLineOne = line(bottomOf(*timeLabel) + 5);
  double belowLine = bottomOf(*seperateLineOne);
  // The width of 50 is only a starting value; fillEvaluation narrows it to the name's text and
  // moves the time label after it.
  evaltUserNameLabel = label(ui::Rect(15, belowLine + 5, 50, 12), 14, grey);
  evalTimeLabel = label(ui::Rect(65, belowLine + 6, 200, 12), 12, rgbColor(174, 174, 174));
  evalTypeLabel = label(ui::Rect(width - 60, belowLine + 5, 50, 12), 14, red);
  evalTypeLabel->setTextAlignment(ui::TextAlignment::Right);
  // fillEvaluation replaces the height of 50 with the measured text height; zero lines lets the
  // text wrap.
  evalContentLable =
      label(ui::Rect(15, bottomOf(*evaltUserNameLabel) + 10, width - 30, 50), 13, dark);
  evalContentLable->setNumberOfLines(0);
  seperateLineTwo = line(bottomOf(*evalContentLable) + 5);
  // It starts under the second separator, the place it keeps on rows with an evaluation; setData
  // moves it up for rows without one.
  bottomTipLable =
      std::make_shared<ui::Label>(ui::Rect(0, bottomOf(*seperateLineTwo), width, tipHeight()));
  bottomTipLable->setFont(ui::Font::systemFontOfSize(14));
  bottomTipLable->setTextColor(red);
  bottomTipLable->setTextAlignment(ui::TextAlignment::Center);
  seperateLineTree = line(bottomOf(*bottomTipLable));

  // Only these views go straight into the content view; the eye image and its caption live inside
  // hiddenView.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           titleLabel, launchLabel, applyLabel, timeLabel, hiddenView, seperateLineOne,
           evaltUserNameLabel, evalTimeLabel, evalTypeLabel, evalContentLable, seperateLineTwo,
           bottomTipLable, seperateLineTree}) {
    contentView()->addSubview(view);
  }
  // The tap covers the whole content view, and which block it runs is decided at tap time from
  // state_.
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addAction([this](const std::shared_ptr<ui::GestureRecognizer>&) { evaluteOrSeeAction(); });
  contentView()->addGestureRecognizer(tap);
}

// A height limit of 0 leaves the height unbounded, so the result is the full wrapped height at the
// content label's width; fillEvaluation uses it as that label's height.
double TVLParticipateTableViewCell::evaluationTextHeight(std::string_view text) {
  ui::Rect rect = ui::boundingRectWithSize(
      text, ui::Size{TVLScreenWidth() - 30, 0},
      ui::StringDrawingUsesLineFragmentOrigin | ui::StringDrawingUsesFontLeading,
      {{ui::FontAttributeName, ui::Font::systemFontOfSize(13)}});
  return rect.size.height;
}

void TVLParticipateTableViewCell::setData(const base::Value& entry) {
  *data_ = entry;
  titleLabel->setText(TVLEntryText(entry, "content"));
  TVLShowPrefixedLine(*launchLabel, "发起：", TVLEntryText(entry, "launchUser"));
  TVLShowPrefixedLine(*applyLabel, "报名：", TVLEntryText(entry, "names"));
  TVLShowPrefixedLine(*timeLabel, "时间：", TVLEntryText(entry, "inviteTime"));
  // Only the string "1" leads to setHiddenEye(false); every other value gives the closed-eye pair.
  setHiddenEye(base::stringValue(entry, "hidden") != "1");

  const base::Value& evaluations = base::member(entry, "evalList");
  // A missing member, a non-array and an empty array all count as no evaluation; only the first
  // element is ever shown.
  bool evaluated = evaluations.is_array() && !evaluations.empty();
  // These views are hidden or shown together, so a reused row never shows an earlier entry's
  // evaluation.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           evaltUserNameLabel, evalTimeLabel, evalTypeLabel, evalContentLable, seperateLineTwo}) {
    view->setHidden(!evaluated);
  }
  // fillEvaluation must run first, because it moves the second separator under the newly measured
  // text; the tip is then placed from that separator's new bottom.
  if (evaluated) {
    fillEvaluation(evaluations[0]);
    moveTo(*bottomTipLable, 0, bottomOf(*seperateLineTwo));
  } else {
    // Without an evaluation the tip rises to sit right under the first separator, at 115.5 on a
    // 375-point screen of scale 2.
    moveTo(*bottomTipLable, 0, bottomOf(*seperateLineOne));
  }
  // The last line always follows the tip, whichever way the tip moved.
  moveTo(*seperateLineTree, 0, bottomOf(*bottomTipLable));

  // Any other value offers nothing, also on a row that offered an action for an earlier entry.
  switch (base::intValue(entry, "ifEval")) {
    case 1:
      bottomTipLable->setText("点击查看");
      state_ = 1;
      break;
    case 2:
      bottomTipLable->setText("点击评价");
      state_ = 2;
      break;
    default:
      bottomTipLable->setText("");
      state_ = 0;
      break;
  }
}

// Lays out the evaluation block again, left to right and top to bottom, from the measured name
// width and text height.
void TVLParticipateTableViewCell::fillEvaluation(const base::Value& evaluation) {
  std::string name = TVLEntryText(evaluation, "evalUserName");
  evaltUserNameLabel->setText(name);
  ui::Rect nameFrame = evaltUserNameLabel->frame();
  // Rounded up so the name is never cut: a measured 41.3 becomes 42, and the time label then
  // starts at 15 + 42 + 5 = 62.
  nameFrame.size.width = std::ceil(
      ui::sizeWithAttributes(name, {{ui::FontAttributeName, evaltUserNameLabel->font()}}).width);
  evaltUserNameLabel->setFrame(nameFrame);
  moveTo(*evalTimeLabel, nameFrame.origin.x + nameFrame.size.width + 5,
         evalTimeLabel->frame().origin.y);
  evalTimeLabel->setText(TVLEntryText(evaluation, "evalTime"));
  evalTypeLabel->setText(TVLEntryText(evaluation, "evalType"));
  std::string content = TVLEntryText(evaluation, "evalContent");
  evalContentLable->setText(content);
  ui::Rect contentFrame = evalContentLable->frame();
  // The measured height replaces the 50 from loadUI and can be larger or smaller than it.
  contentFrame.size.height = evaluationTextHeight(content);
  evalContentLable->setFrame(contentFrame);
  moveTo(*seperateLineTwo, 0, bottomOf(*evalContentLable) + 5);
}

void TVLParticipateTableViewCell::setHiddenEye(bool hidden) {
  // Only the flag and the two visuals change; hiddenAction runs the block but does not call this.
  hiddenEye_ = hidden;
  eyeImageView->setImage(
      ui::Image::imageNamed(hidden ? "person_eyeHidden.png" : "person_eyeShow.png"));
  hiddenLabel->setText(hidden ? "已隐藏" : "点击隐藏");
}

void TVLParticipateTableViewCell::runBlock(const InviteBlock& block) const {
  // An unset block is skipped; a set one gets the "inviteID" of the last entry given to setData.
  if (block) block(TVLEntryText(*data_, "inviteID"));
}

void TVLParticipateTableViewCell::hiddenAction() {
  runBlock(hiddenBlock_);
}

// State 0 runs nothing, and since state_ holds a single value, at most one block runs.
void TVLParticipateTableViewCell::evaluteOrSeeAction() {
  if (state_ == 1) runBlock(seeSelfBlock_);
  if (state_ == 2) runBlock(evalutBlock_);
}
