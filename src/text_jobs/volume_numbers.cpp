// Job 5: volume numbers put before the page numbers of contents and index
// texts when a large book is cut into volume files. Dialog 119 asks for the
// volumes' page ranges; every text file of a chosen folder is rewritten into
// its subfolder "vol".
#include "text_jobs/volume_numbers.hpp"

#include <algorithm>
#include <charconv>

#include "dialogs/engine.hpp"
#include "dialogs/fields.hpp"
#include "services/help_pages.hpp"
#include "text/colours.hpp"
#include "text_jobs/detail.hpp"
#include "params/page_mapping.hpp"
#include "text_jobs/text_job_files.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "platform/file_writes.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "text/numbers.hpp"

namespace quillary::text_jobs {

using namespace quillary::literals;
using dialogs::CallbackKind;
using dialogs::Dialog;

namespace {

// The hyphens REPLACE_MINUS turns into " % " are held as this control
// character in the middle, so that RECOVERY_MINUS gives back only those: a
// " % " of the user's own text stays. SPACE_CONTROL has blanked every control
// character of the line before.
constexpr char kReplacedHyphen = '\x01';
constexpr std::string_view kHyphenStandIn = " \x01 ";

constexpr std::string_view kTags[] = {" I,",   " II,",   " III,",   " IV,", " V,",   " VI,",   " VII,",
                                      " VIII,", " IX,",   " X,",     " XI,", " XII,", " XIII,", " XIV,",
                                      " XV,",   " XVI,",  " XVII,",  " XVIII,", " XIX,", " XX,"};

using text::holds;

// A whole non-negative number (blanks around it allowed); nullopt otherwise.
std::optional<long long> whole_number(std::string_view text) {
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return std::nullopt;
    const std::string_view digits = text.substr(b, static_cast<std::size_t>(text::used_length(text)) - b);
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || ptr != digits.data() + digits.size() || digits.front() == '-') return std::nullopt;
    return value;
}

// The value of a digit run, read whole (a number too long for the table
// stays at a value no page reaches).
long long run_value(std::string_view text, const text::DigitRun& run) {
    long long value = 0;
    for (int i = run.first; i <= run.last; ++i) {
        value = value * 10 + (text::at(text, i) - '0');
        if (value > 999'999'999LL) return 999'999'999LL;
    }
    return value;
}

void shown_line(std::string_view line) {
    std::string copy(line);
    std::replace(copy.begin(), copy.end(), kReplacedHyphen, '%');
    detail::line(copy);
}

struct PageRecord {
    int volume;  // 1-based
    std::size_t run;
};

}  // namespace

std::string_view volume_tag(int volume) {
    if (volume < 1 || volume > 20) return {};
    return kTags[volume - 1];
}

void REPLACE_MINUS(std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (const char c : line) {
        if (c == '-') out += kHyphenStandIn;
        else out += c;
    }
    line = std::move(out);
}

void RECOVERY_MINUS(std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line.compare(i, kHyphenStandIn.size(), kHyphenStandIn) == 0) {
            out += '-';
            i += kHyphenStandIn.size() - 1;
        } else {
            out += line[i];
        }
    }
    line = std::move(out);
}

void SPACE_CONTROL(std::string& line, int n) {
    const int end = std::min<int>(n, static_cast<int>(line.size()));
    for (int i = 0; i < end; ++i)
        if (static_cast<unsigned char>(line[static_cast<std::size_t>(i)]) < 32) line[static_cast<std::size_t>(i)] = ' ';
}

bool AVAILABLE_DIGIT(std::string_view line, int first, int last) {
    if (!state().number_check_on) return true;
    // The full stop is not a neighbour, although the box's caption names it:
    // "12." ends a sentence more often than it cites a page.
    auto ok = [](char c) { return c == ',' || c == ' ' || c == ';'; };
    return ok(text::at(line, first - 1)) && ok(text::at(line, last + 1));
}

int READ_LIST_RANGE(std::string_view text, std::vector<VolumeRange>& table, int nvol) {
    const std::vector<text::DigitRun> runs = text::GEN_TAB_D_POS(text, 1, static_cast<int>(text.size()));
    if (static_cast<int>(runs.size() / 2) != nvol) {
        detail::straight("volumes=" + std::to_string(nvol));
        detail::line("range=" + std::string(text));
        detail::colour(text::kRefusalColour);
        detail::type(" Несоответствие между числом томов и числом номеров страниц,"_w);
        detail::type(" задающих первые и последние номера страниц для каждого тома !!!!"_w);
        detail::blank_line();
        platform::pause("press 'ENTER'  to continue");
        detail::colour(text::kNormalColour);
        return 1;
    }
    table.assign(static_cast<std::size_t>(std::max(nvol, 0)), VolumeRange{});
    for (int v = 0; v < nvol; ++v)
        table[static_cast<std::size_t>(v)] = {run_value(text, runs[static_cast<std::size_t>(2 * v)]),
                                              run_value(text, runs[static_cast<std::size_t>(2 * v + 1)])};
    return 0;
}

namespace {

// The line as read (its control characters blanked), said and written
// unchanged when what the job would put into it does not fit its room.
std::string left_as_read(std::string_view read) {
    std::string line(read);
    SPACE_CONTROL(line, static_cast<int>(line.size()));
    text::say_no_room(line);
    return " " + std::string(text::used(line));
}

}  // namespace

std::string insert_volume_numbers(std::string_view read, bool& contents_mode) {
    const TextJobsState& st = state();
    std::string line(read);
    int n = static_cast<int>(line.size());
    SPACE_CONTROL(line, n);
    detail::type(line, n);
    if (holds(line, "ОГЛАВЛЕНИЕ"_w) || holds(line, "CONTENTS") || holds(line, "content")) contents_mode = true;

    // Lines with markup or comments are copied.
    if (!holds(line, "<") && !holds(line, ">") && !holds(line, "//")) {
        n = text::used_length(line);
        line.resize(static_cast<std::size_t>(n));
        // The written line keeps the room of a text line: blanks, widened
        // numbers and tags that would take it past go in none of them. Here
        // each replaced hyphen is three characters that are written as one.
        int room = text::kTextLine;
        if (!contents_mode) {
            // Both numbers of a range such as '5-7' then stand between blanks.
            // The room grows by what the stand-ins add to the used line: two
            // for each hyphen, one for a hyphen that ends it (its stand-in's
            // last blank is no used character).
            const int read_length = n;
            REPLACE_MINUS(line);
            n = text::used_length(line);
            room += n - read_length;
        }
        const auto insert = [&line, room](int after, std::string_view text) {
            return text::INSERT(line, room, static_cast<int>(line.size()), after, text) == text::kReplaced;
        };
        if (holds(line, "in classical stochastics")) {
            shown_line(line);
            platform::pause("------rang-----");
        }
        std::vector<text::DigitRun> runs = text::GEN_TAB_D_POS(line, 1, n);
        if (!runs.empty()) {
            if (runs.front().first <= 2) {
                if (!insert(1, "    ")) return left_as_read(read);
                n += 4;
            }
            runs = text::GEN_TAB_D_POS(line, 1, n);
            std::vector<PageRecord> records;
            // The contents' page number is the last number of its line.
            for (std::size_t r = contents_mode ? runs.size() - 1 : 0; r < runs.size(); ++r) {
                detail::straight(std::to_string(runs[r].first) + " " + std::to_string(runs[r].last));
                if (!params::VERIFY_NUMBER_PAGE(line, static_cast<int>(runs.size()), runs)) continue;
                if (!AVAILABLE_DIGIT(line, runs[r].first, runs[r].last)) continue;
                const long long page = text::XO_NUMBER(line, runs[r].first, runs[r].last);
                if (text::piece(line, runs[r].first - 2, runs[r].first - 1) == "-.") continue;
                for (int v = 1; v <= st.split_volume_count && v <= static_cast<int>(st.split_range_table.size()); ++v) {
                    const VolumeRange& range = st.split_range_table[static_cast<std::size_t>(v - 1)];
                    if (page < range.first || page > range.last) continue;
                    records.push_back({v, r});
                    if (range.last < 10000) continue;
                    // Pages of a volume that reaches 10000 are counted from its start;
                    // the new number keeps the old one's width (or widens the line).
                    const std::string digits = std::to_string(page - range.first + 1);
                    const int width = runs[r].last - runs[r].first + 1;
                    if (static_cast<int>(digits.size()) > width) {
                        const int extra = static_cast<int>(digits.size()) - width;
                        if (!insert(runs[r].last, std::string(static_cast<std::size_t>(extra), ' ')))
                            return left_as_read(read);
                        n += extra;
                    }
                    const std::size_t at = static_cast<std::size_t>(runs[r].first - 1);
                    std::fill(line.begin() + static_cast<std::ptrdiff_t>(at),
                              line.begin() + static_cast<std::ptrdiff_t>(at + std::max<std::size_t>(digits.size(), width)), ' ');
                    line.replace(at, digits.size(), digits);
                    runs = text::GEN_TAB_D_POS(line, 1, n);
                }
            }
            if (!records.empty()) {
                // One tag at the start of each stretch of one volume, made from
                // the right end of the line to the left so positions stay valid.
                std::vector<PageRecord> tags;
                for (std::size_t i = records.size() - 1; i-- > 0;)
                    if (records[i].volume != records[i + 1].volume) tags.push_back(records[i + 1]);
                tags.push_back({contents_mode ? records.back().volume : records.front().volume, records.front().run});
                int inserted = 0;
                for (const PageRecord& t : tags) {
                    const std::string_view tag = volume_tag(t.volume);
                    if (!insert(runs[t.run].first - 1, tag)) return left_as_read(read);
                    inserted += static_cast<int>(tag.size());
                    const std::size_t commas = line.find(",,");
                    if (commas != std::string::npos && static_cast<int>(commas) + 2 <= n + inserted) line[commas + 1] = ' ';
                }
                n += inserted;
            }
        }
    }
    if (!contents_mode) {
        RECOVERY_MINUS(line);
        n = text::used_length(line);
    }
    return " " + text::piece(line, 1, n);
}

// ---- dialog 119 -------------------------------------------------------------

void UPDATEVALUE_VP(Dialog& dialog, int id, CallbackKind /*kind*/) {
    TextJobsState& st = state();
    switch (id) {
        case 1052: dialog.get_text(1052, st.split_ranges_text); break;
        case 1001:
            dialog.get_text(1001, st.split_volume_count_text);
            dialogs::read_field_number(st.split_volume_count_text, st.split_volume_count);
            break;
        default: break;
    }
}

void RADIOSUB_VP(Dialog& dialog, int id, CallbackKind /*kind*/) {
    if (id != 1086) return;
    TextJobsState& st = state();
    st.number_check_on = !st.number_check_on;
    dialog.set_checked(1086, st.number_check_on);
}

void CANCELSUB_VP(Dialog& /*dialog*/, int /*id*/, CallbackKind kind) {
    if (kind != CallbackKind::click) return;
    detail::type(" ");
    detail::colour(text::kNormalColour);
    throw platform::Stop{platform::ExitStatus::ok};
}

void DIVISION_OF_THE_FILE_ONVOLUME_SUB(Dialog& /*dialog*/, int /*id*/, CallbackKind kind) {
    if (kind == CallbackKind::click) services::OPEN_HELP(services::help_page(services::HelpPage::job5_volume_number));
}

void DODIALOG6() {
    TextJobsState& st = state();
    Dialog dialog;
    if (!dialog.init(119)) {
        detail::straight("Error: dialog not found");
        return;
    }
    st.number_check_on = true;
    dialog.set_enabled(1086, true);
    dialog.set_checked(1086, true);
    dialog.set_enabled(1052, true);
    dialog.set_enabled(1001, true);
    dialog.set_callback(1085, CANCELSUB_VP);
    dialog.set_callback(1084, DIVISION_OF_THE_FILE_ONVOLUME_SUB);
    dialog.set_callback(1086, RADIOSUB_VP);
    UPDATEVALUE_VP(dialog, 1052, CallbackKind::change);
    dialog.set_callback(1052, UPDATEVALUE_VP);
    UPDATEVALUE_VP(dialog, 1001, CallbackKind::change);
    dialog.set_callback(1001, UPDATEVALUE_VP);
    dialog.show_modal();
    dialog.release();
}

// ---- the job ----------------------------------------------------------------

namespace {

char answer_letter(std::string_view what) {
    const std::string answer = platform::read_console_line(what);
    return answer.empty() ? ' ' : answer.front();
}

// The dialog until its count and ranges agree.
void ask_ranges() {
    TextJobsState& st = state();
    for (;;) {
        DODIALOG6();
        // Tags exist for volumes 1 to 20 only; a count that is no whole
        // number would leave the table to chance.
        const std::string count_text(text::used(st.split_volume_count_text));
        const std::optional<long long> count = count_text.empty() ? std::optional<long long>(0) : whole_number(count_text);
        if (!count || *count > 20) {
            detail::colour(text::kRefusalColour);
            detail::type(" Число томов \""_w);
            detail::line(count_text);
            detail::type(" должно быть целым числом от 0 до 20."_w);
            platform::pause("press 'ENTER'  to continue");
            detail::colour(text::kNormalColour);
            continue;
        }
        st.split_volume_count = static_cast<int>(*count);
        if (READ_LIST_RANGE(text::used(st.split_ranges_text), st.split_range_table, st.split_volume_count) == 0) return;
    }
}

void show_table() {
    const TextJobsState& st = state();
    detail::colour(text::kLightMagentaOnYellowHigh);
    detail::type("Таблица интервалов номеров страниц для каждого тома:"_w);
    detail::blank_line();
    detail::type("том         min     max "_w);
    detail::blank_line();
    for (int v = 1; v <= st.split_volume_count; ++v) {
        const VolumeRange& r = st.split_range_table[static_cast<std::size_t>(v - 1)];
        detail::straight(" " + detail::fmt(v, 2) + std::string(10, ' ') + detail::fmt(r.first, 5) + "   " + detail::fmt(r.last, 5));
    }
    detail::colour(text::kNormalColour);
}

// A bound typed at the console, read whole; asked again until it is a number.
long long ask_bound(std::string_view prompt) {
    for (;;) {
        detail::type(prompt);
        const std::string typed = platform::read_console_line(prompt);
        if (const std::optional<long long> value = whole_number(typed)) return *value;
    }
}

void retype_table() {
    TextJobsState& st = state();
    for (int v = 1; v <= st.split_volume_count; ++v) {
        detail::type(std::string("Введите граничные номера страниц I1 I2 для тома:"_w) + "  " + detail::fmt(v, 2));
        const long long first = ask_bound("Нижняя граница"_w);
        const long long last = ask_bound("Верхняя граница"_w);
        detail::straight(std::to_string(first) + " " + std::to_string(last));
        st.split_range_table[static_cast<std::size_t>(v - 1)] = {first, last};
    }
}

// The dialog and the table check, until the user accepts it.
void ask_and_check_table() {
    ask_ranges();
    detail::blank_line();
    detail::type(" ПРОВЕРЬТЕ  ВВЕДЕННЫЕ ДАННЫЕ : "_w);
    for (;;) {
        show_table();
        detail::type(" Таблица введена верно ( v ) или имеются ошибки( e ) ? - v / e"_w);
        const char a = answer_letter("ответ v/e"_w);
        if (a == 'v') return;
        if (a == 'e') {
            ask_ranges();
            detail::blank_line();
            detail::type(" ПРОВЕРЬТЕ  ВВЕДЕННЫЕ ДАННЫЕ : "_w);
            continue;
        }
        for (;;) {
            detail::type("Таблицу вводим или воспользуемся тестовой  ? - i/t,"_w);
            const char b = answer_letter("ответ i/t"_w);
            if (b == 't') break;
            if (b == 'i') {
                retype_table();
                break;
            }
        }
    }
}

void check_volume_sizes() {
    const TextJobsState& st = state();
    bool above_9999 = false, too_large = false;
    for (int v = 1; v <= st.split_volume_count; ++v) {
        const VolumeRange& r = st.split_range_table[static_cast<std::size_t>(v - 1)];
        if (r.last > 9999) above_9999 = true;
        if (r.last - r.first > 9999) {
            detail::type(" Внимание . Обнаружен том, на котором расположено более 9999 страниц."_w);
            detail::type("Необходимо такой том разрезать на несколько частей."_w);
            platform::pause(" to continue  press \"Enter\"");
            too_large = true;
        }
    }
    if (too_large) {
        detail::type(" В связи с обнаружением тома, на котором расположено более 9999 страниц."_w);
        detail::type(" программа завершает работу."_w);
        platform::pause(" --- number of page on Volume > 9999 !!! \"STOP\" --- ");
        throw platform::Stop{platform::ExitStatus::error};
    }
    if (above_9999) {
        detail::colour(text::kLightMagentaOnYellowHigh);
        detail::type("    Внимание . Обнаружен том, где номер страницы больше 9999"_w);
        detail::type(" Все номера страниц этого тома будут заменены на значение разницы "_w);
        detail::type(" тек.номер - значение.нижней.границы.диапазона + 1"_w);
        detail::type(" Это означает, что для таких томов x=0 в параметре shift=том,x"_w);
        detail::colour(text::kNormalColour);
    }
}

void explain() {
    detail::colour(text::kBlackOnGrey);
    detail::type(" ");
    detail::type("Программа предназначена обрабатывать файлы ОГЛАВЛЕНИЯ и ПРЕДМЕТНОГО УКАЗАТЕЛЯ."_w);
    const std::string_view contents_words = "в ASCII формате. Файл оглавления должен содержать одно из слов CONTENTS или ОГЛАВЛЕНИЕ,"_w;
    detail::type(contents_words, static_cast<int>(contents_words.size()));
    detail::type("поэтому логично задавать папку, которую сгенерировала Quillary."_w);
    detail::type("Для задания файлов необходимо указать папку, где расположены файлы и выбрать"_w);
    detail::type("любой  .txt файл, все остальтые файлы программа найдет сама."_w);
    detail::type(" Файлы содержащие в имени файла слова \"param\",\"dir\""_w);
    detail::type(" программа пропускает."_w);
    detail::type(" Логично задавать папку, которую сгенерировала Quillary."_w);
    detail::type(" ");
    detail::colour(text::kNormalColour);
}

bool skipped_by_job5(std::string_view name) {
    return name.empty() || name.starts_with("param_") || holds(name, "dir.txt") || holds(name, "Log_Replace.txt") ||
           holds(name, "R_");
}

void process_file(const std::string& folder, const std::string& name) {
    detail::type(name, std::max<int>(78, static_cast<int>(name.size())));
    const std::string out_folder = platform::in_folder(folder, "vol");
    const std::vector<std::string> records = read_text_records(platform::in_folder(folder, name));
    // Checked before the output is made, so nothing in "vol" is emptied and
    // no empty "vol" is left.
    for (const std::string& r : records) {
        if (static_cast<int>(r.size()) > text::kTextLine) {
            detail::straight("max Length records .GT. 6192 bytes. Stop");
            platform::pause();
            throw platform::Stop{platform::ExitStatus::error};
        }
    }
    NewOutputFolder made(out_folder);
    platform::FileRewrite out(platform::in_folder(out_folder, name));
    bool contents_mode = false;
    for (const std::string& r : records) out.write_record(insert_volume_numbers(r, contents_mode));
    out.commit();
    made.keep();
}

}  // namespace

void INSERT_NUMBER_VOLUME() {
    text::CONSOLE_SIZE(10000, 81);
    detail::colour(text::kBlackOnGrey);
    detail::colour(text::kNormalColour);
    ask_and_check_table();
    check_volume_sizes();
    explain();
    const FileGroup group = SELECT_FILE();
    for (const std::string& name :
         texts_to_process(group, skipped_by_job5,
                          "файлы param_*, dir.txt, Log_Replace.txt и R_* задание пропускает."_w,
                          "текстовый файл оглавления или указателя"_w))
        process_file(group.folder, name);
    detail::colour(text::kLightMagentaOnYellowHigh);
    detail::type("Все файлы из заданной папки обработаны. Путь к результатам:"_w);
    detail::line(platform::in_folder(group.folder, "vol"));
    detail::colour(text::kNormalColour);
    platform::pause("Press any key to continue ");
}

}  // namespace quillary::text_jobs
