// The output pass: the contents text is read again and written into its
// structured copy, with a bracket record before and after each block of the
// contents tree, numbered headings indented in their lists, the order of
// numbered headings checked, and every open bracket closed at the end.
#include "contents/writer.hpp"

#include "contents/run.hpp"
#include "contents/book_link.hpp"
#include "contents/first_pass.hpp"
#include "contents/heading.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/numbers.hpp"

namespace quillary::contents {

using namespace quillary::literals;

namespace {

constexpr Label kNumbered[] = {k100, k200, k300, k400, k500, k600, k700, k800, k900, k910};

class Writer {
public:
    explicit Writer(StructureRun& run) : run_(run) {}

    void run() {
        find_next_lists();
        for (const std::string& record : run_.records) {
            previous_ = current_;
            current_ = record;
            // A line that shows nothing (blanks, tabs, hard blanks) is an empty line.
            if (REMOVE_LEADER_BLANK(current_) == 0 || text::shows_nothing(current_)) continue;
            next_line();
        }
        end_of_text();
    }

private:
    // ---- records ---------------------------------------------------------------

    void write(std::string_view record) {
        run_.out.write_record(record);
        line_written_ = true;
    }
    void copy() { write(text::used(current_)); }
    // The empty line around a rank heading on the contents page: one blank,
    // since the page generator passes over empty records.
    void separator() { write(" "); }
    void blank_record() { write("     "); }
    void open(Label label) {
        write("// [ " + std::string(label_text(label)));
        run_.open[label] = true;
    }
    // Writes the closing record of an open bracket; `lead` puts one blank
    // in front of it, as the final closings do.
    void close(Label label, bool lead = false) {
        if (!run_.open[label]) return;
        write((lead ? " // ] " : "// ] ") + std::string(label_text(label)));
        run_.open[label] = false;
    }
    // Closes the open numbered lists from the deepest up to `shallowest`.
    void close_lists_up_to(int shallowest) {
        for (int l = k910; l >= shallowest; --l) close(static_cast<Label>(l));
    }
    bool any_numbered_open() const {
        for (Label l : kNumbered)
            if (run_.open[l]) return true;
        return false;
    }

    // For each stored line, the list of the first numbered heading after it
    // that no rank heading or numbered plain entry comes before: what an
    // unnumbered line among numbered sections stands in. One pass from the end.
    void find_next_lists() {
        const std::vector<StoredLine>& lines = run_.lines;
        next_list_.assign(lines.size(), kNoList);
        int next = kNoList;
        for (std::size_t i = lines.size(); i-- > 0;) {
            next_list_[i] = next;
            const StoredLine& s = lines[i];
            const int code = s.structure_code;
            if (code >= 100 && code <= 910) next = numbered_label(code);
            else if (code < 0 || (code == 10 && !s.unnumbered_entry)) next = kNoList;
        }
    }

    // The shallowest list a plain entry closes. A numbered one ("1.2" in a
    // book of chapter keywords) ends every list; an unnumbered one («Обзор»
    // among the sections) closes only the lists deeper than that of the
    // numbered heading after it, so that heading keeps the depth and the
    // parent it has without the line, whether it continues an open list or
    // opens a deeper one («Итоги» between 1.1.1 and 1.1.1.1).
    int lists_kept_open_by(const StoredLine& stored) const {
        if (!stored.unnumbered_entry || k_ < 1 || k_ > static_cast<int>(run_.lines.size())) return k100;
        const int next = next_list_[static_cast<std::size_t>(k_ - 1)];
        if (next == kNoList) return k100;
        return next + 1;
    }

    // ---- one record ------------------------------------------------------------

    void next_line() {
        StructureRun& r = run_;
        if (!r.heading_written &&
            (holds(current_, "<h4>ОГЛАВЛЕНИЕ</h4>"_w) || holds(current_, "<h4>TABLE OF CONTENTS</h4>"))) {
            copy();
            write("// [ -c  ");
            r.heading_written = true;
            return;
        }
        if (text::piece(current_, 1, 2) == "* " || is_html_line(current_)) return copy();
        // The first pass does not count this command wherever it stands.
        if (is_valid_characters_command(current_)) return copy();
        if (holds(current_, "// absolute_page_number=1")) r.absolute_numbering = 1;
        if (holds(current_, "// absolute_page_number=0")) r.absolute_numbering = 0;
        if (r.absolute_numbering == 1 && is_list_line(current_)) return copy();
        if (is_command_line(current_)) return copy();

        ++k_;
        if (r.end_mark) return copy();
        const int L = text::used_length(current_);
        if (valid_characters_on()) expand_valid_characters(current_, text::GEN_TAB_D_POS(current_, 1, L));
        if (first_five_hold(current_, "// @")) return close_at_end_mark();
        take_end_mark_further_right();
        static const StoredLine kNoLine;
        const StoredLine& stored = k_ <= static_cast<int>(r.lines.size()) ? r.line(k_) : kNoLine;
        // An entry with the end mark after its text is structured as the
        // entry alone, its depth and rank untouched by the mark; the
        // brackets close after it.
        if (mark_further_right_ && stored.entry_before_end_mark && stored.structure_code != 0) {
            mark_further_right_ = false;
            structure_line(stored);
            mark_further_right_ = true;
            return close_at_end_mark_further_right(false);
        }
        if (k_ == r.last_analysed_line || k_ == r.index_line) return end_of_contents();
        structure_line(stored);
    }

    // A stored line before the end: written by its structure code.
    void structure_line(const StoredLine& stored) {
        StructureRun& r = run_;
        const int code = stored.structure_code;
        const int previous_code = r.code(k_ - 1);

        if (k_ > 1 && code == 1 && previous_code == -11) {
            copy();
        } else if (!any_numbered_open() && !r.entry_seen && code > -6 && stored.number_groups == 0 &&
                   (r.open[kG] || code == -1)) {
            chapter_body(code, previous_code);
        } else if (code == 1) {
            copy();
        }

        if (!is_rank_heading(code) && mark_further_right_) return close_at_end_mark_further_right();

        rewrite_heading(current_, stored);
        if (code > 0) remove_star_word(current_, stored);

        // Lists close deepest first, so that their brackets never cross: a
        // rank heading or a plain entry ends every list, a numbered heading
        // the deeper ones (and a heading of nine groups or more its own).
        if (code < 0) close_lists_up_to(k100);
        if (r.entry_seen && code == 10) close_lists_up_to(lists_kept_open_by(stored));
        if (code >= 100 && code <= 910) {
            const Label c = numbered_label(code);
            close_lists_up_to(static_cast<Label>(c + 1));
            if (c >= k800) close(c);
        }
        dispatch(code);
    }

    // Lines inside a chapter before the first plain entry. A plain entry is
    // written by the dispatch, in its place, not here too (it would stand
    // twice), unless an end mark further right closes everything first.
    void chapter_body(int code, int previous_code) {
        if (code >= -5 && code <= -1) return;
        if (code == 10 && !mark_further_right_) return;
        if (has_appendix_near_start(previous_)) return copy();
        switch (previous_code) {
            case 0:
            case 1:
            case 10:
                return copy();
            case 100:
            case 200:
            case 300:
            case 400:
                write(std::string(static_cast<std::size_t>(previous_code / 20), ' ') + std::string(text::used(current_)));
                if (previous_code == 100) platform::pause("enter case 100");
                return;
            default:
                if (previous_code >= -12 && previous_code <= -1) {
                    if (code == 1) copy();
                    return;
                }
                text::print_straight("Command not recognized; please use H for help");
                text::print_straight("content(5,Line-1)=" + text::num(previous_code));
                text::print_straight("content(5,Line1)=" + text::num(code));
                platform::pause("---Error operator CASE () ---");
        }
    }

    void rank_heading(Label label) {
        separator();
        copy();
        open(label);
        separator();
    }

    // Ranks from the lowest: sub-block, chapter, section, part, volume.
    static constexpr Label kRanks[] = {kPG, kG, kS, kP, kV};

    // A rank heading closes the open brackets of its own and every lower
    // rank, then opens its own.
    void open_rank(int rank) {
        for (int l = 0; l <= rank; ++l) close(kRanks[l]);
        rank_heading(kRanks[rank]);
    }

    // A block end closes its rank's bracket (written after the end line) and
    // those of the ranks below it down to the chapter.
    void end_rank(int rank) {
        if (run_.open[kRanks[rank]]) {
            copy();
            close(kRanks[rank]);
        }
        for (int l = rank - 1; l >= 1; --l) close(kRanks[l]);
    }

    void dispatch(int code) {
        StructureRun& r = run_;
        if (code >= 100 && code <= 910 && (code % 100 == 0 || code == 910)) {
            const Label c = numbered_label(code);
            if (!order_check(code)) return;
            if (!r.open[c]) open(c);
            const int indent = code == 910 ? 30 : 3 * (code / 100);
            write(std::string(static_cast<std::size_t>(indent), ' ') + std::string(text::used(current_)));
            return;
        }
        switch (code) {
            case -11: return open_rank(0);  // sub-block
            case -1:
            case -2:
            case -3: return open_rank(1);   // chapter level
            case -4: return open_rank(2);   // section
            case -5: return open_rank(3);   // part
            case -6: return open_rank(4);   // volume
            case -12: return end_rank(0);
            case -7: return end_rank(1);
            case -8: return end_rank(2);
            case -9: return end_rank(3);
            case -10: return end_rank(4);
            case 10:
                r.entry_seen = true;
                return copy();
            case 1:
                r.entry_seen = true;
                return;
            case 0:
                return;
            default:
                text::print_straight("content(5,Line)=" + text::num(code));
                text::print_straight("Command not recognized; please re-enter");
        }
    }

    // ---- order of numbered headings -----------------------------------------

    // A numbered heading needs its parent list open until the first plain
    // entry; a failure is reported here and stops the run at the end.
    bool order_check(int code) {
        StructureRun& r = run_;
        if (r.entry_seen) return true;
        const Label c = numbered_label(code);
        if (c != k100 && r.open[static_cast<Label>(c - 1)]) return true;

        r.structure_error = 1;
        text::COLOR_PRINT_CONSOLE(0, text::kLightMagentaOnLightCyanHigh);
        text::say_cut("   ");
        text::say_cut(" ОШИБКА порядка следования структурных номеров строк оглавления."_w);
        text::say_cut(" Причина: пропуск строк(и) или ошибка нумерации"_w);
        text::say_cut("   ");
        text::say_cut("Перед строкой: "_w);
        text::say_cut(current_, text::used_length(current_));
        text::say_cut("   ");
        text::say_cut("должна следовать строка оглавления с одним из НОМЕРОВ: "_w);
        switch (code) {
            case 100:
                text::say_cut(" - <число><.><число>"_w);
                text::say_cut(" - <число><.><число><.> "_w);
                break;
            case 200:
                text::say_cut(" - <число><.><число><.><число> "_w);
                text::say_cut(" - <число><.><число><.><число><.> "_w);
                break;
            case 300:
                text::say_cut(" - <число><.><число><.><число><.><число> "_w);
                text::say_cut(" - <число><.><число><.><число><.><число><.> "_w);
                break;
            case 400:
                text::say_cut(" - <число><.><число><.><число><.><число><.><число> "_w);
                text::say_cut(" - <число><.><число><.><число><.><число><.><число><.> "_w);
                break;
            default:
                break;
        }
        platform::pause(stop_prompt("Press Enter to continue", 78));
        text::COLOR_PRINT_CONSOLE(0, code <= 300 ? text::kNormalColour : text::kLightMagentaOnLightCyanHigh);
        return false;
    }

    // ---- closings ---------------------------------------------------------------

    // An end mark in columns 1 to 5.
    void close_at_end_mark() {
        for (Label l : {k910, k900, k800, k700, k600, k500, k400, k300, k200, k100, kV}) close(l, true);
        run_.end_mark = true;
        close(kS, true);
        close(kP, true);
        close(kPG);
        close(kG, true);
        blank_record();
        blank_record();
        if (k_ == run_.index_line) copy();
    }

    // A line that ends its chapter with the end mark written after its text
    // ("Заключение 50 // @") is the chapter's last entry: it is written
    // without the mark, then the brackets close. A line of the mark alone
    // writes nothing.
    void take_end_mark_further_right() {
        line_written_ = false;
        const std::size_t mark = current_.find("// @");
        mark_further_right_ = mark != std::string::npos;
        if (!mark_further_right_) return;
        current_.resize(mark);
        while (!current_.empty() && (current_.back() == ' ' || current_.back() == '\t')) current_.pop_back();
    }
    void write_entry_before_the_end_mark() {
        if (line_written_ || text::shows_nothing(current_)) return;
        // In a book of chapter keywords a plain entry ends the numbered lists.
        if (run_.chapter_keyword_seen) close_lists_up_to(k100);
        copy();
    }

    // An end mark further right in a line that is not a rank heading;
    // `write_entry`: the line before the mark is still to be written.
    void close_at_end_mark_further_right(bool write_entry = true) {
        if (write_entry) write_entry_before_the_end_mark();
        for (Label l : {k800, k900, k910, k700, k600, k500, k400, k300, k200, k100, kV, kP, kS, kG, kPG})
            close(l, true);
        run_.end_mark = true;
    }

    // The last analysed line or the index heading.
    void end_of_contents() {
        if (run_.after_end == 1) {
            if (mark_further_right_ && k_ != run_.index_line) write_entry_before_the_end_mark();
            close_at_end_of_contents();
            // The index heading stands after the closings, and so does the
            // last entry after it when no chapter was open there to make the
            // rest plain text.
            if (k_ == run_.index_line || !mark_further_right_) copy();
            return;
        }
        copy();
        text::COLOR_PRINT_CONSOLE(0, text::kLightMagentaOnLightCyanHigh);
        text::say_cut("   ");
        text::say_cut("В конце оглавления  часто находятся  разделы, которые  могут относиться "_w);
        text::say_cut("как к последней не закрытой старшей структуре  ранга 'Часть' или 'Глава',  "_w);
        text::say_cut("так и ко всей книге. Это такие разделы как Литература, Библиография, и т.п."_w);
        text::say_cut("Эти  структурные   разделы   не   возможно  автоматически классифицировать. "_w);
        text::say_cut("Это  может привести к тому, что  разделы, относящиеся ко всей книги, будут "_w);
        text::say_cut("не видимы в дереве bookmarks, так как будут спрятаны внутри последней старшей "_w);
        text::say_cut("структуры. Во избежание этого необходимо  явным образом закрывать последнюю"_w);
        text::say_cut("старшую структуру.  Для этого после последнего раздела,  принадлежащего  к"_w);
        text::say_cut("последнй  старшей структуре,  необходимо вставить строку '// @ '.  "_w);
        if (run_.open[kG] || run_.open[kP]) {
            text::COLOR_PRINT_CONSOLE(0, text::kLightGreenOnLightRedHigh);
            text::say_cut("   ");
            text::say_cut(" В данной ситуации одна из старших структур не закрыта. Cтроки '// @ ' нет."_w);
            text::say_cut("   ");
            text::say_cut("Продолжаем (c) или завершем работу и анализируем текст оглавления (s) - c/s ? "_w);
            platform::pause("--p_index(2,1) .eq. 0---");
            const char c = answer_letter("вопрос, продолжать ли (c/s)"_w);
            if (c == 'c') text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
            if (c == 's') {
                text::say_cut(" Завершаем работу. Переходим к анализу текста оглавления"_w);
                text::say_cut("Делаем необходимые исправления . Запускаем программу вновь.  "_w);
                platform::pause(stop_prompt("Press Enter to stop", 78));
                // The user's own choice: not an error.
                throw platform::Stop{platform::ExitStatus::ok};
            }
        }
        close_at_end_of_contents();
    }

    void close_at_end_of_contents() {
        StructureRun& r = run_;
        if (r.open[k400]) {
            text::print_straight("11928");
            text::print_straight("myg=" + text::num(r.open[kG]));
            text::print_straight("mys=" + text::num(r.open[kS]));
            text::print_straight("myp=" + text::num(r.open[kP]));
            text::print_straight("myb=" + text::num(r.open[kV]));
            platform::pause("List g s p b");
        }
        for (Label l : {k910, k900, k800, k700, k600, k500, k400, k300, k200, k100, kV, kP, kPG, kS}) close(l, true);
        if (r.open[kG]) {
            close(kG, true);
            r.end_mark = true;
        }
        blank_record();
        blank_record();
    }

    void end_of_text() {
        StructureRun& r = run_;
        if (r.structure_error == 1) {
            text::COLOR_PRINT_CONSOLE(0, text::kLightGreenOnLightRedHigh);
            text::say_cut("   ");
            text::say_cut("Из-за наличия ошибок в порядке следования строк оглавления завершаем работу."_w);
            text::say_cut("Исправьте ошибку. Запустите программу вновь.  "_w);
            text::say_cut("   ");
            text::say_cut("Сейчас прежде чем делать STOP , ПРОЧТИТЕ ПРОТОКОЛ программы !  "_w);
            text::say_cut("   ");
            platform::pause(stop_prompt("Press Enter to stop", 76));
            text::COLOR_PRINT_CONSOLE(0, text::kLightMagentaOnLightCyanHigh);
            throw platform::Stop{platform::ExitStatus::error};
        }
        if (r.open[kG] && !r.end_mark) {
            text::COLOR_PRINT_CONSOLE(0, text::kLightGreenOnLightRedHigh);
            text::say_cut("   ");
            text::say_cut("При структурировании оглавления НЕ НАЙДЕН ПРИЗНАК КОНЦА "_w);
            text::say_cut("текста оглавления ПОСЛЕДНЕЙ СТРУКТУРЫ РАНГА 'ГЛАВА' '// @'"_w);
            text::say_cut("Он небходим для правильного автоматического структурирования  оглавления."_w);
            text::say_cut("Иначе весь последующий текст войдет в структуру последней главы."_w);
            text::say_cut("КОНЕЦ ПОСЛЕДНЕГО БЛОКА РАНГА 'ГЛАВА' должен быть помечен"_w);
            text::say_cut("строкой, начинающейся символами  '// @'"_w);
            text::say_cut("   ");
            text::say_cut("  Исправьте ошибку. Запустите программу вновь.  "_w);
            platform::pause();
            throw platform::Stop{platform::ExitStatus::error};
        }
        if (r.heading_written) write("// ] -c  ");
        r.out.close();
        text::say_cut("   ");
    }

    static constexpr int kNoList = -1;

    StructureRun& run_;
    std::vector<int> next_list_;  // find_next_lists, indexed by Line - 1
    std::string current_;
    std::string previous_;
    int k_ = 0;
    bool mark_further_right_ = false;  // the current line holds "// @" after its text, now cut off
    bool line_written_ = false;        // the current line has been written
};

}  // namespace

void write_structured_copy(StructureRun& run) { Writer(run).run(); }

}  // namespace quillary::contents
