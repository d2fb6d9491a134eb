// What several gallery areas build their pictures with.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ui {
class View;
class ViewController;
}  // namespace ui
class TVLPickerSheet;

namespace client {

class GalleryStage;

// The dark 64-point bar the application's screens have on top, as wide as the screen.
std::shared_ptr<ui::View> darkBar();
// Shows rows (each with its height) stacked under a dark bar, as a list screen shows them.
void showRows(GalleryStage& stage,
              const std::vector<std::pair<std::shared_ptr<ui::View>, double>>& rows);

// Pushes `screen` over a plain base screen, as the screens that open it do.
void push(GalleryStage& stage, std::shared_ptr<ui::ViewController> screen);
// Signs `userID` in (activated) for the entry; whoever was signed in before is back once it is
// drawn.
void signInForEntry(GalleryStage& stage, const std::string& userID);

// Draws the entry on a `width` x `height` screen of `scale` (the stage's window made to fit);
// the screen the client was given is back once it is drawn.
void useScreen(GalleryStage& stage, double width, double height, double scale);

// Shows `screen` as the root of its own navigation, as a screen presented on its own is.
void showInNavigation(GalleryStage& stage, std::shared_ptr<ui::ViewController> screen);

// Waits until the backdrop of `sheet` (added to its superview) has joined, the clock skipped to
// the moment it does.
void waitForBackdrop(GalleryStage& stage, const TVLPickerSheet& sheet);

}  // namespace client
