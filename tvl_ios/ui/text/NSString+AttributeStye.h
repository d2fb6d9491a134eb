// Attributed text built from a list of style records. Thread-compatible.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui/text/attributed_string.h"
#include "tvl_ios/ui/text/AttributeStyle.h"

// `text` with every style's attribute added over its range, in order (a later style wins where
// two of the same attribute overlap). A range past the end is clipped to the text. nullopt for
// an empty text, even with styles.
std::optional<ui::AttributedString> createAttributedStringWithStyles(
    std::string_view text, const std::vector<AttributeStyle>& styles);
