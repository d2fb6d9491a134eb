// Shared by the invitation row tests: the device in "Asia/Shanghai" under a manual clock, and
// a white page that stacks rows for a rendered picture.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/clock.h"
#include "platform/base/settings.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/views/view.h"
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
  // Lays the page out and writes it to the artifacts directory as <name>.png.
  void write(const std::string& name) {
    view_->layoutIfNeeded();
    ASSERT_TRUE(ui::Renderer::writePNG(*view_, tvltest::artifactDir() + "/" + name + ".png"));
  }

 private:
  std::shared_ptr<ui::View> view_;
  double height_ = 0;
};

}  // namespace rowtest
