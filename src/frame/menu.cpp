// The function menu loop: the entries of the book jobs, their checks, the
// protocol heading with the echo of the accepted options, the generation
// defaults, and the hand-over to the job.

#include "frame/menu.hpp"

#include "dialogs/routines.hpp"
#include "services/print.hpp"
#include "frame/jobs.hpp"
#include "frame/state.hpp"
#include "services/tool_records.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "params/param_file_updates.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "services/state.hpp"

namespace quillary::frame {

using services::cat;
using services::right;

using namespace quillary::literals;

namespace {

// A number right-aligned in `width` characters.
std::string right(long long value, std::size_t width) {
    std::string s = std::to_string(value);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

// "-- Error---" blank-padded to 79 characters.
void error_pause() {
    std::string text = "-- Error---";
    text.resize(79, ' ');
    platform::pause(text);
}

// An entry error of the data-preparation dialog: the message, the pause, and
// back to the menu.
void entry_error(std::string_view message) {
    text::COLOR_PRINT_CONSOLE(0, text::kRefusalColour);
    text::say_cut("   ");
    text::say_cut(message);
    text::say_cut("   ");
    error_pause();
}

}  // namespace

void reset_job_settings() {
    // A return to the menu after an entry error must not carry job 1's
    // choices into the job chosen next.
    FrameState& f = state();
    services::OptionBlock& o = services::state().option_block;
    params::BookParameters& book = params::book();
    const params::BookParameters fresh;
    o.extract_text = 0;
    o.embed_request = 0;
    book.two_page = fresh.two_page;
    book.Format_doc = fresh.Format_doc;
    book.Locate_doc = fresh.Locate_doc;
    book.document_type = fresh.document_type;
    book.volumes = fresh.volumes;
    book.index_type = fresh.index_type;
    book.document = fresh.document;
    f.skip_download_list = false;
    f.file_name_index_len = 0;
    f.volume_shift_count = 0;
    f.preprocessing = Preprocessing::from_markers;
}

bool job1_entry() {
    FrameState& f = state();
    services::OptionBlock& o = services::state().option_block;
    params::BookParameters& book = params::book();
    dialogs::DODIALOG();
    if (services::state().bookmark_composition == 0) services::state().bookmark_composition = 2;
    if (o.djvu_page_size == 0) o.djvu_page_size = 1;
    if (o.index_language == 0) o.index_language = 2;
    if (!o.no_odd_even_order) book.two_page = 1;
    f.skip_download_list = o.skip_download_list;
    if (!o.skip_text_extraction) o.extract_text = 1;
    book.Format_doc = params::BookFormat::bundled;
    if (o.web_page) {
        book.Locate_doc = params::BookPlace::remote;
        book.Format_doc = params::BookFormat::indirect;
        o.embed_request = 0;
    } else {
        book.Locate_doc = params::BookPlace::local;
    }
    book.document_type = params::document_type_of(services::state().bookmark_composition);
    f.file_name_index_len = services::state().bookmark_composition == 2 ? 1 : 0;
    if (o.multi_volume) {
        // The book's tables hold at most 20 volumes.
        if (o.volume_count < 1 || o.volume_count > params::kMaxVolumes) {
            entry_error("Количество томов многотомника должно быть от 1 до 20."_w);
            return false;
        }
        book.volumes = o.volume_count;
        if (services::state().bookmark_composition == 3) book.document_type = params::DocumentType::volumes_letter_set;
        book.index_type = params::IndexType::letter_set;
    }
    book.document = params::BookDocument();
    text::print_straight(cat("wd=", o.skip_download_list ? "T" : "F"));
    const params::FirstPageShift shift = params::READ_LIST_VOL_SHIFT(o.first_page_shift_text);
    if (shift.shift) o.first_page_shift = *shift.shift;
    f.volume_shift_count = shift.count;
    if (book.volumes != 0 && f.volume_shift_count != 0 && f.volume_shift_count != book.volumes)
        text::TYPE_OEM(o.first_page_shift_text, text::used_length(o.first_page_shift_text));
    return true;
}

void enter_book_folder(std::string_view param_path) {
    const std::string folder = platform::folder_of(param_path);
    if (folder.empty() || platform::change_dir(folder)) return;
    text::COLOR_PRINT_CONSOLE(0, text::kRefusalColour);
    text::say_cut(" Нет доступа к папке книги из записи Path_to_param.dat:"_w);
    text::print_line(folder);
    text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
    throw platform::Stop{platform::ExitStatus::error};
}

void job2_entry() {
    FrameState& f = state();
    services::OptionBlock& o = services::state().option_block;
    f.job2_subtask = 2;
    f.job2_subtask_on = 0;
    f.deleted_pages_task = 0;
    f.message_text = services::PROMPT_PATH_TO_PARAM(0);
    const std::string path = services::param_file_path();
    enter_book_folder(path);
    o.first_page_shift = params::GET_SHIFT(path);
    dialogs::DODIALOG1();
    const bool block = !o.preprocessing_not_blocked;
    const bool repeat = !o.preprocessing_not_repeated;
    if (block && repeat) {
        text::say_cut(" Отмечены обе отметки, \"Блокировать\" и \"Повторить\":"_w);
        text::say_cut(" предварительная обработка оглавления и указателя блокирована."_w);
    }
    f.preprocessing = block ? Preprocessing::block : repeat ? Preprocessing::repeat : Preprocessing::from_markers;
    if (!o.skip_embedding) o.embed_request = 1;
}

void job3_entry() {
    FrameState& f = state();
    services::OptionBlock& o = services::state().option_block;
    o.embed_request = 0;
    f.job2_subtask = 0;
    f.job2_subtask_on = 0;
    f.deleted_pages_task = 0;
    dialogs::DODIALOG2();
    if (!o.skip_embedding) o.embed_request = 1;
    if (o.embed_request == 1) text::say_cut("Задание на внедрение Вookmarks."_w);
}

bool check_page_ranges() {
    const services::OptionBlock& o = services::state().option_block;
    // A DjVu page number is 1 to 2000.
    const auto bad = [](int page) { return page < 1 || page > 2000; };
    if (bad(o.title_page)) {
        entry_error("Страницы для Титул не заданы."_w);
        return false;
    }
    if (bad(o.contents_last_page) || bad(o.contents_first_page)) {
        entry_error("Страницы для Оглавления не заданы"_w);
        return false;
    }
    if (services::state().bookmark_composition > 1 && (bad(o.index_last_page) || bad(o.index_first_page))) {
        entry_error("Страницы для Предметного указателя не заданы"_w);
        return false;
    }
    // A range that ends before it starts would copy nothing.
    if (o.contents_first_page > o.contents_last_page) {
        entry_error(cat("Страницы Оглавления заданы неверно: первая ("_w, text::num(o.contents_first_page),
                        ") больше последней ("_w, text::num(o.contents_last_page), ")"));
        return false;
    }
    if (services::state().bookmark_composition > 1 && o.index_first_page > o.index_last_page) {
        entry_error(cat("Страницы Указателя заданы неверно: первая ("_w, text::num(o.index_first_page),
                        ") больше последней ("_w, text::num(o.index_last_page), ")"));
        return false;
    }
    return true;
}

namespace {

// The per-volume first-page shifts of a multi-volume book; false when their
// number fits neither the book nor the default.
bool echo_volume_shifts() {
    const FrameState& f = state();
    const services::OptionBlock& o = services::state().option_block;
    const params::BookParameters& book = params::book();
    if (f.volume_shift_count == book.volumes) {
        text::say_cut("Сдвиг нумерации первой страницы равен: "_w);
        for (int i = 1; i <= book.volumes; ++i) {
            std::string value = book.volume_shift_list[static_cast<std::size_t>(i - 1)].substr(0, 5);
            value.resize(5, ' ');
            text::say_cut(cat("Том "_w, right(i, 2), " ", "..........    ", value));
        }
        return true;
    }
    if (f.volume_shift_count == 0) {
        text::say_cut("Для всех томов сдвиг нумерации первой страницы равен 0   (принят по умолчанию )"_w);
        text::say_cut("   ");
        return true;
    }
    text::COLOR_PRINT_CONSOLE(0, text::kRefusalColour);
    text::TYPE_OEM(o.first_page_shift_text, text::used_length(o.first_page_shift_text));
    text::say_cut("   ");
    text::say_cut(cat("Количество томов для которых задано значение сдвига:"_w, right(f.volume_shift_count, 2), " "));
    text::say_cut("   ");
    text::say_cut(" Значения начальных сдвигов должны быть заданы для всех томов ! "_w);
    text::say_cut("   ");
    error_pause();
    return false;
}

bool echo_job1_options() {
    const services::OptionBlock& o = services::state().option_block;
    const params::BookParameters& book = params::book();
    text::COLOR_PRINT_CONSOLE(0, text::kLightBlueOnLightCyan);
    text::say_cut("   ");
    text::say_cut("--- П Р И Н Я Т Ы  С Л Е Д У Ю Щ И Е  О П Ц И И --- "_w);
    text::say_cut("   ");
    text::say_cut("СОСТАВ BOOKMARK :"_w);
    switch (services::state().bookmark_composition) {
        case 1: text::say_cut("Оглавление.Указателя нет."_w); break;
        case 2: text::say_cut("Оглавление + Предметный указатель одним файлом."_w); break;
        case 3: text::say_cut("Оглавление + Предметный указатель в виде алфавитного множества файлов."_w); break;
        default: break;
    }
    text::say_cut("   ");
    text::say_cut("ЯЗЫК ПРЕДМЕТНОГО УКАЗАТЕЛЯ: "_w);
    switch (o.index_language) {
        case 1: text::say_cut("Английский. "_w); break;
        case 2: text::say_cut("Русский."_w); break;
        case 3: text::say_cut("Английский + Русский."_w); break;
        default: break;
    }
    text::say_cut("   ");
    text::say_cut("РАЗМЕР СТРАНИЦЫ DJVU "_w);
    if (o.djvu_page_size == 1) text::say_cut("равен странице книгы. "_w);
    else if (o.djvu_page_size == 2 && book.two_page != 1) text::say_cut("равен развороту книгы. "_w);
    else if (o.djvu_page_size == 2) text::say_cut("равен ОСОБОМУ развороту книгы, в котором порядок страниц: нечет - чет. "_w);
    text::say_cut("   ");
    text::say_cut("СОГЛАСОВАНИЕ НОМЕРОВ КНИГИ И DJVU ФАЙЛА. "_w);
    if (o.first_page_shift != 0 && book.volumes == 0) {
        const std::string_view shift_text = o.first_page_shift_text;
        text::say_cut(cat("Сдвиг нумерации первой страницы  равен "_w, shift_text.substr(0, std::min<std::size_t>(shift_text.size(), 216))));
    } else {
        text::say_cut("Сдвиг нумерации первой страницы равен 0 (принят  по умолчанию )"_w);
    }
    if (o.multi_volume) {
        text::say_cut("МНОГОТОМНИК DJVU "_w);
        text::say_cut(cat("Количество томов "_w, right(o.volume_count, 2), " "));
        if (book.volumes != 0 && !echo_volume_shifts()) return false;
    }
    if (o.web_page) {
        services::PROMPT_PATH_TO_DJVMCVT();
        text::say_cut("ИНТЕРФЕЙС для РАЗМЕЩЕНИЯ файла DJVU на WEB-странице"_w);
        if (!o.skip_download_list) text::say_cut("Генерировать список адресов для загрузки файлов DJVU в формате indirect"_w);
        text::say_cut("   ");
    }
    if (o.create_bookmarks) {
        text::say_cut("   ");
        text::say_cut("СОЗДАНИЕ ИНТЕРФЕЙСА  и   файла BOOKMARKS.HTM."_w);
        text::say_cut("   ");
    }
    if (o.extract_text == 1) {
        text::say_cut("ИЗВЛЕЧЕНИЕ ТЕКСТА из файла DJVU."_w);
        text::say_cut("в файл 'TITUL.txt'."_w);
        text::say_cut("в файл 'CONTENT.txt'."_w);
        if (services::state().bookmark_composition >= 2) text::say_cut("в файл 'INDEX.txt'."_w);
        text::say_cut("   ");
    }
    return true;
}

}  // namespace

bool print_protocol_heading() {
    const services::OptionBlock& o = services::state().option_block;
    text::COLOR_PRINT_CONSOLE(0, text::kYellowOnGreen);
    text::say_cut("   ");
    text::say_cut("   ");
    text::say_cut("  П  Р  О  Т  О  Л     Р  А  Б  О  Т  Ы   П  Р  О  Г  Р  А  М  М  Ы "_w);
    text::say_cut("   ");
    switch (o.job) {
        case 1: return echo_job1_options();
        case 2:
            text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
            text::say_cut("Формирование файла Interface на основе данных, сгенерированных"_w);
            text::say_cut("программой при ее последнем запуске с опцией 'Подготовка данных'"_w);
            if (o.embed_request == 1) text::say_cut("и   в н е д р е н и е   файла  BOOKMARKS.HTM."_w);
            text::say_cut("   ");
            return true;
        case 3:
            text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
            text::say_cut("Формирование файла Interface на основе данных, хранящихся в архиве,"_w);
            text::say_cut("их расположение запрашивается в режиме диалога в DOS-окне. "_w);
            text::say_cut("   ");
            if (o.embed_request == 1) text::say_cut("Задание на внедрение Вookmarks."_w);
            return true;
        default: return true;
    }
}

void store_generation_defaults() {
    FrameState& f = state();
    params::store_generation_defaults();
    html::GeneratorState& g = html::state();
    g.outline_depth = 0;
    g.linked_file_names.clear();
    g.bracket_stack = html::BracketStack{};
    g.generated_file_count = 0;
    g.url_count_total = 0;
    g.address_item_count = 0;
    g.html_file_prefix = "R_d_";
    g.content_pass = 1;
    g.content_section_titles.clear();
    g.sub_text_lines.assign(20, std::string());
    f.message_text.clear();
    f.composition_snapshot = services::state().bookmark_composition;
}

void menu_loop() {
    FrameState& f = state();
    services::OptionBlock& o = services::state().option_block;
    for (;;) {
        o.first_page_shift = 0;
        f.web_stage_answer = ' ';
        text::COLOR_PRINT_CONSOLE(0, text::kBlackOnGrey);
        o.no_odd_even_order = false;
        params::book().not_numbered_pages_from_file = true;
        reset_job_settings();
        dialogs::DODIALOG4();
        switch (o.job) {
            case 1:
                if (!job1_entry()) continue;
                break;
            case 2: job2_entry(); break;
            case 3: job3_entry(); break;
            default:
                // Jobs 4 to 10 choose their own files and end the run.
                run_job(o.job);
                return;
        }
        if (o.job == 1 && o.extract_text == 1 && !check_page_ranges()) continue;
        if (!print_protocol_heading()) continue;
        store_generation_defaults();
        if (o.job != 1) {
            text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
            text::say_cut(" ");
            text::say_cut(" ");
        }
        run_job(o.job);
        return;
    }
}

}  // namespace quillary::frame
