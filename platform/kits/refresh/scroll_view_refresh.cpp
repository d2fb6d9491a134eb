/*
 * Keeps a scroll view's header and footer only as its subviews. Lookup returns the first subview
 * of the wanted type. Setting removes the one found before adding the new one, and null only
 * removes.
 */
#include "platform/kits/refresh/scroll_view_refresh.h"

namespace kits {
namespace {

template <class T>
std::shared_ptr<T> find(const ui::ScrollView& scrollView) {
  for (const auto& subview : scrollView.subviews()) {
    // The first match wins, and subclasses match too, so any RefreshHeader subclass counts as the
    // header.
    if (auto found = std::dynamic_pointer_cast<T>(subview)) return found;
  }
  return nullptr;
}

template <class T>
void replace(ui::ScrollView& scrollView, std::shared_ptr<T> component) {
  if (std::shared_ptr<T> old = find<T>(scrollView)) {
    // Setting the component already attached does nothing, instead of detaching it and giving back
    // its inset.
    if (old == component) return;
    old->removeFromSuperview();
  }
  if (component) scrollView.addSubview(component);
}

}  // namespace

std::shared_ptr<RefreshHeader> refreshHeader(const ui::ScrollView& scrollView) {
  return find<RefreshHeader>(scrollView);
}

void setRefreshHeader(ui::ScrollView& scrollView, std::shared_ptr<RefreshHeader> header) {
  replace(scrollView, std::move(header));
}

std::shared_ptr<RefreshAutoFooter> refreshFooter(const ui::ScrollView& scrollView) {
  return find<RefreshAutoFooter>(scrollView);
}

void setRefreshFooter(ui::ScrollView& scrollView, std::shared_ptr<RefreshAutoFooter> footer) {
  replace(scrollView, std::move(footer));
}

}  // namespace kits
