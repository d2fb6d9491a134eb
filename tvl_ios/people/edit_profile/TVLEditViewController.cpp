/*
 * Runs the profile editor screen: a four-section table of avatar, photos, five basic rows and
 * seven further rows. It works over a TVLEditProfileDraft built once from the record in
 * viewDidLoad. The options answer fills the industry and salary lists and builds every picker;
 * until it arrives, taps on option rows do nothing. Picker choices and row edits write the draft
 * and basicInfoAry_, the basic section's display texts, which the row builders read back whenever
 * rows are rebuilt. Growing text rows record their measured heights in inputHeightDict_ and are
 * reloaded when those heights change.
 */
#include "tvl_ios/people/edit_profile/TVLEditViewController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/people/edit_profile/TVLEditOptionTableViewCell.h"
#include "tvl_ios/people/edit_profile/TVLEditPersonalInfoViewCell.h"
#include "tvl_ios/people/edit_profile/TVLPersonalInfoAvatarCell.h"
#include "tvl_ios/people/photo_pager/TVLDeletePhotoViewController.h"
#include "tvl_ios/people/shared/TVLPhotoGeometry.h"
#include "tvl_ios/screen/TVLBaseNavigationBarView.h"
#include "tvl_ios/ui/feedback/UIViewController+HUD.h"
#include "tvl_ios/ui/text/NSDate+Utilities.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr const char* kAvatarCellId = "personalInfoAvatarCellReuseIdentifer";
constexpr const char* kPhotoCellId = "kShowPhotoCellReuseIdentifer";
constexpr const char* kNicknameCellId = "basicInfoCellReuseIdentifer";
constexpr const char* kOptionCellId = "optionCellReuseIdentifer";
constexpr const char* kTextCellId = "personalIntroductionsCellReuseIdentifer";
constexpr double kAvatarRowHeight = 85;
// The height of every row that is neither the avatar, the photos nor a growing text row.
constexpr double kRowHeight = 45;
constexpr double kFooterHeight = 104;
// The nickname field's limit, in bytes rather than characters.
constexpr long kNicknameBytes = 24;
// An index into heighAry_, which starts at 150cm, so 150 + 20 = 170.
constexpr long kDefaultHeightRow = 20;  // 170cm
// The second entry of the job or salary list; startRow clamps it to 0 for a one-entry list.
constexpr long kDefaultOptionRow = 1;

ui::Color valueColor() {
  return rgbColor(43, 43, 54);
}

struct OptionRow {
  ui::IndexPath indexPath;
  const char* title;
  const char* placeholder;
};

// Both decides which rows cellForRowAtIndexPath builds as option rows and gives each its title and
// placeholder.
constexpr OptionRow kOptionRows[] = {
    {TVLEditViewController::kBirthdayRow, "生日", "您的生日呢？"},
    {TVLEditViewController::kHeightRow, "身高", "晒出你的身高"},
    {TVLEditViewController::kHometownRow, "来自", TVLEditViewController::kHometownPlaceholder},
    {TVLEditViewController::kIndustryRow, "行业", "哪怕是搬砖的呢"},
    {TVLEditViewController::kSalaryRow, "月薪", "你随意"},
};

// A growing text row and the copy's text it edits.
struct TextRow {
  ui::IndexPath indexPath;
  const char* title;
  const char* placeholder;
  long limit;
  // A member pointer, so one code path reads and writes whichever draft text a row edits.
  std::string TVLEditProfileDraft::*field;
};

// Limits are in bytes. The first entry, the signature, also belongs to the basic section, so
// textRowChanged and textRow single it out by index 0.
const TextRow kTextRows[] = {
    {{2, 4}, "签名", "差一个有趣的签名", 36, &TVLEditProfileDraft::signature},
    {{3, 1}, "公司", "所在公司", 30, &TVLEditProfileDraft::company},
    {{3, 2}, "职业/职务", "工作职称", 36, &TVLEditProfileDraft::duties},
    {{3, 3}, "学校", "美丽的学校", 60, &TVLEditProfileDraft::university},
    {{3, 5}, "爱好", "有空都干嘛呢", 36, &TVLEditProfileDraft::interest},
    {{3, 6}, "个人简介", "个人简介", 400, &TVLEditProfileDraft::introduction},
};

template <class Row, size_t N>
const Row* rowAt(const Row (&rows)[N], const ui::IndexPath& indexPath) {
  // A linear search; nullptr when no entry has this index path.
  for (const Row& row : rows) {
    if (row.indexPath == indexPath) return &row;
  }
  return nullptr;
}

// The basic section's entries.
enum BasicInfo : size_t { kNickname = 0, kBirthday, kHeight, kHometown, kSignature };

// Where a list picker starts: the row showing `value`, else `fallback` (kept inside the list).
long startRow(const std::vector<std::string>& rows, const std::string& value, long fallback) {
  auto found = std::find(rows.begin(), rows.end(), value);
  // An empty value always takes the fallback. For rows [a, b, c], value "b" gives 1 and an unknown
  // value with fallback 1 gives 1; for an empty list the clamp gives 0.
  if (!value.empty() && found != rows.end()) return found - rows.begin();
  return std::clamp<long>(fallback, 0, std::max<long>(0, static_cast<long>(rows.size()) - 1));
}

// `text` cut at each single blank ("a  b" has an empty middle part).
std::vector<std::string> partsAtBlanks(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  // "x y z" gives three parts; text without blanks gives one part; a trailing blank gives an empty
  // last part.
  for (size_t blank = text.find(' '); blank != std::string::npos; blank = text.find(' ', start)) {
    parts.push_back(text.substr(start, blank - start));
    start = blank + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

// Starts as an empty object, so without setDataSource fromRecord reads blanks and a "0" height.
TVLEditViewController::TVLEditViewController()
    : dataSource_(std::make_unique<base::Value>(base::Value::object())),
      picturesArray_(std::make_shared<TVLPhotoList>()) {
  setHidesBottomBarWhenPushed(true);
}

TVLEditViewController::~TVLEditViewController() = default;

// Has to be called before viewDidLoad, since initializedProperty reads the record only once.
void TVLEditViewController::setDataSource(base::Value record) {
  *dataSource_ = std::move(record);
}

const std::shared_ptr<TVLGetUserOptionsAPIManager>& TVLEditViewController::getUserOptionsManager() {
  return screenManager(getUserOptionsManager_);
}

const std::shared_ptr<TVLUpdatePersoninfoAPIManager>& TVLEditViewController::saveInfoManager() {
  return screenManager(saveInfoManager_);
}

// --- Set-up.

void TVLEditViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  // The draft and the photo list must exist before the table's data source is set, because every
  // row reads them.
  initializedProperty();
  setupNavigationBar();
  requestData();
  setupTableView();
}

void TVLEditViewController::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  // Paired with endPage in viewWillDisappear under the same page name.
  kits::UsageStatistics::shared().beginPage(kStatisticsPage);
}

void TVLEditViewController::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kStatisticsPage);
}

void TVLEditViewController::initializedProperty() {
  draft_ = TVLEditProfileDraft::fromRecord(*dataSource_);
  basicInfoAry_ = draft_.basicInfo();
  std::vector<TVLPhotoEntry> photos;
  // Entries that are not text are skipped; the rest keep their stored order.
  const base::Value& stored = base::member(*dataSource_, "userImgs");
  if (stored.is_array()) {
    for (const base::Value& address : stored) {
      if (address.is_string())
        photos.push_back(TVLPhotoListEntry::make(address.get<std::string>()));
    }
  }
  // Replaces the constructor's empty list.
  picturesArray_ = std::make_shared<TVLPhotoList>(std::move(photos));
  avatarImagePicker_ = TVLImagePicker::imagePicker();
  uploadPhoto_ = TVLQiniuUploadPhontos::create();
}

void TVLEditViewController::setupNavigationBar() {
  createNavBarViewTitle("个人信息", "", "保存", &TVLBaseViewController::backAction,
                        &TVLEditViewController::saveAction);
  // A negative left inset moves the save title 10 points to the left.
  superNavBarView()->rightButton()->setTitleEdgeInsets(ui::EdgeInsets{0, -10, 0, 0});
}

void TVLEditViewController::requestData() {
  getUserOptionsManager()->loadData();
}

void TVLEditViewController::setupTableView() {
  const double width = TVLScreenWidth();
  auto self = selfAs<TVLEditViewController>();
  // The table starts 64 points down and takes the view's full height.
  myTableView_ = std::make_shared<ui::TableView>(ui::Rect(0, 64, width, view()->bounds().height()),
                                                 ui::TableViewStyle::Grouped);
  myTableView_->setShowsVerticalScrollIndicator(false);
  myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  myTableView_->setDataSource(self);
  myTableView_->setDelegate(self);
  auto footer = std::make_shared<ui::View>(ui::Rect(0, 0, width, kFooterHeight));
  footer->setBackgroundColor(myTableView_->backgroundColor());
  myTableView_->setTableFooterView(footer);
  view()->addSubview(myTableView_);
}

// --- The options and the pickers.

void TVLEditViewController::optionsArrived() {
  const base::Value& data = getUserOptionsManager_->dataSurce();
  jobOptions_ = TVLProfileOptions::fromAnswer(data, "job");
  salaryOptions_ = TVLProfileOptions::fromAnswer(data, "salary");
  // The codes are looked up again for the texts currently shown, so a choice made before a
  // repeated answer keeps its code when the new lists still hold it.
  draft_.job = jobOptions_.valueFor(draft_.jobString);
  draft_.salary = salaryOptions_.valueFor(draft_.salaryString);
  heighAry_.clear();
  // 150 to 220 inclusive gives 71 entries, "150cm" to "220cm".
  for (int height = 150; height <= 220; ++height) {
    heighAry_.push_back(base::format("%dcm", height));
  }
  setupPickerView();
  // Set last, after the pickers exist, because showPicker trusts this flag to find them.
  optionsArrived_ = true;
}

std::shared_ptr<TVLPickerView> TVLEditViewController::listPicker(
    const std::vector<std::string>& rows, long row) {
  auto picker = TVLPickerView::create();
  picker->setDelegate(selfAs<TVLEditViewController>());
  picker->setDataSource(rows);
  // The rows are reloaded before selecting, so row must lie inside rows, as startRow ensures; an
  // empty list gets no selection.
  picker->pickerView()->reloadAllComponents();
  if (!rows.empty()) {
    picker->pickerView()->selectRow(row, 0, false);
    picker->setSelectedItem(rows[static_cast<size_t>(row)]);
  }
  view()->addSubview(picker);
  return picker;
}

void TVLEditViewController::setupPickerView() {
  // A second answer (a save asked again) builds the pickers afresh.
  for (const std::shared_ptr<ui::View>& old :
       {std::static_pointer_cast<ui::View>(datePickerView_),
        std::static_pointer_cast<ui::View>(heightPicker_),
        std::static_pointer_cast<ui::View>(jobPicker_),
        std::static_pointer_cast<ui::View>(salaryPicker_),
        std::static_pointer_cast<ui::View>(citiesSelectPickerView_)}) {
    if (old) old->removeFromSuperview();
  }
  auto self = selfAs<TVLEditViewController>();
  datePickerView_ = TVLDatePickerView::create();
  datePickerView_->setDelegate(self);
  datePickerView_->setPickerModel(ui::DatePickerMode::Date);
  // Birthdays run from 1930-01-01 to today.
  datePickerView_->datePicker()->setMinimumDate(convertDateFromString("1930-01-01"));
  datePickerView_->datePicker()->setMaximumDate(getLocalTimeNow(base::now()));
  const std::string& birthday = basicInfoAry_[kBirthday];
  std::optional<double> start = birthday.empty() ? std::nullopt : convertDateFromString(birthday);
  datePickerView_->datePicker()->setDate(
      start.value_or(convertDateFromString("1990-01-01").value_or(0)));
  view()->addSubview(datePickerView_);

  const std::string& height = basicInfoAry_[kHeight];
  // No height, or "0cm", starts at index 20 (170cm); "172cm" starts at 22; a height not in the
  // list also falls back to 20.
  heightPicker_ = listPicker(heighAry_, (height.empty() || height == "0cm")
                                            ? kDefaultHeightRow
                                            : startRow(heighAry_, height, kDefaultHeightRow));
  jobPicker_ = listPicker(jobOptions_.descs,
                          startRow(jobOptions_.descs, draft_.jobString, kDefaultOptionRow));
  salaryPicker_ = listPicker(
      salaryOptions_.descs, startRow(salaryOptions_.descs, draft_.salaryString, kDefaultOptionRow));
  citiesSelectPickerView_ = TVLCitySelectPickerView::create();
  citiesSelectPickerView_->setDelegate(self);
  view()->addSubview(citiesSelectPickerView_);
}

void TVLEditViewController::showPicker(const ui::IndexPath& indexPath) {
  // Before the options arrive, a tap does nothing.
  if (!optionsArrived_) return;
  if (indexPath == kBirthdayRow) {
    // The birthday picker answers through its own selectedItem overload, so no editIndexPath_ is
    // needed here.
    view()->endEditing(true);
    datePickerView_->show();
  } else if (indexPath == kHeightRow) {
    // editIndexPath_ is what routes the list picker's answer to this row.
    editIndexPath_ = indexPath;
    heightPicker_->show();
    view()->endEditing(true);
  } else if (indexPath == kHometownRow) {
    view()->endEditing(true);
    citiesSelectPickerView_->getAllDate();
    citiesSelectPickerView_->show();
    editIndexPath_ = indexPath;
    citiesSelectPickerView_->resetPickerView();
    const std::string& hometown = basicInfoAry_[kHometown];
    // A placeholder is not a place, so the picker then keeps its reset state.
    if (hometown != kHometownPlaceholder) {
      std::vector<std::string> parts = partsAtBlanks(hometown);
      // One part fills both province and city; two parts use the first as province and city and
      // the second as the last level; three parts map one to one; four or more leave the picker
      // reset.
      if (parts.size() == 1) {
        citiesSelectPickerView_->configCurrentShowWithProvince(parts[0], parts[0], std::nullopt);
      } else if (parts.size() == 2) {
        citiesSelectPickerView_->configCurrentShowWithProvince(parts[0], parts[0], parts[1]);
      } else if (parts.size() == 3) {
        citiesSelectPickerView_->configCurrentShowWithProvince(parts[0], parts[1], parts[2]);
      }
    }
  } else if (indexPath == kIndustryRow || indexPath == kSalaryRow) {
    view()->endEditing(true);
    (indexPath == kIndustryRow ? jobPicker_ : salaryPicker_)->show();
    editIndexPath_ = indexPath;
  }
}

void TVLEditViewController::selectedItem(const std::shared_ptr<ui::DatePicker>&,
                                         const std::string& item) {
  // Keeps at most the first 10 UTF-16 units of the picker's text.
  draft_.birthday = base::utf16Prefix(item, 10);
  basicInfoAry_[kBirthday] = draft_.birthday;
  showChosen(kBirthdayRow, draft_.birthday);
}

void TVLEditViewController::selectedItem(const std::shared_ptr<ui::PickerView>&,
                                         const std::optional<std::string>& item) {
  // No choice, or no list row being edited, changes nothing.
  if (!item || !editIndexPath_) return;
  const ui::IndexPath row = *editIndexPath_;
  if (row == kHeightRow) {
    // "172cm" gives "172"; without "cm", find returns npos and the whole text is kept.
    const size_t cm = item->find("cm");
    draft_.height = item->substr(0, cm);
    basicInfoAry_[kHeight] = *item;
  } else if (row == kHometownRow) {
    draft_.hometown = *item;
    basicInfoAry_[kHometown] = *item;
  } else if (row == kIndustryRow) {
    // nullopt when the choice is missing from the current list; optionsChosen then stops the save
    // and asks for a new choice.
    draft_.job = jobOptions_.valueFor(*item);
    draft_.jobString = *item;
  } else if (row == kSalaryRow) {
    draft_.salary = salaryOptions_.valueFor(*item);
    draft_.salaryString = *item;
  }
  // Only a visible row is updated here; a row off screen rebuilds itself from the draft later.
  showChosen(row, *item);
}

void TVLEditViewController::showChosen(const ui::IndexPath& indexPath, const std::string& text) {
  auto cell = std::dynamic_pointer_cast<TVLEditOptionTableViewCell>(
      myTableView_->cellForRowAtIndexPath(indexPath));
  if (!cell) return;
  cell->descriptionLabel()->setText(text);
  cell->descriptionLabel()->setTextColor(valueColor());
}

// --- Photos.

void TVLEditViewController::deleteImageAtIndex(long index,
                                               const std::shared_ptr<TVLPhotoList>& images) {
  auto pager = std::make_shared<TVLDeletePhotoViewController>();
  pager->setArr(images);
  pager->setIndex(index);
  std::weak_ptr<TVLEditViewController> weak = selfAs<TVLEditViewController>();
  pager->setDeletePhotoBlock([weak](const std::vector<TVLPhotoEntry>& deleted) {
    auto self = weak.lock();
    if (!self) return;
    self->picturesArray_->removeEntries(deleted);
    // The whole table is reloaded, because the photo section's height depends on the photo count.
    if (self->myTableView_) self->myTableView_->reloadData();
  });
  if (auto navigation = navigationController()) navigation->pushViewController(pager, true);
}

// --- Text rows.

void TVLEditViewController::textRowChanged(const ui::IndexPath& indexPath,
                                           const std::string& text) {
  const TextRow* row = rowAt(kTextRows, indexPath);
  if (!row) return;
  draft_.*(row->field) = text;
  // The signature also shows in the basic section, so its display text follows.
  if (indexPath == kTextRows[0].indexPath) basicInfoAry_[kSignature] = text;
  // The height callback carries no row, so the row being edited is remembered here.
  editIndexPath2_ = indexPath;
  // Records 35 only the first time; later heights come from textFieldFrameChangedToHeight.
  inputHeightDict_.try_emplace(indexPath, TVLEditPersonalIntroductionsCell::kMinimumTextHeight);
}

void TVLEditViewController::textFieldFrameChangedToHeight(double height) {
  if (!editIndexPath2_ || !myTableView_) return;
  // Becomes the row's origHeight when it is configured again, so the reloaded row does not report
  // the same height twice.
  inputHeightDict_[*editIndexPath2_] = height;
  auto textViewAt = [this](const ui::IndexPath& indexPath) -> std::shared_ptr<ui::TextView> {
    auto row = std::dynamic_pointer_cast<TVLEditPersonalIntroductionsCell>(
        myTableView_->cellForRowAtIndexPath(indexPath));
    return row ? row->contentTextView : nullptr;
  };
  // A line break has ended the editing before the row grows for it; only typing goes on.
  std::shared_ptr<ui::TextView> before = textViewAt(*editIndexPath2_);
  std::optional<ui::Range> caret;
  if (before && before->isFirstResponder()) caret = before->selectedRange();
  myTableView_->reloadRowsAtIndexPaths({*editIndexPath2_}, ui::TableViewRowAnimation::Automatic);
  std::shared_ptr<ui::TextView> after = textViewAt(*editIndexPath2_);
  // The caret is restored only if the row was being edited and the rebuilt view takes focus again.
  if (!caret || !after || !after->becomeFirstResponder()) return;
  after->setSelectedRange(*caret);
}

// --- The table.

std::optional<long> TVLEditViewController::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  return 4;
}

long TVLEditViewController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                  long section) {
  static constexpr long kRows[] = {1, 1, 5, 7};
  // A section outside 0 to 3 gets no rows.
  return section >= 0 && section < 4 ? kRows[section] : 0;
}

std::shared_ptr<ui::TableViewCell> TVLEditViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  std::shared_ptr<ui::TableViewCell> cell;
  if (indexPath.section == 0) {
    cell = avatarRow();
  } else if (indexPath.section == 1) {
    cell = photoRow();
  } else if (indexPath == ui::IndexPath{2, 0}) {
    cell = nicknameRow();
  } else if (rowAt(kOptionRows, indexPath)) {
    cell = optionRow(indexPath);
  } else {
    // Everything else in sections 2 and 3 must be a text row, as textRow expects a matching
    // kTextRows entry.
    cell = textRow(indexPath);
  }
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

std::shared_ptr<ui::TableViewCell> TVLEditViewController::avatarRow() {
  auto cell = std::dynamic_pointer_cast<TVLPersonalInfoAvatarCell>(
      myTableView_->dequeueReusableCellWithIdentifier(kAvatarCellId));
  if (!cell) cell = std::make_shared<TVLPersonalInfoAvatarCell>(kAvatarCellId);
  cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  std::weak_ptr<TVLEditViewController> weak = selfAs<TVLEditViewController>();
  // Rebound on every configuration, holding the screen only weakly.
  cell->setUploadPhotoBlock([weak] {
    if (auto self = weak.lock()) self->changeAvatar();
  });
  auto placeholder = ui::Image::imageNamed("personal_defaut_avatar.png");
  // A picked picture takes precedence over the address. Cancelling any pending load keeps a late
  // download from covering it.
  if (pickedAvatar_) {
    kits::cancelCurrentImageLoad(*cell->avatarImageView());
    cell->avatarImageView()->setImage(pickedAvatar_);
  } else {
    kits::setImageWithURL(cell->avatarImageView(), draft_.avatarString, placeholder);
  }
  return cell;
}

std::shared_ptr<ui::TableViewCell> TVLEditViewController::photoRow() {
  auto cell = std::dynamic_pointer_cast<TVLShowPhotoCell>(
      myTableView_->dequeueReusableCellWithIdentifier(kPhotoCellId));
  if (!cell) cell = std::make_shared<TVLShowPhotoCell>(kPhotoCellId);
  auto self = selfAs<TVLEditViewController>();
  std::weak_ptr<TVLEditViewController> weak = self;
  // The cell shares the list itself, so its edits show up in picturesArray_ directly.
  cell->setPictures(picturesArray_);
  cell->setSuperVC(self);
  cell->setDelegate(self);
  cell->setSelectedImagesBlock([weak] {
    auto self = weak.lock();
    if (self && self->myTableView_) {
      // Reloading the section makes heightForRowAtIndexPath recompute the height for the new photo
      // count.
      self->myTableView_->reloadSections({1}, ui::TableViewRowAnimation::Automatic);
    }
  });
  return cell;
}

std::shared_ptr<ui::TableViewCell> TVLEditViewController::nicknameRow() {
  auto cell = std::dynamic_pointer_cast<TVLEditPersonalInfoViewCell>(
      myTableView_->dequeueReusableCellWithIdentifier(kNicknameCellId));
  if (!cell) cell = std::make_shared<TVLEditPersonalInfoViewCell>(kNicknameCellId);
  cell->titleLabel()->setText("昵称");
  cell->descriptionTextField()->setPlaceholder("为您起一个响亮的昵称吧");
  // Refilled from the draft on each configuration, so a reused cell shows this screen's current
  // nickname.
  cell->descriptionTextField()->setText(draft_.userName);
  cell->setMaxInputNumber(kNicknameBytes);
  std::weak_ptr<TVLEditViewController> weak = selfAs<TVLEditViewController>();
  // Fires when the field ends editing; the display text is updated along with the draft.
  cell->setInputBlock([weak](const std::string& text) {
    auto self = weak.lock();
    if (!self) return;
    self->draft_.userName = text;
    self->basicInfoAry_[kNickname] = text;
  });
  return cell;
}

// An empty result makes optionRow show the placeholder in grey.
std::string TVLEditViewController::optionValue(const ui::IndexPath& indexPath) const {
  if (indexPath == kBirthdayRow) return basicInfoAry_[kBirthday];
  if (indexPath == kHeightRow) return basicInfoAry_[kHeight];
  if (indexPath == kHometownRow) return basicInfoAry_[kHometown];
  if (indexPath == kIndustryRow) return draft_.jobString;
  if (indexPath == kSalaryRow) return draft_.salaryString;
  return "";
}

std::shared_ptr<ui::TableViewCell> TVLEditViewController::optionRow(
    const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLEditOptionTableViewCell>(
      myTableView_->dequeueReusableCellWithIdentifier(kOptionCellId));
  if (!cell) cell = std::make_shared<TVLEditOptionTableViewCell>(kOptionCellId);
  const OptionRow* row = rowAt(kOptionRows, indexPath);
  cell->titleLabel()->setText(row->title);
  const std::string value = optionValue(indexPath);
  cell->descriptionLabel()->setText(value.empty() ? row->placeholder : value);
  cell->descriptionLabel()->setTextColor(value.empty() ? ui::Color::colorWithWhite(0.7, 0.7)
                                                       : valueColor());
  std::weak_ptr<TVLEditViewController> weak = selfAs<TVLEditViewController>();
  // Captures the index path by value and replaces the previous block, so a reused cell opens the
  // picker of the row it now shows.
  cell->setShowPickerBlock([weak, indexPath] {
    if (auto self = weak.lock()) self->showPicker(indexPath);
  });
  return cell;
}

std::shared_ptr<ui::TableViewCell> TVLEditViewController::textRow(const ui::IndexPath& indexPath) {
  const TextRow* row = rowAt(kTextRows, indexPath);
  auto cell = std::dynamic_pointer_cast<TVLEditPersonalIntroductionsCell>(
      myTableView_->dequeueReusableCellWithIdentifier(kTextCellId));
  if (!cell) {
    cell = TVLEditPersonalIntroductionsCellFromNib();
    // A new cell comes from the nib and is tagged so later dequeues can reuse it.
    cell->setReuseIdentifier(kTextCellId);
  }
  cell->titleLabel->setText(row->title);
  cell->placeHolderLabel->setText(row->placeholder);
  // Hides the hairline on the signature row, the last row of the basic section.
  if (auto line = cell->singleLine()) line->setHidden(indexPath == kTextRows[0].indexPath);
  cell->setDelegate(selfAs<TVLEditViewController>());
  cell->setMaxInputNumber(row->limit);
  auto recorded = inputHeightDict_.find(indexPath);
  // Uses the last recorded height, else 35, so frameChanged compares against what the screen
  // already knows.
  cell->setOrigHeight(recorded == inputHeightDict_.end()
                          ? TVLEditPersonalIntroductionsCell::kMinimumTextHeight
                          : recorded->second);
  // setContent does not run frameChanged, so filling the row reports no height.
  cell->setContent(draft_.*(row->field));
  std::weak_ptr<TVLEditViewController> weak = selfAs<TVLEditViewController>();
  cell->setInputBlock([weak, indexPath](const std::string& text) {
    if (auto self = weak.lock()) self->textRowChanged(indexPath, text);
  });
  return cell;
}

std::optional<double> TVLEditViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) return kAvatarRowHeight;
  if (indexPath.section == 1) {
    const double side = tvl_photo::tileSide(TVLScreenWidth());
    // Up to three photos take one line of tiles, side + 30; more take two, 2 * side + 45. With a
    // 100-point tile that is 130 or 245.
    return picturesArray_->count() <= 3 ? side + 30 : 2 * side + 45;
  }
  if (const TextRow* row = rowAt(kTextRows, indexPath)) {
    // Measured from the draft text, so the reload after a height change gives the row its new
    // height.
    return TVLEditPersonalIntroductionsCell::heighForRowWithContent(draft_.*(row->field));
  }
  return kRowHeight;
}

std::optional<double> TVLEditViewController::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  // A tiny height rather than 0, which a grouped table treats as its default height.
  if (section == 0) return 0.01;
  return section == 1 ? 10 : 40;
}

std::optional<double> TVLEditViewController::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.01;
}

std::shared_ptr<ui::View> TVLEditViewController::viewForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  // The avatar and photo sections have no header view.
  if (section < 2) return nullptr;
  auto header = std::make_shared<ui::View>(ui::Rect(0, 0, TVLScreenWidth(), 40));
  auto label = std::make_shared<ui::Label>(ui::Rect(15, 5, 80, 30));
  label->setFont(ui::Font::systemFontOfSize(12));
  label->setTextColor(rgbColor(136, 136, 136));
  label->setText(section == 2 ? "基本资料" : "更多资料");
  header->addSubview(label);
  return header;
}

void TVLEditViewController::willDisplayCell(const std::shared_ptr<ui::TableView>&,
                                            const std::shared_ptr<ui::TableViewCell>& cell,
                                            const ui::IndexPath&) {
  // Zero insets and margins let content and the rows' own lines reach the cell's edges.
  cell->setSeparatorInset(ui::EdgeInsets{});
  cell->setLayoutMargins(ui::EdgeInsets{});
  cell->setPreservesSuperviewLayoutMargins(false);
}
