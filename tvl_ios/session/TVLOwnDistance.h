// How far a place is from the device's stored position, as the rows and the detail show it.
// The session store answers 0,0 (converted) when nothing is stored, which is no position: the
// text is then "未知", never a distance from the equator.
#pragma once

#include <string>

// Whether a device position is stored (a dictionary with "latitude" and "longitude").
bool TVLHasOwnPosition();

// "%.1fkm" ("0km" under about 50 metres) from the stored position, measured in the map kit's
// coordinates as every row measures it; "未知" without a stored position.
std::string TVLDistanceFromOwnPosition(double latitude, double longitude);
