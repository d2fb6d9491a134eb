/*
 * Pure arithmetic for the photo pager and the tile grid, free of any view or state.
 */
#include "tvl_ios/people/shared/TVLPhotoGeometry.h"

#include <cmath>

namespace tvl_photo {

long pageAtOffset(double offsetX, double pageWidth) {
  // This guards against dividing by a zero or negative width.
  if (pageWidth <= 0) return 0;
  // trunc rounds toward zero: offset 750 on 375-point pages gives 2, 749 gives 1, and a bounce to
  // -100 gives 0.
  return static_cast<long>(std::trunc(offsetX / pageWidth));
}

ui::Point centredOrigin(ui::Size content, ui::Size bounds) {
  auto along = [](double inner, double outer) { return inner < outer ? (outer - inner) / 2 : 0; };
  return ui::Point{along(content.width, bounds.width), along(content.height, bounds.height)};
}

double tileSide(double screenWidth) {
  // For example, a 375-point screen gives (375 - 50) / 4 = 81.25.
  return (screenWidth - 50) / 4;
}

long tileCount(long count, long maximum) {
  return count < maximum ? count + 1 : count;
}

bool isAddTile(long index, long count, long maximum) {
  return count < maximum && index == count;
}

double gridHeight(long count, double side) {
  // Two rows are two sides plus the 10-point line spacing.
  return count <= 3 ? side : 2 * side + 10;
}

double stripRowHeight(long count, double side) {
  return gridHeight(count, side) + 15;
}

}  // namespace tvl_photo
