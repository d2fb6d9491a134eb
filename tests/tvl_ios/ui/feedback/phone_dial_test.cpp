#include "tvl_ios/ui/feedback/TVLPhoneDial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/app/application.h"
#include "platform/ui/controls/web_view.h"

namespace {

// The same tag is passed to every dial, so the second dial finds and reuses the first dial view
// instead of adding another.
constexpr long kTag = 1511131556;

// Keeps only the application's URL requests marked as opened, in the order they were made.
std::vector<std::string> openedURLs() {
  std::vector<std::string> urls;
  for (const auto& request : ui::Application::sharedApplication().urlRequests()) {
    if (request.open) urls.push_back(request.url);
  }
  return urls;
}

TEST(PhoneDialTest, OnlyThePlainDialFormDials) {
  struct Case {
    const char* number;
    bool dials;
  };
  // Accepted forms are digits with an optional single leading plus, spaces and hyphens. Rejected
  // are empty or digit-less input, a plus anywhere but first or doubled, and characters such as ;
  // ? # * % / &. Full-width digits are rejected too.
  for (const Case& c :
       {Case{"13900000148", true}, Case{"+86 139-0000-0148", true}, Case{"010 8888 6666", true},
        Case{"", false}, Case{"+", false}, Case{" - ", false}, Case{"139;rm", false},
        Case{"139?call=1", false}, Case{"139#", false}, Case{"*139", false}, Case{"86+139", false},
        Case{"++86139", false}, Case{"139%0A", false}, Case{"１３９", false},
        Case{"139/../x", false}}) {
    EXPECT_EQ(TVLIsDialablePhoneNumber(c.number), c.dials) << c.number;
  }
}

TEST(PhoneDialTest, OneDialViewStaysAndAHostileNumberChangesNothing) {
  // Clears the application's request log first, so the counts below see only this test's dials.
  ui::Application::sharedApplication().clearURLRequests();
  auto hostView = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 100));
  ui::View& host = *hostView;
  auto other = std::make_shared<ui::View>();
  host.addSubview(other);

  EXPECT_TRUE(TVLDialPhoneNumber(host, "+86 139-0000-0148", kTag));
  EXPECT_TRUE(TVLDialPhoneNumber(host, "13900000148", kTag));
  ASSERT_EQ(host.subviews().size(), 2u);  // the other view and one dial view
  auto dialer = std::dynamic_pointer_cast<ui::WebView>(host.viewWithTag(kTag));
  ASSERT_TRUE(dialer);
  EXPECT_EQ(dialer->frame().size.width, 0);
  EXPECT_EQ(dialer->frame().size.height, 0);
  EXPECT_EQ(openedURLs(),
            (std::vector<std::string>{"tel://+86139-0000-0148", "tel://13900000148"}));

  // The & makes the number undialable, so the call returns false before touching the host.
  EXPECT_FALSE(TVLDialPhoneNumber(host, "139&x=1", kTag));
  EXPECT_EQ(host.viewWithTag(kTag), dialer);  // the earlier dial view stays as it was
  EXPECT_EQ(openedURLs().size(), 2u);
}

}  // namespace
