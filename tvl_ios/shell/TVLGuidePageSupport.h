// What the first-run guide's pages share: their pictures, read by full file name from the
// resource bundle "TVLGuideVCImages", the pattern background, and the slogans whose first
// characters are drawn larger. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/views/view.h"

// The picture `fileName` ("city@3x.png") of the guide's bundle; null when it is missing.
std::shared_ptr<ui::Image> TVLGuideImage(const std::string& fileName);

// A guide page: one screen wide, `height` high, on the "RectangleBg" pattern.
void TVLSetUpGuidePage(ui::View& page, double height);

// A centred slogan of `text` in the system font at `size` points, its first `largeCount`
// characters at `largeSize`, lines 10 points apart.
std::shared_ptr<ui::Label> TVLGuideSlogan(const std::string& text, double size, size_t largeCount,
                                          double largeSize);
