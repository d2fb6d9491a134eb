// The look of the bars (navigation and search bars): the default light one or black.
#pragma once

namespace ui {

enum class BarStyle { Default, Black };

}  // namespace ui
