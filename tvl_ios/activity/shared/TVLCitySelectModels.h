// One row of the hometown picker's columns. A city is a province row that also names its
// province (superID) and its own id (citySort); a district is a city row whose name is the
// district's and whose superID is its city's id. Ids not set stay 0.
#pragma once

#include <string>

class province {
 public:
  virtual ~province() = default;
  long long provinceID = 0;
  std::string name;
};

class city : public province {
 public:
  long long superID = 0;
  long long citySort = 0;
};

class district : public city {};
