/*
 * Checks TVLAmountInFen, which turns a yuan price given as text or a number into whole fen,
 * against a table of inputs and the fen each one should give.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tvl_ios/credit/TVLChargeAmount.h"

namespace {

// The price the server gives in yuan becomes exact fen, or nothing at all.
TEST(ChargeAmountTest, YuanBecomeExactFenOrNothing) {
  struct Case {
    base::Value yuan;
    // A nullopt row marks input that must be rejected: a third decimal, a sign, an exponent, a
    // comma, non-digits, empty text, a lone point, too large, negative, or not a string or number.
    std::optional<long long> fen;
  } cases[] = {
      {"6", 600},
      {"6.5", 650},
      {6.5, 650},
      {6, 600},
      {"0.07", 7},
      {0.07, 7},
      {"19.99", 1999},
      {19.99, 1999},
      {"6.500", 650},
      {" 68 ", 6800},
      {"6.", 600},
      {".5", 50},
      {"0", 0},
      {"9999999999999.99", 999999999999999},
      {"6.555", std::nullopt},
      {"-6", std::nullopt},
      {"+6", std::nullopt},
      {"6e2", std::nullopt},
      {"6,5", std::nullopt},
      {"六元", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"10000000000000", std::nullopt},
      {1e20, std::nullopt},
      {-1.5, std::nullopt},
      {true, std::nullopt},
      {nullptr, std::nullopt},
      {base::Value::object(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TVLAmountInFen(c.yuan), c.fen) << c.yuan.dump();
}

}  // namespace
