#include "platform/clock.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quillary::platform {
namespace {

std::optional<std::time_t>& fixed_time() {
    static std::optional<std::time_t> value;
    return value;
}

std::optional<std::time_t> source_date_epoch() {
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (text == nullptr) return std::nullopt;
    const std::string_view v(text);
    long long seconds = 0;
    const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
    if (v.empty() || ec != std::errc() || ptr != v.data() + v.size()) return std::nullopt;
    return static_cast<std::time_t>(seconds);
}

Date from_tm(const std::tm& t) { return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday}; }

}  // namespace

Date today() {
    std::tm t{};
    if (std::optional<std::time_t> fixed = fixed_time() ? fixed_time() : source_date_epoch()) {
        gmtime_r(&*fixed, &t);
        return from_tm(t);
    }
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &t);
    return from_tm(t);
}

std::string date_dd_mmm_yy(const Date& date) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%s-%02d", date.day % 100, kMonths[(date.month + 11) % 12], date.year % 100);
    return text;
}

void set_fixed_time(std::optional<std::time_t> seconds) { fixed_time() = seconds; }

}  // namespace quillary::platform
