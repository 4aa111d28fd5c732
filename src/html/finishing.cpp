// Index page-number check and finishing passes.
#include "html/finishing.hpp"

#include <algorithm>
#include <memory>

#include "html/state.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "subject_index/state.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "text/numbers.hpp"

namespace quillary::html {

using namespace quillary::literals;

namespace {

constexpr char kControlSpace = '`';
constexpr std::string_view kNbsp = "&nbsp;";

}  // namespace

// ---- index page-number check ------------------------------------------------

void INSERT_SYMBOL_NUMDER_PAGE(std::string& line, int position, std::string_view insert) {
    text::pad_to(line, position);
    line.insert(static_cast<std::size_t>(position), insert);
}

bool VERIFY_AND_EDIT_NUMBER_PAGE(std::string& line) {
    const int heading_page = subject_index::state().index_heading_page;
    if (heading_page == 0) return false;
    const std::string work = line;
    const std::vector<text::DigitRun> runs = text::GEN_TAB_D_POS(work, 1, static_cast<int>(work.size()));
    if (runs.empty()) return false;
    for (auto r = runs.rbegin(); r != runs.rend(); ++r) {
        const char after = text::at(work, r->last + 1);
        const char before = text::at(work, r->first - 1);
        if (!(after == ' ' || after == ',')) continue;
        if (!(r->first == 1 || before == ',' || before == ' ')) continue;
        // A longer run is judged by its first four digits.
        const int value = std::stoi(text::piece(work, r->first, std::min(r->last, r->first + 3)));
        if (value != 0 && value <= heading_page) continue;
        INSERT_SYMBOL_NUMDER_PAGE(line, r->last, "'");
        int& count = state().index_mark_count;
        ++count;
        if (count >= 20) {
            text::print_straight("max_node,the initial page of text subject index=" + text::num(heading_page));
            text::print_straight("current page=" + text::num(value));
        }
    }
    line.resize(static_cast<std::size_t>(text::used_length(line)));
    return true;
}

void INSET_VERIFY_NUMBER_PAGE(std::string_view path) {
    const auto records = platform::try_read_lines(path);
    if (!records) return;
    std::string rewritten;
    for (std::string line : *records) {
        if (text::used_length(line) == 0) continue;
        VERIFY_AND_EDIT_NUMBER_PAGE(line);
        // One leading blank, as the text's lines are written item by item; a
        // line that has one keeps it, so repeated builds leave the text alone.
        if (line.front() != ' ') rewritten += ' ';
        rewritten += line;
        rewritten += '\n';
    }
    // The marks rewrite a text the user typed: its bytes are kept first.
    if (rewritten != platform::read_file(path)) text::replace_typed_text(path, rewritten);
}

bool is_checked_index_name(std::string_view path) {
    const std::string name = platform::name_of(path);
    for (std::string_view word : {"Index"_w, "index"_w, "INDEX"_w, "ПРЕДМЕТНЫЙ"_w, "Предметный"_w})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

// ---- finishing passes -------------------------------------------------------

void DEL_FILE_FROM_TEMP() {
    const std::string dir = text::GET_DIR();
    const std::string temp = "TEMP";
    if (!platform::is_directory(temp) || platform::is_link(temp)) return;  // nothing is deleted through a link
    if (!dir.empty()) {
        const std::string own = platform::name_of(dir);
        platform::remove_file(temp + "/content_" + own + ".txt");
        platform::remove_file(temp + "/index_" + own + ".txt");
    }
    for (const std::string& name : platform::list_folder(temp)) {
        if (name.find("_Index_") == std::string::npos || !name.ends_with(".txt")) continue;
        const std::string path = temp + "/" + name;
        if (platform::is_regular_file(path)) platform::remove_file(path);
    }
}

void append_respaced(std::string_view line, std::string& out) {
    if (line.find(kNbsp) == std::string_view::npos) {
        out.append(line);
        return;
    }
    // Trailing blanks go; a marker is never a blank, so they are the line's own.
    const std::string_view body = text::used(line);
    std::size_t i = 0;
    std::size_t run = 0;
    for (;; ++run) {
        if (body.compare(i, kNbsp.size(), kNbsp) == 0) i += kNbsp.size();
        else if (i < body.size() && body[i] == kControlSpace) ++i;
        else break;
    }
    // A leading run of spaces stays an indentation of entities, followed by
    // the run's own blanks (and one more after two or more).
    if (run >= 1 && i < body.size()) {
        for (std::size_t k = 0; k < run; ++k) out.append(kNbsp);
        if (run >= 2) out += ' ';
    }
    // Every marker becomes a blank; the text between goes in blocks.
    const bool graves = body.find(kControlSpace) != std::string_view::npos;
    std::size_t from = 0;
    for (std::size_t p = 0; p < body.size();) {
        if (graves) {
            while (p < body.size() && body[p] != '&' && body[p] != kControlSpace) ++p;
        } else {
            p = std::min(body.find('&', p), body.size());
        }
        if (p == body.size()) break;
        std::size_t width = 0;
        if (body[p] == kControlSpace) width = 1;
        else if (body.compare(p, kNbsp.size(), kNbsp) == 0) width = kNbsp.size();
        if (width == 0) {
            ++p;
            continue;
        }
        out.append(body, from, p - from);
        out += ' ';
        p += width;
        from = p;
    }
    out.append(body, from, body.size() - from);
}

std::string REPLACE_CNTL_SPACE(std::string_view line) {
    std::string out;
    append_respaced(line, out);
    return out;
}

namespace {

// Converts one page line by line into a temporary file beside it and renames
// that over the page, so that a page of any size takes the memory of one
// line. A page that nothing changes is left as it was; on any failure the
// page stays as it was and the error names it.
void respace_page(const std::string& name) {
    platform::LineReader in(name);
    platform::FileRewrite out(name);
    bool changed = false;
    std::string record;
    std::string converted;
    while (in.next(record)) {
        converted.clear();
        append_respaced(record, converted);
        changed = changed || converted != record;
        out.write_record(converted);
    }
    if (changed) out.commit();
    else out.discard();
}

// The pass as the page is written: each line as the pass would read it back
// (a "\r" before its end dropped) and convert it. A page that no line changes
// the pass leaves alone, "\r" and all; so the lines written before the first
// change keep their "\r" until a change shows they lose it.
class PageSpacing final : public platform::LineFilter {
public:
    void line(std::string_view text, std::string& out) override {
        const bool cr = !text.empty() && text.back() == '\r';
        const std::string_view read = cr ? text.substr(0, text.size() - 1) : text;
        if (changed_) {
            append_respaced(read, out);
            out += '\n';
            return;
        }
        converted_.clear();
        append_respaced(read, converted_);
        if (converted_ != read) {
            changed_ = true;
            release(out, true);
            out += converted_;
            out += '\n';
        } else if (cr || !held_.empty()) {
            held_.emplace_back(text);
        } else {
            out.append(text);
            out += '\n';
        }
    }
    void finish(std::string& out) override { release(out, false); }

private:
    void release(std::string& out, bool as_read) {
        for (const std::string& h : held_) {
            out.append(h, 0, as_read && !h.empty() && h.back() == '\r' ? h.size() - 1 : h.size());
            out += '\n';
        }
        held_.clear();
    }

    bool changed_ = false;
    std::string converted_;
    std::vector<std::string> held_;  // unchanged lines since one that ends in "\r"
};

bool spaced_by_the_pass(std::string_view name) {
    return name.starts_with("R_") && name.ends_with(".htm");
}

}  // namespace

void open_page(std::string_view path) {
    GeneratorState& g = state();
    g.page.open(path);
    if (!platform::folder_of(path).empty() || !spaced_by_the_pass(path)) return;
    g.page.filter_lines(std::make_unique<PageSpacing>());
    g.spaced_pages.insert(platform::in_folder(platform::current_dir(), path));
}

void DEL_CNTL_SPACE() {
    GeneratorState& g = state();
    const std::string here = platform::current_dir();
    for (const std::string& name : platform::list_folder(".")) {
        if (!spaced_by_the_pass(name) || !platform::is_regular_file(name)) continue;
        if (g.spaced_pages.contains(platform::in_folder(here, name))) continue;
        respace_page(name);
    }
    g.spaced_pages.clear();
}

}  // namespace quillary::html
