#pragma once
// Headless Chromium for the browser tests. A test whose program is missing is
// skipped, unless QUILLARY_REQUIRE_BROWSER is set (CI sets it): there it
// fails, since a browser check that never runs proves nothing. A test whose
// browser kept its singleton's folder outside the test's folder fails (see
// chromium_environment and TempDir).
//
// CTest runs one such test at a time (see BROWSER_TESTS in
// cmake/Quillary.cmake): a test that starts Chromium must match its
// executable's BROWSER_TESTS pattern, or chromium_program() fails it.

#include <gtest/gtest.h>

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quillary::testing {

// "chromium" or "chromium-browser" on PATH, or "".
std::string chromium_program();
// True when QUILLARY_REQUIRE_BROWSER is set to a non-empty value.
bool browser_required();

// The command that starts headless Chromium with a fresh profile in `profile`:
// the program, the flags of every browser test, then `extra` (the page
// last). On a closed network Chromium must neither make background requests
// nor look up any host name (the tests' servers are addressed by number).
std::vector<std::string> chromium_command(const std::string& program, const std::filesystem::path& profile,
                                          const std::vector<std::string>& extra);

// The environment of a browser whose profile is `profile`: its home and
// temporary folder `<profile>-home` beside it, its XDG folders in that (made
// here), so that nothing of it is left outside the test's own folder. Chromium
// keeps its singleton socket in a folder "org.chromium.Chromium.*" of TMPDIR,
// which a browser that is ended, as the tests end theirs, leaves behind; the
// socket's path must fit 107 bytes, so a folder too deep throws.
// "NAME=value" entries, for the process that starts the browser.
std::vector<std::string> chromium_environment(const std::filesystem::path& profile);

// Headless Chromium driven through --remote-debugging-pipe: commands go to
// its descriptor 3, answers and events come from 4, each a JSON text ending
// in NUL. Closed (and its processes ended) when it goes.
class ChromiumPipe {
public:
    ChromiumPipe(const std::string& program, const std::filesystem::path& profile);
    ~ChromiumPipe();
    ChromiumPipe(const ChromiumPipe&) = delete;
    ChromiumPipe& operator=(const ChromiumPipe&) = delete;

    // Sends a command and gives its answer.
    std::string call(const std::string& method, const std::string& params, const std::string& session = "");
    // Waits up to `seconds` for a message that holds `text`; throws naming it
    // when none comes.
    std::string wait_for(const std::string& text, int seconds = 60);
    // A new tab attached in flat mode, with its page events on: its session.
    std::string open_tab();
    // Opens `url` in the tab and waits up to `seconds` until its document has
    // loaded; throws naming the address when it does not.
    void load(const std::string& session, const std::string& url, int seconds = 60);
    // The value of a script in the tab's page, as a string (the script gives
    // one; non-ASCII texts percent-encoded, see json_string).
    std::string evaluate(const std::string& session, const std::string& script);

private:
    int send(const std::string& method, const std::string& params, const std::string& session);

    pid_t pid_ = -1;
    int out_ = -1, in_ = -1;
    int id_ = 0;
    std::string buffer_;
};

// The value of a string field of a JSON message (ASCII escapes only: page
// scripts return their texts percent-encoded).
std::string json_string(const std::string& message, const std::string& field);
// A text with its %XX escapes decoded.
std::string percent_decoded(const std::string& text);
// The file:// address of a file, with blank, "#", "%" and quote escaped.
std::string file_url(const std::filesystem::path& file);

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
