#pragma once
// The programs the browser tests drive. A test whose program is missing is
// skipped, unless QUILLARY_REQUIRE_BROWSER is set (CI sets it): there it
// fails, since a browser check that never runs proves nothing.

#include <gtest/gtest.h>

#include <string>

namespace quillary::testing {

// "chromium" or "chromium-browser" on PATH, or "".
std::string chromium_program();
// True when QUILLARY_REQUIRE_BROWSER is set to a non-empty value.
bool browser_required();

}  // namespace quillary::testing

// In a test body or SetUp: skips (or fails, see above) when `path` is empty.
#define QUILLARY_NEED_PROGRAM(path, name)                                                          \
    do {                                                                                           \
        if ((path).empty()) {                                                                      \
            if (::quillary::testing::browser_required())                                           \
                FAIL() << name << " is missing and QUILLARY_REQUIRE_BROWSER is set";               \
            GTEST_SKIP() << name << " is not installed (scripts/install-deps installs it)";        \
        }                                                                                          \
    } while (0)
