/*
 * Shares one instance created on first use; a tap on the album tag opens the album, and any other
 * tap hides the sheet.
 */
#include "tvl_ios/people/report/TVLReportImagePicker.h"

std::shared_ptr<TVLReportImagePicker> TVLReportImagePicker::imagePicker() {
  static const std::shared_ptr<TVLReportImagePicker> picker(new TVLReportImagePicker);
  return picker;
}

void TVLReportImagePicker::btnClick(const std::shared_ptr<ui::Button>& button) {
  if (!button) return;
  if (button->tag() == kReportAlbumTag) {
    openAlbum();
  } else {
    hiddenBgView();
  }
}
