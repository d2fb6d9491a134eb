// The first frame of an invitation list whose answer is absurd: 20 rows, every field a megabyte
// of text. Rows are made from the row's interface file and configured, then the screen's worth
// is drawn. The goal is under 100 ms: text costs what can be shown, not what was sent.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/run_loop.h"
#include "platform/driving/base/relaunch.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/views/view.h"
#include "tvl_ios/invitation/shared/TVLInvitationListCell.h"
#include "tvl_ios/invitation/shared/TVLInvitationListCellNib.h"
#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"

namespace {

constexpr int kRows = 20;
constexpr double kGoalMs = 100;

base::Value hugeRecord() {
  std::string huge;
  while (huge.size() < (1u << 20)) huge += "周末一起去爬山吧 hiking ";
  base::Value record = base::Value::object();
  for (const char* key :
       {TVLInvitationListReformerCollectID,     TVLInvitationListReformerInviteID,
        TVLInvitationListReformerUserName,      TVLInvitationListReformerUserID,
        TVLInvitationListReformerUserImg,       TVLInvitationListReformerPosterImg,
        TVLInvitationListReformerLat,           TVLInvitationListReformerLng,
        TVLInvitationListReformerAge,           TVLInvitationListReformerSex,
        TVLInvitationListReformerConstellation, TVLInvitationListReformerActivityName,
        TVLInvitationListReformerDesc,          TVLInvitationListReformerContent,
        TVLInvitationListReformerInviteTime,    TVLInvitationListReformerInviteType,
        TVLInvitationListReformerPayType,       TVLInvitationListReformerRead,
        TVLInvitationListReformerInvited,       TVLInvitationListReformerComment,
        TVLInvitationListReformerCredit,        TVLInvitationListReformerCityName,
        TVLInvitationListReformerJob,           TVLInvitationListReformerDuties}) {
    record[key] = huge;
  }
  return record;
}

void BM_FirstFrameOfRowsWithMegabyteFields(benchmark::State& state) {
  base::RunLoop::main().bindToCurrentThread();
  base::setConsoleLogging(false);
  base::driving::useFreshHome();
  // Given shared, as the feed gives its rows: what is timed is what the rows show of it.
  auto record = std::make_shared<const base::Value>(hugeRecord());
  double slowestMs = 0, makeMs = 0, configureMs = 0, drawMs = 0;
  using Clock = std::chrono::steady_clock;
  auto msSince = [](Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
  };
  for (auto _ : state) {
    auto start = Clock::now();
    auto screen = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 667));
    for (int i = 0; i < kRows; ++i) {
      auto step = Clock::now();
      auto row = TVLInvitationListCellFromNib();
      row->setFrame(ui::Rect(0, i * TVLInvitationListCell::kRowHeight, 375,
                             TVLInvitationListCell::kRowHeight));
      makeMs += msSince(step);
      step = Clock::now();
      row->configWithData(record);
      configureMs += msSince(step);
      screen->addSubview(row);
    }
    auto step = Clock::now();
    benchmark::DoNotOptimize(ui::Renderer::renderView(*screen));
    drawMs += msSince(step);
    slowestMs = std::max(slowestMs, msSince(start));
  }
  // Where the time goes, per frame: making the rows, configuring them, drawing the screen.
  double frames = static_cast<double>(state.iterations());
  state.counters["slowest_ms"] = slowestMs;
  state.counters["make_ms"] = makeMs / frames;
  state.counters["configure_ms"] = configureMs / frames;
  state.counters["draw_ms"] = drawMs / frames;
  state.SetLabel(slowestMs < kGoalMs ? "within the 100 ms goal" : "OVER the 100 ms goal");
}
BENCHMARK(BM_FirstFrameOfRowsWithMegabyteFields)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
