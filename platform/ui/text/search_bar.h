// A bar 44 points high holding a rounded search field (with a magnifier on its left) and,
// when shown, a "取消" (cancel) button on its right. What the user does in the field reaches the
// search bar's delegate: begin and end of editing, every text change, the search (return) key and
// the cancel button. A search display controller attached to the bar (search_display_controller.h)
// hears the same events before the delegate.
//
// The delegate is held weakly. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/drawing/color.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/bar_style.h"
#include "platform/ui/views/view.h"

namespace ui {

class Button;
class SearchBar;
class SearchDisplayController;

enum class SearchBarStyle { Default, Prominent, Minimal };

// Every operation is optional; those that answer return nullopt when not implemented (the
// answer is then yes).
class SearchBarDelegate {
 public:
  virtual ~SearchBarDelegate() = default;

  virtual std::optional<bool> searchBarShouldBeginEditing(
      const std::shared_ptr<SearchBar>& searchBar) {
    return std::nullopt;
  }
  virtual void searchBarTextDidBeginEditing(const std::shared_ptr<SearchBar>& searchBar) {}
  virtual std::optional<bool> searchBarShouldEndEditing(
      const std::shared_ptr<SearchBar>& searchBar) {
    return std::nullopt;
  }
  virtual void searchBarTextDidEndEditing(const std::shared_ptr<SearchBar>& searchBar) {}
  // After every change the user makes (not after setText).
  virtual void textDidChange(const std::shared_ptr<SearchBar>& searchBar,
                             const std::string& searchText) {}
  virtual std::optional<bool> shouldChangeTextInRange(const std::shared_ptr<SearchBar>& searchBar,
                                                      Range range, const std::string& text) {
    return std::nullopt;
  }
  virtual void searchBarSearchButtonClicked(const std::shared_ptr<SearchBar>& searchBar) {}
  virtual void searchBarCancelButtonClicked(const std::shared_ptr<SearchBar>& searchBar) {}
};

class SearchBar : public View {
 public:
  SearchBar();
  explicit SearchBar(const Rect& frame);
  ~SearchBar() override;

  std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }

  // The field's text. Setting it tells nobody.
  const std::string& text() const;
  void setText(std::string_view text);
  const std::string& placeholder() const;
  void setPlaceholder(std::string placeholder);
  TextAutocapitalizationType autocapitalizationType() const;
  void setAutocapitalizationType(TextAutocapitalizationType type);
  TextAutocorrectionType autocorrectionType() const;
  void setAutocorrectionType(TextAutocorrectionType type);
  KeyboardType keyboardType() const;
  void setKeyboardType(KeyboardType type);

  // --- Appearance.
  BarStyle barStyle() const { return barStyle_; }
  void setBarStyle(BarStyle style) { barStyle_ = style; }
  SearchBarStyle searchBarStyle() const { return searchBarStyle_; }
  void setSearchBarStyle(SearchBarStyle style) { searchBarStyle_ = style; }
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool translucent) { translucent_ = translucent; }
  // The bar's background; a light grey when unset.
  std::optional<Color> barTintColor() const { return barTintColor_; }
  void setBarTintColor(std::optional<Color> color);
  // Drawn over the bar instead of the bar tint when set.
  const std::shared_ptr<Image>& backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(std::shared_ptr<Image> image) { backgroundImage_ = std::move(image); }
  // The scope bar is never shown here; its settings are kept.
  bool showsScopeBar() const { return showsScopeBar_; }
  void setShowsScopeBar(bool shows) { showsScopeBar_ = shows; }
  const std::vector<std::string>& scopeButtonTitles() const { return scopeTitles_; }
  void setScopeButtonTitles(std::vector<std::string> titles) { scopeTitles_ = std::move(titles); }

  // --- The cancel button, on the right of the field while shown (animations end at once).
  bool showsCancelButton() const { return showsCancel_; }
  void setShowsCancelButton(bool shows) { setShowsCancelButton(shows, false); }
  void setShowsCancelButton(bool shows, bool animated);
  // Null while hidden.
  std::shared_ptr<Button> cancelButton() const;
  // What a tap on the cancel button does.
  void cancelButtonTapped();

  // The field inside the bar (test helpers type into it). The field, not the bar, is the first
  // responder while the user types; the bar passes becoming and resigning on to it.
  const std::shared_ptr<TextField>& searchField() const { return field_; }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;

  void layoutSubviews() override;
  Size sizeThatFits(Size size) const override;
  void drawRect(GraphicsContext& context, const Rect& rect) const override;

 private:
  friend class SearchDisplayController;
  class FieldDelegate;

  std::shared_ptr<SearchBar> sharedBar();
  void ensureParts();
  // The field's events, passed to the display controller and the delegate.
  bool fieldShouldBegin();
  void fieldDidBegin();
  bool fieldShouldEnd();
  void fieldDidEnd();
  bool fieldShouldChange(Range range, const std::string& text);
  void fieldDidChange();
  void searchKeyPressed();

  std::weak_ptr<SearchBarDelegate> delegate_;
  std::weak_ptr<SearchDisplayController> displayController_;
  std::shared_ptr<FieldDelegate> fieldDelegate_;
  std::shared_ptr<TextField> field_;
  std::shared_ptr<Button> cancel_;
  bool partsAdded_ = false;
  BarStyle barStyle_ = BarStyle::Default;
  SearchBarStyle searchBarStyle_ = SearchBarStyle::Default;
  bool translucent_ = true;
  std::optional<Color> barTintColor_;
  std::shared_ptr<Image> backgroundImage_;
  bool showsScopeBar_ = false;
  std::vector<std::string> scopeTitles_;
  bool showsCancel_ = false;
};

}  // namespace ui
