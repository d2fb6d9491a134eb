// A button meant to show an image from an address over a placeholder. Loading is not wired:
// the button keeps its placeholder. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/drawing/image.h"

class GMButton : public ui::Button {
 public:
  using ui::Button::Button;

  const std::string& imageUrl() const { return imageUrl_; }
  void setImageUrl(std::string url) { imageUrl_ = std::move(url); }
  const std::shared_ptr<ui::Image>& placeholderImage() const { return placeholderImage_; }
  void setPlaceholderImage(std::shared_ptr<ui::Image> image) {
    placeholderImage_ = std::move(image);
  }
  bool hideDownloadButton() const { return hideDownloadButton_; }
  void setHideDownloadButton(bool hide) { hideDownloadButton_ = hide; }
  bool stopAnimated() const { return stopAnimated_; }
  void setStopAnimated(bool stop) { stopAnimated_ = stop; }

  // Shows the placeholder and asks for the image at `url` when there is one.
  void updateImageViewWithURL(const std::string& url);
  bool shouldShowImage() const { return true; }
  void setImageWithURL(const std::string& url, std::shared_ptr<ui::Image> placeholder);
  // The loading entry; empty, so the placeholder stays.
  void setImageWithURL(const std::string& url, std::shared_ptr<ui::Image> placeholder,
                       unsigned options);

 private:
  std::string imageUrl_;
  std::shared_ptr<ui::Image> placeholderImage_;
  bool hideDownloadButton_ = false;
  bool stopAnimated_ = false;
};
