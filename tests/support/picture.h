// Writing what a view draws as a PNG beside the other artifacts, for people to look at. Inline:
// the helper library of the runner does not link the UI layer; every test that draws does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/drawing/renderer.h"
#include "tests/support/test_environment.h"

namespace tvltest {

// Writes `view` (laid out first) as <artifacts>/NAME, ".png" added when NAME lacks it.
inline ::testing::AssertionResult writePicture(ui::View& view, const std::string& name) {
  const bool hasEnding = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
  const std::string path = artifactDir() + "/" + name + (hasEnding ? "" : ".png");
  if (ui::Renderer::writePNG(view, path)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "cannot write " << path;
}

}  // namespace tvltest
