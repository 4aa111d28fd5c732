#include "browser.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "platform/process.hpp"

namespace fs = std::filesystem;

namespace quillary::testing {

std::string chromium_program() {
    // CTest gives every test QUILLARY_BROWSER_TEST: "1" to those it runs one
    // at a time beside the rest, "0" to all others.
    if (const char* v = std::getenv("QUILLARY_BROWSER_TEST"); v && std::string_view(v) == "0")
        ADD_FAILURE() << "this test starts Chromium, so its name must match BROWSER_TESTS of its executable "
                         "(tests/<area>/CMakeLists.txt), or CTest runs it beside other browser tests";
    for (const char* name : {"chromium", "chromium-browser"}) {
        const std::string path = platform::find_on_path(name);
        if (!path.empty()) return path;
    }
    return {};
}

bool browser_required() {
    const char* v = std::getenv("QUILLARY_REQUIRE_BROWSER");
    return v && *v;
}

std::vector<std::string> chromium_environment(const fs::path& profile) {
    const fs::path home = profile.parent_path() / (profile.filename().string() + "-home");
    // The singleton socket's path must fit a socket's address (107 bytes).
    if (home.string().size() + std::string_view("/org.chromium.Chromium.XXXXXX/SingletonSocket").size() > 107)
        throw std::runtime_error("the browser's temporary folder " + home.string() + " is too long a path for its socket");
    std::vector<std::string> environment = {"HOME=" + home.string(), "TMPDIR=" + home.string()};
    for (const auto& [name, folder] : std::vector<std::pair<std::string, std::string>>{
             {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"}, {"XDG_DATA_HOME", "data"}, {"XDG_RUNTIME_DIR", "runtime"}}) {
        fs::create_directories(home / folder);
        environment.push_back(name + "=" + (home / folder).string());
    }
    fs::permissions(home / "runtime", fs::perms::owner_all);
    return environment;
}

std::vector<std::string> chromium_command(const std::string& program, const fs::path& profile,
                                          const std::vector<std::string>& extra) {
    // The same flags as CHROMIUM_FLAGS of tests/e2e/browser_click.py.
    std::vector<std::string> command = {program,
                                        "--headless",
                                        "--no-sandbox",
                                        "--disable-gpu",
                                        "--disable-background-networking",
                                        "--disable-component-update",
                                        "--disable-sync",
                                        "--disable-default-apps",
                                        "--no-first-run",
                                        "--no-default-browser-check",
                                        "--password-store=basic",
                                        "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
                                        "--user-data-dir=" + profile.string()};
    command.insert(command.end(), extra.begin(), extra.end());
    return command;
}

// ---- ChromiumPipe ------------------------------------------------------------------

ChromiumPipe::ChromiumPipe(const std::string& program, const fs::path& profile) {
    const std::vector<std::string> command = chromium_command(program, profile, {"--remote-debugging-pipe", "about:blank"});
    const std::vector<std::string> environment = chromium_environment(profile);
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int to[2], from[2];
    if (::pipe(to) != 0 || ::pipe(from) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
        ::setpgid(0, 0);
        ::dup2(to[0], 3);
        ::dup2(from[1], 4);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        for (int fd = 5; fd < 256; ++fd) ::close(fd);
        for (const std::string& e : environment) ::putenv(const_cast<char*>(e.c_str()));
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    ::close(to[0]);
    ::close(from[1]);
    out_ = to[1];
    in_ = from[0];
}

ChromiumPipe::~ChromiumPipe() {
    try {
        send("Browser.close", "{}", "");
    } catch (...) {
    }
    ::close(out_);
    ::close(in_);
    bool ended = false;
    for (int i = 0; i < 100 && !ended; ++i) {
        ended = ::waitpid(pid_, nullptr, WNOHANG) == pid_;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(-pid_, SIGKILL);  // whatever is left of its process group
    if (!ended) ::waitpid(pid_, nullptr, 0);
}

std::string ChromiumPipe::call(const std::string& method, const std::string& params, const std::string& session) {
    const int id = send(method, params, session);
    return wait_for("{\"id\":" + std::to_string(id) + ",");
}

std::string ChromiumPipe::wait_for(const std::string& text, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        for (std::size_t end; (end = buffer_.find('\0')) != std::string::npos;) {
            std::string message = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            if (message.find(text) != std::string::npos) return message;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            throw std::runtime_error("Chromium did not answer within " + std::to_string(seconds) + " s: " + text);
        pollfd p{in_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[65536];
        const ssize_t n = ::read(in_, chunk, sizeof chunk);
        if (n <= 0) throw std::runtime_error("Chromium ended while waiting for: " + text);
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string ChromiumPipe::open_tab() {
    const std::string target = json_string(call("Target.createTarget", "{\"url\":\"about:blank\"}"), "targetId");
    if (target.empty()) throw std::runtime_error("Chromium made no tab");
    const std::string session =
        json_string(call("Target.attachToTarget", "{\"targetId\":\"" + target + "\",\"flatten\":true}"), "sessionId");
    if (session.empty()) throw std::runtime_error("Chromium attached no session to its tab");
    call("Page.enable", "{}", session);
    return session;
}

void ChromiumPipe::load(const std::string& session, const std::string& url, int seconds) {
    // The document that is left is marked, so that only the new one counts.
    evaluate(session, "String(window.quillaryLeft = true)");
    call("Page.navigate", "{\"url\":\"" + url + "\"}", session);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (evaluate(session, "String(document.readyState == 'complete' && !window.quillaryLeft)") != "true") {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("Chromium did not load " + url + " within " + std::to_string(seconds) + " s");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::string ChromiumPipe::evaluate(const std::string& session, const std::string& script) {
    std::string quoted;
    for (const char c : script) {
        if (c == '\n') {
            quoted += "\\n";
            continue;
        }
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return json_string(call("Runtime.evaluate", "{\"expression\":\"" + quoted + "\",\"returnByValue\":true}", session),
                       "value");
}

int ChromiumPipe::send(const std::string& method, const std::string& params, const std::string& session) {
    const int id = ++id_;
    std::string message = "{\"id\":" + std::to_string(id) + ",\"method\":\"" + method + "\",\"params\":" + params;
    if (!session.empty()) message += ",\"sessionId\":\"" + session + "\"";
    message += "}";
    message.push_back('\0');
    for (std::size_t sent = 0; sent < message.size();) {
        const ssize_t n = ::write(out_, message.data() + sent, message.size() - sent);
        if (n <= 0) throw std::runtime_error("cannot write to Chromium");
        sent += static_cast<std::size_t>(n);
    }
    return id;
}

// ---- texts of the protocol ------------------------------------------------------------

std::string json_string(const std::string& message, const std::string& field) {
    const std::string key = "\"" + field + "\":\"";
    std::size_t p = message.find(key);
    if (p == std::string::npos) return {};
    std::string out;
    for (p += key.size(); p < message.size() && message[p] != '"'; ++p) {
        if (message[p] != '\\') {
            out += message[p];
            continue;
        }
        const char c = message[++p];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

std::string percent_decoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string file_url(const fs::path& file) {
    std::string url = "file://";
    for (const char c : file.string()) {
        if (c == ' ' || c == '#' || c == '%' || c == '"') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            url += hex;
        } else {
            url += c;
        }
    }
    return url;
}

}  // namespace quillary::testing
