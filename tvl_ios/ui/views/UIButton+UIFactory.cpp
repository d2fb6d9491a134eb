/*
 * Builds the app's plain buttons. Two helpers in the anonymous namespace do the shared work: one
 * sets an image for the normal state, the other sets an underlined black title. The public
 * factories start from one of these helpers and then add titles, fonts, corner radii or a
 * background colour. Each call makes a new button and hands it to the caller; nothing is cached or
 * shared between calls.
 */
#include "tvl_ios/ui/views/UIButton+UIFactory.h"

#include "platform/ui/text/font.h"

namespace {

std::shared_ptr<ui::Button> imageButton(const std::string& imageName) {
  auto button = std::make_shared<ui::Button>();
  button->setImage(ui::Image::imageNamed(imageName), ui::ControlStateNormal);
  return button;
}

std::shared_ptr<ui::Button> underlinedBlackTitleButton(const std::string& title) {
  auto button = std::make_shared<ui::Button>();
  button->setTitle(title, ui::ControlStateNormal);
  button->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
  // The attributed title repeats the same text with an explicit black colour and a single
  // underline, so the underline and colour travel with the title itself.
  button->setAttributedTitle(
      ui::AttributedString(title, {{ui::ForegroundColorAttributeName, ui::Color::blackColor()},
                                   {ui::UnderlineStyleAttributeName, ui::UnderlineStyleSingle}}),
      ui::ControlStateNormal);
  return button;
}

}  // namespace

std::shared_ptr<ui::Button> customButtonWithTitle(const std::string& title, const ui::Rect& frame) {
  auto button = std::make_shared<ui::Button>(frame);
  button->setTitle(title, ui::ControlStateNormal);
  return button;
}

std::shared_ptr<ui::Button> scanButton() {
  auto button = imageButton("icon_see.png");
  button->setTitle("浏览32", ui::ControlStateNormal);
  button->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
  // The title sits beside the image in the normal state; the radius of 5 rounds the layer's
  // corners.
  button->layer().setCornerRadius(5);
  return button;
}

std::shared_ptr<ui::Button> iphoneLoginButton() {
  auto button = imageButton("icon_iphone.png");
  button->setTitle("   用手机登陆", ui::ControlStateNormal);
  // White at 0.3 alpha, so whatever lies behind the button shows through its background.
  button->setBackgroundColor(ui::Color::colorWithWhite(1, 0.3));
  return button;
}

std::shared_ptr<ui::Button> sinaButton() {
  return imageButton("icon_sina.png");
}

std::shared_ptr<ui::Button> weixinButton() {
  return imageButton("icon_wei.png");
}

std::shared_ptr<ui::Button> noLoginButScanButton() {
  return underlinedBlackTitleButton("不登陆,浏览一下");
}

std::shared_ptr<ui::Button> forgetCodeButton() {
  return underlinedBlackTitleButton("忘记密码?");
}
