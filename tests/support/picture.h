// Writing what a view draws as a PNG beside the other artifacts, for people to look at, and
// reading what a drawing shows, for tests that check the picture too. Inline: the helper
// library of the runner does not link the UI layer; every test that draws does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/drawing/bitmap.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/views/geometry.h"
#include "platform/ui/views/view.h"
#include "tests/support/test_environment.h"

namespace tvltest {

// Writes `view` (laid out first) as <artifacts>/NAME, ".png" added when NAME lacks it.
inline ::testing::AssertionResult writePicture(ui::View& view, const std::string& name) {
  const bool hasEnding = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
  const std::string path = artifactDir() + "/" + name + (hasEnding ? "" : ".png");
  if (ui::Renderer::writePNG(view, path)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "cannot write " << path;
}

// The colour `picture` shows at `point`, in points.
inline ui::Color colorAt(const ui::Image& picture, ui::Point point) {
  return picture.bitmap().colorAt(static_cast<int>(point.x * picture.scale()),
                                  static_cast<int>(point.y * picture.scale()));
}

// Whether two colours look the same (opaque, each component within `tolerance`).
inline ::testing::AssertionResult sameColor(const ui::Color& shown, const ui::Color& expected,
                                            double tolerance = 0.02) {
  auto near = [&](double a, double b) { return a > b - tolerance && a < b + tolerance; };
  if (near(shown.red(), expected.red()) && near(shown.green(), expected.green()) &&
      near(shown.blue(), expected.blue())) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "shows (" << shown.red() << ", " << shown.green() << ", " << shown.blue() << "), not ("
         << expected.red() << ", " << expected.green() << ", " << expected.blue() << ")";
}

// Whether `picture` shows a colour that `matches` anywhere inside `rect` (pixel by pixel): a
// text or an icon of its own colour is drawn there.
inline bool showsIn(const ui::Image& picture, const ui::Rect& rect,
                    const std::function<bool(const ui::Color&)>& matches) {
  const double step = 1 / picture.scale();
  for (double y = rect.minY(); y < rect.maxY(); y += step) {
    for (double x = rect.minX(); x < rect.maxX(); x += step) {
      if (matches(colorAt(picture, {x, y}))) return true;
    }
  }
  return false;
}

// Where `view` lies in `root`'s coordinates.
inline ui::Rect frameIn(const ui::View& view, const ui::View& root) {
  return view.convertRectToView(view.bounds(), &root);
}

}  // namespace tvltest
