// Golden pictures: a region of a surface compared exactly with a PNG under tests/golden/. With
// QUILL_UPDATE_GOLDEN set in the environment the PNG is written instead; on a mismatch the
// picture produced is left beside the test's working folder as <name>.actual.png.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "graphics/dcdc.h"
#include "platform/geometry.h"

namespace quill::test {

::testing::AssertionResult MatchesGolden(const std::string& name, const DCDC& surface,
                                         const platform::Rect& region);

}  // namespace quill::test
