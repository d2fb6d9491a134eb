// The report's screenshot picker: the shared image picker's sheet with only "相册" (tag 1000)
// and "取消" (tag 1001). The album opens the package's album picker for up to maxImageNumber
// screenshots (the system picker for one image when it is below 1). One process-wide
// instance; each opening replaces the screen, flag, maximum and callback. Main thread only.
#pragma once

#include <memory>

#include "tvl_ios/ui/pictures/TVLImagePicker.h"

class TVLReportImagePicker : public TVLImagePicker {
 public:
  static constexpr long kReportAlbumTag = 1000;
  static constexpr long kReportCancelTag = 1001;

  static std::shared_ptr<TVLReportImagePicker> imagePicker();

  void btnClick(const std::shared_ptr<ui::Button>& button) override;

 private:
  TVLReportImagePicker()
      : TVLImagePicker({{"相册", kReportAlbumTag}, {"取消", kReportCancelTag}}) {}
};
