/*
 * Fetches one joined invitation and works out each evaluation row's height ahead of time, so the
 * list can size its rows without measuring text. The result is kept in data(), and setData can
 * replace it.
 */
#include "tvl_ios/invitation/joined/TVLJoinInviteInfoAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"

namespace {

double evaluationHeight(const base::Value& evaluation) {
  const base::Value& content = base::member(evaluation, "evalContent");
  std::string text = content.is_string() ? content.get<std::string>() : "";
  double width = ui::Screen::mainScreen().bounds().size.width - 20;
  ui::Rect rect = ui::boundingRectWithSize(
      text, ui::Size{width, 0},
      ui::StringDrawingUsesLineFragmentOrigin | ui::StringDrawingUsesFontLeading,
      {{ui::FontAttributeName, ui::Font::systemFontOfSize(13)}});
  // Adds a fixed 37 to the measured text height: text measuring 32 gives 69.
  return rect.size.height + 37;
}

}  // namespace

TVLJoinInviteInfoAPIManager::TVLJoinInviteInfoAPIManager()
    : data_(std::make_unique<base::Value>()) {}

TVLJoinInviteInfoAPIManager::~TVLJoinInviteInfoAPIManager() = default;

void TVLJoinInviteInfoAPIManager::setData(base::Value data) {
  *data_ = std::move(data);
}

base::Value TVLJoinInviteInfoAPIManager::caculateCellHeightWithData(base::Value data) {
  const base::Value& list = base::member(data, "evalList");
  // A missing, non-array or empty list returns data as it is, with no empty list added.
  if (!list.is_array() || list.empty()) return data;
  base::Value evaluations = base::Value::array();
  // Each entry is copied so it can take a new field; non-dictionary entries are kept as they are
  // and stay in their order.
  for (base::Value evaluation : list) {
    if (evaluation.is_object()) evaluation["height"] = evaluationHeight(evaluation);
    evaluations.push_back(std::move(evaluation));
  }
  data["evalList"] = std::move(evaluations);
  return data;
}

void TVLJoinInviteInfoAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  // The base handling runs first; the heights are then worked out from the raw answer's "data" and
  // stored.
  TVLToastOnFailureAPIManager::beforePerformSuccessWithResponse(response);
  setData(caculateCellHeightWithData(base::member(fetchedRawData(), "data")));
}
