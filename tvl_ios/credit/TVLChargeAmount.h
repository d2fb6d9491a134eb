// A package price in yuan as the whole number of fen (hundredths of a yuan) a charge asks for.
// Thread-safe (plain values).
#pragma once

#include <optional>

#include "platform/base/value.h"

// The exact fen of `yuan`, a number or numeric text: 6 and "6" are 600, 6.5 and "6.5" are 650,
// "0.07" is 7, "6.500" is 650. nullopt for anything that is not a plain non-negative decimal
// (other kinds, signs, exponents, other characters), for a part smaller than a fen ("6.555"),
// and for more than 13 digits of yuan. Surrounding blanks are ignored.
std::optional<long long> TVLAmountInFen(const base::Value& yuan);
