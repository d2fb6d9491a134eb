#include "platform/ui/lists/picker_view.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/driving/ui/lists.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/scroll_view.h"

namespace ui {
namespace {

// Provinces, their cities and a fixed third wheel, as the application's region picker has.
class Regions : public PickerViewDataSource, public PickerViewDelegate {
 public:
  long numberOfComponentsInPickerView(const std::shared_ptr<PickerView>&) override { return 3; }
  long numberOfRowsInComponent(const std::shared_ptr<PickerView>& picker, long c) override {
    if (c == 0) return static_cast<long>(provinces.size());
    if (c == 1) return static_cast<long>(cities[province].size());
    return 40;
  }
  std::optional<double> rowHeightForComponent(const std::shared_ptr<PickerView>&, long) override {
    return 30;
  }
  std::optional<double> widthForComponent(const std::shared_ptr<PickerView>&, long c) override {
    return c == 2 ? 60.0 : 120.0;
  }
  std::optional<std::string> titleForRow(const std::shared_ptr<PickerView>&, long row,
                                         long c) override {
    if (c == 0) return provinces[row];
    if (c == 1) return cities[province][row];
    return std::nullopt;  // the third wheel gives views
  }
  std::shared_ptr<View> viewForRow(const std::shared_ptr<PickerView>&, long row, long c,
                                   const std::shared_ptr<View>& reusing) override {
    if (c != 2) return nullptr;
    auto label = std::dynamic_pointer_cast<Label>(reusing);
    if (label) {
      ++reused;
    } else {
      label = std::make_shared<Label>();
    }
    label->setText(std::to_string(row) + "号");
    return label;
  }
  void didSelectRow(const std::shared_ptr<PickerView>& picker, long row, long c) override {
    selections.emplace_back(row, c);
    if (c == 0) {
      province = row;
      picker->reloadComponent(1);
    }
  }

  std::vector<std::string> provinces = {"北京", "上海", "广东", "四川", "浙江", "江苏", "湖北"};
  std::vector<std::vector<std::string>> cities = {{"北京"},
                                                  {"上海"},
                                                  {"广州", "深圳", "珠海"},
                                                  {"成都", "绵阳"},
                                                  {"杭州", "宁波", "温州", "嘉兴"},
                                                  {"南京", "苏州"},
                                                  {"武汉"}};
  long province = 0;
  int reused = 0;
  std::vector<std::pair<long, long>> selections;
};

class PickerViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::make_shared<View>(Rect{0, 0, 375, 667});
    picker = std::make_shared<PickerView>(Rect{0, 451, 375, 216});
    root->addSubview(picker);
    regions = std::make_shared<Regions>();
    picker->setDataSource(regions);
    picker->setDelegate(regions);
    root->layoutIfNeeded();
  }
  std::string titleAt(long row, long component) {
    auto label = std::dynamic_pointer_cast<Label>(picker->viewForRow(row, component));
    return label ? label->text() : "(none)";
  }

  std::shared_ptr<View> root;
  std::shared_ptr<PickerView> picker;
  std::shared_ptr<Regions> regions;
};

TEST_F(PickerViewTest, WheelsShowTheDelegatesRowsAroundTheBand) {
  EXPECT_EQ(picker->numberOfComponents(), 3);
  EXPECT_EQ(picker->rowSizeForComponent(0), (Size{120, 30}));
  EXPECT_EQ(picker->rowSizeForComponent(2), (Size{60, 30}));
  // 120 + 5 + 120 + 5 + 60 = 310 wide, centred.
  EXPECT_EQ(picker->wheelForComponent(0)->frame(), (Rect{32, 0, 120, 216}));
  EXPECT_EQ(picker->wheelForComponent(2)->frame(), (Rect{282, 0, 60, 216}));
  for (long c = 0; c < 3; ++c) EXPECT_EQ(picker->selectedRowInComponent(c), 0);
  EXPECT_EQ(titleAt(0, 0), "北京");
  EXPECT_EQ(titleAt(2, 2), "2号");
  // Row 0 sits in the band, (216 - 30) / 2 = 93 from the top; rows down to 123 below it show.
  auto row0 = picker->viewForRow(0, 0);
  EXPECT_EQ(row0->convertRectToView(row0->bounds(), picker.get()), (Rect{32, 93, 120, 30}));
  EXPECT_EQ(titleAt(4, 0), "浙江");
  EXPECT_EQ(picker->viewForRow(5, 0), nullptr);
}

TEST_F(PickerViewTest, SpinningAWheelSelectsTheRowInTheBand) {
  driving::spinPicker(picker, 4, 0);
  EXPECT_EQ(picker->selectedRowInComponent(0), 4);
  EXPECT_EQ((regions->selections), (std::vector<std::pair<long, long>>{{4, 0}}));
  // The delegate reloaded the cities of 浙江.
  EXPECT_EQ(picker->numberOfRowsInComponent(1), 4);
  EXPECT_EQ(titleAt(0, 1), "杭州");

  driving::spinPicker(picker, 3, 1);
  EXPECT_EQ(picker->selectedRowInComponent(1), 3);
  // Going to a province with fewer cities keeps the city wheel inside its rows.
  driving::spinPicker(picker, 6, 0);
  EXPECT_EQ(picker->numberOfRowsInComponent(1), 1);
  EXPECT_EQ(picker->selectedRowInComponent(1), 0);
  EXPECT_EQ(regions->selections.back(), (std::pair<long, long>{6, 0}));

  // A drag that comes back to the same row selects nothing new.
  size_t heard = regions->selections.size();
  driving::Drag drag(picker->wheelForComponent(0));
  drag.moveBy({0, 40});
  drag.moveBy({0, -35});
  drag.end();
  EXPECT_EQ(regions->selections.size(), heard);
  EXPECT_EQ(picker->selectedRowInComponent(0), 6);

  // A long flick stops at the last row.
  driving::spinPicker(picker, 0, 2);
  driving::Drag flick(picker->wheelForComponent(2));
  flick.moveBy({0, -5000});
  flick.end();
  EXPECT_EQ(picker->selectedRowInComponent(2), 39);
  EXPECT_GT(regions->reused, 0);
}

// The mouse wheel of a desktop window: a notch turns a wheel by one row, which is selected and
// reported as after a drag, so the wheels that depend on it follow.
TEST_F(PickerViewTest, TheMouseWheelTurnsAWheelRowByRow) {
  auto provinces = std::dynamic_pointer_cast<ScrollView>(picker->wheelForComponent(0));
  ASSERT_NE(provinces, nullptr);
  struct Turn {
    double notches;
    long row;  // where the wheel rests after it
  };
  const Turn turns[] = {
      {1, 1},  // one notch towards the user: the next row
      {3, 4},  // 浙江
      // Parts of a notch (a touchpad) add up to whole rows; a turn back starts afresh.
      {-0.4, 4},
      {-0.4, 4},
      {-0.4, 3},
      {0.8, 3},
      {0.4, 4},
      // The ends stop it, and nothing of the turn past them is kept.
      {-50, 0},
      {-1, 0},
      {1, 1},
      {-1, 0},
  };
  for (const Turn& turn : turns) {
    provinces->scrollByWheel({0, turn.notches});
    EXPECT_EQ(picker->selectedRowInComponent(0), turn.row) << turn.notches;
    // At rest on the row, which sits in the band.
    auto view = picker->viewForRow(turn.row, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->convertRectToView(view->bounds(), picker.get()), (Rect{32, 93, 120, 30}));
  }
  EXPECT_EQ((regions->selections), (std::vector<std::pair<long, long>>{
                                       {1, 0}, {4, 0}, {3, 0}, {4, 0}, {0, 0}, {1, 0}, {0, 0}}));

  // The cities followed their province; no wheel turns while a finger holds it.
  provinces->scrollByWheel({0, 4});
  EXPECT_EQ(picker->numberOfRowsInComponent(1), 4);
  auto cities = std::dynamic_pointer_cast<ScrollView>(picker->wheelForComponent(1));
  driving::Drag drag(cities);
  drag.moveBy({0, -10});
  cities->scrollByWheel({0, 2});
  drag.end();
  EXPECT_EQ(picker->selectedRowInComponent(1), 0);
  cities->scrollByWheel({0, 2});
  EXPECT_EQ(picker->selectedRowInComponent(1), 2);
  EXPECT_EQ(titleAt(2, 1), "温州");
}

TEST_F(PickerViewTest, SelectingFromCodeMovesTheWheelSilently) {
  picker->selectRow(5, 0, true);
  EXPECT_EQ(picker->selectedRowInComponent(0), 5);
  EXPECT_EQ(titleAt(5, 0), "江苏");
  picker->selectRow(99, 2, false);
  EXPECT_EQ(picker->selectedRowInComponent(2), 39);
  EXPECT_TRUE(regions->selections.empty());
  EXPECT_EQ(picker->selectedRowInComponent(7), -1);

  regions->provinces.resize(3);
  picker->reloadAllComponents();
  EXPECT_EQ(picker->numberOfRowsInComponent(0), 3);
  EXPECT_EQ(picker->selectedRowInComponent(0), 2);
}

TEST_F(PickerViewTest, TheSelectionIndicatorFramesTheBand) {
  const View* lines[2] = {nullptr, nullptr};
  int found = 0;
  for (const auto& sub : picker->subviews()) {
    if (sub->frame().height() < 1 && found < 2) lines[found++] = sub.get();
  }
  ASSERT_EQ(found, 2);
  EXPECT_EQ(lines[0]->frame().maxY(), 93);
  EXPECT_EQ(lines[1]->frame().minY(), 123);
  picker->setShowsSelectionIndicator(false);
  EXPECT_TRUE(lines[0]->isHidden());
}

}  // namespace
}  // namespace ui
