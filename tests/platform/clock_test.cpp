#include "platform/clock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quillary::platform {
namespace {

TEST(Clock, SourceDateEpochGivesTheDateInUtcAndAFixedTimeWins) {
    set_fixed_time(std::nullopt);
    ::setenv("SOURCE_DATE_EPOCH", "1765497600", 1);  // 2025-12-12 00:00:00 UTC
    Date d = today();
    EXPECT_EQ(d.year, 2025);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 12);
    EXPECT_EQ(date_dd_mmm_yy(d), "12-Dec-25");
    set_fixed_time(951782400);  // 2000-02-29 UTC
    d = today();
    EXPECT_EQ(date_dd_mmm_yy(d), "29-Feb-00");
    set_fixed_time(std::nullopt);
    ::unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_GE(today().year, 2024) << "the system's date";
}

}  // namespace
}  // namespace quillary::platform
