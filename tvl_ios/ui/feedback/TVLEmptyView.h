// An older empty state: a 110-point picture with a text or a view of the caller's below it,
// on grey 242/255, everything built at creation. Kept for screens that want it; none does.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/views/view.h"

// A plain view of the application's own.
class TVLBaseView : public ui::View {
 public:
  using ui::View::View;
};

class TVLEmptyView : public TVLBaseView {
 public:
  using Content = std::variant<std::string, std::shared_ptr<ui::View>>;

  // `imageName` names a PNG resource.
  TVLEmptyView(const ui::Rect& frame, const Content& text, const std::string& imageName);

  void showfromView(const std::shared_ptr<ui::View>& view);

  void didMoveToSuperview() override;

 private:
  // Adds the parts once the view is held by a shared_ptr.
  void ensureParts();

  std::vector<std::shared_ptr<ui::View>> parts_;
  bool partsAdded_ = false;
};
