// The province, city and district sheet: filling the wheels, the choice text, showing a stored
// choice, on small files of its own and on the bundled lists; a rendered sheet.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/renderer.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/activity/shared/TVLCitySelectPickerView.h"
#include "tvl_ios/activity/shared/TVLPlaceNameMatch.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

constexpr long kProvinces = 0, kCities = 1, kDistricts = 2;

class Editor : public TVLPickerViewDelegate {
 public:
  void selectedItem(const std::shared_ptr<ui::PickerView>&,
                    const std::optional<std::string>& item) override {
    confirmed = item;
  }
  std::optional<std::string> confirmed;
};

class CitySelectPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = base::testing::installManualClock();
    screen = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 667));
    screen->setBackgroundColor(ui::Color::whiteColor());
    auto bar = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 64));
    bar->setBackgroundColor(rgbColor(43, 43, 54));
    screen->addSubview(bar);
  }
  void TearDown() override { base::Settings::shared().unset("resources.dir"); }

  // Small files of the test's own: ids as numbers and numeric texts alike.
  void useSmallFiles(bool withCityFile = true) {
    const std::string dir = tvltest::home() + "/res";
    std::filesystem::create_directories(dir);
    write(
        dir + "/provices.json",
        R"([{"name":"浙江省","ProID":33},{"name":"北京市","ProID":"11"},)"
        R"({"name":"空省","ProID":99},{"name":"海南省","ProID":46},{"name":"浙江省","ProID":34}])");
    if (withCityFile) {
      write(
          dir + "/city.json",
          R"([{"name":"杭州市","ProID":"33","CityID":"3301"},{"name":"宁波市","ProID":33,"CityID":3302},)"
          R"({"name":"北京市","ProID":11,"CityID":1101},{"name":"三沙市","ProID":46,"CityID":4603},)"
          R"({"name":"海口市","ProID":46,"CityID":4601},{"name":"合肥市","ProID":34,"CityID":3401}])");
    }
    write(
        dir + "/district.json",
        R"([{"DisName":"上城区","CityID":3301},{"DisName":"西湖区","CityID":"3301"},)"
        R"({"DisName":"海曙区","CityID":3302},{"DisName":"东城区","CityID":1101},)"
        R"({"DisName":"西城区","CityID":1101},{"DisName":"龙华区","CityID":4601},{"CityID":3401}])");
    base::Settings::shared().set("resources.dir", dir);
  }
  static void write(const std::string& path, const std::string& text) {
    ASSERT_TRUE(base::writeFileAtomically(path, text));
  }

  std::shared_ptr<TVLCitySelectPickerView> makeSheet() {
    auto sheet = TVLCitySelectPickerView::create();
    sheet->setDelegate(editor);
    screen->addSubview(sheet);
    tvltest::settle(*clock, 0.1);
    return sheet;
  }
  // What the profile editor does when the hometown row is tapped.
  void showHometown(TVLCitySelectPickerView& sheet, const std::string& hometown) {
    sheet.getAllDate();
    sheet.show();
    sheet.resetPickerView();
    if (hometown == "呀，我的家乡") return;
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t blank; (blank = hometown.find(' ', start)) != std::string::npos;
         start = blank + 1) {
      parts.push_back(hometown.substr(start, blank - start));
    }
    parts.push_back(hometown.substr(start));
    if (parts.size() == 1) sheet.configCurrentShowWithProvince(parts[0], parts[0], std::nullopt);
    if (parts.size() == 2) sheet.configCurrentShowWithProvince(parts[0], parts[0], parts[1]);
    if (parts.size() == 3) sheet.configCurrentShowWithProvince(parts[0], parts[1], parts[2]);
  }
  static std::string shown(TVLCitySelectPickerView& sheet, long component) {
    long row = sheet.pickerView()->selectedRowInComponent(component);
    if (row < 0) return "";
    return sheet.titleForRow(sheet.pickerView(), row, component).value_or("");
  }
  static long rows(TVLCitySelectPickerView& sheet, long component) {
    return sheet.pickerView()->numberOfRowsInComponent(component);
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<ui::View> screen;
  std::shared_ptr<Editor> editor = std::make_shared<Editor>();
};

TEST_F(CitySelectPickerTest, ReadsTheFilesOnceAndFillsTheWheelsByTheirIds) {
  useSmallFiles();
  auto sheet = makeSheet();
  sheet->getAllDate();
  ASSERT_EQ(sheet->provicesArray().size(), 5u);
  EXPECT_EQ(sheet->provicesArray()[1]->provinceID, 11);  // numeric text
  EXPECT_EQ(sheet->citiesArray()[0]->citySort, 3301);
  EXPECT_EQ(sheet->districeArray()[6]->name, "");  // no name: empty text
  EXPECT_EQ(sheet->pickerView()->rowSizeForComponent(kCities), ui::Size(125, 30));
  EXPECT_EQ(rows(*sheet, kCities), 2);
  EXPECT_EQ(rows(*sheet, kDistricts), 2);
  EXPECT_EQ(sheet->selectedItem(), "浙江省 杭州市 上城区");

  // Later calls keep what was read and go back to the first province.
  base::Settings::shared().set("resources.dir", tvltest::home() + "/nowhere");
  sheet->didSelectRow(sheet->pickerView(), 1, kProvinces);
  sheet->getAllDate();
  EXPECT_EQ(sheet->provicesArray().size(), 5u);
  EXPECT_EQ(sheet->selectedItem(), "浙江省 杭州市 上城区");
  EXPECT_EQ(sheet->firstDistrict()->name, "上城区");
}

TEST_F(CitySelectPickerTest, ChoiceTextForEachKindOfRow) {
  useSmallFiles();
  auto sheet = makeSheet();
  sheet->getAllDate();
  sheet->show();
  struct Case {
    long province;  // row of the province wheel spun to
    long city;      // -1: leave the city wheel as the province left it
    const char* text;
    long cityRows, districtRows;
  };
  const Case cases[] = {
      {3, -1, "海南省 三沙市 ", 2, 0},       // first city without districts
      {3, 1, "海南省 海口市 龙华区", 2, 1},  // the next city has one
      {2, -1, "空省  ", 0, 0},               // a province without cities
      {1, -1, "北京市 东城区", 1, 2},        // the city repeats the province
      {4, -1, "浙江省 合肥市 ", 1, 1},       // a district row without a name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ui::driving::spinPicker(sheet->pickerView(), c.province, kProvinces);
    if (c.city >= 0) ui::driving::spinPicker(sheet->pickerView(), c.city, kCities);
    EXPECT_EQ(sheet->selectedItem(), c.text);
    EXPECT_EQ(rows(*sheet, kCities), c.cityRows);
    EXPECT_EQ(rows(*sheet, kDistricts), c.districtRows);
  }
  ui::driving::tapView(sheet->confirmButton());
  EXPECT_EQ(editor->confirmed, "浙江省 合肥市 ");
}

TEST(PlaceNameMatchTest, BareNamesMatchTheirFullNamesOnly) {
  struct Case {
    const char* stored;
    const char* listed;
    bool bare;
  } cases[] = {
      {"上海", "上海市", true},
      {"广东", "广东省", true},
      {"天河", "天河区", true},
      {"巫溪", "巫溪县", true},
      {"锡林郭勒", "锡林郭勒盟", true},
      {"大兴安岭", "大兴安岭地区", true},
      {"浦东", "浦东新区", true},
      {"神农架", "神农架林区", true},
      {"澳门", "澳门特别行政区", true},
      {"内蒙古", "内蒙古自治区", true},
      {"广西", "广西壮族自治区", true},
      {"新疆", "新疆维吾尔自治区", true},
      {"恩施", "恩施土家族苗族自治州", true},
      {"伊犁", "伊犁哈萨克自治州", true},
      {"双江", "双江拉祜族佤族布朗族傣族自治县", true},
      {"东乡", "东乡族自治县", true},
      {"莫力达瓦", "莫力达瓦达斡尔族自治旗", true},
      // Equal texts are the exact match's business; other words after the name are not suffixes.
      {"上海市", "上海市", false},
      {"", "上海市", false},
      {"上", "上海市", false},
      {"广州", "广州市区", false},
      {"恩施", "恩施土家族苗族", false},
      {"恩施", "恩施火星族自治州", false},
      {"上海市", "上海", false},
      {"杭州", "杭州湾新区管委会", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TVLPlaceNameIsBareFormOf(c.stored, c.listed), c.bare)
        << c.stored << " / " << c.listed;
  }
}

TEST_F(CitySelectPickerTest, ShowsAStoredHometown) {
  useSmallFiles();
  auto sheet = makeSheet();
  struct Case {
    const char* hometown;
    const char* province;
    const char* city;
    const char* district;
    const char* text;
  };
  const Case cases[] = {
      // The placeholder leaves the first province, city and district.
      {"呀，我的家乡", "浙江省", "杭州市", "上城区", "浙江省 杭州市 上城区"},
      {"北京市", "北京市", "北京市", "东城区", "北京市 东城区"},
      {"北京市 西城区", "北京市", "北京市", "西城区", "北京市 西城区"},
      // Two provinces of that name: the last one (no 杭州市 there, so its first city).
      {"浙江省 杭州市 西湖区", "浙江省", "合肥市", "", "浙江省 合肥市 "},
      // Unknown names keep their wheels on the first row; the text is what the band shows.
      {"火星 北城 南区", "浙江省", "杭州市", "上城区", "浙江省 杭州市 上城区"},
      {"北京市 北京市 南区", "北京市", "北京市", "东城区", "北京市 东城区"},
      // A city or district stored without its province shows under it; the district wheel
      // holds the districts of the city shown.
      {"杭州", "浙江省", "杭州市", "上城区", "浙江省 杭州市 上城区"},
      {"宁波", "浙江省", "宁波市", "海曙区", "浙江省 宁波市 海曙区"},
      {"海口 龙华区", "海南省", "海口市", "龙华区", "海南省 海口市 龙华区"},
      {"西湖", "浙江省", "杭州市", "西湖区", "浙江省 杭州市 西湖区"},
      {"火星 宁波 海曙区", "浙江省", "宁波市", "海曙区", "浙江省 宁波市 海曙区"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hometown);
    showHometown(*sheet, c.hometown);
    EXPECT_EQ(shown(*sheet, kProvinces), c.province);
    EXPECT_EQ(shown(*sheet, kCities), c.city);
    EXPECT_EQ(shown(*sheet, kDistricts), c.district);
    EXPECT_EQ(sheet->selectedItem(), c.text);
    EXPECT_EQ(sheet->firstProvince()->name, c.province);
  }

  // Turning only the district wheel after a stored choice.
  showHometown(*sheet, "海南省 海口市 龙华区");
  EXPECT_EQ(shown(*sheet, kCities), "海口市");
  showHometown(*sheet, "北京市 东城区");
  ui::driving::spinPicker(sheet->pickerView(), 1, kDistricts);
  EXPECT_EQ(sheet->selectedItem(), "北京市 西城区");
  sheet->configCurrentShowWithProvince("", "杭州市", "西湖区");  // no province: nothing
  sheet->configCurrentShowWithProvince(std::nullopt, "杭州市", "西湖区");
  EXPECT_EQ(sheet->selectedItem(), "北京市 西城区");
}

TEST_F(CitySelectPickerTest, MissingOrUnreadableFilesLeaveTheirWheelsEmpty) {
  useSmallFiles(false);
  auto sheet = makeSheet();
  sheet->getAllDate();
  for (long province = 0; province < 5; ++province) {
    sheet->didSelectRow(sheet->pickerView(), province, kProvinces);
    EXPECT_EQ(rows(*sheet, kCities), 0);
    EXPECT_EQ(rows(*sheet, kDistricts), 0);
  }
  EXPECT_EQ(sheet->selectedItem(), "浙江省  ");
  // A fragment, an empty array, an object and broken text give nothing.
  const std::string dir = tvltest::home() + "/res";
  for (const char* text : {"\"杭州市\"", "[]", "{\"name\":\"杭州市\"}", "[{"}) {
    write(dir + "/city.json", text);
    EXPECT_TRUE(sheet->getCitiesDataFromLocalFileName("city").is_null()) << text;
  }
  EXPECT_TRUE(sheet->getCitiesDataFromLocalFileName("nothing").is_null());
}

TEST_F(CitySelectPickerTest, BundledListsRoundTripHometowns) {
  auto sheet = makeSheet();
  sheet->getAllDate();
  EXPECT_EQ(sheet->selectedItem(), "北京市 东城区");
  EXPECT_GE(sheet->provicesArray().size(), 34u);
  struct Case {
    const char* hometown;
    const char* wheels;  // the three wheels' rows, joined by blanks
  };
  const Case cases[] = {
      {"浙江省 杭州市 西湖区", "浙江省 杭州市 西湖区"},
      {"北京市 东城区", "北京市 北京市 东城区"},
      {"重庆市 巫溪县", "重庆市 重庆市 巫溪县"},  // a county of the merged city
      {"香港特别行政区 九龙 观塘区", "香港特别行政区 九龙 观塘区"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hometown);
    sheet->hidden();
    showHometown(*sheet, c.hometown);
    EXPECT_EQ(
        shown(*sheet, kProvinces) + " " + shown(*sheet, kCities) + " " + shown(*sheet, kDistricts),
        c.wheels);
    ui::driving::tapView(sheet->confirmButton());
    EXPECT_EQ(editor->confirmed, c.hometown);
  }
  // Stored bare names find the lists' full ones.
  const Case bare[] = {
      {"上海", "上海市 上海市 黄浦区"},
      {"上海 浦东新区", "上海市 上海市 浦东新区"},
      {"上海 浦东", "上海市 上海市 浦东新区"},
      {"广东 广州 天河区", "广东省 广州市 天河区"},
      {"广东 广州 天河", "广东省 广州市 天河区"},
      {"广西 桂林 龙胜", "广西壮族自治区 桂林市 龙胜各族自治县"},
      {"新疆 伊犁 察布查尔", "新疆维吾尔自治区 伊犁哈萨克自治州 察布查尔锡伯自治县"},
      {"内蒙古 呼伦贝尔 鄂伦春", "内蒙古自治区 呼伦贝尔市 鄂伦春自治旗"},
      {"湖北 恩施 恩施", "湖北省 恩施土家族苗族自治州 恩施市"},
      {"甘肃 临夏 东乡", "甘肃省 临夏回族自治州 东乡族自治县"},
      {"香港 九龙 观塘", "香港特别行政区 九龙 观塘区"},
      {"黑龙江 大兴安岭 漠河", "黑龙江省 大兴安岭地区 漠河市"},
      // Without the province.
      {"杭州", "浙江省 杭州市 上城区"},
      {"温州 瓯海区", "浙江省 温州市 瓯海区"},
      {"鹿城区", "浙江省 温州市 鹿城区"},
  };
  for (const auto& c : bare) {
    SCOPED_TRACE(c.hometown);
    sheet->hidden();
    showHometown(*sheet, c.hometown);
    EXPECT_EQ(
        shown(*sheet, kProvinces) + " " + shown(*sheet, kCities) + " " + shown(*sheet, kDistricts),
        c.wheels);
  }

  // Spinning by hand to a city gives the same text as the stored form.
  showHometown(*sheet, "浙江省 杭州市 上城区");
  ui::driving::spinPicker(sheet->pickerView(), 1, kDistricts);
  EXPECT_EQ(shown(*sheet, kDistricts), "拱墅区");
  EXPECT_EQ(sheet->selectedItem(), "浙江省 杭州市 拱墅区");

  tvltest::settle(*clock, 0.3);
  auto label = std::dynamic_pointer_cast<ui::Label>(sheet->pickerView()->viewForRow(
      sheet->pickerView()->selectedRowInComponent(kProvinces), kProvinces));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "浙江省");
  EXPECT_TRUE(label->adjustsFontSizeToFitWidth());
  ASSERT_TRUE(ui::Renderer::writePNG(*screen, tvltest::artifactDir() + "/city_select_picker.png"));
}

}  // namespace
