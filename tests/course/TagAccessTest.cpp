#include "course/TagAccess.h"

#include <gtest/gtest.h>

namespace korvelin {
namespace {

TEST(TagAccess, Smoke) {
  EXPECT_EQ(Get_TagValue("            <DistanceMeters>812.5</DistanceMeters>", "<DistanceMeters>",
                         "</DistanceMeters>"),
            "812.5");
}

}  // namespace
}  // namespace korvelin
