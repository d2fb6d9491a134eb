// The colours of the kit's screens, read from a customised-resources bundle's "skin.json"
// ({"background": "#EBEBEB", ...}, drawn by scripts/resources/messaging_kit.py). A missing or bad
// file or colour keeps the defaults (logged), so a broken bundle never breaks a screen. Also
// where the kit's own pictures are: MessagingKit.bundle in the resources.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/drawing/color.h"

namespace ui {
class Image;
}

namespace kits::messaging {

struct KitSkin {
  ui::Color background{0.92, 0.92, 0.92};
  ui::Color outgoingText{0.1, 0.1, 0.1};
  ui::Color incomingText{0.1, 0.1, 0.1};
  ui::Color linkText{0.16, 0.42, 0.79};
  ui::Color timeText{1, 1, 1};
  ui::Color timeBackground{0.78, 0.78, 0.78};
  ui::Color noticeText{1, 1, 1};
  ui::Color nameText{0.55, 0.55, 0.55};
  ui::Color inputBackground{0.96, 0.96, 0.97};

  // The skin of the bundle at `bundlePath` (relative to the resources, e.g.
  // "CustomizedUIResources.bundle"); the defaults for what it lacks.
  static KitSkin load(const std::string& bundlePath);
};

// One of the kit's pictures ("bubble_outgoing", "plugin_photo", ...); null when missing.
std::shared_ptr<ui::Image> kitImage(const std::string& name);

}  // namespace kits::messaging
