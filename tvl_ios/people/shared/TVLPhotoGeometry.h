// The arithmetic of the photo screens, apart from their views so it can be checked alone:
// which page a pager shows, where a zoomed picture sits, and how the photo grid of the strip
// and the report's input row is laid out (four square tiles a row, 10 points apart, with an
// add tile after the photos while the list is below its maximum). Lengths are in points.
#pragma once

#include "platform/ui/views/geometry.h"

namespace tvl_photo {

// The page shown at the horizontal offset `offsetX` of a pager whose pages are `pageWidth`
// wide: the whole part of their quotient. Going forward the page changes when the next one
// has arrived; going back it changes as soon as the page leaves. 0 for a zero width.
long pageAtOffset(double offsetX, double pageWidth);

// The origin of a picture of `content` size inside a page of `bounds` size: centred along an
// axis where it is smaller than the page, at 0 where it is not.
ui::Point centredOrigin(ui::Size content, ui::Size bounds);

// The side of a tile on a screen `screenWidth` wide: (W - 50) / 4.
double tileSide(double screenWidth);
// How many tiles show `count` photos of a list at most `maximum` long: the photos, and the
// add tile while the count is below the maximum.
long tileCount(long count, long maximum);
// Whether tile `index` is the add tile.
bool isAddTile(long index, long count, long maximum);
// The grid's height for a list of `count` photos: one row for up to three, two rows from four
// on, whether or not an add tile follows them.
double gridHeight(long count, double side);
// The height a photo strip's row needs for `count` photos: the grid and 15 points above it.
double stripRowHeight(long count, double side);

}  // namespace tvl_photo
