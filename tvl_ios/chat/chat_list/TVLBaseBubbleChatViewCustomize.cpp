/*
 * Computes and draws the bubble of a custom message. refresh stores the size returned by
 * _calculateAndUpdateFitSize, and contentSize returns that stored size. The calculation parses the
 * view model's body text as JSON and copies its "data" object into data_. It then picks the card
 * or the notice by comparing the formatted "state" with "1". The card has a fixed size and builds
 * its subviews once through buildCard, and the notice label is built once and measured for its
 * size. Taps on the card go through gotoDetailVC to the caller's block.
 */
#include "tvl_ios/chat/chat_list/TVLBaseBubbleChatViewCustomize.h"

#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/ui/text/NSString+JSON.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {

constexpr double kNoticeFontSize = 14;
constexpr double kNoticeTextWidth = 224;
constexpr double kNoticePadding = 8;
// Height of the card's grey summary strip; the avatar, title, time, divider and button are all
// placed below it by offsets from this value.
constexpr double kSummaryHeight = 37;

// A field of the message's "data": its text, or "" when it is missing or not a text.
std::string textField(const base::Value& data, const char* key) {
  const base::Value& value = base::member(data, key);
  return value.is_string() ? value.get<std::string>() : "";
}

// A label with the frame, text colour and system font size given; callers set its text and
// background themselves.
std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame, const ui::Color& textColor,
                                     double fontSize) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setTextColor(textColor);
  label->setFont(ui::Font::systemFontOfSize(fontSize));
  return label;
}

}  // namespace

// data_ starts as an empty object, so the "state" lookup and data() work before any content has
// been read.
TVLBaseBubbleChatViewCustomize::TVLBaseBubbleChatViewCustomize()
    : data_(std::make_unique<base::Value>(base::Value::object())) {}

TVLBaseBubbleChatViewCustomize::~TVLBaseBubbleChatViewCustomize() = default;

void TVLBaseBubbleChatViewCustomize::refresh() {
  // Caches the result, because contentSize answers from fitSize_ without measuring.
  fitSize_ = _calculateAndUpdateFitSize();
}

ui::Size TVLBaseBubbleChatViewCustomize::_calculateAndUpdateFitSize() {
  // Without a view model, data_ keeps what the last refresh read, and the type below is chosen
  // from that.
  if (auto model = viewModel()) {
    // Content that fails to parse or is not an object leaves data_ unchanged from the previous
    // refresh.
    std::optional<base::Value> content = toArrayOrNSDictionary(model->bodyCustomized().text);
    if (content && content->is_object()) {
      // A "data" that is not an object reads as an empty one: the bubble draws an empty notice.
      const base::Value& fields = base::member(*content, "data");
      *data_ = fields.is_object() ? fields : base::Value::object();
      base::logLine(base::LogLevel::kInfo, base::format("messageInfo : %@", *data_));
    }
  }
  // A missing state formats as "(null)": a notice.
  bool card = base::format("%@", base::member(*data_, "state")) == "1";
  messageType_ = card ? kMessageTypeCard : kMessageTypeNotice;

  if (messageType_ == kMessageTypeCard) {
    // The card keeps the bubble's origin and takes the fixed 240 x 136 size.
    setFrame(ui::Rect(frame().origin, kCardSize));
    // Built only on the first card refresh; its texts are filled from data_ as it is at that
    // moment.
    if (!card_) buildCard();
    return kCardSize;
  }
  // The label's text is set when it is built, so the measurement below uses that text.
  if (!message_) buildMessageLabel();
  // Height 0 with the line-fragment option measures the text wrapped within 224 points, with no
  // limit on its height.
  ui::Rect measured = ui::boundingRectWithSize(
      message_->text(), ui::Size{kNoticeTextWidth, 0},
      ui::StringDrawingUsesLineFragmentOrigin | ui::StringDrawingUsesFontLeading,
      {{ui::FontAttributeName, ui::Font::systemFontOfSize(kNoticeFontSize)}});
  // Adds 8 points on each side, so a text that measures 100 x 17 gives a 116 x 33 bubble.
  ui::Size size{measured.width() + 2 * kNoticePadding, measured.height() + 2 * kNoticePadding};
  setFrame(ui::Rect(frame().origin, size));
  // The label sits inside the padding, at the measured rectangle shifted 8 points right and down.
  message_->setFrame(ui::Rect(measured.origin.x + kNoticePadding,
                              measured.origin.y + kNoticePadding, measured.width(),
                              measured.height()));
  return size;
}

void TVLBaseBubbleChatViewCustomize::buildCard() {
  // The tap and button targets take the bubble as a shared pointer of its own type.
  auto self = std::static_pointer_cast<TVLBaseBubbleChatViewCustomize>(shared_from_this());
  card_ = std::make_shared<ui::View>(ui::Rect(frame().origin, kCardSize));
  card_->setBackgroundColor(ui::Color::whiteColor());
  // Clipping makes the rounded corners also cut the grey summary strip and the other children.
  card_->layer().setCornerRadius(10);
  card_->setClipsToBounds(true);
  // A tap anywhere on the card runs the same action as the "查看详情" button.
  addTapAction(*card_, &TVLBaseBubbleChatViewCustomize::gotoDetailVC, self);

  summary_ = makeLabel(ui::Rect(0, 0, kCardSize.width, kSummaryHeight), rgbColor(43, 43, 54), 14);
  summary_->setBackgroundColor(rgbColor(247, 247, 247));
  // The two leading spaces indent the summary text from the strip's left edge.
  summary_->setText(base::format("  %@", textField(*data_, "summary")));

  poster_ = std::make_shared<ui::ImageView>(ui::Rect(10, kSummaryHeight + 8, 50, 50));
  poster_->setContentMode(ui::ContentMode::ScaleAspectFill);
  poster_->setClipsToBounds(true);
  // The avatar comes from the "userImg" URL, with the bundled default avatar passed as the
  // fallback image.
  kits::setImageWithURL(poster_, textField(*data_, "userImg"),
                        ui::Image::imageNamed("personal_defaut_avatar.png"));

  title_ = makeLabel(ui::Rect(70, kSummaryHeight + 10, 150, 20), rgbColor(155, 155, 155), 12);
  title_->setText(textField(*data_, "title"));
  // The time label follows the title: the title spans y 47 to 67, so the time spans 77 to 97.
  time_ =
      makeLabel(ui::Rect(70, title_->frame().maxY() + 10, 150, 20), rgbColor(155, 155, 155), 12);
  time_->setText(textField(*data_, "invtieTime"));

  // The avatar spans y 45 to 95, so the divider is at 103, and the 30-point button from 104 to 134
  // fits inside the 136-point card.
  auto line = std::make_shared<ui::View>(ui::Rect(10, poster_->frame().maxY() + 8, 220, 1));
  line->setBackgroundColor(rgbColor(225, 225, 225));

  detail_ = std::make_shared<ui::Button>(ui::Rect(0, line->frame().maxY(), kCardSize.width, 30));
  detail_->setTitle("查看详情", ui::ControlStateNormal);
  detail_->setTitleColor(rgbColor(251, 94, 94), ui::ControlStateNormal);
  detail_->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
  detail_->addTarget(self, &TVLBaseBubbleChatViewCustomize::gotoDetailVC,
                     ui::ControlEventTouchUpInside);

  // Added in this order, so each later view draws above the earlier ones.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           summary_, poster_, title_, time_, line, detail_}) {
    card_->addSubview(view);
  }
  addSubview(card_);
}

void TVLBaseBubbleChatViewCustomize::buildMessageLabel() {
  // The label starts with an empty frame; the size calculation sets its frame after measuring.
  message_ = makeLabel(ui::Rect(), rgbColor(32, 35, 37), kNoticeFontSize);
  message_->setBackgroundColor(ui::Color::clearColor());
  // With no line limit, the label shows the full measured height.
  message_->setNumberOfLines(0);
  message_->setText(textField(*data_, "message"));
  addSubview(message_);
}

void TVLBaseBubbleChatViewCustomize::gotoDetailVC() {
  // Without a block set, a tap does nothing.
  if (!gotoDetailBlock_) return;
  // The block is copied before the call, so it stays alive even if the callback replaces
  // gotoDetailBlock_.
  auto block = gotoDetailBlock_;
  block(textField(*data_, "inviteID"));
}
