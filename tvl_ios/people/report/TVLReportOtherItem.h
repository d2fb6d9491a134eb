// Whether one report reason is the chosen one; the report screen keeps one per reason.
#pragma once

struct TVLReportOtherItem {
  bool typeSelected = false;
};
