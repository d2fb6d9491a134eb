// The messaging kit's conversation-list screen, bound to a kit object. The application's chat tab
// subclasses it and makes it through makeControllerWithKit<T>(kit). This first part holds the
// binding only (the subclass's view shows nothing of the kit yet); the list, its cells, search
// bar, empty view and selection block grow here. Main thread only.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/kits/messaging/messaging_kit.h"
#include "platform/ui/controllers/view_controller.h"

namespace kits::messaging {

class ConversationListController : public ui::ViewController {
 public:
  // A T (this class or a subclass, made with its default constructor) bound to `kit`, which may
  // be null when the kit did not start.
  template <class T = ConversationListController>
  static std::shared_ptr<T> makeControllerWithKit(std::shared_ptr<MessagingKit> kit) {
    static_assert(std::is_base_of_v<ConversationListController, T>);
    auto controller = std::make_shared<T>();
    controller->kit_ = std::move(kit);
    return controller;
  }

  const std::shared_ptr<MessagingKit>& kit() const { return kit_; }

 private:
  std::shared_ptr<MessagingKit> kit_;
};

}  // namespace kits::messaging
