// The interface in a real browser: headless Chromium loads the reading page
// and the contents pages of books that jobs 2 and 3 built, served on a
// loopback HTTP port. A check page served beside them walks every link of
// every loaded page: a link target must exist, and a page link's
// page-opening script must name an existing book file and a page number
// (DjVu and PDF content itself is not shown headless). Script errors that
// Chromium reports fail the test.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "job23_support.hpp"
#include "platform/process.hpp"

namespace quillary::e2e::job23 {
namespace {

// ---- a static file server on 127.0.0.1 --------------------------------------

class StaticServer {
public:
    explicit StaticServer(fs::path root) : root_(std::move(root)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) throw std::runtime_error("socket");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 64) != 0)
            throw std::runtime_error("bind/listen");
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~StaticServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    StaticServer(const StaticServer&) = delete;
    StaticServer& operator=(const StaticServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // A page that exists only on the server (the check page).
    void add_page(const std::string& path, std::string body) { pages_[path] = std::move(body); }
    // Requests for paths that do not exist.
    std::vector<std::string> missing() const { return missing_; }

private:
    void serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            handle(client);
            ::close(client);
        }
    }

    static std::string decoded(const std::string& target) {
        std::string out;
        for (std::size_t i = 0; i < target.size(); ++i) {
            if (target[i] == '%' && i + 2 < target.size()) {
                out += static_cast<char>(std::stoi(target.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += target[i];
            }
        }
        return out;
    }

    static std::string content_type(const fs::path& file) {
        const std::string ext = file.extension().string();
        if (ext == ".htm" || ext == ".html") return "text/html";
        if (ext == ".djvu") return "image/vnd.djvu";
        return "application/octet-stream";
    }

    void handle(int client) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) return;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        std::istringstream line(request.substr(0, request.find("\r\n")));
        std::string method, target;
        line >> method >> target;
        std::string path = decoded(target.substr(0, target.find_first_of("?#")));
        std::string body, type = "text/html";
        int status = 200;
        if (const auto page = pages_.find(path); page != pages_.end()) {
            body = page->second;
        } else {
            const fs::path file = root_ / fs::path(path).relative_path();
            if (path.find("..") == std::string::npos && fs::is_regular_file(file)) {
                std::ifstream in(file, std::ios::binary);
                body.assign(std::istreambuf_iterator<char>(in), {});
                type = content_type(file);
            } else {
                status = 404;
                body = "not found";
                missing_.push_back(path);
            }
        }
        std::string response = "HTTP/1.0 " + std::to_string(status) + (status == 200 ? " OK" : " Not Found") +
                               "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
                               "\r\nConnection: close\r\n\r\n";
        if (method != "HEAD") response += body;
        for (std::size_t sent = 0; sent < response.size();) {
            const ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    fs::path root_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::map<std::string, std::string> pages_;
    std::vector<std::string> missing_;
};

// ---- the check page ------------------------------------------------------------

// Loads each page in a frame; when a frame has loaded, every document in it
// (frames of a frameset included) is walked. Lines of the result:
//   FAIL <what>                       a target that does not exist, a script that failed
//   PAGE <book path> <page> <text>    what a page link's script would open
//   HREF <path> <query>               a plain link whose target exists
constexpr const char* kCheckScript = R"js(
const results = [];
function note(line) { results.push(line); document.getElementById('out').textContent = results.join('\n'); }
function exists(url) {
  const x = new XMLHttpRequest();
  try { x.open('HEAD', url, false); x.send(); } catch (e) { return false; }
  return x.status === 200;
}
function walk(win) {
  const doc = win.document, base = doc.location.href;
  if (!exists(base)) note('FAIL page ' + new URL(base).pathname);
  for (const f of doc.querySelectorAll('frame, iframe')) {
    const u = new URL(f.getAttribute('src'), base);
    if (!exists(u.href)) { note('FAIL frame ' + u.pathname); continue; }
    walk(f.contentWindow);
  }
  for (const e of doc.querySelectorAll('embed')) {
    const u = new URL(e.getAttribute('src'), base);
    if (!exists(u.href)) note('FAIL embed ' + u.pathname);
  }
  for (const a of doc.querySelectorAll('a[href]')) {
    const href = a.getAttribute('href'), text = a.textContent.trim();
    if (!href.startsWith('javascript:')) {
      const u = new URL(href, base);
      note(exists(u.href) ? 'HREF ' + u.pathname + ' ' + u.search : 'FAIL link ' + u.pathname);
      continue;
    }
    let written = '';
    const saved = win.open;
    win.open = function () { return { document: { open() {}, write(s) { written += s; }, close() {} } }; };
    try {
      (a.onclick || a.onmouseover).call(a);
    } catch (e) {
      note('FAIL script ' + text + ': ' + e);
      continue;
    } finally {
      win.open = saved;
    }
    // DjVu: "src=BOOK ... page=N"; PDF: "src=BOOK#page=N".
    const src = /src=(\S+)/.exec(written);
    if (!src) { note('FAIL opened ' + written); continue; }
    let book = src[1], page = null;
    const hash = book.indexOf('#page=');
    if (hash >= 0) { page = book.slice(hash + 6); book = book.slice(0, hash); }
    else { const p = / page=(\d+)/.exec(written); if (p) page = p[1]; }
    const u = new URL(book, base);
    note(exists(u.href) && page ? 'PAGE ' + u.pathname + ' ' + page + ' ' + text : 'FAIL book ' + u.pathname + ' ' + written);
  }
}
function loaded(frame) {
  try { walk(frame.contentWindow); } catch (e) { note('FAIL walk ' + frame.getAttribute('src') + ': ' + e); }
}
)js";

std::string check_page(const std::vector<std::string>& pages) {
    std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><script>";
    html += kCheckScript;
    html += "</script></head><body><pre id=\"out\"></pre>\n";
    for (const std::string& page : pages) html += "<iframe src=\"" + page + "\" onload=\"loaded(this)\"></iframe>\n";
    html += "</body></html>\n";
    return html;
}

// ---- headless Chromium -----------------------------------------------------------

std::string chromium_program() {
    for (const char* name : {"chromium", "chromium-browser"}) {
        const std::string path = platform::find_on_path(name);
        if (!path.empty()) return path;
    }
    return {};
}

struct BrowserRun {
    int status = -1;
    std::string dom;
    std::string log;
};

// Loads `url` and gives the document once it has loaded. Chromium runs in a
// process group of its own, which a run over the time limit ends.
BrowserRun load_in_chromium(const std::string& chromium, const std::string& url, const fs::path& work) {
    const fs::path profile = work / "profile";
    const fs::path dom = work / "dom.html";
    const fs::path log = work / "chromium.log";
    fs::create_directories(profile);
    const std::vector<std::string> argv = {chromium,
                                           "--headless",
                                           "--no-sandbox",
                                           "--disable-gpu",
                                           "--no-first-run",
                                           "--disable-background-networking",
                                           "--disable-component-update",
                                           "--disable-sync",
                                           "--user-data-dir=" + profile.string(),
                                           "--enable-logging=stderr",
                                           "--v=0",
                                           "--dump-dom",
                                           url};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        if (!std::freopen(dom.c_str(), "w", stdout) || !std::freopen(log.c_str(), "w", stderr)) _exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        _exit(127);
    }
    BrowserRun run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            run.status = -2;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    run.dom = testing::read_bytes(dom);
    run.log = testing::read_bytes(log);
    return run;
}

std::string unescaped(std::string text) {
    for (const auto& [entity, c] : std::vector<std::pair<std::string, std::string>>{
             {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}}) {
        for (std::size_t p = text.find(entity); p != std::string::npos; p = text.find(entity, p + c.size()))
            text.replace(p, entity.size(), c);
    }
    return text;
}

// The result lines of the check page.
std::vector<std::string> result_lines(const std::string& dom) {
    const std::size_t open = dom.find("<pre id=\"out\">");
    const std::size_t close = dom.find("</pre>", open);
    std::vector<std::string> lines;
    if (open == std::string::npos || close == std::string::npos) return lines;
    std::istringstream in(unescaped(dom.substr(open + 14, close - open - 14)));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The script errors that Chromium logged.
std::vector<std::string> script_errors(const std::string& log) {
    std::vector<std::string> errors;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(":CONSOLE") != std::string::npos && line.find("Uncaught") != std::string::npos)
            errors.push_back(line);
    return errors;
}

class BrowserCheck : public InterfaceRun {
protected:
    void SetUp() override {
        InterfaceRun::SetUp();
        chromium = chromium_program();
        if (chromium.empty()) GTEST_SKIP() << "chromium is not installed (scripts/install-deps installs it)";
    }

    struct Checked {
        int status = -1;
        std::vector<std::string> lines;    // the check page's result lines
        std::vector<std::string> errors;   // script errors Chromium logged
        std::vector<std::string> missing;  // paths requested that do not exist
        std::string dom, log;
    };
    // Loads the pages (paths below the books folder) in the check page.
    Checked load(const std::vector<std::string>& pages) {
        StaticServer server(books);
        server.add_page("/__check.html", check_page(pages));
        const BrowserRun run = load_in_chromium(chromium, server.url("/__check.html"), dir.path() / "browser");
        Checked c{run.status, result_lines(run.dom), script_errors(run.log), {}, run.dom, run.log};
        for (const std::string& path : server.missing())
            if (path != "/favicon.ico") c.missing.push_back(path);
        return c;
    }
    // The same, failing on anything wrong; gives the result lines.
    std::vector<std::string> check(const std::vector<std::string>& pages) {
        const Checked c = load(pages);
        EXPECT_EQ(c.status, 0) << c.log;
        for (const std::string& e : c.errors) ADD_FAILURE() << e;
        EXPECT_FALSE(c.lines.empty()) << c.dom << "\n" << c.log;
        for (const std::string& line : c.lines) EXPECT_FALSE(line.starts_with("FAIL")) << line;
        for (const std::string& path : c.missing) ADD_FAILURE() << "requested but missing: " << path;
        return c.lines;
    }

    // The page links among the result lines: book path, page, printed number.
    struct Opened {
        std::string book;
        int page;
        int printed;
    };
    static std::vector<Opened> opened(const std::vector<std::string>& lines) {
        std::vector<Opened> out;
        for (const std::string& line : lines) {
            if (!line.starts_with("PAGE ")) continue;
            std::istringstream in(line.substr(5));
            Opened o{};
            in >> o.book >> o.page >> o.printed;
            out.push_back(o);
        }
        return out;
    }

    std::string chromium;
};

TEST_F(BrowserCheck, BundledDjvuSample) {
    sample_book();
    run_text(sample_answers());
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<std::string> lines =
        check({"/sample/Read_sample.djvu.htm", "/sample/R_d_content_sample.htm", "/sample/R_d_index_sample.htm"});
    // The reading page's contents frame and the contents page: 15 links each;
    // the index page: 26. Each opens the book at the printed page + 2.
    const std::vector<Opened> pages = opened(lines);
    EXPECT_EQ(pages.size(), 15u + 15u + 26u);
    for (const Opened& o : pages) {
        EXPECT_EQ(o.book, "/sample.djvu");
        EXPECT_EQ(o.page, o.printed + 2) << o.printed;
        EXPECT_LE(o.page, 16);
    }
}

TEST_F(BrowserCheck, PdfSample) {
    sample_book(true);
    run_text(sample_answers(true));
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<Opened> pages =
        opened(check({"/sample_p/Read_sample.pdf.htm", "/sample_p/R_p_content_sample.htm"}));
    EXPECT_EQ(pages.size(), 30u);
    for (const Opened& o : pages) {
        EXPECT_EQ(o.book, "/sample.pdf");
        EXPECT_EQ(o.page, o.printed + 2) << o.printed;
    }
}

// A book for a web page, final stage: the links address the book file itself
// with the page in the query.
TEST_F(BrowserCheck, WebBookLinks) {
    const fs::path book = sample_book();
    std::vector<std::string> params = utf8_records(book / "param_sample.txt");
    for (std::string& line : params)
        if (line == " Locate_doc=local") line = " Locate_doc=remoute";
    write_text(book / "param_sample.txt", params);
    run({"1069", "", "", "books/sample/param_sample.txt", "z", "content_sample.txt", "index_sample.txt", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<std::string> lines = check({"/sample/Read_sample.djvu.htm", "/sample/R_d_index_sample.htm"});
    int links = 0;
    for (const std::string& line : lines)
        if (line.starts_with("HREF /sample.djvu ?djvuopts&page=")) ++links;
    EXPECT_EQ(links, 15 + 26);
}

// The check itself: a missing book file, a missing page and a broken script
// are all found.
TEST_F(BrowserCheck, FindsMissingTargetsAndScriptErrors) {
    const fs::path book = sample_book();
    run_text(sample_answers());
    ASSERT_EQ(last.status, 0) << report();
    fs::remove(books / "sample.djvu");
    fs::remove(book / "R_d_index_sample.htm");
    std::string page = testing::read_bytes(book / "R_d_content_sample.htm");
    page.replace(page.find("function openDJVU (page) {"), 26, "function openDJVU (page) { undefinedCall();");
    testing::write_bytes(book / "R_d_content_sample.htm", page);

    const Checked c = load({"/sample/R_d_content_sample.htm"});
    const auto has = [&](const std::string& start) {
        return std::any_of(c.lines.begin(), c.lines.end(), [&](const std::string& l) { return l.starts_with(start); });
    };
    EXPECT_TRUE(has("FAIL link /sample/R_d_index_sample.htm")) << c.dom;
    EXPECT_TRUE(has("FAIL script ")) << c.dom;
    EXPECT_FALSE(c.missing.empty());

    page.replace(page.find(" undefinedCall();"), 17, "");
    testing::write_bytes(book / "R_d_content_sample.htm", page);
    const Checked d = load({"/sample/R_d_content_sample.htm"});
    EXPECT_TRUE(std::any_of(d.lines.begin(), d.lines.end(),
                            [](const std::string& l) { return l.starts_with("FAIL book /sample.djvu"); }))
        << d.dom;

    // A script error while the page loads is logged by Chromium.
    page.replace(page.find("<!-- created by Quillary"), 0, "nosuchname.call();\n");
    testing::write_bytes(book / "R_d_content_sample.htm", page);
    EXPECT_FALSE(load({"/sample/R_d_content_sample.htm"}).errors.empty());
}

}  // namespace
}  // namespace quillary::e2e::job23
