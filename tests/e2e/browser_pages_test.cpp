// The interface in a real browser, headless Chromium.
// - Clicks: the reading page is opened from disk (file://) and over a
//   loopback HTTP server, and its links are clicked with the mouse, as a
//   reader clicks them, by tests/e2e/browser_click.py through the DevTools
//   protocol. After each page link the frame "main" must show the book at
//   that page in Chromium's own PDF viewer (its page field is read), with no
//   script or console error and no download.
// - Structure: a check page served beside the books walks every link of every
//   loaded page: a target must exist, and a page link must open a start page
//   whose embed names an existing book file and the page.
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
#include "support/browser.hpp"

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

    static std::string content_type(const fs::path& file) {
        const std::string ext = file.extension().string();
        if (ext == ".htm" || ext == ".html") return "text/html";
        if (ext == ".djvu") return "image/vnd.djvu";
        if (ext == ".pdf") return "application/pdf";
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
        std::string path = testing::percent_decoded(target.substr(0, target.find_first_of("?#")));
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
// (frames of a frameset included) is walked. A page link's start page is
// loaded in a frame of its own, with the link's page and volume in its query,
// and its embed is read. Lines of the result:
//   FAIL <what>                       a target that does not exist, an empty link, a script that failed
//   PAGE <book path> <page> <text>    what a page link opens
//   HREF <path> <query>               a plain link whose target exists
constexpr const char* kCheckScript = R"js(
const results = [];
function note(line) { results.push(line); document.getElementById('out').textContent = results.join('\n'); }
function exists(url) {
  const x = new XMLHttpRequest();
  try { x.open('HEAD', url, false); x.send(); } catch (e) { return false; }
  return x.status === 200;
}
// A start page opened as a page link opens it: its embed must name the book;
// where the browser has no DjVu viewer, its notice names the file to open and
// the page. Sandboxed, the frame runs the page's script but starts no PDF
// viewer: that is the click tests' part, and a viewer per link made this
// check slow.
function opened(url, text) {
  const frame = document.createElement('iframe');
  frame.sandbox = 'allow-scripts allow-same-origin';
  frame.onload = function () {
    const doc = frame.contentDocument, e = doc.querySelector('embed');
    const file = doc.getElementById('djvu_file'), shown = doc.getElementById('djvu_page');
    let book, page;
    if (e) {
      book = e.getAttribute('src'); page = e.getAttribute('page');
      const hash = book.indexOf('#page=');
      if (hash >= 0) { page = book.slice(hash + 6); book = book.slice(0, hash); }
    } else if (file && shown) {
      book = file.getAttribute('href'); page = shown.textContent;
    } else { note('FAIL start page ' + url.pathname + url.search + ' shows no embed'); return; }
    const u = new URL(book, frame.contentWindow.location.href);
    note(exists(u.href) && page ? 'PAGE ' + u.pathname + ' ' + page + ' ' + text
                                : 'FAIL book ' + u.pathname + ' ' + (e || file).outerHTML);
  };
  frame.src = url.href;
  document.body.appendChild(frame);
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
    // An empty address leads back to the page itself: a link to nothing.
    if (href.trim() === '') { note('FAIL empty link ' + new URL(base).pathname + ' ' + text); continue; }
    if (!href.startsWith('javascript:')) {
      const u = new URL(href, base);
      note(exists(u.href) ? 'HREF ' + u.pathname + ' ' + u.search : 'FAIL link ' + u.pathname);
      continue;
    }
    // openDJVU('0004') or openDJVU('0004','2 '): the start page it opens is
    // the one its script names.
    const call = /openDJVU\('(\d+)'(?:,'(\d+) *')?\)/.exec(a.getAttribute('onclick') || a.getAttribute('onmouseover') || '');
    const start = typeof win.openDJVU === 'function' && /"([^"]+)\?page="/.exec(String(win.openDJVU));
    if (!call || !start) { note('FAIL script ' + text); continue; }
    const u = new URL(start[1] + '?page=' + call[1] + (call[2] ? '&vol=' + call[2] : ''), base);
    if (!exists(u.href)) { note('FAIL start page ' + u.pathname); continue; }
    opened(u, text);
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

struct BrowserRun {
    int status = -1;
    std::string out;  // standard output
    std::string log;  // standard error
};

// Runs a program with its output in files below `work` and the entries of
// `environment` ("NAME=value") set. It runs in a process group of its own,
// which a run over the time limit ends (status -2).
BrowserRun run_bounded(const std::vector<std::string>& argv, const fs::path& work, int seconds,
                       const std::vector<std::string>& environment) {
    fs::create_directories(work);
    const fs::path out = work / "out.txt";
    const fs::path log = work / "err.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(log.c_str(), "w", stderr)) _exit(126);
        for (const std::string& e : environment) ::putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        _exit(127);
    }
    BrowserRun run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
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
    ::kill(-pid, SIGKILL);  // whatever the program left running
    run.out = testing::read_bytes(out);
    run.log = testing::read_bytes(log);
    return run;
}

// Loads `url` and gives the document once it has loaded (in `out`). The
// check takes a few seconds; the bound is for a browser that hangs.
BrowserRun load_in_chromium(const std::string& chromium, const std::string& url, const fs::path& work) {
    const fs::path profile = work / "profile";
    fs::create_directories(profile);
    return run_bounded(testing::chromium_command(chromium, profile, {"--enable-logging=stderr", "--v=0", "--dump-dom", url}),
                       work, 90, testing::chromium_environment(profile));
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
        chromium = testing::chromium_program();
        QUILLARY_NEED_PROGRAM(chromium, "chromium");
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
        Checked c{run.status, result_lines(run.out), script_errors(run.log), {}, run.out, run.log};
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
    // the index page: 26. Each opens the book at the printed page + 2; this
    // browser has no DjVu viewer, so the page names the copy with the outline.
    const std::vector<Opened> pages = opened(lines);
    EXPECT_EQ(pages.size(), 15u + 15u + 26u);
    for (const Opened& o : pages) {
        EXPECT_EQ(o.book, "/sample.new.djvu");
        EXPECT_EQ(o.page, o.printed + 2) << o.printed;
        EXPECT_LE(o.page, 16);
    }
}

// A new scan put in the book's place after the embedding, then job 3
// without embedding: each page link's start page names the book file to open,
// not the copy with the outline, which holds the earlier scan.
TEST_F(BrowserCheck, TheCopyOfAnEarlierScanIsNotNamed) {
    sample_book();
    run_text(sample_answers());
    ASSERT_EQ(last.status, 0) << report();
    testing::make_djvu_book(books / "sample.djvu", std::vector<testing::PageText>(18));
    std::string without_embedding = sample_answers();
    without_embedding.replace(without_embedding.find("\n1037\n"), 6, "\n");
    run_text(without_embedding);
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<Opened> pages = opened(check({"/sample/Read_sample.djvu.htm"}));
    EXPECT_EQ(pages.size(), 15u);
    for (const Opened& o : pages) {
        EXPECT_EQ(o.book, "/sample.djvu");
        EXPECT_EQ(o.page, o.printed + 2) << o.printed;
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

// A book whose name holds Ё, ё and № (windows-1251 0xA8, 0xB8, 0xB9), in
// both forms: each frame, link and start page is found, and each page link
// leads to the book file, through its start page (local) or straight (web).
TEST_F(BrowserCheck, ABookNamedWithYoAndNumeroIsFound) {
    const std::string local = "Ёлка_ёж_№2", web = "Ёжик_№3";
    for (const bool on_web : {false, true}) {
        build_small_book(on_web ? web : local, on_web);
        ASSERT_EQ(last.status, 0) << report();
    }
    const std::vector<std::string> lines =
        check({"/" + local + "/Read_" + local + ".djvu.htm", "/" + web + "/Read_" + web + ".djvu.htm"});
    // Four links in each contents frame (the last line has two); the printed
    // page p is file page p + 1.
    const std::vector<Opened> pages = opened(lines);
    EXPECT_EQ(pages.size(), 4u) << joined(lines);
    for (const Opened& o : pages) {
        EXPECT_EQ(testing::percent_decoded(o.book), "/" + local + ".djvu");
        EXPECT_EQ(o.page, o.printed + 1) << o.printed;
    }
    int links = 0;
    for (const std::string& line : lines)
        if (testing::percent_decoded(line).starts_with("HREF /" + web + ".djvu ?djvuopts&page=")) ++links;
    EXPECT_EQ(links, 4) << joined(lines);
}

// A local book kept as one DjVu file per page: its links are plain links to
// the page files, and its start page shows the first of them.
TEST_F(BrowserCheck, PageSetLinks) {
    const fs::path book = books / "atlas";
    write_text(book / "param_atlas.txt",
               {" file_name_book_djvu=atlas.djvu", " index_charset=rus", " shift=0", " name_base=atlas",
                " document_type=1", " bookmarks=1", " Locate_doc=local", " Format_doc=indirect", "remove_leadering=yes"});
    write_text(book / "content_atlas.txt",
               {"<h4>Атлас</h4>", "<h4>ОГЛАВЛЕНИЕ</h4>", "Введение 1", "Реки 2", "Горы 3", "// @"});
    const fs::path one = testing::make_djvu_book(dir.path() / "one.djvu", std::vector<testing::PageText>(1));
    for (const char* name : {"0001.djvu", "0002.djvu", "0003.djvu"}) {
        fs::create_directories(book / "d_atlas");
        fs::copy_file(one, book / "d_atlas" / name);
    }
    // The page files carry their numbers already ("y").
    run({"1069", "", "", (book / "param_atlas.txt").string(), "content_atlas.txt", "y", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<std::string> lines = check({"/atlas/Read_atlas.djvu.htm"});
    for (const char* file : {"0001", "0002", "0003"})
        EXPECT_TRUE(std::find(lines.begin(), lines.end(), std::string("HREF /atlas/d_atlas/") + file + ".djvu ") !=
                    lines.end())
            << file << "\n" << joined(lines);
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("PAGE"); }));
}

// The section and linked-text pages of both forms: every target exists, and
// every page link opens the start page at its page.
TEST_F(BrowserCheck, SectionAndLinkedTextPages) {
    testing::make_pdf_book(books / "atlas.pdf", 12);
    testing::make_djvu_book(books / "atlas.djvu", std::vector<testing::PageText>(12));
    for (const bool pdf : {true, false}) {
        const std::string base = pdf ? "atlas_p" : "atlas";
        const std::string prefix = "/" + base + (pdf ? "/R_p_" : "/R_d_");
        write_atlas(books / base, pdf);
        run({"1069", "", "", (books / base / ("param_" + base + ".txt")).string(), "content_atlas.txt", "",
             "part_one.txt", "", "part_two.txt", "", ""});
        ASSERT_EQ(last.status, 0) << report();
        const std::vector<std::string> lines =
            check({"/" + base + "/Read_atlas." + (pdf ? "pdf" : "djvu") + ".htm", prefix + "part_one.htm",
                   prefix + "part_two.htm", prefix + "notes.htm"});
        // The contents frame links its two section pages and the notes page.
        for (const char* page : {"part_one.htm", "part_two.htm", "notes.htm"})
            EXPECT_TRUE(std::find(lines.begin(), lines.end(), "HREF " + prefix + page + " ") != lines.end())
                << page << "\n" << joined(lines);
        // Four links in the contents frame, two on each of the three other pages.
        const std::vector<Opened> pages = opened(lines);
        EXPECT_EQ(pages.size(), 4u + 2u + 2u + 2u) << joined(lines);
        for (const Opened& o : pages) {
            EXPECT_EQ(o.book, pdf ? "/atlas.pdf" : "/atlas.djvu");
            EXPECT_EQ(o.page, o.printed + 1) << o.printed;
        }
    }
}

// A parameter file that declares a one-file index (document_type=2) but
// names none: the contents-only interface, whose contents frame links its
// section pages, and no page links to an index page named after nothing.
TEST_F(BrowserCheck, IndexDeclaredButNotNamed) {
    testing::make_pdf_book(books / "atlas.pdf", 12);
    const fs::path book = books / "atlas_p";
    write_atlas(book, true);
    std::vector<std::string> params = utf8_records(book / "param_atlas_p.txt");
    for (std::string& line : params)
        if (line == " document_type=1") line = " document_type=2";
    write_text(book / "param_atlas_p.txt", params);
    run({"1069", "", "", (book / "param_atlas_p.txt").string(), "content_atlas.txt", "", "part_one.txt", "",
         "part_two.txt", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said(" нет строки file_name_index= с именем файла предметного указателя.")) << report();
    const std::vector<std::string> lines =
        check({"/atlas_p/Read_atlas.pdf.htm", "/atlas_p/R_p_part_one.htm", "/atlas_p/R_p_part_two.htm"});
    for (const char* page : {"part_one.htm", "part_two.htm", "notes.htm"})
        EXPECT_TRUE(std::find(lines.begin(), lines.end(), std::string("HREF /atlas_p/R_p_") + page + " ") !=
                    lines.end())
            << page << "\n" << joined(lines);
    EXPECT_EQ(opened(lines).size(), 4u + 2u + 2u) << joined(lines);
}

// The check itself: a missing book file, a missing page, a start page that
// does not exist or shows nothing, an empty link and a script error are all found.
TEST_F(BrowserCheck, FindsMissingTargetsAndScriptErrors) {
    const fs::path book = sample_book();
    run_text(sample_answers());
    ASSERT_EQ(last.status, 0) << report();
    // The start page names the copy with the outline: it goes.
    fs::remove(books / "sample.new.djvu");
    fs::remove(book / "R_d_index_sample.htm");
    const auto has = [](const Checked& c, const std::string& start) {
        return std::any_of(c.lines.begin(), c.lines.end(), [&](const std::string& l) { return l.starts_with(start); });
    };
    const Checked c = load({"/sample/R_d_content_sample.htm"});
    EXPECT_TRUE(has(c, "FAIL link /sample/R_d_index_sample.htm")) << c.dom;
    EXPECT_TRUE(has(c, "FAIL book /sample.new.djvu")) << c.dom;
    EXPECT_FALSE(c.missing.empty());

    std::string page = testing::read_bytes(book / "R_d_content_sample.htm");
    const std::string start = "Init_sample.djvu.htm?page=";
    page.replace(page.find(start), start.size(), "Init_nosuch.htm?page=");
    testing::write_bytes(book / "R_d_content_sample.htm", page);
    const Checked d = load({"/sample/R_d_content_sample.htm"});
    EXPECT_TRUE(has(d, "FAIL start page /sample/Init_nosuch.htm")) << d.dom;

    std::string init = testing::read_bytes(book / "Init_sample.djvu.htm");
    init.replace(init.find("var page"), 0, "undefinedCall(); ");
    testing::write_bytes(book / "Init_sample.djvu.htm", init);
    page.replace(page.find("Init_nosuch.htm?page="), 21, start);
    testing::write_bytes(book / "R_d_content_sample.htm", page);
    const Checked e = load({"/sample/R_d_content_sample.htm"});
    EXPECT_TRUE(has(e, "FAIL start page /sample/Init_sample.djvu.htm?page=")) << e.dom;
    EXPECT_FALSE(e.errors.empty());

    // A link with an empty address leads nowhere.
    std::string empty_link = page;
    empty_link.replace(empty_link.rfind("</body>"), 0, "<a href=\"\" target=\"menu\">nowhere</a>\n");
    testing::write_bytes(book / "R_d_content_sample.htm", empty_link);
    const Checked f = load({"/sample/R_d_content_sample.htm"});
    EXPECT_TRUE(has(f, "FAIL empty link /sample/R_d_content_sample.htm nowhere")) << f.dom;

    // A script error while the page loads is logged by Chromium.
    page.replace(page.find("<!-- created by Quillary"), 0, "nosuchname.call();\n");
    testing::write_bytes(book / "R_d_content_sample.htm", page);
    EXPECT_FALSE(load({"/sample/R_d_content_sample.htm"}).errors.empty());
}

// ---- clicks, as a reader clicks ---------------------------------------------------

// One click of tests/e2e/browser_click.py: a link (CSS selector) in a frame.
// A page link names the book file and the page the frame "main" must show.
struct Click {
    std::string kind;  // "menu", "pdf", "hover" (pdf by the mouse over the link), "djvu"
    std::string frame;
    std::string selector;
    std::string book = {};  // file name of the book (volume) opened; for DjVu the file to open in a viewer
    int page = 0;           // its page
    int volume = 0;         // its volume in a book of DjVu volumes
};

// The selector of the page link openDJVU('nnnn') (or 'nnnn','v ', the volume
// in two columns) of the page.
std::string page_link(int page, int volume = 0) {
    char call[64];
    if (volume == 0) std::snprintf(call, sizeof call, "a[onclick*=\"openDJVU('%04d')\"]", page);
    else std::snprintf(call, sizeof call, "a[onclick*=\"openDJVU('%04d','%-2d')\"]", page, volume);
    return call;
}

class Clicks : public BrowserCheck {
protected:
    void SetUp() override {
        BrowserCheck::SetUp();
        if (IsSkipped()) return;
        python = platform::find_on_path("python3");
        QUILLARY_NEED_PROGRAM(python, "python3");
    }

    // Opens `page` (below the books folder) from disk, or over loopback HTTP,
    // clicks, and checks what each click shows; gives the driver's lines.
    std::vector<std::string> click_through(const std::string& page, const std::vector<Click>& clicks, bool http) {
        // A run after a failed one would only stop at the same fault.
        if (clicks_failed) return {};
        const fs::path work = dir.path() / (http ? "clicks-http" : "clicks-file");
        fs::create_directories(work);
        std::string steps;
        for (const Click& c : clicks)
            steps += c.kind + "\t" + c.frame + "\t" + c.selector + "\t" + (c.page ? std::to_string(c.page) : "") + "\n";
        testing::write_bytes(work / "steps.txt", steps);
        std::vector<std::string> argv = {python, (fs::path(testing::source_dir()) / "tests/e2e/browser_click.py").string(),
                                         chromium};
        if (http) {
            argv.push_back(page);
            argv.push_back((work / "steps.txt").string());
            argv.push_back("--serve");
            argv.push_back(books.string());
        } else {
            argv.push_back((books / page).string());
            argv.push_back((work / "steps.txt").string());
        }
        // Every wait of the driver has a deadline of its own and it stops at
        // the first that runs out; this bound is for a driver that hangs
        // (a slow but sound run takes 100 s on a machine loaded eight times over).
        // The driver's browser folder (its profile, home and temporary
        // folder) lies in the test's, should the bound end the driver.
        const BrowserRun run = run_bounded(argv, work, 240, {"TMPDIR=" + dir.str()});
        clicks_failed = run.status != 0;
        std::vector<std::string> lines;
        std::istringstream in(run.out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        const std::string shown = run.out + run.log;
        const std::string how = http ? " (over http)" : " (from disk)";
        if (clicks_failed) {
            // Its last line names the wait that ran out.
            ADD_FAILURE() << "the clicks stopped" << how << ", status " << run.status << ":\n" << shown;
            return lines;
        }
        EXPECT_TRUE(std::find(lines.begin(), lines.end(), "DONE") != lines.end()) << shown << how;
        const auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
        for (const std::string& line : lines)
            EXPECT_FALSE(line.starts_with("ERROR") || line.starts_with("DOWNLOAD") || line.find(" timeout ") != std::string::npos)
                << line << how;
        for (std::size_t i = 0; i < clicks.size(); ++i) {
            const Click& c = clicks[i];
            const std::string step = "STEP " + std::to_string(i + 1) + " ";
            char number[8];
            std::snprintf(number, sizeof number, "%04d", c.page);
            if (c.kind == "pdf" || c.kind == "hover") {
                // The start page freshly loaded with the page in its query, its
                // embed, and the viewer's page field on the book file.
                const std::string main_line = step + "main ";
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                    return l.starts_with(main_line) && l.find("?page=" + std::string(number)) != std::string::npos;
                })) << step << how << "\n" << run.out;
                EXPECT_TRUE(has(step + "embed application/pdf ../" + c.book + "#page=" + number)) << step << how << "\n" << run.out;
                const std::string viewer = step + "viewer " + std::to_string(c.page) + " of ";
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                    return l.starts_with(viewer) && l.ends_with("/" + c.book + "#page=" + number);
                })) << step << how << "\n" << run.out;
            } else if (c.kind == "djvu") {
                // No browser here shows DjVu: the start page, loaded with the
                // page (and volume) in its query, says so, names the page
                // clicked and links the file to open in a DjVu viewer.
                const char* numerals[] = {"", "I", "II", "III", "IV", "V"};
                const std::string query =
                    "?page=" + std::string(number) + (c.volume ? "&vol=" + std::to_string(c.volume) : "");
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                    return l.starts_with(step + "main ") && l.find("/Init_") != std::string::npos && l.ends_with(query);
                })) << step << how << "\n" << run.out;
                EXPECT_TRUE(has(step + "text Этот браузер не показывает страницы книг DjVu. | Выбрана страница " +
                                std::to_string(c.page) + " файла " +
                                (c.volume ? std::string("тома ") + numerals[c.volume] : std::string("книги")) +
                                ". | Откройте файл в программе просмотра DjVu, например djview, и перейдите на эту "
                                "страницу: | " + c.book))
                    << step << how << "\n" << run.out;
                EXPECT_TRUE(has(step + "link ../" + c.book)) << step << how << "\n" << run.out;
                EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                                         [&](const std::string& l) { return l.starts_with(step + "embed "); }))
                    << step << how << "\n" << run.out;
            }
        }
        return lines;
    }

    // The garden book in three volumes, T1 to T3 (PDF or DjVu), with a
    // Russian per-letter index: job 1 prepares it, the texts replace the
    // templates (letters А and Б only), job 2 builds the interface in T1_p
    // or T1. Volume v's page p is file page p + v - 1. In twelve volumes the
    // contents have a chapter in volume XII and the index a term in XI.
    void garden_volumes(bool pdf, int volumes = 3) {
        std::string shifts;
        for (int v = 1; v <= volumes; ++v) shifts += (v > 1 ? "," : "") + std::to_string(v - 1);
        std::vector<std::string> answers = {"1068", "", "1019", "1024=" + std::to_string(volumes), "1003", "1021",
                                            "1028=" + shifts, ""};
        for (int v = 1; v <= volumes; ++v) {
            const fs::path file = books / ("T" + std::to_string(v) + (pdf ? ".pdf" : ".djvu"));
            answers.push_back((pdf ? testing::make_pdf_book(file, 9 + v)
                                   : testing::make_djvu_book(file, std::vector<testing::PageText>(10)))
                                  .string());
        }
        answers.push_back("");
        run(answers);
        ASSERT_EQ(last.status, 0) << report();
        const fs::path book = books / (pdf ? "T1_p" : "T1");
        for (const auto& e : fs::directory_iterator(book))
            if (e.path().filename().string().ends_with("_Index_r.txt")) fs::remove(e.path());
        const fs::path contents = book / (pdf ? "content_T1_p.txt" : "content_T1.txt");
        write_garden_contents(contents);
        std::vector<std::string> letter_a = {" А", " Абрикос I, 3", " Астра II, 5"};
        if (volumes >= 12) {
            std::vector<std::string> lines = utf8_records(contents);
            lines.insert(lines.end() - 1, {" Том XII XII, 1", " Глава 6. Грибы XII, 3"});
            write_text(contents, lines);
            letter_a.push_back(" Айва XI, 7");
        }
        write_text(book / "a_Index_r.txt", letter_a);
        write_text(book / "b_Index_r.txt", {" Б", " Берёза III, 4", " Боярышник I, 6"});
        run({"1074", "", "", "", "", ""});
        ASSERT_EQ(last.status, 0) << report();
    }

    std::string python;
    bool clicks_failed = false;
};

// The PDF sample: a contents link, a second link of the same book, the index
// page and one of its links, each shown at its page by the browser's viewer.
TEST_F(Clicks, PdfSampleShowsTheClickedPages) {
    const fs::path book = sample_book(true);
    run_text(sample_answers(true));
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<ScriptLink> index = script_links(testing::read_bytes(book / "R_p_index_sample.htm"));
    ASSERT_FALSE(index.empty());
    const int from_index = index.back().file_page;
    const std::vector<Click> clicks = {
        {"pdf", "menu", page_link(5), "sample.pdf", 5},
        {"pdf", "menu", page_link(9), "sample.pdf", 9},
        {"menu", "menu", "a[href=\"R_p_index_sample.htm\"]"},
        {"pdf", "menu", page_link(from_index), "sample.pdf", from_index},
        {"pdf", "menu", page_link(index.front().file_page), "sample.pdf", index.front().file_page},
    };
    for (const bool http : {false, true}) click_through("sample_p/Read_sample.pdf.htm", clicks, http);
}

// With call_page=onMouseOver the mouse over a link opens its page; a click on
// it afterwards does nothing more.
TEST_F(Clicks, PdfSampleOnMouseOver) {
    const fs::path book = sample_book(true);
    std::vector<std::string> params = utf8_records(book / "param_sample_p.txt");
    params.push_back(" call_page=onMouseOver");
    write_text(book / "param_sample_p.txt", params);
    run_text(sample_answers(true));
    ASSERT_EQ(last.status, 0) << report();
    ASSERT_NE(testing::read_bytes(book / "R_p_content_sample.htm").find("onMouseOver=\"openDJVU('0007')\""),
              std::string::npos);
    const auto over = [](int page) {
        char selector[64];
        std::snprintf(selector, sizeof selector, "a[onmouseover*=\"openDJVU('%04d')\"]", page);
        return std::string(selector);
    };
    const std::vector<Click> clicks = {
        {"hover", "menu", over(7), "sample.pdf", 7},
        {"pdf", "menu", over(10), "sample.pdf", 10},
    };
    for (const bool http : {false, true}) click_through("sample_p/Read_sample.pdf.htm", clicks, http);
}

// A book of twelve PDF volumes with per-letter index pages: contents links
// of volumes 1, 2 and 12, then a letter page and its links, the last of them
// into volume 11, then the other letter page's link, the same page number as
// an earlier one in another volume. Volumes 11 and 12 take two digits in the
// start page's query.
TEST_F(Clicks, PdfVolumesAndLetterPages) {
    garden_volumes(true, 12);
    if (HasFatalFailure()) return;
    // Volume v's page p is file page p + v - 1.
    const std::vector<Click> clicks = {
        {"pdf", "menu", page_link(5, 1), "T1.pdf", 5},
        {"pdf", "menu", page_link(4, 2), "T2.pdf", 4},
        {"pdf", "menu", page_link(14, 12), "T12.pdf", 14},
        {"menu", "menu", "a[href=\"R_p_a_Index_r.htm\"]"},
        {"pdf", "menu", page_link(6, 2), "T2.pdf", 6},
        {"pdf", "menu", page_link(3, 1), "T1.pdf", 3},
        {"pdf", "menu", page_link(17, 11), "T11.pdf", 17},
        {"menu", "menu", "a[href=\"R_p_b_Index_r.htm\"]"},
        {"pdf", "menu", page_link(6, 3), "T3.pdf", 6},
    };
    for (const bool http : {false, true}) click_through("T1_p/Read_T1.pdf.htm", clicks, http);
}

// A section's page and a linked text's page: their links open the book like
// the contents page's.
TEST_F(Clicks, PdfSectionAndLinkedTextPages) {
    const fs::path book = books / "atlas_p";
    testing::make_pdf_book(books / "atlas.pdf", 12);
    write_atlas(book, true);
    run({"1069", "", "", (book / "param_atlas_p.txt").string(), "content_atlas.txt", "", "part_one.txt", "",
         "part_two.txt", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<Click> clicks = {
        {"pdf", "menu", page_link(3), "atlas.pdf", 3},
        {"menu", "menu", "a[href=\"R_p_part_two.htm\"]"},
        {"pdf", "menu", page_link(9), "atlas.pdf", 9},
        {"pdf", "menu", page_link(7), "atlas.pdf", 7},
        {"menu", "menu", "a[href=\"R_p_content_atlas.htm\"]"},
        {"menu", "menu", "a[href=\"R_p_notes.htm\"]"},
        {"pdf", "menu", page_link(11), "atlas.pdf", 11},
        {"pdf", "menu", page_link(10), "atlas.pdf", 10},
    };
    for (const bool http : {false, true}) click_through("atlas_p/Read_atlas.pdf.htm", clicks, http);
}

// Section pages of a DjVu book: their links open the start page at the page.
TEST_F(Clicks, DjvuSectionPages) {
    const fs::path book = books / "atlas";
    testing::make_djvu_book(books / "atlas.djvu", std::vector<testing::PageText>(12));
    write_atlas(book, false);
    run({"1069", "", "", (book / "param_atlas.txt").string(), "content_atlas.txt", "", "part_one.txt", "",
         "part_two.txt", "", ""});
    ASSERT_EQ(last.status, 0) << report();
    const std::vector<Click> clicks = {
        {"menu", "menu", "a[href=\"R_d_part_two.htm\"]"},
        {"djvu", "menu", page_link(9), "atlas.djvu", 9},
        {"menu", "menu", "a[href=\"R_d_content_atlas.htm\"]"},
        {"menu", "menu", "a[href=\"R_d_part_one.htm\"]"},
        {"djvu", "menu", page_link(5), "atlas.djvu", 5},
    };
    for (const bool http : {false, true}) click_through("atlas/Read_atlas.djvu.htm", clicks, http);
}

// The DjVu sample: no browser here shows DjVu, so a click opens the start
// page at the page, which says so and links the copy of the book with its
// outline (the run embedded it), with no script error and no download.
TEST_F(Clicks, DjvuSampleOpensTheStartPageAtThePage) {
    sample_book();
    run_text(sample_answers());
    ASSERT_EQ(last.status, 0) << report();
    ASSERT_TRUE(fs::exists(books / "sample.new.djvu"));
    const std::vector<Click> clicks = {
        {"djvu", "menu", page_link(5), "sample.new.djvu", 5},
        {"menu", "menu", "a[href=\"R_d_index_sample.htm\"]"},
        {"djvu", "menu", page_link(9), "sample.new.djvu", 9},
        {"djvu", "menu", page_link(12), "sample.new.djvu", 12},
    };
    for (const bool http : {false, true}) click_through("sample/Read_sample.djvu.htm", clicks, http);
}

// A book of three DjVu volumes: a contents link of volume 1, one of volume 2,
// then a letter page's link into volume 3; each frame names its volume and
// that volume's file.
TEST_F(Clicks, DjvuVolumesAndLetterPages) {
    garden_volumes(false);
    if (HasFatalFailure()) return;
    // Volume v's page p is file page p + v - 1.
    const std::vector<Click> clicks = {
        {"djvu", "menu", page_link(5, 1), "T1.djvu", 5, 1},
        {"djvu", "menu", page_link(4, 2), "T2.djvu", 4, 2},
        {"menu", "menu", "a[href=\"R_d_b_Index_r.htm\"]"},
        {"djvu", "menu", page_link(6, 3), "T3.djvu", 6, 3},
    };
    click_through("T1/Read_T1.djvu.htm", clicks, false);
}

}  // namespace
}  // namespace quillary::e2e::job23
