// A view controller that writes its life cycle into a shared log ("A.willAppear", ...), for the
// controller tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controllers/view_controller.h"

namespace ui::testsupport {

using EventLog = std::vector<std::string>;

// Logs each life-cycle call as "Name.event" into a log shared with its test. Its public fields
// choose what the bar and status-bar overrides return.
class RecordingController : public ViewController {
 public:
  RecordingController(std::string name, std::shared_ptr<EventLog> log)
      : name_(std::move(name)), log_(std::move(log)) {
    setTitle(name_);
  }
  // Logging "dealloc" lets a test show that a controller was released.
  ~RecordingController() override { add("dealloc"); }

  void viewDidLoad() override { add("viewDidLoad"); }
  void viewWillAppear(bool) override { add("willAppear"); }
  // This is the one callback that calls the base class, so whatever the base does on appearance
  // runs before the entry is logged.
  void viewDidAppear(bool animated) override {
    ViewController::viewDidAppear(animated);
    add("didAppear");
  }
  void viewWillDisappear(bool) override { add("willDisappear"); }
  void viewDidDisappear(bool) override { add("didDisappear"); }
  bool hidesBottomBarWhenPushed() const override { return hidesBottomBar; }
  bool prefersStatusBarHidden() const override { return statusBarHidden; }
  StatusBarStyle preferredStatusBarStyle() const override { return statusBarStyle; }

  // Tests set these fields directly to choose what the matching overrides return.
  bool hidesBottomBar = false;
  bool statusBarHidden = false;
  StatusBarStyle statusBarStyle = StatusBarStyle::Default;

 private:
  // Prefixes the controller's name, giving entries such as "B.willAppear".
  void add(const std::string& event) { log_->push_back(name_ + "." + event); }

  std::string name_;
  std::shared_ptr<EventLog> log_;
};

inline std::shared_ptr<RecordingController> makeController(const std::string& name,
                                                           const std::shared_ptr<EventLog>& log) {
  return std::make_shared<RecordingController>(name, log);
}

}  // namespace ui::testsupport
