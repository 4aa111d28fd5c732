// The book title part reader.
#include "catalog/title_part.hpp"

#include "catalog/records.hpp"
#include "catalog/state.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"

namespace quillary::catalog {

using namespace quillary::literals;

namespace {

constexpr std::string_view kHeadingRu = "ОГЛАВЛЕНИЕ"_w;
constexpr std::string_view kHeadingEn = "TABLE OF CONTENTS";
// The heading line stands on line 12 at the latest.
constexpr int kLastHeadingLine = 12;

using text::holds;

bool holds_heading_word(std::string_view text) { return holds(text, kHeadingRu) || holds(text, kHeadingEn); }

std::string_view without_trailing_blanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

void title_error_head() { text::TYPE_OEM(" Есть ошибка в титульной части файла content...txt: "_w, 79); }

void print_path() { text::print_line(state().autor_title_line.contents_file); }

int report_no_title() {
    text::print_straight("");
    title_error_head();
    print_path();
    text::TYPE_OEM(" Нет заглавия \"ОГЛАВЛЕНИЕ\" или \"TABLE OF CONTENTS\" или они ошибочны "_w, 79);
    text::TYPE_OEM(" или слишком длинная титульная часть. "_w, 79);
    platform::pause("--------NO TITLE !!!---------");
    return kTitleRejected;
}

int report_no_first_tag() {
    text::print_straight("-----------------------------");
    text::print_straight("");
    title_error_head();
    print_path();
    text::TYPE_OEM(" Нет тега  <h4> или он ошибочен "_w, 79);
    platform::pause("--------Нет тега  <h4> !!!---------"_oem);
    return kTitleRejected;
}

int report_older_format() {
    print_path();
    platform::pause("file \"Content_...\" was created the old version Quillary");
    return kTitleRejected;
}

// A block is sound when its tag was seen and it runs forward from its first
// line to a line before the heading.
bool sound_block(int start, int end, int heading_line) {
    return start > 0 && end >= start && end < heading_line;
}

// Blocks named in " error=<hN> " lines: the tags never seen and the blocks
// that come out empty or out of place.
int report_tag_error(bool title_bad, bool authors_bad, bool publisher_bad) {
    text::print_straight("-----------------------------");
    text::print_straight("");
    title_error_head();
    print_path();
    text::TYPE_OEM(" Нет одного из тегов, или ошибочен один из них: <h4>,<h5>,<h6>"_w, 79);
    if (title_bad) text::print_straight("error=<h4> ");
    if (authors_bad) text::print_straight("error=<h5> ");
    if (publisher_bad) text::print_straight("error=<h6> ");
    platform::pause("--------k14*ki5*ki6 .eq. 0---------");
    return kTitleTagError;
}

// The text of slot n without trailing blanks (blank for a line not stored).
std::string_view slot(const TitleReader& r, int n) {
    if (n < 1 || n >= static_cast<int>(r.title_lines.size())) return {};
    return without_trailing_blanks(r.title_lines[static_cast<std::size_t>(n)]);
}

// A block's part: its first line's text, and its last line's after one blank
// when the block runs over more than one line, then a comma. Lines between
// them are not used.
std::string block_part(const TitleReader& r, int start, int end) {
    std::string part(slot(r, start));
    if (end != start) {
        part += ' ';
        part += slot(r, end);
    }
    part += ',';
    return part;
}

// The completion at the heading line (line `heading_line`).
TitleStep complete(TitleReader& r, int heading_line) {
    TitleStep step;
    step.title_done = true;
    if (r.title_end == 0) r.title_end = r.authors_start - 1;
    if (r.authors_end == 0) r.authors_end = r.publisher_start != 0 ? r.publisher_start - 1 : r.authors_close;
    if (r.publisher_end == 0) r.publisher_end = r.last_title_line;

    const bool missing_tag = r.title_start == 0 || r.authors_start == 0 || r.publisher_start == 0;
    if (heading_line >= 4 && missing_tag) {
        step.outcome = report_tag_error(r.title_start == 0, r.authors_start == 0, r.publisher_start == 0);
        return step;
    }
    // Blocks out of order or without an end (an "<h5>" block before the
    // "<h4>" block, a short title part without "<h5>", or without "<h6>" and
    // "</h5>") have no description.
    const bool title_bad = !sound_block(r.title_start, r.title_end, heading_line);
    const bool authors_bad = !sound_block(r.authors_start, r.authors_end, heading_line);
    const bool publisher_bad =
        r.publisher_start != 0 && !sound_block(r.publisher_start, r.publisher_end, heading_line);
    if (title_bad || authors_bad || publisher_bad) {
        step.outcome = report_tag_error(title_bad, authors_bad, publisher_bad);
        return step;
    }

    step.book_description = block_part(r, r.authors_start, r.authors_end);
    step.book_description += block_part(r, r.title_start, r.title_end);
    if (r.publisher_start != 0) step.book_description += block_part(r, r.publisher_start, r.publisher_end);
    return step;
}

}  // namespace

TitleStep AUTOR_TITLE1(std::string_view text) {
    AutorTitleLine& at = state().autor_title_line;
    TitleReader& r = state().title_reader;
    const int line = ++at.line_count;
    if (line == 1) r = TitleReader{};

    TitleStep step;
    const bool heading_word = holds_heading_word(text);
    if (heading_word) r.heading_seen = true;
    if (!r.heading_seen && line >= kLastHeadingLine) {
        step.outcome = report_no_title();
        return step;
    }

    if (holds(text, "<h4>") && r.title_start == 0) r.title_start = line;
    if (holds(text, "<h5>")) r.authors_start = line;
    if (holds(text, "<h6>")) r.publisher_start = line;
    if (holds(text, "</h5>")) r.authors_close = line;

    if (line == 2 && r.title_start == 0) {
        step.outcome = report_no_first_tag();
        return step;
    }
    if (holds(text, "<h5>CONT2</h5>") || holds(text, "<h5>CONTENTS</h5>"))
        platform::pause("-------cnt_old .ne. 0----------");
    if (holds(text, "<h5>ОГЛАВЛЕНИЕ</h5>"_w) || holds(text, "<h5>TABLE OF CONTENTS<h5>")) {
        step.outcome = report_older_format();
        return step;
    }
    if (holds(text, "<h4>") && heading_word) {
        r.last_title_line = line - 1;
        return complete(r, line);
    }
    if (heading_word) {
        step.outcome = report_older_format();
        return step;
    }

    // A title line: its text runs from after the first opening tag to before
    // the first closing tag.
    const std::size_t open = text.find("<h");
    const std::size_t close = text.find("</h");
    const long long length = static_cast<long long>(text.size());
    const long long close_pos = close == std::string_view::npos ? 0 : static_cast<long long>(close) + 1;  // 1-based
    if (length - close_pos > 3) {
        const std::size_t first = open == std::string_view::npos ? 0 : open + 4;
        const std::size_t end = close == std::string_view::npos ? text.size() : close;
        std::string_view piece = first < end ? text.substr(first, end - first) : std::string_view();
        const std::size_t lead = piece.find_first_not_of(' ');
        piece = lead == std::string_view::npos ? std::string_view() : piece.substr(lead);
        if (line < static_cast<int>(r.title_lines.size())) r.title_lines[static_cast<std::size_t>(line)] = piece;
        return step;
    }
    // A line that ends within three characters after its first "</h" (a
    // closing tag cut short, "</h5") ends its block there; a line of at most
    // three characters is not stored either.
    if (holds(text, "</h4")) r.title_end = r.title_start;
    if (holds(text, "</h5")) r.authors_end = r.authors_start;
    if (holds(text, "</h6")) r.publisher_end = r.publisher_start;
    return step;
}

int title_part_ended() { return report_no_title(); }

TitlePart read_title_part(std::string_view contents_path) {
    AutorTitleLine& at = state().autor_title_line;
    at.contents_file.assign(contents_path);
    at.line_count = 0;
    TextRecords records(contents_path);
    std::string line;
    while (records.next(line)) {
        TitleStep step = AUTOR_TITLE1(line);
        if (step.outcome != kTitleGoOn) return {step.outcome, {}};
        if (step.title_done) return {kTitleGoOn, std::move(step.book_description)};
    }
    return {title_part_ended(), {}};
}

std::size_t title_part_lines(std::string_view contents_path) {
    try {
        if (platform::is_regular_file(contents_path)) {
            TextRecords records(contents_path);
            std::string line;
            for (int number = 1; number < kLastHeadingLine && records.next(line); ++number)
                if (holds(line, "<h4>") && holds_heading_word(line)) return static_cast<std::size_t>(number);
        }
    } catch (const platform::FileError&) {
    }
    return kLastHeadingLine;
}

std::string_view rejection_reason(int outcome) {
    if (outcome == kTitleRejected) return "file \"Content_...\" was created the old version Quillary";
    return "Error in the title of the file \"content_...\". There is not one of the tags: <h4>, <h5>, <h6> or "
           "wrong any of the tags.";
}

}  // namespace quillary::catalog
