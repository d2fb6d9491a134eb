/*
 * Fills the joined-invitation row built by the interface file and computes its height. setData
 * stores the entry, fills the poster and the fixed labels, then empties the evaluation area. When
 * the entry has a first evaluation, setData builds the area again in code and sets the evalHeight
 * constraint to the area's bottom. heightForRowWithData computes the row height from the same text
 * measure, and the "点击查看" label in the rebuilt area runs evalutBlock with the stored entry's
 * "inviteID".
 */
#include "tvl_ios/invitation/joined/TVLParticipateViewCell.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/invitation/joined/TVLEvaluationAuthorName.h"
#include "tvl_ios/invitation/joined/TVLJoinedRowText.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// The evaluation text wrapped at screen width - 30 in 13 points with no height limit; both the row
// height and the text label use it, so the two agree.
double contentHeight(const base::Value& evaluation) {
  return TVLParticipateViewCell::sizeOfString(TVLEntryText(evaluation, "evalContent"),
                                              ui::Size{TVLScreenWidth() - 30, 0}, 13)
      .size.height;
}

// Null for a missing, non-array or empty "evalList"; otherwise only the first element is used.
const base::Value* firstEvaluation(const base::Value& entry) {
  const base::Value& list = base::member(entry, "evalList");
  if (!list.is_array() || list.empty()) return nullptr;
  return &list[0];
}

std::shared_ptr<ui::Label> participateViewCellLabel(const ui::Rect& frame, double size,
                                                    const ui::Color& color) {
  auto l = std::make_shared<ui::Label>(frame);
  l->setFont(ui::Font::systemFontOfSize(size));
  l->setTextColor(color);
  return l;
}

}  // namespace

TVLParticipateViewCell::TVLParticipateViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kTVLParticipateViewCellReuseIdentifer),
      data_(std::make_unique<base::Value>(base::Value::object())) {}

TVLParticipateViewCell::~TVLParticipateViewCell() = default;

// Runs after the outlets are set, and it dereferences four of them.
void TVLParticipateViewCell::awakeFromNib() {
  posterImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
  posterImageView->setClipsToBounds(true);
  // The separator's height constraint becomes half a point, whatever height the separator was
  // built with.
  lineHeight->setConstant(0.5);
  partType->layer().setCornerRadius(7);
  partType->setClipsToBounds(true);
}

ui::Rect TVLParticipateViewCell::sizeOfString(std::string_view text, ui::Size size,
                                              double fontSize) {
  return ui::boundingRectWithSize(text, size, ui::StringDrawingUsesLineFragmentOrigin,
                                  {{ui::FontAttributeName, ui::Font::systemFontOfSize(fontSize)}});
}

// Worked: an evaluation text measuring 40 gives 40 + 179 + 35 = 254, and an entry without an
// evaluation gives 140.
double TVLParticipateViewCell::heightForRowWithData(const base::Value& entry) {
  const base::Value* evaluation = firstEvaluation(entry);
  if (!evaluation) return kFixedHeight;
  // The area built by buildEvaluation ends text height + 73.5 below its top (name to 18, text from
  // 28, separator 10 below the text and 0.5 high, tip 35); with the fixed 140 that is text height
  // + 213.5.
  return contentHeight(*evaluation) + 179 + 35;
}

void TVLParticipateViewCell::setData(const base::Value& entry) {
  *data_ = entry;
  kits::setImageWithURL(posterImageView, TVLEntryText(entry, "posterImg"),
                        ui::Image::imageNamed("invitationList_default_avatar.png"));
  activityNameLabel->setText(TVLEntryText(entry, "activityName"));
  // The badge shows only when "inviteType" is exactly "多人".
  partType->setHidden(TVLEntryText(entry, "inviteType") != "多人");
  TVLShowPrefixedLine(*launcherLabel, "发起：", TVLEntryText(entry, "launchUser"));
  TVLShowPrefixedLine(*applyLabel, "报名：", TVLEntryText(entry, "names"));
  TVLShowPrefixedLine(*timeLabel, "时间：", TVLEntryText(entry, "inviteTime"));

  // The subviews are copied into a vector first, so removing each one does not change the list
  // being walked; each setData starts from an empty area.
  std::vector<std::shared_ptr<ui::View>> earlier = evaluateView->subviews();
  for (const auto& view : earlier) view->removeFromSuperview();
  const base::Value* evaluation = firstEvaluation(entry);
  // evalHeight is set back to 0 for entries without an evaluation, so a reused row keeps no
  // earlier height.
  evaluateView->setHidden(!evaluation);
  if (evaluation) {
    buildEvaluation(*evaluation);
  } else {
    evalHeight->setConstant(0);
  }
}

void TVLParticipateViewCell::buildEvaluation(const base::Value& evaluation) {
  double width = TVLScreenWidth();
  ui::Color red = rgbColor(251, 94, 94);
  // The author's name is judged against the entry's "userID" read from data_, which setData has
  // already replaced with the new entry.
  std::string name =
      TVLEvaluationAuthorName(evaluation, "commentUserID", base::stringValue(*data_, "userID"));
  auto nameLabel = participateViewCellLabel(ui::Rect(15, 6, 0, 12), 14, rgbColor(102, 102, 102));
  nameLabel->setText(name);
  // The label is resized to its measured text width, rounded up, so the time label can sit 7
  // points after it.
  nameLabel->setFrame(ui::Rect(
      15, 6,
      std::ceil(ui::sizeWithAttributes(name, {{ui::FontAttributeName, nameLabel->font()}}).width),
      12));
  double nameRight = nameLabel->frame().maxX();
  auto timeLabel =
      participateViewCellLabel(ui::Rect(nameRight + 7, 6, 200, 12), 12, rgbColor(174, 174, 174));
  timeLabel->setText(TVLEntryText(evaluation, "evalTime"));
  auto levelLabel = participateViewCellLabel(ui::Rect(width - 60, 6, 50, 12), 14, red);
  levelLabel->setTextAlignment(ui::TextAlignment::Right);
  levelLabel->setText(TVLEntryText(evaluation, "evalType"));
  // The name's bottom of 18 plus 10, so the text starts at y 28 in the area.
  double textTop = nameLabel->frame().maxY() + 10;
  auto textLabel = participateViewCellLabel(
      ui::Rect(15, textTop, width - 30, contentHeight(evaluation)), 13, rgbColor(43, 43, 54));
  textLabel->setNumberOfLines(0);
  textLabel->setText(TVLEntryText(evaluation, "evalContent"));
  auto separator =
      std::make_shared<ui::View>(ui::Rect(0, textLabel->frame().maxY() + 10, width, 0.5));
  separator->setBackgroundColor(rgbColor(236, 236, 236));
  auto more = participateViewCellLabel(ui::Rect(0, separator->frame().maxY(), width, 35), 14, red);
  more->setText("点击查看");
  more->setTextAlignment(ui::TextAlignment::Center);
  // Enabled so the label takes the tap added below.
  more->setUserInteractionEnabled(true);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  // The row owns the label, so the action never outlives the row it names.
  tap->addAction([this](const std::shared_ptr<ui::GestureRecognizer>&) { showMoreEval(); });
  more->addGestureRecognizer(tap);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           nameLabel, timeLabel, levelLabel, textLabel, separator, more}) {
    evaluateView->addSubview(view);
  }
  // The area's height becomes the tip's bottom, text height + 73.5.
  evalHeight->setConstant(more->frame().maxY());
}

void TVLParticipateViewCell::showMoreEval() {
  // Nothing runs when no block is set.
  if (evalutBlock_) evalutBlock_(TVLEntryText(*data_, "inviteID"));
}
