#include "platform/ui/controls/long_text_label.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/drawing/bitmap.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/long_text.h"
#include "platform/ui/views/view.h"

namespace ui {
namespace {

// A label narrower than the width its lines wrap at (a bubble's, as wide as its widest line)
// draws each line where its paragraph's direction puts it in the label's own width: a line going
// right-to-left ends at the label's right edge, one going left-to-right starts at its left, and
// none reaches beyond the label.
TEST(LongTextLabelTest, AlignsEachLineInItsOwnWidth) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<bool> rightToLeft;  // of each line
  } cases[] = {
      {"Hebrew", "שלום", {true}},
      {"Latin", "hello", {false}},
      {"a digit first", "8 חברים", {true}},
      {"paragraphs both ways", "مرحبا بك يا صديقي\nsee you\nשלום", {true, false, true}},
  };
  constexpr double kWrapWidth = 240, kLeft = 80, kScale = 2;
  Font font = Font::systemFontOfSize(16);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto label = std::make_shared<LongTextLabel>();
    label->setLongText(std::make_shared<LongText>(c.text, font, Color::blackColor()));
    label->setWrapWidth(kWrapWidth);
    Size size = label->sizeThatFits({kWrapWidth, 0});
    ASSERT_LT(size.width, kWrapWidth);
    auto box = std::make_shared<View>(Rect(0, 0, kLeft + kWrapWidth + 40, size.height));
    box->setBackgroundColor(Color::whiteColor());
    label->setFrame(Rect(kLeft, 0, size.width, size.height));
    box->addSubview(label);
    auto picture = Renderer::renderView(*box, kScale);
    ASSERT_NE(picture, nullptr);
    const Bitmap& bitmap = picture->bitmap();
    double lineHeight = size.height / static_cast<double>(c.rightToLeft.size());
    for (size_t line = 0; line < c.rightToLeft.size(); ++line) {
      SCOPED_TRACE(line);
      // The leftmost and rightmost dark pixels of the line, in points.
      double first = 1e9, last = -1e9;
      for (int y = static_cast<int>(line * lineHeight * kScale);
           y < static_cast<int>((line + 1) * lineHeight * kScale); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
          Color ink = bitmap.colorAt(x, y);
          if (ink.red() > 0.5 || ink.green() > 0.5 || ink.blue() > 0.5) continue;
          first = std::min(first, x / kScale);
          last = std::max(last, (x + 1) / kScale);
        }
      }
      ASSERT_LT(first, last) << "nothing drawn";
      EXPECT_GE(first, kLeft - 1);
      EXPECT_LE(last, kLeft + size.width + 1);
      if (c.rightToLeft[line]) {
        EXPECT_NEAR(last, kLeft + size.width, 3);
      } else {
        EXPECT_NEAR(first, kLeft, 3);
      }
    }
  }
}

}  // namespace
}  // namespace ui
