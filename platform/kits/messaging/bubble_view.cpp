/*
 * Builds the message bubbles of a conversation. BaseBubbleChatView adds its subviews once, on the
 * first setViewModel, and then calls the subclass's refresh; each subclass sizes itself in
 * contentSize and places its subviews in layoutSubviews. Text bubbles keep a BubbleText on the
 * view model, so links are found and text laid out once per message text and direction.
 * makeKitBubble picks the subclass from the message body's kind, and every bubble shares one
 * maximum width.
 */
#include "platform/kits/messaging/bubble_view.h"

#include <algorithm>
#include <regex>

#include "platform/base/text.h"
#include "platform/kits/messaging/conversation_view_controller.h"
#include "platform/kits/messaging/kit_skin.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/long_text_label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/long_text.h"

namespace kits::messaging {
namespace {

// Shared by every bubble; changed only through setMaximumWidth, which keeps it above its floor.
double gMaximumWidth = 300;

constexpr double kTextFontSize = 16;
constexpr double kNoticeFontSize = 12;
// Text inside a bubble: more room on the tail's side.
constexpr double kPadTail = 14, kPadOther = 10, kPadVertical = 10;
constexpr double kPictureSide = 120;
// A picture's frame while the picture loads.
ui::Color loadingGrey() {
  return ui::Color(0.8, 0.8, 0.8);
}

// Falls back to a default skin while the bubble has no screen or the screen has no kit; the static
// keeps the returned reference valid.
const KitSkin& skinOf(const BaseBubbleChatView& bubble) {
  static const KitSkin kDefault;
  auto screen = bubble.screen();
  return screen && screen->kit() ? screen->kit()->skin() : kDefault;
}

std::shared_ptr<const BubbleText> makeBubbleText(const std::string& source, bool outgoing,
                                                 const KitSkin& skin) {
  auto made = std::make_shared<BubbleText>();
  made->source = source;
  made->outgoing = outgoing;
  // Cut to kBubbleLongestText UTF-16 units; links are found on the cut text, so their offsets
  // match the shown string and the spans made from them.
  std::string text = base::utf16Prefix(source, kBubbleLongestText);
  if (text.size() < source.size()) text += "\u2026";
  made->links = detectLinks(text);
  std::vector<ui::TextSpan> spans;
  for (const auto& link : made->links) {
    spans.push_back(
        {link.offset,
         link.offset + link.length,
         {{ui::ForegroundColorAttributeName, skin.linkText},
          {ui::UnderlineStyleAttributeName, static_cast<long long>(ui::UnderlineStyleSingle)}}});
  }
  made->shown = std::make_shared<ui::LongText>(
      std::move(text), ui::Font::systemFontOfSize(kTextFontSize),
      outgoing ? skin.outgoingText : skin.incomingText, std::move(spans));
  return made;
}

}  // namespace

BubbleViewModel::BubbleViewModel(Message message)
    : message_(std::move(message)),
      bubbleStyle_(message_.outgoing ? kBubbleStyleOutgoing : kBubbleStyleIncoming) {}

BaseBubbleChatView::BaseBubbleChatView() : background_(std::make_shared<ui::ImageView>()) {
  background_->setHidden(true);
}

// Subclasses call this first, so the background is added before their content and sits behind it.
void BaseBubbleChatView::buildSubviews() {
  addSubview(background_);
}

void BaseBubbleChatView::setViewModel(std::shared_ptr<BubbleViewModel> viewModel) {
  // Built once, before the first refresh, so refresh always finds the subviews in place.
  if (!built_) {
    built_ = true;
    buildSubviews();
  }
  viewModel_ = std::move(viewModel);
  refresh();
}

double BaseBubbleChatView::maximumWidth() {
  return gMaximumWidth;
}
void BaseBubbleChatView::setMaximumWidth(double width) {
  // Keeps at least 60 points for the bubble after the avatar and its gap, so setMaximumWidth(0)
  // leaves maximumBubbleWidth at 60.
  gMaximumWidth = std::max(width, kBubbleAvatarSide + kBubbleAvatarGap + 60.0);
}
double BaseBubbleChatView::maximumBubbleWidth() {
  return gMaximumWidth - kBubbleAvatarSide - kBubbleAvatarGap;
}

bool BaseBubbleChatView::isOutgoing() const {
  return viewModel_ && viewModel_->bubbleStyle() == kBubbleStyleOutgoing;
}

void BaseBubbleChatView::applyBubbleBackground() {
  auto image = kitImage(isOutgoing() ? "bubble_outgoing" : "bubble_incoming");
  // A skin without the bubble image shows no background.
  background_->setHidden(image == nullptr);
  if (image) background_->setImage(image->resizableImageWithCapInsets({22, 18, 17, 18}));
  background_->setFrame(bounds());
  background_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                                   ui::ViewAutoresizingFlexibleHeight);
}

// Finds http(s) links, www links and phone-like runs of digits and dashes; offsets are byte
// offsets into the UTF-8 text.
std::vector<DetectedLink> detectLinks(const std::string& text) {
  // URL characters are ASCII only, so a link followed by Chinese text ends where it should.
  static const std::regex kPattern(
      R"((https?://[A-Za-z0-9._~:/?#@!$&'()*+,;=%\-\[\]]+)|(www\.[A-Za-z0-9._~:/?#@!$&'()*+,;=%\-]+)|(\+?\d[\d\-]{5,}\d))",
      std::regex::icase);
  std::vector<DetectedLink> links;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPattern);
       it != std::sregex_iterator(); ++it) {
    const auto& m = *it;
    DetectedLink link{static_cast<size_t>(m.position()), static_cast<size_t>(m.length()), m.str()};
    // A phone match must hold 7 to 15 digits, a leading plus not counted: "555-123-4567" becomes
    // tel:5551234567, while "12-3456" matches the pattern but has 6 digits and is dropped.
    if (m[3].matched) {
      std::string digits;
      for (char c : link.link)
        if (c != '-') digits += c;
      // The pattern makes a phone match start with a digit or a plus, so digits is never empty
      // here.
      size_t count = digits.size() - (digits[0] == '+' ? 1 : 0);
      if (count < 7 || count > 15) continue;
      link.link = "tel:" + digits;
    }
    links.push_back(std::move(link));
  }
  return links;
}

// --- Text.

TextBubbleView::TextBubbleView() : label_(std::make_shared<ui::LongTextLabel>()) {}

void TextBubbleView::buildSubviews() {
  BaseBubbleChatView::buildSubviews();
  addSubview(label_);
}

// The widest a bubble's line may be, in whole points.
double TextBubbleView::textWidth() {
  // A maximumBubbleWidth of 240.5 less both paddings (24) gives 216.5, floored to 216.
  return std::floor(maximumBubbleWidth() - kPadTail - kPadOther);
}

ui::Size TextBubbleView::contentSize() const {
  double textWidth = TextBubbleView::textWidth();
  ui::Size fit = label_->sizeThatFits({textWidth, 0});
  // The width never exceeds the wrap width, and the bubble is at least 40 points tall.
  return {std::min(fit.width, textWidth) + kPadTail + kPadOther,
          std::max(40.0, fit.height + 2 * kPadVertical)};
}

void TextBubbleView::refresh() {
  if (viewModel()) showText(viewModel()->message().body.text);
}

const std::vector<DetectedLink>& TextBubbleView::links() const {
  static const std::vector<DetectedLink> kNone;
  return text_ ? text_->links : kNone;
}

void TextBubbleView::showText(const std::string& whole) {
  // Made once a message: its links are found and its text laid out for the first bubble.
  const auto& model = viewModel();
  text_ = model->bubbleText();
  // The cached text is reused only when both the source text and the direction match; otherwise it
  // is rebuilt with the current skin and stored back on the model.
  if (!text_ || text_->source != whole || text_->outgoing != isOutgoing()) {
    text_ = makeBubbleText(whole, isOutgoing(), skinOf(*this));
    model->setBubbleText(text_);
  }
  label_->setLongText(text_->shown);
  applyBubbleBackground();
  setNeedsLayout();
}

double TextBubbleView::layOutText(const ui::Rect& rect, double anchor) {
  // Lays out first so the label's frame is current, then moves the rect and the anchor into the
  // label's coordinates.
  layoutIfNeeded();
  ui::Point origin = label_->frame().origin;
  return label_->layOutRect(rect.offsetBy(-origin.x, -origin.y), anchor - origin.y);
}

void TextBubbleView::layoutSubviews() {
  BaseBubbleChatView::layoutSubviews();
  // The tail side gets the wider padding: the right for outgoing bubbles, the left for incoming
  // ones.
  double left = isOutgoing() ? kPadOther : kPadTail;
  label_->setFrame(ui::Rect(left, kPadVertical, bounds().width() - kPadTail - kPadOther,
                            bounds().height() - 2 * kPadVertical));
  // The label is as wide as its widest line; its lines wrap where they were measured.
  label_->setWrapWidth(textWidth());
}

void TextBubbleView::handleTap() {
  auto host = screen();
  // Tapping a bubble with no links does nothing; otherwise all its links go to the host at once.
  if (!host || links().empty()) return;
  std::vector<std::string> links;
  for (const auto& link : this->links()) links.push_back(link.link);
  host->openLinks(links);
}

void CustomBubbleView::refresh() {
  // Custom messages take the text bubble's path, with the body's summary text.
  if (viewModel()) showText(viewModel()->message().body.summaryText());
}

// --- Picture.

PictureBubbleView::PictureBubbleView() : imageView_(std::make_shared<ui::ImageView>()) {
  imageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  // Aspect fill overflows the frame, so clipping keeps the picture inside the rounded corners.
  imageView_->setClipsToBounds(true);
  imageView_->layer().setCornerRadius(6);
  imageView_->setBackgroundColor(loadingGrey());
}

void PictureBubbleView::buildSubviews() {
  BaseBubbleChatView::buildSubviews();
  addSubview(imageView_);
}

ui::Size PictureBubbleView::contentSize() const {
  auto image = imageView_->image();
  if (!image || image->size().width <= 0 || image->size().height <= 0) {
    return {kPictureSide, kPictureSide};
  }
  ui::Size size = image->size();
  // Fits within a 120-point square with each side at least 40: a 400 by 100 picture scales by 0.3
  // to 120 by 30, then the height rises to 40.
  double factor = std::min(kPictureSide / size.width, kPictureSide / size.height);
  return {std::max(40.0, std::round(size.width * factor)),
          std::max(40.0, std::round(size.height * factor))};
}

void PictureBubbleView::refresh() {
  auto host = screen();
  if (!viewModel() || !host) return;
  auto picture = host->pictureForMessage(viewModel()->message());
  imageView_->setImage(picture);
  // Grey only while the picture loads: a transparent one shows what lies behind, as it did
  // where it was picked.
  imageView_->setBackgroundColor(picture ? ui::Color::clearColor() : loadingGrey());
  setNeedsLayout();
}

void PictureBubbleView::layoutSubviews() {
  BaseBubbleChatView::layoutSubviews();
  imageView_->setFrame(bounds());
}

void PictureBubbleView::handleTap() {
  if (auto host = screen(); host && viewModel()) {
    host->previewPicture(viewModel()->message(), imageView_);
  }
}

// --- Notice.

NoticeBubbleView::NoticeBubbleView() : label_(std::make_shared<ui::Label>()) {
  label_->setNumberOfLines(0);
  label_->setTextAlignment(ui::TextAlignment::Center);
  label_->setFont(ui::Font::systemFontOfSize(kNoticeFontSize));
  layer().setCornerRadius(4);
}

void NoticeBubbleView::buildSubviews() {
  BaseBubbleChatView::buildSubviews();
  addSubview(label_);
}

ui::Size NoticeBubbleView::contentSize() const {
  // Leaves 8 points on each side and 4 above and below, matching layoutSubviews, and rounds up to
  // whole points.
  double textWidth = maximumWidth() - 16;
  ui::Size fit = label_->sizeThatFits({textWidth, 10000});
  return {std::ceil(std::min(fit.width, textWidth)) + 16, std::ceil(fit.height) + 8};
}

void NoticeBubbleView::refresh() {
  if (!viewModel()) return;
  const auto& skin = skinOf(*this);
  // Colours are read from the skin on every refresh.
  setBackgroundColor(skin.timeBackground);
  label_->setTextColor(skin.noticeText);
  label_->setText(viewModel()->message().body.text);  // the label keeps its own excerpt
  setNeedsLayout();
}

void NoticeBubbleView::layoutSubviews() {
  BaseBubbleChatView::layoutSubviews();
  label_->setFrame(ui::Rect(8, 4, bounds().width() - 16, bounds().height() - 8));
}

std::shared_ptr<BaseBubbleChatView> makeKitBubble(const std::shared_ptr<BubbleViewModel>& model) {
  // Text bubbles are also the answer for any kind not listed.
  switch (model->message().body.kind) {
    case MessageBody::Kind::kPicture:
      return std::make_shared<PictureBubbleView>();
    case MessageBody::Kind::kNotice:
      return std::make_shared<NoticeBubbleView>();
    case MessageBody::Kind::kCustom:
      return std::make_shared<CustomBubbleView>();
    case MessageBody::Kind::kText:
      break;
  }
  return std::make_shared<TextBubbleView>();
}

}  // namespace kits::messaging
