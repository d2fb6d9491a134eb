// Plain (custom) buttons of the forms' footers, and those of an earlier sign-in page.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/views/geometry.h"

// A button with `title` for the normal state and `frame`.
std::shared_ptr<ui::Button> customButtonWithTitle(const std::string& title, const ui::Rect& frame);

// "浏览32" beside "icon_see.png", 13-point title, corners of radius 5.
std::shared_ptr<ui::Button> scanButton();
// "   用手机登陆" with "icon_iphone.png" on a translucent background.
std::shared_ptr<ui::Button> iphoneLoginButton();
std::shared_ptr<ui::Button> sinaButton();
std::shared_ptr<ui::Button> weixinButton();
// Underlined black "不登陆,浏览一下" and "忘记密码?" (an attributed title).
std::shared_ptr<ui::Button> noLoginButScanButton();
std::shared_ptr<ui::Button> forgetCodeButton();
