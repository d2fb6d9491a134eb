/*
 * Helpers shared by the guide pages. One loads a picture by file name from the guide's resource
 * bundle, one sizes a page to the screen width on a pattern background, and one builds a centred
 * multi-line slogan whose first characters are larger.
 */
#include "tvl_ios/shell/TVLGuidePageSupport.h"

#include "platform/base/bundle.h"
#include "platform/base/text.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/text/attributed_string.h"

std::shared_ptr<ui::Image> TVLGuideImage(const std::string& fileName) {
  return ui::Image::imageWithContentsOfFile(base::Bundle::mainBundle().resourcePath() +
                                            "/TVLGuideVCImages.bundle/" + fileName);
}

void TVLSetUpGuidePage(ui::View& page, double height) {
  page.setFrame(ui::Rect(0, 0, ui::Screen::mainScreen().bounds().width(), height));
  // Without the tile image, the page keeps its default background.
  if (auto tile = ui::Image::imageNamed("RectangleBg")) {
    page.setBackgroundColor(ui::Color::colorWithPatternImage(tile));
  }
}

std::shared_ptr<ui::Label> TVLGuideSlogan(const std::string& text, double size, size_t largeCount,
                                          double largeSize) {
  ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = 10;
  paragraph.alignment = ui::TextAlignment::Center;
  ui::AttributedString slogan(
      text, {{ui::FontAttributeName, ui::Font::systemFontOfSize(size)},
             {ui::ForegroundColorAttributeName, ui::Color::colorWithWhite(0.2, 1)},
             {ui::ParagraphStyleAttributeName, paragraph}});
  // Measures the first `largeCount` characters in UTF-16 units for the attribute range: for
  // "在这里\n…" and a count of 3 that is 3 units, and a count of 0 gives an empty range.
  size_t large = base::utf16Length(base::utf16Prefix(text, largeCount));
  slogan.addAttribute(ui::FontAttributeName, ui::Font::systemFontOfSize(largeSize), {0, large});
  auto label = std::make_shared<ui::Label>();
  label->setNumberOfLines(0);
  label->setAttributedText(slogan);
  return label;
}
