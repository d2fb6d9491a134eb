/*
 * Builds and lays out the card that alerts and action sheets show, and keeps a process-wide list
 * of the cards currently on screen. placeIn is the entry point. It runs build once to create the
 * card, the labels, an optional separate cancel card, and one button plus one separator per spec.
 * It then calls layoutContent, which positions them and returns the content height used to size
 * and place the whole box. buttons_ and separators_ run parallel to specs_, so lookups by index or
 * title walk them together. alertShown and alertHidden keep the registry, whose entries hold the
 * box weakly and its owner strongly.
 */
#include "platform/ui/controllers/alert_box.h"

#include <algorithm>

#include "platform/base/process_wide.h"

namespace ui {
namespace {

constexpr double kAlertWidth = 270;
constexpr double kPadding = 16;
constexpr double kAlertButtonHeight = 44;
// Sheet buttons are taller than alert buttons; the detached cancel card is exactly one sheet
// button high.
constexpr double kSheetButtonHeight = 57;
constexpr double kSheetMargin = 8;
// Thickness of the separator lines drawn along each button's edge.
constexpr double kHairline = 0.5;

Color cardColor() {
  return Color::colorWithWhite(0.97, 1);
}

Color separatorColor() {
  return Color::colorWithWhite(0.8, 1);
}

// The strong owner keeps whoever showed the box alive while it is listed; the weak box lets
// entries of destroyed boxes be pruned by alertHidden.
struct Entry {
  std::weak_ptr<AlertBoxView> box;
  std::shared_ptr<Responder> owner;
};

std::vector<Entry>& registry() {
  // The callback given to processWide empties the list, which also drops every owner it held.
  static auto& list = base::processWide(new std::vector<Entry>, [](auto& l) { l.clear(); });
  return list;
}

}  // namespace

AlertBoxView::AlertBoxView(Kind kind, std::optional<std::string> title,
                           std::optional<std::string> message, std::vector<AlertButtonSpec> buttons)
    : kind_(kind),
      title_(std::move(title)),
      message_(std::move(message)),
      specs_(std::move(buttons)) {}

// Sorts a copy so specs_ keeps its own order, which buttons_ mirrors; stable sort keeps equal
// indices in spec order. Example: indices {2,0,1} with titles {C,A,B} give A, B, C.
std::vector<std::string> AlertBoxView::buttonTitles() const {
  std::vector<AlertButtonSpec> sorted = specs_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.index < b.index; });
  std::vector<std::string> titles;
  for (const auto& s : sorted) titles.push_back(s.title);
  return titles;
}

// Bounded by both sizes, so before build has run (buttons_ empty) this returns null; with
// duplicate indices the first spec wins.
std::shared_ptr<Button> AlertBoxView::buttonAtIndex(long index) const {
  for (size_t i = 0; i < specs_.size() && i < buttons_.size(); ++i) {
    if (specs_[i].index == index) return buttons_[i];
  }
  return nullptr;
}

std::shared_ptr<Button> AlertBoxView::buttonWithTitle(const std::string& title) const {
  for (size_t i = 0; i < specs_.size() && i < buttons_.size(); ++i) {
    if (specs_[i].title == title) return buttons_[i];
  }
  return nullptr;
}

// Yields 0 both when the owner has expired and when it is not a View, such as an alert controller.
long AlertBoxView::ownerTag() const {
  auto view = std::dynamic_pointer_cast<View>(owner());
  return view ? view->tag() : 0;
}

// Runs at most once. The tap closures need a weak pointer to this box, so a box not owned by a
// shared_ptr is never built and placeIn then does nothing.
void AlertBoxView::build() {
  if (built_ || weak_from_this().expired()) return;
  built_ = true;
  card_ = std::make_shared<View>();
  card_->setBackgroundColor(cardColor());
  card_->setClipsToBounds(true);
  card_->layer().setCornerRadius(13);
  addSubview(card_);
  bool sheet = kind_ == Kind::Sheet;
  // Returns null for absent text so layoutContent skips that label; zero lines lets the text wrap
  // to any height.
  auto label = [&](const std::optional<std::string>& text, const Font& font, const Color& color) {
    if (!text) return std::shared_ptr<Label>();
    auto l = std::make_shared<Label>();
    l->setText(*text);
    l->setFont(font);
    l->setTextColor(color);
    l->setNumberOfLines(0);
    l->setTextAlignment(TextAlignment::Center);
    card_->addSubview(l);
    return l;
  };
  Color grey = Color::colorWithWhite(0.45, 1);
  titleLabel_ = label(title_, sheet ? Font::systemFontOfSize(13) : Font::boldSystemFontOfSize(17),
                      sheet ? grey : Color::blackColor());
  messageLabel_ = label(message_, Font::systemFontOfSize(13), sheet ? grey : Color::blackColor());
  // A separate cancel card exists only for sheets that have at least one Cancel-styled button.
  if (sheet && std::any_of(specs_.begin(), specs_.end(),
                           [](const auto& s) { return s.style == AlertButtonStyle::Cancel; })) {
    cancelCard_ = std::make_shared<View>();
    cancelCard_->setBackgroundColor(Color::whiteColor());
    cancelCard_->setClipsToBounds(true);
    cancelCard_->layer().setCornerRadius(13);
    addSubview(cancelCard_);
  }
  // Weak, because the box owns its buttons; a strong capture in the button's action would form a
  // cycle.
  std::weak_ptr<AlertBoxView> weak =
      std::static_pointer_cast<AlertBoxView>(weak_from_this().lock());
  for (const auto& spec : specs_) {
    auto button = std::make_shared<Button>();
    button->setTitle(spec.title, ControlStateNormal);
    Color color = spec.style == AlertButtonStyle::Destructive ? Color(1, 59 / 255.0, 48 / 255.0)
                                                              : Color::systemBlueColor();
    button->setTitleColor(color, ControlStateNormal);
    button->setTitleColor(color.colorWithAlphaComponent(0.4), ControlStateHighlighted);
    double size = sheet ? 20 : 17;
    button->titleLabel()->setFont(spec.style == AlertButtonStyle::Cancel
                                      ? Font::boldSystemFontOfSize(size)
                                      : Font::systemFontOfSize(size));
    long index = spec.index;
    button->addAction(
        [weak, index](const std::shared_ptr<Control>&) {
          auto box = weak.lock();
          if (box && box->onTap_) {
            // Calls a copy so the handler can replace or clear onTap_ while it runs without
            // destroying the function being executed.
            auto handler = box->onTap_;
            handler(index);
          }
        },
        ControlEventTouchUpInside);
    // Cancel buttons of a sheet go on the cancel card. Every button still gets a separator so
    // separators_ stays parallel to specs_.
    bool apart = cancelCard_ && spec.style == AlertButtonStyle::Cancel;
    (apart ? cancelCard_ : card_)->addSubview(button);
    buttons_.push_back(button);
    auto line = std::make_shared<View>();
    line->setBackgroundColor(separatorColor());
    (apart ? cancelCard_ : card_)->addSubview(line);
    separators_.push_back(line);
  }
}

// Stacks the title and message at the given width with 4-point gaps, then the buttons, and returns
// the total height. Example, alert at width 270 with a 21-high title, no message and two buttons:
// the title sits at y 20, y becomes 45 + 16 = 61, the two 135-wide buttons share a row at 61, and
// the result is 105.
double AlertBoxView::layoutContent(double width) {
  bool sheet = kind_ == Kind::Sheet;
  double y = 0;
  double textWidth = width - 2 * kPadding;
  if (titleLabel_ || messageLabel_) {
    y = sheet ? 14 : 20;
    for (auto* l : {&titleLabel_, &messageLabel_}) {
      if (!*l) continue;
      Size s = (*l)->sizeThatFits(Size{textWidth, 0});
      (*l)->setFrame(Rect(kPadding, y, textWidth, s.height));
      y += s.height + 4;
    }
    y += sheet ? 10 : 16;
  }
  // Alert buttons share a row when there are exactly two, the cancel button on the left.
  bool row = !sheet && specs_.size() == 2;
  // Buttons on the cancel card are left out here; placeIn positions them.
  std::vector<size_t> order;
  for (size_t i = 0; i < specs_.size(); ++i) {
    if (cancelCard_ && specs_[i].style == AlertButtonStyle::Cancel) continue;
    order.push_back(i);
  }
  if (!sheet) {
    // The cancel button goes last in a column, first in a row.
    std::stable_partition(order.begin(), order.end(), [&](size_t i) {
      return (specs_[i].style == AlertButtonStyle::Cancel) == row;
    });
  }
  double h = sheet ? kSheetButtonHeight : kAlertButtonHeight;
  for (size_t k = 0; k < order.size(); ++k) {
    size_t i = order[k];
    Rect frame = row ? Rect(width / 2 * static_cast<double>(k), y, width / 2, h)
                     : Rect(0, y + h * static_cast<double>(k), width, h);
    buttons_[i]->setFrame(frame);
    // A hairline lies along each button's top edge. The second button of a row instead gets a
    // vertical hairline on its left edge, dividing it from the first.
    separators_[i]->setFrame(Rect(frame.minX(), frame.minY(), frame.width(), kHairline));
    if (row && k == 1) {
      separators_[i]->setFrame(Rect(frame.minX(), frame.minY(), kHairline, frame.height()));
    }
  }
  // With no buttons the height is just the text block, 0 when there is no text either.
  if (order.empty()) return y;
  return y + (row ? h : h * static_cast<double>(order.size()));
}

// An alert gets a fixed width of 270 and is centred on the screen. A sheet spans the screen minus
// margins and sits 8 points above the bottom. Example: screen 320×480 with content height 100 and
// a cancel card gives width 304, cancel card at y 108, total 165, and box origin y 480 − 165 − 8 =
// 307.
void AlertBoxView::placeIn(const Rect& screen) {
  build();
  if (!built_) return;
  if (kind_ == Kind::Alert) {
    double height = layoutContent(kAlertWidth);
    card_->setFrame(Rect(0, 0, kAlertWidth, height));
    setFrame(
        Rect(screen.midX() - kAlertWidth / 2, screen.midY() - height / 2, kAlertWidth, height));
    return;
  }
  double width = screen.width() - 2 * kSheetMargin;
  double height = layoutContent(width);
  card_->setFrame(Rect(0, 0, width, height));
  // Hides the main card when it has no text and no buttons, e.g. a sheet with only a cancel
  // button; the cancel card then moves to the top.
  card_->setHidden(height <= 0);
  double total = height;
  if (cancelCard_) {
    double top = height > 0 ? height + kSheetMargin : 0;
    cancelCard_->setFrame(Rect(0, top, width, kSheetButtonHeight));
    // Each Cancel-styled button fills the cancel card from its origin, with its separator hidden.
    for (size_t i = 0; i < specs_.size(); ++i) {
      if (specs_[i].style != AlertButtonStyle::Cancel) continue;
      buttons_[i]->setFrame(Rect(0, 0, width, kSheetButtonHeight));
      separators_[i]->setHidden(true);
    }
    total = top + kSheetButtonHeight;
  }
  setFrame(Rect(kSheetMargin, screen.maxY() - total - kSheetMargin, width, total));
}

// Removes any earlier entry for the same box first, so showing again neither duplicates it nor
// keeps its old place; the list stays newest last.
void AlertBoxView::alertShown(const std::shared_ptr<AlertBoxView>& box,
                              std::shared_ptr<Responder> owner) {
  if (!box) return;
  alertHidden(box.get());
  box->owner_ = owner;
  registry().push_back({box, std::move(owner)});
}

// Matches by address only. The same pass also drops every entry whose box has been destroyed.
void AlertBoxView::alertHidden(const AlertBoxView* box) {
  std::erase_if(registry(), [box](const Entry& e) {
    auto b = e.box.lock();
    return !b || b.get() == box;
  });
}

// Returns the boxes still alive, oldest first.
std::vector<std::shared_ptr<AlertBoxView>> AlertBoxView::visibleAlerts() {
  std::vector<std::shared_ptr<AlertBoxView>> list;
  for (const auto& e : registry()) {
    if (auto b = e.box.lock()) list.push_back(b);
  }
  return list;
}

}  // namespace ui
