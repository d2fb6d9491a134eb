/*
 * Tests reverse geocoding by Geocoder, whose completions run only from the main run loop.
 * Positions in China resolve to the nearest city in a table. Positions far from every city,
 * outside China or not valid at all give kGeocodeFoundNoResult. Cancelling completes the request
 * in flight with kGeocodeCanceled, and a geocoder with work pending stays alive until that work
 * runs. setPlacemarkForTesting and the "location.placemark" setting replace the table's answer.
 */
#include "platform/kits/location/geocoder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/kits/location/location_manager.h"

namespace kits {
namespace {

// calls counts invocations, so each test can check that a completion ran exactly once.
struct GeocoderAnswer {
  int calls = 0;
  std::vector<Placemark> placemarks;
  std::optional<Error> error;
};

// Captures the answer by reference, so it must outlive the run-loop pass that delivers the
// completion.
Geocoder::Completion recordInto(GeocoderAnswer& answer) {
  return [&answer](const std::vector<Placemark>& placemarks, const std::optional<Error>& error) {
    ++answer.calls;
    answer.placemarks = placemarks;
    answer.error = error;
  };
}

TEST(GeocoderTest, PositionsInChinaGiveTheirCity) {
  struct Case {
    Coordinate position;
    const char* city;
    const char* state;
  } cases[] = {
      {{39.9087, 116.3975}, "北京市", "北京市"},  // Tiananmen
      {{40.0800, 116.5900}, "北京市", "北京市"},  // the airport, 25 km out
      {{22.5333, 113.9300}, "深圳市", "广东省"},  // Nanshan
      {{23.1300, 113.2600}, "广州市", "广东省"},  // closer to Guangzhou than to Foshan
      {{43.8000, 87.6000}, "乌鲁木齐市", "新疆维吾尔自治区"},
  };
  auto geocoder = Geocoder::create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.city);
    GeocoderAnswer answer;
    geocoder->reverseGeocodeLocation(Location(c.position.latitude, c.position.longitude),
                                     recordInto(answer));
    EXPECT_EQ(answer.calls, 0);  // never inside the call
    base::RunLoop::main().runPending();
    ASSERT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.error);
    ASSERT_EQ(answer.placemarks.size(), 1u);
    const Placemark& p = answer.placemarks[0];
    EXPECT_EQ(p.locality, c.city);
    EXPECT_EQ(p.administrativeArea, c.state);
    // The dictionary form carries the same fields under the keys City, State and CountryCode.
    base::Value address = p.addressDictionary();
    EXPECT_EQ(address["City"], c.city);
    EXPECT_EQ(address["State"], c.state);
    EXPECT_EQ(address["CountryCode"], "CN");
  }
}

TEST(GeocoderTest, FarFromEveryCityOrOutsideChinaIsAnError) {
  const Coordinate nowhere[] = {
      {35.6762, 139.6503},  // Tokyo
      {51.5074, -0.1278},   // London
      {42.0000, 101.0000},  // the Gobi, far from every centre in the table
      {95.0000, 0.0000},    // not a coordinate
  };
  auto geocoder = Geocoder::create();
  for (const Coordinate& c : nowhere) {
    GeocoderAnswer answer;
    geocoder->reverseGeocodeLocation(Location(c.latitude, c.longitude), recordInto(answer));
    base::RunLoop::main().runPending();
    ASSERT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.placemarks.empty());
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->code, static_cast<int>(LocationErrorCode::kGeocodeFoundNoResult));
  }
}

TEST(GeocoderTest, CancelCompletesWhatIsInFlightOnceAndAGeocoderInFlightStaysAlive) {
  GeocoderAnswer cancelled, later;
  // The weak pointer lets the test watch the geocoder's lifetime without keeping it alive.
  std::weak_ptr<Geocoder> weak;
  {
    auto geocoder = Geocoder::create();
    weak = geocoder;
    geocoder->reverseGeocodeLocation(Location(39.9087, 116.3975), recordInto(cancelled));
    EXPECT_TRUE(geocoder->isGeocoding());
    geocoder->cancelGeocode();
    // A new request right after the cancel is not cancelled; it completes normally.
    geocoder->reverseGeocodeLocation(Location(39.9087, 116.3975), recordInto(later));
  }
  // The last owning pointer has gone out of scope, yet the pending work still holds the geocoder.
  EXPECT_FALSE(weak.expired());
  // After these passes the pending work has finished and released its reference.
  base::RunLoop::main().runPending();
  base::RunLoop::main().runPending();
  EXPECT_TRUE(weak.expired());
  ASSERT_EQ(cancelled.calls, 1);
  ASSERT_TRUE(cancelled.error);
  EXPECT_EQ(cancelled.error->code, static_cast<int>(LocationErrorCode::kGeocodeCanceled));
  ASSERT_EQ(later.calls, 1);
  EXPECT_FALSE(later.error);
}

// A given placemark replaces the table for every position; "null" finds nothing and a malformed
// setting is ignored.
TEST(GeocoderTest, AGivenPlacemarkIsTheAnswer) {
  auto geocoder = Geocoder::create();
  // Runs the main run loop before returning, so the answer is complete when the helper returns.
  auto ask = [&](const Location& at) {
    GeocoderAnswer answer;
    geocoder->reverseGeocodeLocation(at, recordInto(answer));
    base::RunLoop::main().runPending();
    return answer;
  };
  const Location paris(48.8566, 2.3522);
  // Paris lies outside the table, yet the given placemark is returned; fields left unset stay
  // empty and its location comes back as given.
  setPlacemarkForTesting(
      Placemark{.location = paris, .name = "香港", .locality = "香港", .country = "中国"});
  GeocoderAnswer answer = ask(paris);
  ASSERT_EQ(answer.placemarks.size(), 1u);
  EXPECT_EQ(answer.placemarks[0].locality, "香港");
  EXPECT_EQ(answer.placemarks[0].administrativeArea, "");
  EXPECT_EQ(answer.placemarks[0].location.coordinate().latitude, 48.8566);

  setPlacemarkForTesting(std::nullopt);
  answer = ask(Location(39.9087, 116.3975));
  EXPECT_TRUE(answer.placemarks.empty());
  ASSERT_TRUE(answer.error);
  EXPECT_EQ(answer.error->code, static_cast<int>(LocationErrorCode::kGeocodeFoundNoResult));

  base::Settings::shared().set("location.placemark", "{\"City\": ");
  // The truncated JSON is ignored, so the Beijing position falls back to the city table.
  answer = ask(Location(39.9087, 116.3975));
  ASSERT_EQ(answer.placemarks.size(), 1u);
  EXPECT_EQ(answer.placemarks[0].locality, "北京市");
  // Unset so that later tests see the table again.
  base::Settings::shared().unset("location.placemark");
}

}  // namespace
}  // namespace kits
