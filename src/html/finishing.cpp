// Index page-number check and finishing passes.
#include "html/finishing.hpp"

#include <algorithm>

#include "html/state.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "subject_index/subject_index.hpp"
#include "text/text.hpp"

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
    if (rewritten != platform::read_file(path)) platform::replace_user_text(path, rewritten);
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

std::string REPLACE_CNTL_SPACE(std::string_view line) {
    if (line.find(kNbsp) == std::string_view::npos) return std::string(line);
    std::string work;
    work.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        if (line.compare(i, kNbsp.size(), kNbsp) == 0) {
            work += kControlSpace;
            i += kNbsp.size();
        } else {
            work += line[i++];
        }
    }
    work.resize(static_cast<std::size_t>(text::used_length(work)));
    const std::size_t p = work.find_first_not_of(kControlSpace);
    // A leading run of spaces stays an indentation of entities.
    if (p != std::string::npos && p >= 1) {
        std::string lead;
        for (std::size_t k = 0; k < p; ++k) lead += kNbsp;
        if (p >= 2) lead += ' ';
        work.insert(0, lead);
    }
    std::replace(work.begin(), work.end(), kControlSpace, ' ');
    return work;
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
    while (in.next(record)) {
        const std::string converted = REPLACE_CNTL_SPACE(record);
        changed = changed || converted != record;
        out.write_record(converted);
    }
    if (changed) out.commit();
    else out.discard();
}

}  // namespace

void DEL_CNTL_SPACE() {
    for (const std::string& name : platform::list_folder(".")) {
        if (!name.starts_with("R_") || !name.ends_with(".htm") || !platform::is_regular_file(name)) continue;
        respace_page(name);
    }
}

}  // namespace quillary::html
