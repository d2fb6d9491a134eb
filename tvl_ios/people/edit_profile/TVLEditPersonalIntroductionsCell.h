// The profile editor's growing text row (signature, company, job title, school, hobbies,
// self-introduction): a title, a text view with a placeholder and a hairline. Every change cuts
// the text to maxInputNumber bytes (with the limit toast), hands it to inputBlock and measures
// it; when the measured height differs from origHeight the delegate hears the new height, so
// the screen can grow the row. A typed line break ends editing and stays in the text.
//
// Heights: the text in the 15-point system font at the screen width - 95, at least 35; the row
// is that plus 10, or 45 for an empty text (heighForRowWithContent). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/text/text_view.h"

class TVLPersonalIntroductionsCellDelegate {
 public:
  virtual ~TVLPersonalIntroductionsCellDelegate() = default;
  virtual void textFieldFrameChangedToHeight(double height) = 0;
};

class TVLEditPersonalIntroductionsCell : public ui::TableViewCell {
 public:
  static constexpr double kMinimumTextHeight = 35;

  explicit TVLEditPersonalIntroductionsCell(const std::string& reuseIdentifier = "");

  // The text's height: measured in the row's font and width, rounded up, at least 35.
  static double textHeightForContent(const std::string& content);
  static double heighForRowWithContent(const std::string& content);

  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> placeHolderLabel;
  std::shared_ptr<ui::TextView> contentTextView;
  std::shared_ptr<ui::View> singleLine() const { return singleLine_.lock(); }

  void setSingleLine(const std::shared_ptr<ui::View>& line) { singleLine_ = line; }
  void setDelegate(std::weak_ptr<TVLPersonalIntroductionsCellDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  long maxInputNumber() const { return maxInputNumber_; }
  void setMaxInputNumber(long limit) { maxInputNumber_ = limit; }
  void setInputBlock(std::function<void(const std::string&)> block) {
    inputBlock_ = std::move(block);
  }
  double origHeight() const { return origHeight_; }
  void setOrigHeight(double height) { origHeight_ = height; }
  const std::string& content() const { return content_; }
  // Puts the text into the view; the placeholder shows only while it is empty.
  void setContent(const std::string& content);

  // Wires the text view to the row; the layout resource calls it.
  void awakeFromNib() override;
  // The text view fills the row but 5 points above and below; the hairline keeps to the bottom.
  void layoutSubviews() override;

 private:
  class TextViewHandler;

  void textChanged();
  void frameChanged();
  void updatePlaceholder();

  std::weak_ptr<ui::View> singleLine_;
  std::weak_ptr<TVLPersonalIntroductionsCellDelegate> delegate_;
  long maxInputNumber_ = 0;
  std::function<void(const std::string&)> inputBlock_;
  double origHeight_ = 0;
  std::string content_;
  std::shared_ptr<TextViewHandler> handler_;
};

// The layout resource "TVLEditPersonalIntroductionsCell": the row, built and awoken.
std::vector<std::shared_ptr<ui::View>> TVLEditPersonalIntroductionsCellNib();
std::shared_ptr<TVLEditPersonalIntroductionsCell> TVLEditPersonalIntroductionsCellFromNib();
