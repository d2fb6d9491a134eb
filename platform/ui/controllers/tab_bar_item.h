// What a tab bar shows for one view controller: a title, an image, a selected image and a
// badge. Each view controller has one (ViewController::tabBarItem()). The tab bar showing the
// item follows its changes. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/drawing/image.h"
#include "platform/ui/text/text_attributes.h"

namespace ui {

class TabBar;

class TabBarItem {
 public:
  TabBarItem() = default;
  TabBarItem(std::string title, std::shared_ptr<Image> image, std::shared_ptr<Image> selectedImage);
  TabBarItem(std::string title, std::shared_ptr<Image> image, long tag);

  TabBarItem(const TabBarItem&) = delete;
  TabBarItem& operator=(const TabBarItem&) = delete;

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  // Images are drawn in the bar's colours unless their rendering mode is AlwaysOriginal.
  const std::shared_ptr<Image>& image() const { return image_; }
  void setImage(std::shared_ptr<Image> image);
  // Null: the normal image, tinted with the bar's tint colour.
  const std::shared_ptr<Image>& selectedImage() const { return selectedImage_; }
  void setSelectedImage(std::shared_ptr<Image> image);
  // The text of the red badge; nullopt removes it.
  const std::optional<std::string>& badgeValue() const { return badgeValue_; }
  void setBadgeValue(std::optional<std::string> value);
  long tag() const { return tag_; }
  void setTag(long tag) { tag_ = tag; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Title attributes (font, colour) for ControlStateNormal or ControlStateSelected.
  void setTitleTextAttributes(const TextAttributes& attributes, unsigned state);
  const TextAttributes& titleTextAttributes(unsigned state) const;

 private:
  friend class TabBar;
  void changed();

  std::string title_;
  std::shared_ptr<Image> image_;
  std::shared_ptr<Image> selectedImage_;
  std::optional<std::string> badgeValue_;
  long tag_ = 0;
  bool enabled_ = true;
  TextAttributes normalAttributes_;
  TextAttributes selectedAttributes_;
  std::weak_ptr<TabBar> bar_;
};

}  // namespace ui
