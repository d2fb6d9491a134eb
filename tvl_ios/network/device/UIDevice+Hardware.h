// Two more device facts, as free functions (a category of the platform's device object).
// Thread-safe.
#pragma once

#include <string>

// The vendor identifier (setting "device.vendor_identifier"); "" below system version 6.0 or
// when the device gives none.
std::string IDFV();

// The device model text trimmed of white space.
std::string modelName();
