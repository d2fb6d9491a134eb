/*
 * Builds and animates the three guide pages. Each create() makes the shared page, then calls
 * build, which sizes it through TVLSetUpGuidePage and places the pictures scaled by screen width
 * over 375; page three's strip heights are not scaled. build keeps the views in vectors that
 * startAnimate and animateWithOffsetX read later. The pictures of pages one and three start above
 * the page and startAnimate drops them into place, while page two's photos start in place and only
 * pulse.
 */
#include "tvl_ios/shell/TVLGuidePages.h"

#include <string>

#include "platform/ui/app/screen.h"
#include "tvl_ios/shell/TVLGuidePageSupport.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// Fills the frame and crops what spills over, so pictures of any aspect ratio keep the frame's
// size.
std::shared_ptr<ui::ImageView> pictureView(const std::string& fileName, const ui::Rect& frame) {
  auto view = std::make_shared<ui::ImageView>(frame);
  view->setImage(TVLGuideImage(fileName));
  view->setContentMode(ui::ContentMode::ScaleAspectFill);
  view->setClipsToBounds(true);
  return view;
}

// A spring drop with the guide's timing.
void drop(double duration, double delay, double damping, double velocity,
          ui::ViewAnimationOptions options, std::function<void()> change) {
  // No completion runs after the animation.
  ui::View::animateWithDuration(duration, delay, damping, velocity, options, change, nullptr);
}

}  // namespace

// --- Page one: five pictures hanging on lines.

std::shared_ptr<TVLGuidePageOne> TVLGuidePageOne::create(double height) {
  auto page = std::make_shared<TVLGuidePageOne>();
  page->build(height);
  return page;
}

void TVLGuidePageOne::build(double height) {
  TVLSetUpGuidePage(*this, height);
  double w = TVLScreenWidth();
  // Example: on a 414-point screen k is 1.104, so the first picture is 168 × 1.104 ≈ 185.5 points
  // square.
  double k = w / 375;
  const double sides[] = {168, 122, 127, 63, 51};
  const double lefts[] = {190, 30, 40, 260, 185};
  const double tops[] = {90, 50, 215, 300, 290};
  const double greys[] = {157, 157, 157, 171, 199};
  // The lines are one device pixel wide: half a point at scale 2, a third of a point at scale 3.
  double onePixel = 1 / ui::Screen::mainScreen().scale();
  for (int i = 0; i < 5; ++i) {
    double side = sides[i] * k;
    auto picture = pictureView("img_guide_page1_" + std::to_string(i + 1) + "@2x.png",
                               ui::Rect(lefts[i] * k, -side, side, side));
    // Each line hangs from the page's top at the picture's centre x with zero height; startAnimate
    // stretches it down to the picture's resting top.
    auto line = std::make_shared<ui::View>(ui::Rect(picture->center().x, 0, onePixel, 0));
    line->setBackgroundColor(ui::Color::colorWithWhite(greys[i] / 255, 1));
    addSubview(line);
    addSubview(picture);
    pictures_.push_back(picture);
    lines_.push_back(line);
    // The target top is kept here so startAnimate needs only the vectors.
    restingTops_.push_back(tops[i] * k);
  }
  auto slogan = TVLGuideSlogan("在这里\n总能找到\n让生活精彩的趣事", 20, 3, 25);
  slogan->setFrame(ui::Rect(0, 420 * k, w, 120));
  addSubview(slogan);
}

void TVLGuidePageOne::startAnimate() {
  // The pictures fall half a second apart; there is one delay for each of build's five pictures.
  const double delays[] = {0.1, 0.6, 1.1, 1.6, 2.1};
  for (size_t i = 0; i < pictures_.size(); ++i) {
    std::shared_ptr<ui::ImageView> picture = pictures_[i];
    std::shared_ptr<ui::View> line = lines_[i];
    double top = restingTops_[i];
    // A spring with damping 0.6 and velocity 0.5 over 0.8 s. The picture's top and the line's
    // height get the same value, so the line ends exactly at the picture's top edge.
    drop(0.8, delays[i], 0.6, 0.5, 0, [picture, line, top] {
      ui::Rect frame = picture->frame();
      picture->setFrame(ui::Rect(frame.minX(), top, frame.width(), frame.height()));
      ui::Rect lineFrame = line->frame();
      line->setFrame(ui::Rect(lineFrame.minX(), 0, lineFrame.width(), top));
    });
  }
}

void TVLGuidePageOne::animateWithOffsetX(double, bool forward) {
  std::shared_ptr<ui::ImageView> first = pictures_.front();
  std::shared_ptr<ui::View> line = lines_.front();
  // A forward swipe stops moving the picture once the first line has reached the fifth picture's
  // right edge (line x ≤ that picture's maxX); a backward swipe has no such limit.
  if (forward && line->frame().minX() <= pictures_.back()->frame().maxX()) return;
  ui::Point centre = first->center();
  first->setCenter({centre.x + (forward ? -0.5 : 0.5), centre.y});
  ui::Rect lineFrame = line->frame();
  // The line follows the picture's new centre x so it stays attached.
  line->setFrame(
      ui::Rect(first->center().x, lineFrame.minY(), lineFrame.width(), lineFrame.height()));
}

// --- Page two: a wall of fifteen photos.

std::shared_ptr<TVLGuidePageTwo> TVLGuidePageTwo::create(double height) {
  auto page = std::make_shared<TVLGuidePageTwo>();
  page->build(height);
  return page;
}

void TVLGuidePageTwo::build(double height) {
  TVLSetUpGuidePage(*this, height);
  double k = TVLScreenWidth() / 375;
  // x, y, side; photos 3, 7 and 12 are drawn lighter.
  const double wall[15][3] = {{20, 70, 80},  {110, 60, 60},  {180, 75, 90},  {280, 65, 70},
                              {30, 160, 60}, {100, 130, 75}, {185, 175, 55}, {250, 145, 100},
                              {15, 230, 85}, {110, 215, 70}, {190, 240, 60}, {260, 255, 50},
                              {60, 320, 55}, {130, 295, 90}, {235, 310, 75}};
  for (int i = 0; i < 15; ++i) {
    auto photo =
        pictureView(std::to_string(i + 1) + ".png",
                    ui::Rect(wall[i][0] * k, wall[i][1] * k, wall[i][2] * k, wall[i][2] * k));
    // Indices 2, 6 and 11 are photos 3, 7 and 12.
    if (i == 2 || i == 6 || i == 11) photo->setAlpha(0.6);
    addSubview(photo);
    photos_.push_back(photo);
  }
  auto slogan = TVLGuideSlogan("总有共同感兴趣的人\n与你一同参加", 20, 9, 25);
  // Placed 55 points below photo 14; at k 1 that is 295 + 90 + 55 = 440.
  slogan->setFrame(ui::Rect(0, photos_[13]->frame().maxY() + 55, TVLScreenWidth(), 80));
  addSubview(slogan);
}

void TVLGuidePageTwo::startAnimate() {
  const double delays[] = {0.1, 0.3, 0.2, 0.4, 0.5, 0.1, 0.3, 0.2, 0.4, 0.5, 0, 0.1, 0, 0.3, 0.2};
  for (size_t i = 0; i < photos_.size(); ++i) {
    if (i == 10 || i == 12) continue;  // the eleventh and thirteenth stay still
    std::shared_ptr<ui::ImageView> photo = photos_[i];
    // Each pulse lasts 0.3 s: the first half scales the photo up by 1/0.7 (about 1.43), and the
    // second half returns it to identity.
    ui::View::animateKeyframesWithDuration(
        0.3, delays[i], 0,
        [photo] {
          ui::View::addKeyframeWithRelativeStartTime(0, 0.5, [photo] {
            photo->setTransform(ui::AffineTransform::makeScale(1 / 0.7, 1 / 0.7));
          });
          ui::View::addKeyframeWithRelativeStartTime(
              0.5, 0.5, [photo] { photo->setTransform(ui::AffineTransform::identity()); });
        },
        nullptr);
  }
}

// --- Page three: four photo strips and two vertical slogans.

std::shared_ptr<TVLGuidePageThree> TVLGuidePageThree::create(double height) {
  auto page = std::make_shared<TVLGuidePageThree>();
  page->build(height);
  return page;
}

void TVLGuidePageThree::build(double height) {
  TVLSetUpGuidePage(*this, height);
  double w = TVLScreenWidth();
  const double heights[] = {239, 149, 250, 334};
  for (int i = 0; i < 4; ++i) {
    auto strip = pictureView("img_guide_page3_" + std::to_string(i + 1) + ".png",
                             ui::Rect(i * w / 4, -heights[i], w / 4, heights[i]));
    addSubview(strip);
    strips_.push_back(strip);
  }
  // Beside the enter button, one character a line.
  auto first = TVLGuideSlogan("你\n的\n生\n活\n方\n式", 25, 0, 25);
  // Set with zero height and then sizeToFit, so each vertical slogan grows to hold its six lines.
  first->setFrame(ui::Rect(w - 105, 345, 40, 0));
  first->sizeToFit();
  auto second = TVLGuideSlogan("就\n是\n你\n的\n圈\n子", 20, 0, 20);
  second->setFrame(ui::Rect(w - 60, 385, 40, 0));
  second->sizeToFit();
  addSubview(first);
  addSubview(second);
}

void TVLGuidePageThree::startAnimate() {
  const double durations[] = {0.8, 0.6, 1.2, 1.4};
  const double delays[] = {0.1, 0.5, 0.8, 1.2};
  for (size_t i = 0; i < strips_.size(); ++i) {
    std::shared_ptr<ui::ImageView> strip = strips_[i];
    // The strips drop to y 0 with ease-out; the longer ones take longer and start later, so the
    // last lands after 1.2 + 1.4 = 2.6 s.
    drop(durations[i], delays[i], 0.8, 1, ui::ViewAnimationOptionCurveEaseOut, [strip] {
      ui::Rect frame = strip->frame();
      strip->setFrame(ui::Rect(frame.minX(), 0, frame.width(), frame.height()));
    });
  }
}
