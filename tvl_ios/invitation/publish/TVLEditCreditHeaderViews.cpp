/*
 * Builds the two kinds of section header for the credit-editing table, sizing them from the screen
 * width and from measured text rather than from constraints. The first kind puts the minimum-spend
 * label and the ranking label side by side and splits the width so that the minimum is not cut.
 * The second kind stacks a title, an info button placed just after the title's measured width, and
 * a wrapping explanation whose height comes from heighForRowWithContent. Both are built fresh by
 * their static builders. The info button reaches the owner only through the block set with
 * setShowAllMsgBlock.
 */
#include "tvl_ios/invitation/publish/TVLEditCreditHeaderViews.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/base/format.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr const char* kRankPrefix = "预计今日排名：";
// Between the minimum's label and the ranking's.
constexpr double kLabelGap = 4;

// Rounds up so that a label given this width is never a fraction of a point short of its text.
double textWidth(const std::string& text, double fontSize) {
  return std::ceil(
      ui::sizeWithAttributes(text, {{ui::FontAttributeName, ui::Font::systemFontOfSize(fontSize)}})
          .width);
}

std::shared_ptr<ui::Label> headerLabel(const ui::Rect& frame, double size, const ui::Color& color) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(ui::Font::systemFontOfSize(size));
  label->setTextColor(color);
  label->setBackgroundColor(ui::Color::clearColor());
  return label;
}

ui::AttributedString explanation(const std::string& text) {
  ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = 5;
  return ui::AttributedString(text, {{ui::FontAttributeName, ui::Font::systemFontOfSize(13)},
                                     {ui::ForegroundColorAttributeName, rgbColor(174, 174, 174)},
                                     {ui::ParagraphStyleAttributeName, paragraph}});
}

}  // namespace

ui::AttributedString TVLRankingText(const std::string& rank) {
  // The full string is the prefix followed by the rank, and highlightStr is given the rank as the
  // part to mark.
  return highlightStr(rank, std::string(kRankPrefix) + rank);
}

std::shared_ptr<TVLEditCreditSectionOneHeaderView>
TVLEditCreditSectionOneHeaderView::initWithCreditNum(const std::string& creditNum) {
  auto header = std::make_shared<TVLEditCreditSectionOneHeaderView>();
  double width = TVLScreenWidth();
  header->setFrame(ui::Rect(0, 0, width, 40));
  header->creditNum_ = creditNum;
  // Mended: the minimum's label is at least 200 wide and widens to its text, so the minimum is
  // never cut; the ranking label gives way to it (it keeps room for a four-digit ranking), and
  // a minimum too long for what is left shrinks its font instead.
  std::string credit = base::format("愿花费Tamblet（最少%@个Tamblet）", creditNum);
  double creditNeeds = textWidth(credit, 13);
  // Reserves room for the prefix plus a four-digit ranking, even before any ranking has arrived.
  double rankRoom = textWidth(std::string(kRankPrefix) + "9999", 13);
  // Example: on a 375-wide screen with 100 of ranking room, 375-15-100-4-15 gives 241, so the
  // minimum gets between 200 and 241. On a narrow screen the max still keeps 200, and the ranking
  // label gives up the difference.
  double creditRoom = std::max(200.0, width - 15 - rankRoom - kLabelGap - 15);
  // A text that needs 180 still gets 200. A text that needs 260 is held at the available room, and
  // the flag set below then shrinks its font to fit.
  double creditWidth = std::clamp(creditNeeds, 200.0, creditRoom);
  header->creditLabel_ = headerLabel(ui::Rect(15, 5, creditWidth, 30), 13, rgbColor(102, 102, 102));
  header->creditLabel_->setText(credit);
  header->creditLabel_->setAdjustsFontSizeToFitWidth(creditNeeds > creditWidth);
  header->addSubview(header->creditLabel_);
  // The ranking label starts 150 from the right edge unless the minimum's label reaches further,
  // in which case it starts just after that label plus the gap. Its width always runs to 15 from
  // the right.
  double rankX = std::max(width - 150, 15 + creditWidth + kLabelGap);
  header->rankNumLabel_ =
      headerLabel(ui::Rect(rankX, 5, width - 15 - rankX, 30), 13, rgbColor(174, 174, 174));
  header->rankNumLabel_->setTextAlignment(ui::TextAlignment::Right);
  header->rankNumLabel_->setTag(kTVLRankNumLabelTag);
  // Shows only the bare prefix until setRankNum receives a non-empty ranking.
  header->rankNumLabel_->setText(kRankPrefix);
  header->addSubview(header->rankNumLabel_);
  return header;
}

void TVLEditCreditSectionOneHeaderView::setRankNum(const std::string& rankNum) {
  rankNum_ = rankNum;
  if (!rankNum.empty()) rankNumLabel_->setAttributedText(TVLRankingText(rankNum));
}

std::shared_ptr<TVLEditCreditSectionTwoHeaderView>
TVLEditCreditSectionTwoHeaderView::initWithMsgTitle(const std::string& title,
                                                    const std::string& totalMsg) {
  auto header = std::make_shared<TVLEditCreditSectionTwoHeaderView>();
  double width = TVLScreenWidth();
  // heighForRowWithContent already adds 30, so subtracting 30 leaves the measured text height,
  // which is at least 20. The view's height is the 40 of the title row plus that.
  double messageHeight = heighForRowWithContent(totalMsg) - 30;
  header->setFrame(ui::Rect(0, 0, width, 40 + messageHeight));
  header->title_ = title;
  header->totalMsg_ = totalMsg;
  double titleWidth = textWidth(title, 14);
  header->titleLabel_ = headerLabel(ui::Rect(15, 5, titleWidth, 30), 14, rgbColor(102, 102, 102));
  header->titleLabel_->setText(title);
  header->addSubview(header->titleLabel_);
  // Placed 10 after the title's measured width so that it follows titles of any length.
  header->infoButton_ = std::make_shared<ui::Button>(ui::Rect(15 + titleWidth + 10, 5, 30, 30));
  header->infoButton_->setImage(ui::Image::imageNamed("credit_msgIcon.png"),
                                ui::ControlStateNormal);
  // The view holds the button and the button holds this action, so the action captures the view
  // weakly.
  std::weak_ptr<TVLEditCreditSectionTwoHeaderView> weak = header;
  header->infoButton_->addAction(
      [weak](const std::shared_ptr<ui::Control>&) {
        if (auto self = weak.lock()) self->showAllMsg();
      },
      ui::ControlEventTouchUpInside);
  header->addSubview(header->infoButton_);
  header->totalMsgLabel_ =
      headerLabel(ui::Rect(15, 40, width - 30, messageHeight), 13, rgbColor(174, 174, 174));
  // Zero lines lets the label wrap within the height measured with these same attributes.
  header->totalMsgLabel_->setNumberOfLines(0);
  header->totalMsgLabel_->setAttributedText(explanation(totalMsg));
  header->addSubview(header->totalMsgLabel_);
  return header;
}

double TVLEditCreditSectionTwoHeaderView::heighForRowWithContent(const std::string& text) {
  // Measures the same attributed text the label shows, at the label's width (the screen less 30).
  // A height of 0 leaves the height unbounded.
  ui::Rect rect =
      ui::measureText(explanation(text), ui::Size{TVLScreenWidth() - 30, 0},
                      ui::StringDrawingUsesLineFragmentOrigin | ui::StringDrawingUsesFontLeading);
  // Example: a text measuring 37.4 high rounds up to 38 and returns 68. An empty text is raised to
  // 20 and returns 50.
  return std::max(20.0, std::ceil(rect.height())) + 30;
}

void TVLEditCreditSectionTwoHeaderView::showAllMsg() {
  if (showAllMsgBlock_) showAllMsgBlock_();
}
