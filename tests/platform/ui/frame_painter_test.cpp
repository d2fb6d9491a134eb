/*
 * Tests FramePainter's incremental repainting. It keeps a bitmap of a view tree at a given scale,
 * and each paint returns, in pixels, the rectangles it redrew. Every test builds a Scene, paints
 * it, changes something and paints again. It then compares the painter's bitmap pixel by pixel
 * with a fresh whole render from Renderer. The returned rectangles must cover the whole frame on a
 * first paint or a large change, be empty when nothing changed, and cover only part of the frame
 * after a small change.
 */
#include "platform/ui/drawing/frame_painter.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/views/view.h"

namespace ui {
namespace {

// The colour is given as 0–255 components divided down to the 0–1 range Color takes.
const Color kRed(251 / 255.0, 94 / 255.0, 94 / 255.0);

// A screen with a little of everything a change can touch: text, an image, a bordered rounded
// button, a half-transparent group, a rounded clip, a scrolled list, a table cell and a label
// under an opaque sheet in two halves.
struct Scene {
  // Frames are in points; at the scale 2 used by most tests, pixel coordinates are twice these.
  std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 375, 667});
  std::shared_ptr<Label> title = std::make_shared<Label>(Rect{20, 30, 335, 40});
  std::shared_ptr<ImageView> photo = std::make_shared<ImageView>(Rect{20, 80, 100, 100});
  std::shared_ptr<Button> button = Button::buttonWithType(ButtonType::Custom);
  std::shared_ptr<View> group = std::make_shared<View>(Rect{140, 80, 200, 100});
  std::shared_ptr<View> inGroup = std::make_shared<View>(Rect{20, 20, 60, 60});
  std::shared_ptr<View> rounded = std::make_shared<View>(Rect{20, 200, 100, 100});
  std::shared_ptr<View> inRounded = std::make_shared<View>(Rect{0, 0, 100, 100});
  // The 1000-point content holds 20 rows of 49 points at 50-point steps, and the list shows 200
  // points of it.
  std::shared_ptr<ScrollView> list = std::make_shared<ScrollView>(Rect{0, 320, 375, 200});
  std::shared_ptr<TableViewCell> cell = std::make_shared<TableViewCell>();
  std::shared_ptr<Label> under = std::make_shared<Label>(Rect{20, 600, 300, 20});
  // The two halves together cover 590–667 across the full width, and the label under them,
  // spanning x 20–320, lies under both.
  std::shared_ptr<View> sheet = std::make_shared<View>(Rect{0, 590, 200, 77});
  std::shared_ptr<View> sheetRight = std::make_shared<View>(Rect{200, 590, 175, 77});

  Scene() {
    root->setBackgroundColor(Color(0.95, 0.95, 0.95));
    title->setText("周末一起去爬山吧！");
    title->setFont(Font::boldSystemFontOfSize(17));
    root->addSubview(title);
    photo->setImage(Image::imageWithColor(Color(0.2, 0.6, 1), {100, 50}));
    photo->setContentMode(ContentMode::ScaleAspectFit);
    root->addSubview(photo);
    button->setFrame({140, 200, 200, 45});
    button->setBackgroundColor(kRed);
    button->layer().setCornerRadius(8);
    button->layer().setBorderWidth(2);
    button->setTitle("下一步", ControlStateNormal);
    root->addSubview(button);
    group->setBackgroundColor(Color::blackColor());
    group->setAlpha(0.5);
    inGroup->setBackgroundColor(kRed);
    group->addSubview(inGroup);
    root->addSubview(group);
    rounded->setClipsToBounds(true);
    rounded->layer().setCornerRadius(10);
    inRounded->setBackgroundColor(Color(0.1, 0.7, 0.3));
    rounded->addSubview(inRounded);
    root->addSubview(rounded);
    list->setContentSize({375, 1000});
    list->setBackgroundColor(Color::whiteColor());
    for (int i = 0; i < 20; ++i) {
      auto row = std::make_shared<Label>(Rect{0, i * 50.0, 375, 49});
      row->setText("第 " + std::to_string(i) + " 行");
      row->setBackgroundColor(Color::whiteColor());
      list->addSubview(row);
    }
    root->addSubview(list);
    cell->setFrame({0, 540, 375, 44});
    cell->textLabel()->setText("一个单元格");
    root->addSubview(cell);
    under->setText("盖住的文字");
    under->setBackgroundColor(kRed);
    root->addSubview(under);
    // The sheets are added after the label, so they are drawn over it.
    for (const auto& half : {sheet, sheetRight}) {
      half->setBackgroundColor(Color::whiteColor());
      root->addSubview(half);
    }
  }
};

// The painter's frame holds exactly the pixels of a fresh whole render.
void expectSameAsFreshRender(const FramePainter& painter, View& root) {
  // The fresh render uses scale 2, the same scale the tests paint at.
  auto fresh = Renderer::renderView(root, 2);
  ASSERT_NE(fresh, nullptr);
  const Bitmap& want = fresh->bitmap();
  const Bitmap& got = painter.bitmap();
  ASSERT_EQ(got.width(), want.width());
  ASSERT_EQ(got.height(), want.height());
  int differing = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < want.height(); ++y) {
    for (int x = 0; x < want.width(); ++x) {
      // The post-increment makes the test true only for the first mismatch, so its coordinates are
      // the ones reported.
      if (got.pixel(x, y) != want.pixel(x, y) && differing++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  }
  EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY;
}

// Overlapping rectangles are counted twice, so this is an upper bound on the pixels redrawn.
double areaOf(const std::vector<Rect>& rects) {
  double area = 0;
  for (const Rect& r : rects) area += r.width() * r.height();
  return area;
}

TEST(FramePainterTest, AFirstPaintIsTheWholeFrameAndAnUnchangedTreePaintsNothing) {
  Scene scene;
  FramePainter painter;
  std::vector<Rect> first = painter.paint(*scene.root, 2);
  ASSERT_EQ(first.size(), 1u);
  // 375×667 points at scale 2 give 750×1334 pixels.
  EXPECT_EQ(first[0], Rect(0, 0, 750, 1334));
  expectSameAsFreshRender(painter, *scene.root);
  EXPECT_TRUE(painter.paint(*scene.root, 2).empty());

  // After an invalidate, the next paint redraws the whole frame even though the tree is unchanged.
  painter.invalidate();
  EXPECT_EQ(painter.paint(*scene.root, 2).size(), 1u);
  // Another scale is another frame.
  EXPECT_EQ(painter.paint(*scene.root, 3), std::vector<Rect>{Rect(0, 0, 1125, 2001)});
}

// Each change repaints only part of the frame, and the frame then matches a whole render.
TEST(FramePainterTest, ASmallChangeRepaintsOnlyItsPixels) {
  struct Case {
    const char* name;
    std::function<void(Scene&)> change;
  };
  const Case cases[] = {
      {"label text", [](Scene& s) { s.title->setText("周日改在东山集合"); }},
      {"label colour", [](Scene& s) { s.title->setTextColor(kRed); }},
      {"another image",
       [](Scene& s) {
         s.photo->setImage(Image::imageWithColor(kRed, {100, 50}));
       }},
      {"moved",
       [](Scene& s) {
         s.photo->setFrame({30, 90, 100, 100});
       }},
      {"hidden", [](Scene& s) { s.button->setHidden(true); }},
      {"background", [](Scene& s) { s.button->setBackgroundColor(Color::blackColor()); }},
      {"border", [](Scene& s) { s.button->layer().setBorderColor(kRed); }},
      {"group alpha", [](Scene& s) { s.group->setAlpha(0.8); }},
      {"inside a group",
       [](Scene& s) {
         s.inGroup->setFrame({100, 20, 60, 60});
       }},
      {"clip corner", [](Scene& s) { s.rounded->layer().setCornerRadius(30); }},
      {"removed", [](Scene& s) { s.inRounded->removeFromSuperview(); }},
      {"added",
       [](Scene& s) {
         auto badge = std::make_shared<View>(Rect{300, 30, 20, 20});
         badge->setBackgroundColor(kRed);
         s.root->addSubview(badge);
       }},
      {"order", [](Scene& s) { s.root->bringSubviewToFront(s.photo); }},
      {"scrolled",
       [](Scene& s) {
         s.list->setContentOffset({0, 37});
       }},
      {"cell highlight", [](Scene& s) { s.cell->setHighlighted(true); }},
      {"under a sheet", [](Scene& s) { s.under->setText("还是盖住的"); }},
      {"sheet moved away",
       [](Scene& s) {
         s.sheet->setFrame({0, 640, 375, 27});
       }},
  };
  // Each case gets its own scene and painter, so one change cannot leak into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    FramePainter painter;
    painter.paint(*scene.root, 2);
    c.change(scene);
    std::vector<Rect> damage = painter.paint(*scene.root, 2);
    EXPECT_FALSE(damage.empty());
    // The damage must be under half the frame's 750 × 1334 pixels.
    EXPECT_LT(areaOf(damage), 750.0 * 1334 / 2);
    expectSameAsFreshRender(painter, *scene.root);
  }
}

// An opaque list scrolled by whole pixels moves its pixels: the rows that stay in view are not
// drawn again.
TEST(FramePainterTest, AScrolledListDrawsOnlyWhatCameIntoView) {
  Scene scene;
  FramePainter painter;
  painter.paint(*scene.root, 2);
  // The offsets scroll down, then back up, then further down, so both directions are covered.
  for (double y : {30.0, 10.0, 60.0}) {
    scene.list->setContentOffset({0, y});
    std::vector<Rect> drawn = painter.paint(*scene.root, 2);
    // The list's box is handed back as changed; the third row, in view before and after, is
    // in no rectangle drawn.
    Rect box(0, 640, 750, 400);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), box), 1);
    // The third row starts at content y 100 and is 49 points, or 98 pixels, tall. At offset 30 it
    // sits at 640 + 70 × 2 = 780; the 10-pixel inset below leaves room for its edges.
    Rect thirdRow(0, 640 + (100 - y) * 2, 750, 98);
    for (const Rect& r : drawn) {
      if (r != box) {
        EXPECT_FALSE(r.intersects(thirdRow.insetBy(0, 10))) << y;
      }
    }
    expectSameAsFreshRender(painter, *scene.root);
  }
}

TEST(FramePainterTest, ALargeChangeRepaintsTheWholeFrame) {
  Scene scene;
  FramePainter painter;
  painter.paint(*scene.root, 2);
  // The root's background shows through everywhere not covered by a subview, so the whole frame
  // comes back.
  scene.root->setBackgroundColor(Color::whiteColor());
  EXPECT_EQ(painter.paint(*scene.root, 2), std::vector<Rect>{Rect(0, 0, 750, 1334)});
  expectSameAsFreshRender(painter, *scene.root);
}

}  // namespace
}  // namespace ui
