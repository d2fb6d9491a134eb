/*
 * Builds the three picker columns from bundled JSON rows: provinces keyed by ProID, cities
 * carrying their own CityID under a ProID, and districts under a CityID. getAllDate fills the full
 * lists once. The current city and district lists are then filtered from those full lists by the
 * chosen parent's id. firstProvince_, firstCity_ and firstDistrict_ hold the choice. Every path
 * that changes it (loading, a turned wheel, a stored place) ends in setSelectedText, so the text
 * follows the choice. Refilling a column puts the columns to its right back on row 0.
 */
#include "tvl_ios/activity/shared/TVLCitySelectPickerView.h"

#include <nlohmann/json.hpp>

#include "platform/base/bundle.h"
#include "platform/base/file_io.h"
#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controls/label.h"
#include "tvl_ios/activity/shared/TVLPlaceNameMatch.h"
#include "tvl_ios/ui/text/NSDictionary+Extension.h"

namespace {

// These are the column indices the picker passes as `component`, from left to right.
enum Component : long { kProvinceColumn = 0, kCityColumn = 1, kDistrictColumn = 2 };

// Row values read as the files hold them: a missing name is "", an id a number or numeric text.
std::string rowName(const base::Value& row, std::string_view key) {
  return base::stringValue(notNullObjectForKey(row, key));
}
long long rowID(const base::Value& row, std::string_view key) {
  return base::longLongValue(notNullObjectForKey(row, key));
}

// Every element of `all` whose superID is `superID`, in order.
template <typename Row>
std::vector<std::shared_ptr<Row>> rowsUnder(const std::vector<std::shared_ptr<Row>>& all,
                                            long long superID) {
  std::vector<std::shared_ptr<Row>> rows;
  for (const auto& row : all) {
    if (row->superID == superID) rows.push_back(row);
  }
  return rows;
}

// This gives null for an empty list, so an empty column leaves its choice unset instead of reading
// past the end.
template <typename Row>
std::shared_ptr<Row> firstOf(const std::vector<std::shared_ptr<Row>>& rows) {
  return rows.empty() ? nullptr : rows.front();
}

// The row of the last entry named `name`, else of the last entry whose name is `name` with an
// administrative suffix (stored hometowns often say "上海" for the list's "上海市"); nullopt when
// none is.
template <typename Row>
std::optional<long> lastRowNamed(const std::vector<std::shared_ptr<Row>>& rows,
                                 const std::string& name) {
  std::optional<long> exact;
  std::optional<long> bare;
  // Each match overwrites its index, so the last one wins, and an exact match beats a suffix match
  // wherever each sits: an exact match at row 4 and a suffix match at row 7 give row 4.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i]->name == name) exact = static_cast<long>(i);
    if (TVLPlaceNameIsBareFormOf(name, rows[i]->name)) bare = static_cast<long>(i);
  }
  return exact ? exact : bare;
}

template <typename Row>
std::shared_ptr<Row> rowAt(const std::vector<std::shared_ptr<Row>>& rows, long row) {
  // Negative or too-large rows give null, so callers can pass picker rows without checking them.
  if (row < 0 || row >= static_cast<long>(rows.size())) return nullptr;
  return rows[static_cast<size_t>(row)];
}

bool isGiven(const std::optional<std::string>& text) {
  return text && !text->empty();
}

}  // namespace

std::shared_ptr<TVLCitySelectPickerView> TVLCitySelectPickerView::create() {
  // The constructor is private, so build() always runs on the finished object before anyone else
  // gets it.
  std::shared_ptr<TVLCitySelectPickerView> sheet(new TVLCitySelectPickerView);
  sheet->build();
  return sheet;
}

void TVLCitySelectPickerView::initArrays() {
  // Only the lists are cleared; the first* pointers keep the last choice.
  provicesArray_.clear();
  citiesArray_.clear();
  districeArray_.clear();
  currentCitiesArray_.clear();
  currentDistriceArray_.clear();
}

base::Value TVLCitySelectPickerView::getCitiesDataFromLocalFileName(const std::string& name) const {
  auto path = base::Bundle::mainBundle().pathForResource(name, "json");
  // Each failure returns null: no file, unreadable bytes, bad JSON, a non-array or an empty array.
  // getAllDate then finds no rows in that file.
  if (!path) return nullptr;
  auto bytes = base::readFile(*path);
  if (!bytes) return nullptr;
  auto rows = base::parseJson(*bytes);
  if (!rows || !rows->is_array() || rows->empty()) return nullptr;
  return std::move(*rows);
}

void TVLCitySelectPickerView::getAllDate() {
  // Loading runs only when all three lists are empty. A later call only moves the choice back to
  // the first province, and a file that failed while the others loaded is not tried again.
  if (provicesArray_.empty() && citiesArray_.empty() && districeArray_.empty()) {
    initArrays();
    for (const auto& row : getCitiesDataFromLocalFileName("provices")) {
      auto entry = std::make_shared<province>();
      entry->name = rowName(row, "name");
      entry->provinceID = rowID(row, "ProID");
      provicesArray_.push_back(std::move(entry));
    }
    for (const auto& row : getCitiesDataFromLocalFileName("city")) {
      auto entry = std::make_shared<city>();
      entry->name = rowName(row, "name");
      // A city's ProID names its parent and its CityID is its own id; districts point back to that
      // id through their CityID.
      entry->superID = rowID(row, "ProID");
      entry->citySort = rowID(row, "CityID");
      citiesArray_.push_back(std::move(entry));
    }
    for (const auto& row : getCitiesDataFromLocalFileName("district")) {
      auto entry = std::make_shared<district>();
      // Districts keep their name under DisName and have no id of their own.
      entry->name = rowName(row, "DisName");
      entry->superID = rowID(row, "CityID");
      districeArray_.push_back(std::move(entry));
    }
  }
  if (!provicesArray_.empty()) {
    firstProvince_ = provicesArray_.front();
    getCitiesAndDistrictsArrayWithProvinceID(firstProvince_->provinceID);
  }
}

void TVLCitySelectPickerView::getCitiesAndDistrictsArrayWithProvinceID(long long provinceID) {
  // The district list follows the province's first city, or stays empty when the province has no
  // cities.
  currentCitiesArray_ = rowsUnder(citiesArray_, provinceID);
  firstCity_ = firstOf(currentCitiesArray_);
  currentDistriceArray_.clear();
  if (firstCity_) currentDistriceArray_ = rowsUnder(districeArray_, firstCity_->citySort);
  firstDistrict_ = firstOf(currentDistriceArray_);
  setSelectedText();
  pickerView()->reloadAllComponents();
  // The city and district wheels go back to row 0 to match firstCity_ and firstDistrict_, which
  // are the first entries of their lists.
  pickerView()->selectRow(0, kCityColumn, false);
  pickerView()->selectRow(0, kDistrictColumn, false);
}

void TVLCitySelectPickerView::getDistrictsByCityID(long long cityID) {
  // Unlike the province path, this sets neither firstCity_ nor the text; callers do both.
  currentDistriceArray_ = rowsUnder(districeArray_, cityID);
  firstDistrict_ = firstOf(currentDistriceArray_);
  pickerView()->reloadComponent(kDistrictColumn);
  pickerView()->selectRow(0, kDistrictColumn, false);
}

void TVLCitySelectPickerView::resetPickerView() {
  // Only the wheel positions move. The lists are not refilled, so the city and district wheels
  // keep the rows of the current province.
  for (long component : {kProvinceColumn, kCityColumn, kDistrictColumn}) {
    pickerView()->selectRow(0, component, true);
  }
}

std::optional<TVLCitySelectPickerView::StoredPlace> TVLCitySelectPickerView::placeWithoutProvince(
    const std::string& cityName, const std::optional<std::string>& districtName) const {
  auto provinceRowOf = [&](long long provinceID) -> std::optional<long> {
    for (size_t i = 0; i < provicesArray_.size(); ++i) {
      if (provicesArray_[i]->provinceID == provinceID) return static_cast<long>(i);
    }
    return std::nullopt;
  };
  // The city is tried first. Its district is passed on unchecked and is looked up later among that
  // city's districts.
  if (auto row = lastRowNamed(citiesArray_, cityName)) {
    const city& found = *citiesArray_[static_cast<size_t>(*row)];
    if (auto provinceRow = provinceRowOf(found.superID)) {
      return StoredPlace{*provinceRow, found.name, districtName};
    }
  }
  if (isGiven(districtName)) return std::nullopt;
  // A district alone.
  if (auto row = lastRowNamed(districeArray_, cityName)) {
    const district& found = *districeArray_[static_cast<size_t>(*row)];
    // The district's superID is a CityID and is matched against each city's citySort; the first
    // owning city whose province exists wins.
    for (const auto& owner : citiesArray_) {
      if (owner->citySort != found.superID) continue;
      if (auto provinceRow = provinceRowOf(owner->superID)) {
        return StoredPlace{*provinceRow, owner->name, found.name};
      }
    }
  }
  return std::nullopt;
}

void TVLCitySelectPickerView::configCurrentShowWithProvince(
    const std::optional<std::string>& provinceName, const std::optional<std::string>& cityName,
    const std::optional<std::string>& districtName) {
  if (!isGiven(provinceName)) return;
  // A name that is not among the rows keeps its wheel on the first row, whose entry becomes
  // the choice, so the wheels and the choice agree.
  StoredPlace place{0, cityName.value_or(""), districtName};
  // For example, province "浙江" with city "杭州" finds 浙江省 by its bare form, and the city is then
  // looked up under it.
  if (auto row = lastRowNamed(provicesArray_, *provinceName)) {
    place.provinceRow = *row;
  } else if (auto found = placeWithoutProvince(place.city, districtName)) {
    // A hometown stored without its province ("杭州", "杭州 西湖区", "西湖区"), which the
    // profile hands over with the first name as province and city.
    place = *found;
  }
  // This is null only when there are no provinces; the city and district wheels then keep their
  // old lists.
  auto foundProvince = rowAt(provicesArray_, place.provinceRow);
  // This refill resets firstCity_ and firstDistrict_ and sets the text once; all of it is
  // overwritten below.
  if (foundProvince) getCitiesAndDistrictsArrayWithProvinceID(foundProvince->provinceID);
  // The city is searched only in the refilled list, so a city of another province falls back to
  // row 0.
  long cityRow = lastRowNamed(currentCitiesArray_, place.city).value_or(0);
  auto foundCity = rowAt(currentCitiesArray_, cityRow);
  // The district wheel always shows the districts of the city in the band.
  if (foundCity) getDistrictsByCityID(foundCity->citySort);
  long districtRow = 0;
  if (isGiven(place.district)) {
    districtRow = lastRowNamed(currentDistriceArray_, *place.district).value_or(0);
  }
  // The wheels move only after their lists are refilled, so each row index fits the column it is
  // set on.
  pickerView()->selectRow(place.provinceRow, kProvinceColumn, true);
  pickerView()->selectRow(cityRow, kCityColumn, true);
  pickerView()->selectRow(districtRow, kDistrictColumn, true);
  // firstProvince_ is kept when no province was found; the city and district become null when
  // their columns are empty.
  if (foundProvince) firstProvince_ = foundProvince;
  firstCity_ = foundCity;
  firstDistrict_ = rowAt(currentDistriceArray_, districtRow);

  // What "确认" gives is what the band shows, even untouched.
  setSelectedText();
}

void TVLCitySelectPickerView::setSelectedText() {
  const std::string provinceName = firstProvince_ ? firstProvince_->name : "";
  const std::string cityName = firstCity_ ? firstCity_->name : "";
  const std::string districtName = firstDistrict_ ? firstDistrict_->name : "";
  // The test compares names: 浙江省, 杭州市, 西湖区 gives all three, but a missing province and a missing
  // city are both "" and also take the short form.
  if (cityName == provinceName) {
    setSelectedItem(base::format("%@ %@", cityName, districtName));
  } else {
    setSelectedItem(base::format("%@ %@ %@", provinceName, cityName, districtName));
  }
}

std::shared_ptr<province> TVLCitySelectPickerView::rowEntry(long row, long component) const {
  switch (component) {
    case kProvinceColumn:
      return rowAt(provicesArray_, row);
    case kCityColumn:
      return rowAt(currentCitiesArray_, row);
    case kDistrictColumn:
      return rowAt(currentDistriceArray_, row);
    default:
      return nullptr;
  }
}

long TVLCitySelectPickerView::numberOfComponentsInPickerView(
    const std::shared_ptr<ui::PickerView>&) {
  return 3;
}

long TVLCitySelectPickerView::numberOfRowsInComponent(const std::shared_ptr<ui::PickerView>&,
                                                      long component) {
  switch (component) {
    case kProvinceColumn:
      return static_cast<long>(provicesArray_.size());
    case kCityColumn:
      return static_cast<long>(currentCitiesArray_.size());
    case kDistrictColumn:
      return static_cast<long>(currentDistriceArray_.size());
    default:
      return 0;
  }
}

std::optional<double> TVLCitySelectPickerView::widthForComponent(
    const std::shared_ptr<ui::PickerView>&, long) {
  // Each column gets a third of the screen width, not of the picker's own width.
  return ui::Screen::mainScreen().bounds().width() / 3;
}

std::optional<std::string> TVLCitySelectPickerView::titleForRow(
    const std::shared_ptr<ui::PickerView>&, long row, long component) {
  auto entry = rowEntry(row, component);
  if (!entry) return std::nullopt;
  return entry->name;
}

std::shared_ptr<ui::View> TVLCitySelectPickerView::viewForRow(
    const std::shared_ptr<ui::PickerView>& pickerView, long row, long component,
    const std::shared_ptr<ui::View>& view) {
  // A reused view is kept only when it is a Label. New labels are styled once here, and reused
  // ones just take the new text.
  auto label = std::dynamic_pointer_cast<ui::Label>(view);
  if (!label) {
    label = std::make_shared<ui::Label>();
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setBackgroundColor(ui::Color::whiteColor());
    label->setFont(ui::Font::boldSystemFontOfSize(14));
    label->setAdjustsFontSizeToFitWidth(true);
  }
  label->setText(titleForRow(pickerView, row, component).value_or(""));
  return label;
}

void TVLCitySelectPickerView::didSelectRow(const std::shared_ptr<ui::PickerView>&, long row,
                                           long component) {
  switch (component) {
    case kProvinceColumn:
      // The province path resets the city and district to their first rows. The city path only
      // refills the districts, which leaves firstDistrict_ on the first new district.
      firstProvince_ = rowAt(provicesArray_, row);
      if (firstProvince_) getCitiesAndDistrictsArrayWithProvinceID(firstProvince_->provinceID);
      break;
    case kCityColumn:
      firstCity_ = rowAt(currentCitiesArray_, row);
      if (firstCity_) getDistrictsByCityID(firstCity_->citySort);
      break;
    case kDistrictColumn:
      firstDistrict_ = rowAt(currentDistriceArray_, row);
      break;
    default:
      break;
  }
  // Every column change ends with the text refreshed, including a row out of range that nulls its
  // choice.
  setSelectedText();
}
