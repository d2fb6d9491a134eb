/*
 * Styles and fills the parts that user rows share, reading fields from a row value through two
 * readers: one turns any non-null value into text, the other takes only string values. The button
 * helper always sets both the border and the touch state, so either look fully replaces the other
 * on a reused button.
 */
#include "tvl_ios/people/TVLFriendRowLook.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// A field that counts: present, not null and not empty.
std::string usable(const base::Value& row, const char* key) {
  // A null value gives "" before stringValue is reached; emptiness is left to the caller's own
  // check.
  const base::Value& value = base::member(row, key);
  if (value.is_null()) return "";
  return base::stringValue(value);
}

// Only a string counts; a number or an object at the key gives "".
std::string textOf(const base::Value& row, const char* key) {
  const base::Value& value = base::member(row, key);
  return value.is_string() ? value.get<std::string>() : "";
}

}  // namespace

double TVLOnePixel() {
  // Points per pixel: a scale of 2 gives 0.5, and a scale of 3 gives about 0.333.
  return 1 / ui::Screen::mainScreen().scale();
}

void TVLFriendRowFrame(ui::View& view) {
  view.layer().setCornerRadius(3);
  view.layer().setBorderWidth(0.7);
  view.layer().setBorderColor(rgbColor(251, 94, 94));
}

void TVLFriendRowShowButton(ui::Button& button, const std::optional<TVLRelationButton>& look,
                            const ui::Color& activeTitleColor) {
  button.setHidden(!look);
  if (!look) {
    button.setUserInteractionEnabled(false);
    return;
  }
  button.setTitle(look->text, ui::ControlStateNormal);
  if (look->active) {
    TVLFriendRowFrame(button);
    button.setTitleColor(activeTitleColor, ui::ControlStateNormal);
  } else {
    // Clears a frame left on a reused button by an earlier active look.
    button.layer().setBorderWidth(0);
    button.setTitleColor(rgbColor(174, 174, 174), ui::ControlStateNormal);
  }
  button.setUserInteractionEnabled(look->active);
}

void TVLFriendRowShowAvatar(const std::shared_ptr<ui::ImageView>& avatar, const base::Value& row) {
  kits::setImageWithURL(avatar, textOf(row, "userImg"),
                        ui::Image::imageNamed("contact_default_avatar.png"));
}

std::string TVLFriendRowName(const base::Value& row) {
  return textOf(row, "userName");
}

std::string TVLFriendRowSocialInfo(const base::Value& row) {
  const std::string job = usable(row, "job");
  const std::string duties = usable(row, "duties");
  // A job of "A" and duties of "B" give "A · B"; with only the duties set, the result is "B".
  if (!job.empty() && !duties.empty()) return base::format("%@ · %@", job, duties);
  return job.empty() ? duties : job;
}
