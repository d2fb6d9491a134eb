// Text helpers used across the client: the byte count of free-text limits, server dates and
// relative times, distances, the cloud image service's thumbnail suffixes, highlighting, and
// small checks. Free functions over UTF-8 text; dates are seconds since 1970 (base::now()).
// Stateless and thread-safe, except getSizeWithString (main thread, it touches a label).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/value.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/views/geometry.h"

// The client's byte count of a text: its UTF-16 length plus one for every character in
// U+4E00..U+9FA5. So such an ideograph counts 2, an emoji 2 (two units), full-width
// punctuation, kana and other ideographs 1 per unit.
long byteLength(std::string_view text);

// A server date text read by its length: up to 11 characters "yyyy-MM-dd", exactly 16
// "yyyy-MM-dd HH:mm", otherwise "yyyy-MM-dd HH:mm:ss", all in GMT, so the fields are taken as
// written. nullopt when the text does not match.
std::optional<double> convertDateFromString(std::string_view date);

// How long ago `date` (a server date text) was, against the local wall-clock time cut to the
// minute. With `needTransform`: "%.f年前", "%.f月前", "%.f周前", "%.f天前", "%.f小时前",
// "%.f分钟前" or "刚刚" (also for a time in the future); without it the hours as "%.f".
// "" when the date does not parse.
std::string timeIntervalFormDate(std::string_view date, bool needTransform);

// "周日" ... "周六" for the date's weekday in GMT; "" when the date does not parse.
std::string getWeekdayForDateString(std::string_view date);

// The WGS-84 distance between (lat1, lng1) and (lat2, lng2) as "%.1fkm"; "0km" in place of
// "0.0km", "" when a coordinate is invalid. Note the argument order.
std::string distanceStrBetweenOrderByLat1(double lat1, double lat2, double lng1, double lng2);

// Great-circle metres between (lat1, lng1) and (lat2, lng2) on a sphere of radius 6,371,004 m.
// Note the argument order.
double distanceDoubleBetweenOrderByLat1(double lat1, double lat2, double lng1, double lng2);

// `total` with the first occurrence of `part` in red (251, 94, 94); plain when `part` is absent,
// empty or not found.
ui::AttributedString highlightStr(std::optional<std::string_view> part, std::string_view total);

// Whether `text` contains `part`; never for an empty `part`.
bool myContainsString(std::string_view text, std::string_view part);

// Cloud image service suffixes. Sizes are points; thumbnails ask for 3x the pixels.
std::string getQiNiuImageUrlStrHeight(std::string_view url, unsigned long height);
std::string getQiNiuImageUrlStrWidth(std::string_view url, unsigned long width);
// A thumbnail `height` pixels high (not tripled) blurred with radius 50, sigma 100.
std::string getBlurDefaultQiNiuImageUrlStrHeight(std::string_view url, unsigned long height);
// A blur with the radius capped at 50.
std::string getBlurQiNiuImageUrlStrRadius(std::string_view url, unsigned long radius,
                                          unsigned long sigma);

// 32 lower-case hex digits of the MD5 of the UTF-8 bytes.
std::string md5(std::string_view text);

// `text` without leading and trailing white space and line ends.
std::string trimString(std::string_view text);

// False for null; true for numbers and booleans; for text, true when the trimmed text is not
// empty and none of "null", "(null)"; for arrays and objects, true when not empty.
bool notEmptyOrNull(const base::Value& object);
bool isEmptyOrNull(const base::Value& object);

// Whether the whole text is an http(s) address of word characters, "-" and "|" in groups
// separated by "." or "/".
bool isValidateUrl(std::string_view text);

// Whether the whole text is a mainland mobile number (the general pattern or one of the three
// carriers' ranges).
bool isMobileNumber(std::string_view text);

// Resets the label's text to plain and measures it with the attributes of its first character
// within the label's bounds, laid out in lines. Main thread only.
ui::Size getSizeWithString(ui::Label& label);

// "<node>text</node>".
std::string makeNode(std::string_view text);

// The number of non-zero bytes of the text in UTF-16 (little-endian): 1 for ASCII, 2 for most
// other characters, 1 for those whose code unit has a zero byte (U+4E00, U+0100...).
long getCharacterFormStr(std::string_view text);
