/*
 * Checks a number against a plain dial form. When it passes, the number is dialled through a
 * zero-size web view on the host, which replaces earlier views with the same tag.
 */
#include "tvl_ios/ui/feedback/TVLPhoneDial.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/net/http_request.h"
#include "platform/ui/controls/web_view.h"

bool TVLIsDialablePhoneNumber(std::string_view number) {
  // Only one leading plus is dropped: "+86 10-1234" passes, while "++1" and "+" do not.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  bool digit = false;
  for (char c : number) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != '-' && c != ' ') {
      return false;
    }
  }
  return digit;
}

bool TVLDialPhoneNumber(ui::View& host, const std::string& number, long tag) {
  if (!TVLIsDialablePhoneNumber(number)) return false;
  std::vector<std::shared_ptr<ui::View>> subviews = host.subviews();  // removal changes the list
  for (const auto& subview : subviews) {
    if (subview->tag() == tag) subview->removeFromSuperview();
  }
  std::string digits = number;
  digits.erase(std::remove(digits.begin(), digits.end(), ' '), digits.end());
  auto dialer = std::make_shared<ui::WebView>(ui::Rect(0, 0, 0, 0));
  dialer->setTag(tag);
  host.addSubview(dialer);
  net::HttpRequest request;
  request.url = "tel://" + digits;
  dialer->loadRequest(request);
  return true;
}
