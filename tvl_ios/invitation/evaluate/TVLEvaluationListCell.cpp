/*
 * Fills the evaluation row from one evaluation dictionary and, with the static cellHeightWithData,
 * measures the row's height before it is laid out. layoutSubviews then fits the content label to
 * whatever height the table gives the row. Both use kRowChrome, so the label gets exactly the
 * measured text height. awakeFromNib routes an avatar tap to showPersonalVCBlock_, which the
 * screen sets for each row.
 */
#include "tvl_ios/invitation/evaluate/TVLEvaluationListCell.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/invitation/shared/TVLInvitationEvaluateReformer.h"

namespace {

// A missing key or a non-string value reads as "". Because of this, every label is overwritten on
// each configure rather than keeping a reused row's text.
std::string textOf(const base::Value& evaluation, const char* key) {
  const base::Value& value = base::member(evaluation, key);
  return value.is_string() ? value.get<std::string>() : "";
}

// Levels outside 1 to 3 give an empty word, which clears the level label.
std::string levelWord(int level) {
  switch (level) {
    case 1:
      return "好评";
    case 2:
      return "中评";
    case 3:
      return "差评";
    default:
      return "";
  }
}

}  // namespace

TVLEvaluationListCell::TVLEvaluationListCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kTVLEvaluteListCellReuseIdentifier) {}

TVLEvaluationListCell::~TVLEvaluationListCell() = default;

void TVLEvaluationListCell::awakeFromNib() {
  // The separator's height constraint becomes one device pixel. This is done before the avatar
  // check, so it holds even without an avatar outlet.
  if (singLineHeight) singLineHeight->setConstant(1 / ui::Screen::mainScreen().scale());
  if (!headImageView) return;
  headImageView->layer().setCornerRadius(4);
  headImageView->setClipsToBounds(true);
  headImageView->setUserInteractionEnabled(true);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  // A weak capture is used because the recognizer lives on the avatar view, which the cell owns. A
  // strong capture would keep the cell alive through its own subview.
  std::weak_ptr<TVLEvaluationListCell> weak =
      std::static_pointer_cast<TVLEvaluationListCell>(shared_from_this());
  tap->addAction([weak](const std::shared_ptr<ui::GestureRecognizer>&) {
    if (auto cell = weak.lock()) cell->avatarTapped();
  });
  headImageView->addGestureRecognizer(tap);
}

void TVLEvaluationListCell::avatarTapped() {
  // Does nothing until the screen has set a block.
  if (showPersonalVCBlock_) showPersonalVCBlock_();
}

void TVLEvaluationListCell::configWithData(const base::Value& evaluation) {
  // The bundled default avatar is shown while the image loads, and also when the URL text is "".
  kits::setImageWithURL(headImageView,
                        textOf(evaluation, TVLInvitationEvaluationReformerKeyEvalUserImg),
                        ui::Image::imageNamed("invitationList_default_avatar.png"));
  nameLable->setText(textOf(evaluation, TVLInvitationEvaluationReformerKeyEvalUserName));
  timeLable->setText(textOf(evaluation, TVLInvitationEvaluationReformerKeycommentTime));
  contentLanle->setText(textOf(evaluation, TVLInvitationEvaluationReformerKeyEvalContent));
  stateLable->setText(
      levelWord(base::intValue(evaluation, TVLInvitationEvaluationReformerKeyEvalLevel)));
  // Asks for layoutSubviews, which resizes the content label to the row's new height.
  setNeedsLayout();
}

double TVLEvaluationListCell::cellHeightWithData(const base::Value& evaluation) {
  std::string text = textOf(evaluation, TVLInvitationEvaluationReformerKeyEvalContent);
  // On a 375-point screen the text is measured at 241 points wide, the same width evaluationRow
  // gives the content label.
  double width = ui::Screen::mainScreen().bounds().size.width - kContentInset;
  ui::Rect rect =
      ui::boundingRectWithSize(text, ui::Size{width, 0}, ui::StringDrawingUsesLineFragmentOrigin,
                               {{ui::FontAttributeName, ui::Font::systemFontOfSize(13)}});
  // Example: text measuring 31.2 points rounds up to 32, giving 87. Empty or one-line text
  // measures under 15, giving the minimum of 70.
  return std::max(std::ceil(rect.size.height), 15.0) + kRowChrome;
}

void TVLEvaluationListCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The content label takes what the row has beyond its chrome; the separator sits on the
  // bottom edge whatever its height.
  if (contentLanle) {
    ui::Rect frame = contentLanle->frame();
    // For an 87-point row the label gets 32 points, matching the measured text. A row shorter than
    // the chrome gives 0, never a negative height.
    frame.size.height = std::max(bounds().size.height - kRowChrome, 0.0);
    contentLanle->setFrame(frame);
  }
  if (singLine) {
    ui::Rect frame = singLine->frame();
    // Keeps the separator on the bottom edge after the row's height changes.
    frame.origin.y = bounds().size.height - frame.size.height;
    singLine->setFrame(frame);
  }
}
