/*
 * Drives the invitations filter drop-down. setIsFold copies the sections from filterDataSource(),
 * drops the last one while folded, then sizes and reloads the grid. gridHooks supplies the
 * callbacks that count, fill, size and choose chips from that copy. A chip tap stores its option
 * under the section's FilterType in filterSelectedDict_ and reports the whole dictionary, while
 * the footer's "更多" calls setIsFold(false). setFilterDefDict resets the choice to the defaults,
 * and each opening folds again.
 */
#include "tvl_ios/invitation/shared/TVLInvitationFilterButton.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/invitation/shared/TVLInvitationFilterCollectionViews.h"
#include "tvl_ios/invitation/shared/TVLInvitationFliterReformer.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// Panel height is 85 per shown section plus 155 folded or 125 open; with four sections, folded
// gives 85*3+155 = 410 and open gives 85*4+125 = 465.
constexpr double kSectionHeight = 85;
constexpr double kFoldedExtra = 155;
constexpr double kOpenExtra = 125;
constexpr double kUnsizedPanelHeight = 460;

// A function-local static, so section and choiceKey can return a reference that outlives the call
// when there is nothing to point at.
const base::Value& nullValue() {
  static const base::Value null;
  return null;
}

}  // namespace

TVLInvitationFilterButton::TVLInvitationFilterButton(const ui::Rect& frame)
    : TVLFilterDropDown(frame),
      myDataSource_(std::make_unique<base::Value>(base::Value::array())),
      filterDefDict_(std::make_unique<base::Value>(base::Value::object())),
      filterSelectedDict_(std::make_unique<base::Value>(base::Value::object())) {}

// A non-dictionary default becomes an empty dictionary, and the current choice is overwritten,
// discarding earlier taps.
void TVLInvitationFilterButton::setFilterDefDict(const base::Value& defaults) {
  *filterDefDict_ = defaults.is_object() ? defaults : base::Value::object();
  *filterSelectedDict_ = *filterDefDict_;
}

// A fixed height, whatever the number of sections; setIsFold later gives the grid a frame sized to
// the sections.
double TVLInvitationFilterButton::initialGridHeight() const {
  return kUnsizedPanelHeight;
}

void TVLInvitationFilterButton::registerGridViews(ui::CollectionView& grid) {
  // These three identifiers are the same ones gridHooks hands out, which is what ties each hook to
  // a registered class.
  grid.registerClass<TVLInvitationFilterCollectionCell>(kTVLFilterCollectionViewCellIndentifer);
  grid.registerClass<TVLInvitationFilterCollectionHeadView>(
      ui::CollectionElementKindSectionHeader, kTVLFilterCollectionHeaderViewIndentifer);
  grid.registerClass<TVLInvitationFilterCollectionFooterView>(
      ui::CollectionElementKindSectionFooter, kTVLFilterCollectionFooterViewIndentifer);
}

void TVLInvitationFilterButton::willShow() {
  setIsFold(true);
}

void TVLInvitationFilterButton::setIsFold(bool fold) {
  isFold_ = fold;
  *myDataSource_ = filterDataSource();
  // The empty check keeps size() - 1 from wrapping around when there are no sections.
  if (fold && !myDataSource_->empty()) myDataSource_->erase(myDataSource_->size() - 1);
  // Without a grid yet, the sections are still updated; only sizing and reloading are skipped.
  if (!collectionView()) return;
  double sections = static_cast<double>(myDataSource_->size());
  collectionView()->setFrame(ui::Rect(
      0, 0, TVLScreenSize().width, kSectionHeight * sections + (fold ? kFoldedExtra : kOpenExtra)));
  collectionView()->reloadData();
}

const base::Value& TVLInvitationFilterButton::section(long index) const {
  // A negative index gets the shared null instead of being cast to a huge size_t.
  return index < 0 ? nullValue() : base::element(*myDataSource_, static_cast<std::size_t>(index));
}

const base::Value& TVLInvitationFilterButton::option(const ui::IndexPath& indexPath) const {
  return base::element(
      base::member(section(indexPath.section), TVLInvitationFliterReformerKeyFilterList),
      static_cast<std::size_t>(indexPath.item()));
}

const base::Value& TVLInvitationFilterButton::choiceKey(long index) const {
  const base::Value& type = base::member(section(index), TVLInvitationFliterReformerKeyFilterType);
  // Callers test is_string before using the key, so a section without a textual FilterType can be
  // shown but never chosen.
  return type.is_string() ? type : nullValue();
}

TVLChipGridHooks TVLInvitationFilterButton::gridHooks() {
  TVLChipGridHooks hooks;
  hooks.chipIdentifier = kTVLFilterCollectionViewCellIndentifer;
  hooks.titleIdentifier = kTVLFilterCollectionHeaderViewIndentifer;
  hooks.footerIdentifier = kTVLFilterCollectionFooterViewIndentifer;
  // Every hook captures the raw this, so the grid must not call them after the button is gone.
  hooks.sectionCount = [this] { return static_cast<long>(myDataSource_->size()); };
  hooks.chipCount = [this](long index) {
    const base::Value& list =
        base::member(section(index), TVLInvitationFliterReformerKeyFilterList);
    return list.is_array() ? static_cast<long>(list.size()) : 0L;
  };
  hooks.fillChip = [this](ui::CollectionViewCell& cell, const ui::IndexPath& indexPath) {
    auto* chip = dynamic_cast<TVLInvitationFilterCollectionCell*>(&cell);
    if (!chip) return;
    const base::Value& option = this->option(indexPath);
    bool chosen = false;
    const base::Value& key = choiceKey(indexPath.section);
    // A chip counts as chosen when the stored choice is a dictionary with "value" whose text
    // equals the option's; for example, a stored {"value": "2"} marks only the option whose value
    // is "2".
    if (key.is_string()) {
      const base::Value& choice = base::member(*filterSelectedDict_, key.get<std::string>());
      chosen = choice.is_object() && choice.contains("value") &&
               base::stringValue(choice, "value") == base::stringValue(option, "value");
    }
    TVLPaintFilterChip(*chip, base::stringValue(option, "desc"), chosen, rgbColor(40, 40, 40),
                       rgbColor(43, 43, 54));
  };
  hooks.fillTitle = [this](ui::CollectionReusableView& view, long index) {
    if (auto* header = dynamic_cast<TVLInvitationFilterCollectionHeadView*>(&view)) {
      header->title->setText(
          base::stringValue(section(index), TVLInvitationFliterReformerKeyFilterName));
    }
  };
  hooks.fillFooter = [this](ui::CollectionReusableView& view, long) {
    auto* footer = dynamic_cast<TVLInvitationFilterCollectionFooterView*>(&view);
    if (!footer) return;
    // A weak pointer, so the footer's block does not keep the button alive; this needs the button
    // to have been made with std::make_shared.
    std::weak_ptr<TVLInvitationFilterButton> weak =
        std::static_pointer_cast<TVLInvitationFilterButton>(sharedView());
    footer->setMoreBlock([weak] {
      if (auto button = weak.lock()) button->setIsFold(false);
    });
  };
  // Only section 1 gets the 50-point footer, and only while folded; once open, no footer shows.
  hooks.footerHeight = [this](long index) { return index == 1 && isFold_ ? 50.0 : 0.0; };
  // On a 375-point screen, section 0 chips are (375-50)/4 = 81.25 wide and the others (375-41)/3 ≈
  // 111.3.
  hooks.chipSize = [](const ui::IndexPath& indexPath) {
    double width = TVLScreenSize().width;
    // The dates go four to a row, every other section three.
    return indexPath.section == 0 ? ui::Size{(width - 50) / 4, 40} : ui::Size{(width - 41) / 3, 40};
  };
  hooks.chose = [this](const ui::IndexPath& indexPath) {
    const base::Value& chip = option(indexPath);
    const base::Value& key = choiceKey(indexPath.section);
    // The whole option dictionary is stored, not just its value; a null option or missing key
    // stores nothing, but the grid still reloads, reports and closes.
    if (!chip.is_null() && key.is_string()) (*filterSelectedDict_)[key.get<std::string>()] = chip;
    // Reloading after storing lets fillChip repaint the new choice before the panel closes.
    collectionView()->reloadData();
    reportChoice(*filterSelectedDict_);
    hide();
  };
  return hooks;
}
