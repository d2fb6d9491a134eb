/*
 * Builds the shared controls of the account screens and measures text in UTF-16 units for their
 * length limits. Screen-width controls read the main screen's bounds when they are built, not
 * later.
 */
#include "tvl_ios/account/shared/TVLAccountFields.h"

#include "platform/base/text.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/UIButton+UIFactory.h"

namespace {
// Icon width and start of the bottom line, so field text begins just right of the icon.
constexpr double kIconWidth = 57;
}  // namespace

std::shared_ptr<ui::TextField> TVLMakeAccountField(const ui::Rect& frame,
                                                   const std::string& placeholder,
                                                   const std::string& iconName,
                                                   ui::KeyboardType keyboard) {
  auto field = std::make_shared<ui::TextField>(frame);
  field->setPlaceholder(placeholder);
  field->setKeyboardType(keyboard);
  field->setFont(ui::Font::systemFontOfSize(14));
  field->setTextColor(rgbColor(43, 43, 54));
  field->setBackgroundColor(ui::Color::clearColor());
  field->setBorderStyle(ui::TextBorderStyle::None);
  field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  auto icon = std::make_shared<ui::ImageView>(ui::Rect(0, 0, kIconWidth, frame.size.height));
  icon->setImage(ui::Image::imageNamed(iconName));
  icon->setContentMode(ui::ContentMode::Center);
  field->setLeftView(icon);
  field->setLeftViewMode(ui::TextFieldViewMode::Always);
  // The line is a subview of the field itself, 0.5 high, at its lower edge.
  auto line = std::make_shared<ui::View>(
      ui::Rect(kIconWidth, frame.size.height - 0.5, frame.size.width - kIconWidth, 0.5));
  line->setBackgroundColor(rgbColor(174, 174, 174));
  field->addSubview(line);
  return field;
}

// The replaced part is clipped to the existing text. Example: "abcde" (5 units), range {3, 10},
// replacement "xy": removed = min(10, 5 − 3) = 2, so 5 − 2 + 2 = 5 units. A range starting at or
// after the end removes nothing.
bool TVLFitsLength(const std::string& text, ui::Range range, const std::string& replacement,
                   std::size_t maxUnits) {
  std::size_t length = base::utf16Length(text);
  std::size_t removed =
      range.location >= length ? 0 : std::min(range.length, length - range.location);
  return length - removed + base::utf16Length(replacement) <= maxUnits;
}

// Inset 28 on each side: on a 375-point screen the button is 319 wide.
std::shared_ptr<ui::Button> TVLMakeAccountButton(const std::string& title, double top) {
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto button = customButtonWithTitle(title, ui::Rect(28, top, width - 56, 45));
  button->setBackgroundColor(rgbColor(40, 40, 40));
  button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  button->titleLabel()->setFont(ui::Font::systemFontOfSize(16));
  return button;
}

// Zero lines lets the text wrap to as many lines as fit in `height`.
std::shared_ptr<ui::Label> TVLMakeCentredLabel(const std::string& text, double top, double height,
                                               const ui::Font& font, const ui::Color& color) {
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto label = std::make_shared<ui::Label>(ui::Rect(0, top, width, height));
  label->setText(text);
  label->setFont(font);
  label->setTextColor(color);
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setNumberOfLines(0);
  return label;
}

// The account button restyled: green background and corner radius 4 replace the dark square look.
std::shared_ptr<ui::Button> TVLMakeOutcomeButton(const std::string& title, double top) {
  auto button = TVLMakeAccountButton(title, top);
  button->setBackgroundColor(rgbColor(7, 206, 111));
  button->layer().setCornerRadius(4);
  return button;
}
