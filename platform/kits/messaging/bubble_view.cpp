#include "platform/kits/messaging/bubble_view.h"

#include <algorithm>
#include <regex>

#include "platform/base/text.h"
#include "platform/kits/messaging/conversation_view_controller.h"
#include "platform/kits/messaging/kit_skin.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/attributed_string.h"

namespace kits::messaging {
namespace {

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

const KitSkin& skinOf(const BaseBubbleChatView& bubble) {
  static const KitSkin kDefault;
  auto screen = bubble.screen();
  return screen && screen->kit() ? screen->kit()->skin() : kDefault;
}

}  // namespace

BubbleViewModel::BubbleViewModel(Message message)
    : message_(std::move(message)),
      bubbleStyle_(message_.outgoing ? kBubbleStyleOutgoing : kBubbleStyleIncoming) {}

BaseBubbleChatView::BaseBubbleChatView() : background_(std::make_shared<ui::ImageView>()) {
  background_->setHidden(true);
}

void BaseBubbleChatView::buildSubviews() {
  addSubview(background_);
}

void BaseBubbleChatView::setViewModel(std::shared_ptr<BubbleViewModel> viewModel) {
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
  background_->setHidden(image == nullptr);
  if (image) background_->setImage(image->resizableImageWithCapInsets({22, 18, 17, 18}));
  background_->setFrame(bounds());
  background_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                                   ui::ViewAutoresizingFlexibleHeight);
}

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
    if (m[3].matched) {
      std::string digits;
      for (char c : link.link)
        if (c != '-') digits += c;
      size_t count = digits.size() - (digits[0] == '+' ? 1 : 0);
      if (count < 7 || count > 15) continue;
      link.link = "tel:" + digits;
    }
    links.push_back(std::move(link));
  }
  return links;
}

// --- Text.

TextBubbleView::TextBubbleView() : label_(std::make_shared<ui::Label>()) {
  label_->setNumberOfLines(0);
  label_->setFont(ui::Font::systemFontOfSize(kTextFontSize));
}

void TextBubbleView::buildSubviews() {
  BaseBubbleChatView::buildSubviews();
  addSubview(label_);
}

ui::Size TextBubbleView::contentSize() const {
  double textWidth = maximumBubbleWidth() - kPadTail - kPadOther;
  ui::Size fit = label_->sizeThatFits({textWidth, 10000});
  return {std::ceil(std::min(fit.width, textWidth)) + kPadTail + kPadOther,
          std::max(40.0, std::ceil(fit.height) + 2 * kPadVertical)};
}

void TextBubbleView::refresh() {
  if (viewModel()) showText(viewModel()->message().body.text);
}

void TextBubbleView::showText(const std::string& whole) {
  const auto& skin = skinOf(*this);
  // What a label keeps of a text: a megabyte message is measured, laid out and searched for
  // links at the cost of a long one.
  std::string text = ui::labelExcerpt(whole);
  links_ = detectLinks(text);
  ui::AttributedString shown(
      text,
      {{ui::ForegroundColorAttributeName, isOutgoing() ? skin.outgoingText : skin.incomingText},
       {ui::FontAttributeName, ui::Font::systemFontOfSize(kTextFontSize)}});
  for (const auto& link : links_) {
    ui::Range range{base::utf16Length(std::string_view(text).substr(0, link.offset)),
                    base::utf16Length(std::string_view(text).substr(link.offset, link.length))};
    shown.addAttribute(ui::ForegroundColorAttributeName, skin.linkText, range);
    shown.addAttribute(ui::UnderlineStyleAttributeName,
                       static_cast<long long>(ui::UnderlineStyleSingle), range);
  }
  label_->setAttributedText(shown);
  applyBubbleBackground();
  setNeedsLayout();
}

void TextBubbleView::layoutSubviews() {
  BaseBubbleChatView::layoutSubviews();
  double left = isOutgoing() ? kPadOther : kPadTail;
  label_->setFrame(ui::Rect(left, kPadVertical, bounds().width() - kPadTail - kPadOther,
                            bounds().height() - 2 * kPadVertical));
}

void TextBubbleView::handleTap() {
  auto host = screen();
  if (!host || links_.empty()) return;
  std::vector<std::string> links;
  for (const auto& link : links_) links.push_back(link.link);
  host->openLinks(links);
}

void CustomBubbleView::refresh() {
  if (viewModel()) showText(viewModel()->message().body.summaryText());
}

// --- Picture.

PictureBubbleView::PictureBubbleView() : imageView_(std::make_shared<ui::ImageView>()) {
  imageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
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
  double textWidth = maximumWidth() - 16;
  ui::Size fit = label_->sizeThatFits({textWidth, 10000});
  return {std::ceil(std::min(fit.width, textWidth)) + 16, std::ceil(fit.height) + 8};
}

void NoticeBubbleView::refresh() {
  if (!viewModel()) return;
  const auto& skin = skinOf(*this);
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
