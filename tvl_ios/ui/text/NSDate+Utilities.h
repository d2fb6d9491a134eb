// The client's own date operations (the rest of the phone's date helpers are the platform's).
// Dates are seconds since 1970. Thread-safe.
#pragma once

// `date` moved forward by the device time zone's offset from GMT at that date, so that its GMT
// fields read the local wall-clock time.
double getLocalTimeNow(double date);

// The same computation under its other name.
inline double dateTransformToSystemTimeZone(double date) {
  return getLocalTimeNow(date);
}
