/*
 * Builds and runs the report's input row. The constructor makes the tile grid and lays out a
 * hairline, the text field and a placeholder over the field. Hooks that need a shared pointer to
 * the row are made in bind, on the first setPictures or setText. Tapping add opens the picker,
 * capped at the grid's remaining room, appends the picks to the shared list and tells the owner.
 * Tapping a tile goes to the delegate, and each allowed text change is cut to 30 UTF-16 units and
 * handed to inputBlock.
 */
#include "tvl_ios/people/report/TVLReportOtherWithImagesTableViewCell.h"

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/people/shared/TVLPhotoGeometry.h"
#include "tvl_ios/ui/input/TVLTextLimitToast.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// A simplified-Chinese composition still open: its text is not counted yet.
bool isComposingChinese(const ui::TextView& textView) {
  // True only while the input mode is zh-Hans and marked text is open, so pinyin still being typed
  // is neither counted nor cut.
  return textView.textInputMode().primaryLanguage() == "zh-Hans" &&
         textView.markedTextRange().has_value();
}

}  // namespace

TVLReportOtherWithImagesTableViewCell::TVLReportOtherWithImagesTableViewCell(
    const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      grid_(TVLPhotoTileGrid::create<TVLReportOtherWithImagesItemCell>(
          kMaximumScreenshots, "reportOther_ImagesAdd.png")) {
  loadUI();
}

void TVLReportOtherWithImagesTableViewCell::loadUI() {
  const ui::Screen& screen = ui::Screen::mainScreen();
  const double width = screen.bounds().width();
  const double side = tvl_photo::tileSide(width);
  const auto& content = contentView();
  content->addSubview(grid_->collectionView());

  auto line = std::make_shared<ui::View>(ui::Rect(0, side + 30, width, 1 / screen.scale()));
  line->setBackgroundColor(rgbColor(225, 225, 225));
  content->addSubview(line);

  textView_ = std::make_shared<ui::TextView>(ui::Rect(8, side + 40, width - 16, 60));
  textView_->setFont(ui::Font::systemFontOfSize(15));
  textView_->setTextColor(rgbColor(43, 43, 54));
  textView_->setTextContainerInset(ui::EdgeInsets{});
  textView_->setBounces(false);
  textView_->setAllowsNonContiguousLayout(false);
  textView_->setContentMode(ui::ContentMode::Center);
  content->addSubview(textView_);

  // The placeholder sits over the field's first line. Because it takes no touches, taps reach the
  // field below it.
  placeHolderLab_ = std::make_shared<ui::Label>(ui::Rect(16, side + 40, width - 32, 20));
  placeHolderLab_->setFont(ui::Font::systemFontOfSize(15));
  placeHolderLab_->setNumberOfLines(2);
  placeHolderLab_->setTextColor(ui::Color::colorWithWhite(0.7, 0.7));
  placeHolderLab_->setText(kPlaceholder);
  placeHolderLab_->setUserInteractionEnabled(false);
  content->addSubview(placeHolderLab_);
}

void TVLReportOtherWithImagesTableViewCell::bind() {
  // shared_from_this cannot work in the constructor, so the hooks are made on first use; bound_
  // keeps a second call from hooking again.
  if (bound_) return;
  bound_ = true;
  auto self = std::static_pointer_cast<TVLReportOtherWithImagesTableViewCell>(shared_from_this());
  std::weak_ptr<TVLReportOtherWithImagesTableViewCell> weak = self;
  textView_->setDelegate(self);
  // The grid's actions hold the row weakly, so the grid, which the row owns, forms no cycle with
  // it.
  grid_->setAddAction([weak] {
    if (auto row = weak.lock()) row->addScreenshots();
  });
  grid_->setPhotoAction([weak](long index) {
    if (auto row = weak.lock()) row->screenshotTapped(index);
  });
}

void TVLReportOtherWithImagesTableViewCell::setPictures(std::shared_ptr<TVLPhotoList> pictures) {
  bind();
  grid_->setPictures(std::move(pictures));
}

void TVLReportOtherWithImagesTableViewCell::setText(const std::string& text) {
  bind();
  textView_->setText(text);
  updatePlaceholder();
}

void TVLReportOtherWithImagesTableViewCell::addScreenshots() {
  imagePickerView_ = TVLReportImagePicker::imagePicker();
  // The picker may pick only as many as the grid still has room for.
  imagePickerView_->setMaxImageNumber(grid_->remaining());
  std::weak_ptr<TVLReportOtherWithImagesTableViewCell> weak =
      std::static_pointer_cast<TVLReportOtherWithImagesTableViewCell>(shared_from_this());
  imagePickerView_->imagePickerMulitSelectorWithSuperVC(
      superVC_.lock(), true, [weak](std::vector<std::shared_ptr<kits::PickedPhoto>> photos) {
        auto self = weak.lock();
        if (!self) return;
        // The picker is kept alive until it answers, then dropped.
        self->imagePickerView_.reset();
        if (self->pictures()) self->pictures()->appendPicked(photos);
        // The owner's block reloads this section, which rebuilds the row with the new tiles.
        if (self->selectedImagesBlock_) self->selectedImagesBlock_();
      });
}

void TVLReportOtherWithImagesTableViewCell::screenshotTapped(long index) {
  if (auto delegate = delegate_.lock()) delegate->deleteImageAtIndex(index, pictures());
}

void TVLReportOtherWithImagesTableViewCell::updatePlaceholder() {
  // The placeholder shows only while the field is empty.
  placeHolderLab_->setHidden(!textView_->text().empty());
}

void TVLReportOtherWithImagesTableViewCell::handOver() {
  if (inputBlock_) inputBlock_(textView_->text());
}

std::optional<bool> TVLReportOtherWithImagesTableViewCell::textViewShouldBeginEditing(
    const std::shared_ptr<ui::TextView>&) {
  updatePlaceholder();
  return true;
}

std::optional<bool> TVLReportOtherWithImagesTableViewCell::textViewShouldEndEditing(
    const std::shared_ptr<ui::TextView>&) {
  updatePlaceholder();
  return true;
}

void TVLReportOtherWithImagesTableViewCell::textViewDidEndEditing(
    const std::shared_ptr<ui::TextView>&) {
  handOver();
}

void TVLReportOtherWithImagesTableViewCell::textViewDidChange(
    const std::shared_ptr<ui::TextView>& textView) {
  updatePlaceholder();
  // While composing, nothing is cut or handed over; the first change after composition ends does
  // both.
  if (isComposingChinese(*textView)) return;
  // Counted in UTF-16 units: pasting text of 31 units keeps the first 30 and shows the toast.
  if (base::utf16Length(textView->text()) > static_cast<size_t>(kTextLimit)) {
    textView->setText(base::utf16Prefix(textView->text(), static_cast<size_t>(kTextLimit)));
    showTextLimitToast(base::format("最多只能输入%zd个字哦！", kTextLimit));
  }
  // Handed over after any cut, so the owner holds exactly the text the field shows.
  handOver();
}
