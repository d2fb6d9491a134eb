// Shared by the invitation row tests: the device in "Asia/Shanghai" under a manual clock, and
// a white page that stacks rows for a rendered picture and checks what a person looks at it for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/settings.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view.h"
#include "tests/support/picture.h"
#include "tests/support/test_environment.h"

namespace rowtest {

// 2016-05-20 00:30 in Shanghai, still 2016-05-19 in GMT.
inline constexpr double kJustAfterMidnight = 1463675400;

class RowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base::Settings::shared().set("device.time_zone", "Asia/Shanghai");
    clock = base::testing::installManualClock(kJustAfterMidnight);
  }
  void TearDown() override {
    base::testing::restoreRealClock();
    base::Settings::shared().unset("device.time_zone");
  }

  std::shared_ptr<base::ManualClock> clock;
};

// Stacks views of the given heights on a white page as wide as the screen.
class Page {
 public:
  Page() : view_(std::make_shared<ui::View>(ui::Rect(0, 0, width(), 0))) {
    view_->setBackgroundColor(ui::Color(0.95, 0.95, 0.95));
  }
  static double width() { return ui::Screen::mainScreen().bounds().size.width; }

  void add(const std::shared_ptr<ui::View>& row, double height) {
    row->setFrame(ui::Rect(0, height_, width(), height));
    view_->addSubview(row);
    height_ += height;
    view_->setFrame(ui::Rect(0, 0, width(), height_));
  }
  // Every shown text (a label's drawn text, a button as a whole) of every row lies inside its
  // row and clear of the others: nothing cut off at the row's edge, nothing drawn over.
  void expectTextsInsideAndApart() {
    view_->layoutIfNeeded();
    for (const auto& row : view_->subviews()) {
      std::vector<std::pair<std::string, ui::Rect>> shown;
      collectTexts(*row, *row, shown);
      for (size_t i = 0; i < shown.size(); ++i) {
        const auto& [text, rect] = shown[i];
        EXPECT_TRUE(row->bounds().contains(rect)) << "\"" << text << "\" leaves its row";
        for (size_t j = i + 1; j < shown.size(); ++j) {
          ui::Rect overlap = rect.intersection(shown[j].second);
          EXPECT_FALSE(overlap.size.width > 0.5 && overlap.size.height > 0.5)
              << "\"" << text << "\" overlaps \"" << shown[j].first << "\"";
        }
      }
    }
  }
  // Lays the page out and writes it to the artifacts directory as <name>.png.
  void write(const std::string& name) { ASSERT_TRUE(tvltest::writePicture(*view_, name)); }

 private:
  static void collectTexts(const ui::View& view, const ui::View& row,
                           std::vector<std::pair<std::string, ui::Rect>>& shown) {
    if (view.isHidden() || view.alpha() <= 0) return;
    if (auto* button = dynamic_cast<const ui::Button*>(&view)) {
      if (!button->currentTitle().empty() || button->currentImage()) {
        shown.emplace_back("button " + button->currentTitle(),
                           view.convertRectToView(view.bounds(), &row));
      }
      return;
    }
    if (auto* label = dynamic_cast<const ui::Label*>(&view); label && !label->text().empty()) {
      ui::Rect drawn = label->textRectForBounds(label->bounds(), label->numberOfLines());
      shown.emplace_back(label->text(), view.convertRectToView(drawn, &row));
    }
    for (const auto& subview : view.subviews()) collectTexts(*subview, row, shown);
  }

  std::shared_ptr<ui::View> view_;
  double height_ = 0;
};

}  // namespace rowtest
