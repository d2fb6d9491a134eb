// The bottom sheet with three wheels, province, city and district, read from the bundle's
// "provices", "city" and "district" JSON files (once per picker). Turning a wheel refills the
// wheels to its right; selectedItem() holds the choice as "province city district" (the
// province left out when a city repeats its name, so a municipality reads "北京市 东城区").
// The profile editor shows the stored hometown with configCurrentShowWithProvince and takes
// selectedItem() on "确认". Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/value.h"
#include "tvl_ios/activity/shared/TVLCitySelectModels.h"
#include "tvl_ios/ui/lists/TVLPickerView.h"

class TVLCitySelectPickerView : public TVLPickerView {
 public:
  static std::shared_ptr<TVLCitySelectPickerView> create();

  // Loads the files when nothing is loaded yet, then goes back to the first province, its
  // first city and that city's first district.
  void getAllDate();
  // Row 0 in each wheel; the choice and the text stay.
  void resetPickerView();
  // Shows a stored choice (a missing or empty province name shows nothing). A name finds its
  // row as written, else without its administrative suffix ("上海" finds "上海市"). When the
  // province is none of the rows, the city is looked for among all cities (and, without a
  // district, among all districts) and shown under its province ("杭州" shows 浙江省 杭州市).
  // A name not found leaves its wheel on its first row; the district wheel shows the districts
  // of the city shown. The text is the band's, as after turning the wheels there.
  void configCurrentShowWithProvince(const std::optional<std::string>& provinceName,
                                     const std::optional<std::string>& cityName,
                                     const std::optional<std::string>& districtName);
  void getCitiesAndDistrictsArrayWithProvinceID(long long provinceID);
  void getDistrictsByCityID(long long cityID);
  // The rows of the bundle's "<name>.json" when it holds a non-empty array; null otherwise.
  base::Value getCitiesDataFromLocalFileName(const std::string& name) const;
  void initArrays();

  const std::vector<std::shared_ptr<province>>& provicesArray() const { return provicesArray_; }
  const std::vector<std::shared_ptr<city>>& citiesArray() const { return citiesArray_; }
  const std::vector<std::shared_ptr<district>>& districeArray() const { return districeArray_; }
  const std::vector<std::shared_ptr<city>>& currentCitiesArray() const {
    return currentCitiesArray_;
  }
  const std::vector<std::shared_ptr<district>>& currentDistriceArray() const {
    return currentDistriceArray_;
  }
  const std::shared_ptr<province>& firstProvince() const { return firstProvince_; }
  const std::shared_ptr<city>& firstCity() const { return firstCity_; }
  const std::shared_ptr<district>& firstDistrict() const { return firstDistrict_; }

  long numberOfComponentsInPickerView(const std::shared_ptr<ui::PickerView>& pickerView) override;
  long numberOfRowsInComponent(const std::shared_ptr<ui::PickerView>& pickerView,
                               long component) override;
  std::optional<double> widthForComponent(const std::shared_ptr<ui::PickerView>& pickerView,
                                          long component) override;
  std::optional<std::string> titleForRow(const std::shared_ptr<ui::PickerView>& pickerView,
                                         long row, long component) override;
  std::shared_ptr<ui::View> viewForRow(const std::shared_ptr<ui::PickerView>& pickerView, long row,
                                       long component,
                                       const std::shared_ptr<ui::View>& view) override;
  void didSelectRow(const std::shared_ptr<ui::PickerView>& pickerView, long row,
                    long component) override;

 private:
  TVLCitySelectPickerView() = default;

  // Where a stored name found outside the province wheel sits: the province's row, the names
  // of the city and district to show.
  struct StoredPlace {
    long provinceRow;
    std::string city;
    std::optional<std::string> district;
  };
  // The city named `cityName` with its province, the district to show under it being
  // `districtName`; without a district, else the district named `cityName` with its city and
  // province. Nullopt when none is found.
  std::optional<StoredPlace> placeWithoutProvince(
      const std::string& cityName, const std::optional<std::string>& districtName) const;
  // The row's entry of a wheel; null when there is none.
  std::shared_ptr<province> rowEntry(long row, long component) const;
  void setSelectedText();

  std::vector<std::shared_ptr<province>> provicesArray_;
  std::vector<std::shared_ptr<city>> citiesArray_;
  std::vector<std::shared_ptr<district>> districeArray_;
  std::vector<std::shared_ptr<city>> currentCitiesArray_;
  std::vector<std::shared_ptr<district>> currentDistriceArray_;
  std::shared_ptr<province> firstProvince_;
  std::shared_ptr<city> firstCity_;
  std::shared_ptr<district> firstDistrict_;
};
