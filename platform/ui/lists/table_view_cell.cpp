/*
 * Builds a table row view whose labels depend on the style given to the constructor. Its parts
 * (the backgrounds, content view, accessory and separators) are added as subviews only once the
 * cell has a shared owner, through ensureParts. The content view accessor, hit testing, moving to
 * a superview and layout each call ensureParts first. The accessory and background setters swap
 * the held view and insert it at its layer only if the parts are already added; otherwise
 * ensureParts adds it later. layoutSubviews places the accessory, shifts the content and accessory
 * left by the width of any revealed actions, sets the hairline separators and then lays out the
 * image and labels inside the content view.
 */
#include "platform/ui/lists/table_view_cell.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/app/screen.h"
#include "platform/ui/lists/list_glyphs.h"
#include "platform/ui/views/view_slot.h"

namespace ui {
namespace {

// Used as the left inset of the content, the accessory's distance from the right edge, and the gap
// between the image and the text.
constexpr double kMargin = 15;
// Between the content and the accessory.
constexpr double kAccessoryGap = 10;
const Color kSelectedGrey(0.85, 0.85, 0.85);
const Color kChevronGrey(0.78, 0.78, 0.8);
const Color kDetailGrey(0.56, 0.56, 0.58);

// Draws the glyph of an accessory type.
class AccessoryGlyph : public View {
 public:
  // Not interactive, so touches on the glyph reach the cell; the frame is sized for the type, and
  // None gives an empty frame.
  explicit AccessoryGlyph(TableViewCellAccessoryType type) : type_(type) {
    setOpaque(false);
    setUserInteractionEnabled(false);
    Size size = sizeFor(type);
    setFrame(Rect(0, 0, size.width, size.height));
  }

  // DetailButton and DetailDisclosureButton share the same 22 by 22 circle.
  static Size sizeFor(TableViewCellAccessoryType type) {
    switch (type) {
      case TableViewCellAccessoryType::DisclosureIndicator:
        return {8, 13};
      case TableViewCellAccessoryType::Checkmark:
        return {14, 11};
      case TableViewCellAccessoryType::DetailButton:
      case TableViewCellAccessoryType::DetailDisclosureButton:
        return {22, 22};
      case TableViewCellAccessoryType::None:
        break;
    }
    return {};
  }

  // The chevron is always drawn in the fixed grey, while the checkmark and the detail circle
  // follow the tint colour.
  void drawRect(GraphicsContext& context, const Rect& rect) const override {
    switch (type_) {
      case TableViewCellAccessoryType::DisclosureIndicator:
        detail::drawChevron(context, rect, kChevronGrey);
        break;
      case TableViewCellAccessoryType::Checkmark:
        detail::drawCheckmark(context, rect, tintColor());
        break;
      case TableViewCellAccessoryType::DetailButton:
      case TableViewCellAccessoryType::DetailDisclosureButton:
        detail::drawDetailCircle(context, rect, tintColor());
        break;
      case TableViewCellAccessoryType::None:
        break;
    }
  }

 private:
  TableViewCellAccessoryType type_;
};

std::shared_ptr<Label> makeLabel(const Font& font, const Color& color) {
  auto label = std::make_shared<Label>();
  label->setFont(font);
  label->setTextColor(color);
  return label;
}

// Rounded up so stacked labels land on whole points; for example, a line height of 20.3 gives 21.
double lineHeightOf(const Label& label) {
  return std::ceil(label.font().lineHeight());
}

}  // namespace

// The cell and its content view both start at 320 by 44 until laid out. Only the content view
// receives subviews here, because ensureParts adds the cell's own parts later.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 44)),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<View>(Rect(0, 0, 320, 44))),
      imageView_(std::make_shared<ImageView>()),
      selectedBackgroundView_(std::make_shared<View>()),
      separator_(std::make_shared<View>()),
      topSeparator_(std::make_shared<View>()) {
  // The separators and the selected background start hidden; placeSeparators and
  // refreshSelectionLook show them.
  setBackgroundColor(Color::whiteColor());
  contentView_->setOpaque(false);
  selectedBackgroundView_->setBackgroundColor(kSelectedGrey);
  selectedBackgroundView_->setHidden(true);
  separator_->setHidden(true);
  topSeparator_->setHidden(true);
  // Default makes no detail label, so detailTextLabel_ stays null for that style. Value2 pairs a
  // small, bold, right-aligned title with a larger detail.
  switch (style) {
    case TableViewCellStyle::Default:
      textLabel_ = makeLabel(Font::systemFontOfSize(17), Color::blackColor());
      break;
    case TableViewCellStyle::Subtitle:
      textLabel_ = makeLabel(Font::systemFontOfSize(17), Color::blackColor());
      detailTextLabel_ = makeLabel(Font::systemFontOfSize(12), Color::grayColor());
      break;
    case TableViewCellStyle::Value1:
      textLabel_ = makeLabel(Font::systemFontOfSize(17), Color::blackColor());
      detailTextLabel_ = makeLabel(Font::systemFontOfSize(17), kDetailGrey);
      detailTextLabel_->setTextAlignment(TextAlignment::Right);
      break;
    case TableViewCellStyle::Value2:
      textLabel_ = makeLabel(Font::boldSystemFontOfSize(12), Color::systemBlueColor());
      textLabel_->setTextAlignment(TextAlignment::Right);
      detailTextLabel_ = makeLabel(Font::systemFontOfSize(15), Color::blackColor());
      break;
  }
  contentView_->addSubview(imageView_);
  contentView_->addSubview(textLabel_);
  if (detailTextLabel_) contentView_->addSubview(detailTextLabel_);
}

TableViewCell::~TableViewCell() = default;

void TableViewCell::ensureParts() {
  // Does nothing until sharedView gives an owner, so calling it from the constructor is too early.
  // partsAdded_ makes it run once. The order of the additions sets the stacking: backgrounds
  // lowest, then the content and accessory, with the separators on top.
  if (partsAdded_ || !sharedView()) return;
  partsAdded_ = true;
  if (backgroundView_) addSubview(backgroundView_);
  if (selectedBackgroundView_) addSubview(selectedBackgroundView_);
  addSubview(contentView_);
  if (accessoryView_) addSubview(accessoryView_);
  if (accessoryGlyph_) addSubview(accessoryGlyph_);
  addSubview(topSeparator_);
  addSubview(separator_);
  // Applies any selection or highlight state that was set before the parts existed.
  refreshSelectionLook();
}

const std::shared_ptr<View>& TableViewCell::contentView() {
  ensureParts();
  return contentView_;
}

std::shared_ptr<View> TableViewCell::hitTest(Point point, const Event* event) {
  ensureParts();
  return View::hitTest(point, event);
}

void TableViewCell::didMoveToSuperview() {
  ensureParts();
}

void TableViewCell::prepareForReuse() {
  // A null view removes any revealed actions and resets the shift to zero.
  revealActions(nullptr, 0);
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
  if (type == accessoryType_) return;
  accessoryType_ = type;
  // The old glyph is always dropped, because each glyph draws a single type.
  if (accessoryGlyph_) accessoryGlyph_->removeFromSuperview();
  accessoryGlyph_.reset();
  if (type != TableViewCellAccessoryType::None) {
    accessoryGlyph_ = std::make_shared<AccessoryGlyph>(type);
    // A custom accessory view hides the glyph, and layout also prefers the custom view.
    accessoryGlyph_->setHidden(accessoryView_ != nullptr);
    // Before the parts are added, ensureParts will add the glyph itself.
    if (partsAdded_) insertSubviewAbove(accessoryGlyph_, contentView_);
  }
  setNeedsLayout();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
  if (!detail::replaceSlotView(accessoryView_, std::move(view))) return;
  if (accessoryView_ && partsAdded_) insertSubviewAbove(accessoryView_, contentView_);
  if (accessoryGlyph_) accessoryGlyph_->setHidden(accessoryView_ != nullptr);
  setNeedsLayout();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
  selectionStyle_ = style;
  refreshSelectionLook();
}

void TableViewCell::setSelected(bool selected, bool animated) {
  selected_ = selected;
  refreshSelectionLook();
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
  highlighted_ = highlighted;
  refreshSelectionLook();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
  if (!detail::replaceSlotView(backgroundView_, std::move(view))) return;
  // Index 0 keeps the background beneath every other part.
  if (backgroundView_ && partsAdded_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (!detail::replaceSlotView(selectedBackgroundView_, std::move(view))) return;
  if (selectedBackgroundView_ && partsAdded_) {
    insertSubviewBelow(selectedBackgroundView_, contentView_);
  }
  refreshSelectionLook();
  setNeedsLayout();
}

void TableViewCell::refreshSelectionLook() {
  // Selection and highlight look the same; the None style never shows either.
  bool show = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
  if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!show);
  // The normal background hides only while a selected background exists and is showing. Without a
  // selected background, it stays visible.
  if (backgroundView_) backgroundView_->setHidden(show && selectedBackgroundView_);
}

void TableViewCell::placeSeparators(bool bottom, double left, double right, bool top,
                                    const Color& color) {
  // Returns early when the visibility, colour and insets are unchanged, which avoids an extra
  // layout pass.
  bool same = separator_->isHidden() == !bottom && topSeparator_->isHidden() == !top &&
              separator_->backgroundColor() == color && separatorLeft_ == left &&
              separatorRight_ == right;
  if (same) return;
  separator_->setHidden(!bottom);
  topSeparator_->setHidden(!top);
  separator_->setBackgroundColor(color);
  // The top separator shares the colour but ignores the insets, spanning the full width.
  topSeparator_->setBackgroundColor(color);
  separatorLeft_ = left;
  separatorRight_ = right;
  setNeedsLayout();
}

void TableViewCell::revealActions(std::shared_ptr<View> actions, double width) {
  if (actionsView_ && actionsView_ != actions) actionsView_->removeFromSuperview();
  actionsView_ = std::move(actions);
  // The width counts only when a view is given, so a null view gives zero shift.
  actionsWidth_ = actionsView_ ? width : 0;
  if (actionsView_) addSubview(actionsView_);
  // Lays out at once instead of marking for layout, so the shift takes effect immediately.
  layoutSubviews();
}

void TableViewCell::layoutSubviews() {
  ensureParts();
  Rect b(0, 0, bounds().width(), bounds().height());
  double shift = actionsWidth_;
  // A custom accessory view takes precedence over the glyph.
  View* accessory = accessoryView_ ? accessoryView_.get() : accessoryGlyph_.get();
  double contentWidth = b.width();
  if (accessory) {
    Size a = accessory->bounds().size;
    // For example, with a width of 320 and a glyph 8 wide, x is 297, the glyph sits at 297 minus
    // the shift, and the content is 287 wide.
    double x = b.width() - kMargin - a.width;
    accessory->setFrame(Rect(x - shift, (b.height() - a.height) / 2, a.width, a.height));
    contentWidth = x - kAccessoryGap;
  }
  // The content slides left by the shift. With actions 160 wide, the content starts at -160 and
  // the actions view fills the right 160 points.
  contentView_->setFrame(Rect(-shift, 0, std::max(0.0, contentWidth), b.height()));
  if (backgroundView_) backgroundView_->setFrame(b);
  if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
  // One device pixel thick, for example 0.5 points on a 2x screen.
  double hair = 1 / Screen::mainScreen().scale();
  // The bottom separator honours the left and right insets, and its width is clamped at zero.
  separator_->setFrame(Rect(separatorLeft_, b.height() - hair,
                            std::max(0.0, b.width() - separatorLeft_ - separatorRight_), hair));
  topSeparator_->setFrame(Rect(0, 0, b.width(), hair));
  if (actionsView_) actionsView_->setFrame(Rect(b.width() - shift, 0, shift, b.height()));
  layoutStandardViews(contentView_->bounds());
}

void TableViewCell::layoutStandardViews(const Rect& content) {
  double h = content.height();
  double x = kMargin;
  if (const auto& image = imageView_->image()) {
    Size s = image->size();
    // An image taller than the content is scaled down to the content height, keeping its aspect;
    // 60 by 80 in a 44-high content becomes 33 by 44.
    if (s.height > h && s.height > 0) s = Size{s.width * h / s.height, h};
    imageView_->setFrame(Rect(kMargin, (h - s.height) / 2, s.width, s.height));
    // The text starts one margin after the image.
    x = kMargin + s.width + kMargin;
  } else {
    imageView_->setFrame(Rect());
  }
  // The right edge of the text is never left of x, so the label widths below stay non-negative.
  double right = std::max(x, content.width() - kMargin);
  // Empty detail text is treated as having no detail label.
  bool hasDetail = detailTextLabel_ && !detailTextLabel_->text().empty();
  switch (style_) {
    case TableViewCellStyle::Default:
      textLabel_->setFrame(Rect(x, 0, right - x, h));
      break;
    case TableViewCellStyle::Subtitle: {
      if (!hasDetail) {
        textLabel_->setFrame(Rect(x, 0, right - x, h));
        detailTextLabel_->setFrame(Rect());
        break;
      }
      double th = lineHeightOf(*textLabel_), dh = lineHeightOf(*detailTextLabel_);
      // Centres the two lines together vertically; with h at 44 and line heights of 21 and 15, top
      // is 4.
      double top = std::floor((h - th - dh) / 2);
      textLabel_->setFrame(Rect(x, top, right - x, th));
      detailTextLabel_->setFrame(Rect(x, top + th, right - x, dh));
      break;
    }
    case TableViewCellStyle::Value1: {
      // The detail is only as wide as its text needs, capped at the available width, and is set
      // against the right edge. The title takes the rest, less a gap when a detail is shown.
      double dw =
          hasDetail ? std::min(std::ceil(detailTextLabel_->sizeThatFits({}).width), right - x) : 0;
      detailTextLabel_->setFrame(Rect(right - dw, 0, dw, h));
      double gap = dw > 0 ? kAccessoryGap : 0;
      textLabel_->setFrame(Rect(x, 0, std::max(0.0, right - dw - gap - x), h));
      break;
    }
    case TableViewCellStyle::Value2: {
      // A fixed title column 71 wide, then a 6-point gap, with the detail filling the remaining
      // width.
      constexpr double kTitleWidth = 71, kGap = 6;
      textLabel_->setFrame(Rect(x, 0, kTitleWidth, h));
      double dx = x + kTitleWidth + kGap;
      detailTextLabel_->setFrame(Rect(dx, 0, std::max(0.0, right - dx), h));
      break;
    }
  }
}

}  // namespace ui
