// The questions the share kit's own pages put to the application, when it registers a delegate
// for them: whether the kit's sign-in web page may close, whether the kit's icon sheet shares at
// once, and notices of a platform chosen there and of the share data fetched. The stand-in has
// no such pages, so nothing asks yet; the defaults are the kit's own. Main thread only.
#pragma once

#include <memory>
#include <string>

namespace ui {
class ViewController;
}

namespace kits {

class ShareKit;
struct SharePost;

class ShareUIDelegate {
 public:
  virtual ~ShareUIDelegate() = default;
  virtual bool closeOauthWebViewController(const std::shared_ptr<ui::ViewController>& controller,
                                           ShareKit& socialControllerService) {
    return true;
  }
  virtual bool isDirectShareInIconActionSheet() { return false; }
  virtual void didSelectSocialPlatform(const std::string& platform, const SharePost& post) {}
  virtual void didFinishGetShareData(const SharePost& post) {}
};

}  // namespace kits
