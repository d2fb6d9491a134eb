/*
 * Defers alert creation to the main loop. The shown title and the button list are settled on the
 * calling thread and copied into the lambda. The alert is built, tagged and shown on a later turn.
 * showAlertWithMessage forwards with the fixed title.
 */
#include "tvl_ios/ui/feedback/UIViewController+AlertView.h"

#include <vector>

#include "platform/base/run_loop.h"

void showAlertWithTitle(const std::string& title, const std::string& message,
                        std::weak_ptr<ui::AlertViewDelegate> delegate, std::optional<long> tag,
                        const std::string& cancelButtonTitle,
                        const std::optional<std::string>& otherButtonTitle) {
  std::string shownTitle = title.empty() ? "提示" : title;
  std::vector<std::string> others;
  if (otherButtonTitle) others.push_back(*otherButtonTitle);
  // [=] copies the title, message, delegate, tag and both button lists, so the caller's references
  // may be gone by the time this runs.
  base::dispatchMain([=] {
    auto alert =
        std::make_shared<ui::AlertView>(shownTitle, message, delegate, cancelButtonTitle, others);
    if (tag) alert->setTag(*tag);
    alert->show();
  });
}

void showAlertWithMessage(const std::string& message, std::weak_ptr<ui::AlertViewDelegate> delegate,
                          std::optional<long> tag, const std::string& cancelButtonTitle,
                          const std::optional<std::string>& otherButtonTitle) {
  showAlertWithTitle("提示", message, std::move(delegate), tag, cancelButtonTitle,
                     otherButtonTitle);
}
