#pragma once
// The program's one clock: today's date for the catalog's creation line and the
// year classification. SOURCE_DATE_EPOCH, when set, gives the time (UTC), so
// runs and tests repeat; unit tests may set the clock directly.

#include <ctime>
#include <optional>
#include <string>

namespace quillary::platform {

struct Date {
    int year = 1970;
    int month = 1;   // 1 to 12
    int day = 1;
};

// Today: from the fixed time when one is set, else SOURCE_DATE_EPOCH (UTC),
// else the system's local date.
Date today();
// The date as "dd-Mmm-yy" (12-Dec-26).
std::string date_dd_mmm_yy(const Date& date);

// Fixes the clock at a time (seconds since 1970, UTC); nullopt releases it (tests).
void set_fixed_time(std::optional<std::time_t> seconds);

}  // namespace quillary::platform
