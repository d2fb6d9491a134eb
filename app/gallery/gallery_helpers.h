// What several gallery areas build their pictures with.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace ui {
class View;
}

namespace client {

class GalleryStage;

// The dark 64-point bar the application's screens have on top, as wide as the screen.
std::shared_ptr<ui::View> darkBar();
// Shows rows (each with its height) stacked under a dark bar, as a list screen shows them.
void showRows(GalleryStage& stage,
              const std::vector<std::pair<std::shared_ptr<ui::View>, double>>& rows);

}  // namespace client
