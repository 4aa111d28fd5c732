#include "frame/job23_setup.hpp"

#include <string>
#include <vector>

#include "frame/job1.hpp"
#include "frame/job23.hpp"
#include "frame/job23_check_book.hpp"
#include "frame/job23_check_params.hpp"
#include "frame/job23_check_texts.hpp"
#include "frame/job23_detail.hpp"
#include "frame/menu.hpp"
#include "frame/state.hpp"
#include "services/tool_records.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "subject_index/repair.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "tools/book_pages.hpp"
#include "tools/commands.hpp"
#include "services/state.hpp"
#include "services/print.hpp"

namespace quillary::frame {

using services::cat;
using services::right;
using services::in_folder;

using namespace quillary::literals;
using namespace job23;

namespace {

void heading() {
    if (services::state().option_block.job == 2)
        text::say_used("     С О З Д А Н И Е   B O O K M A R K    И З    Т Е К У Щ И Х    Д А Н Н Ы Х    "_w);
    text::say_used("   ");
    text::say_used("                          Ч А С Т Ь  2."_w);
    text::say_used("   ");
    text::say_used("_______2. Создание файла bookmarks.htm и макета интерфейса _________"_w);
    text::say_used("   ");
}

// Job 3: the parameter file comes from the Open-file prompt; its record
// goes to the folder above the book folder once the texts are taken
// (record_parameter_file). The tool records stay in the program folder: a
// record shipped beside a book never names a program.
void choose_parameter_file() {
    InterfaceBuild& ib = interface_build();
    params::BookParameters& b = params::book();
    open_file_notice(" Select Parameter File, type : *.txt   ");
    const std::string path = chosen_text("файл параметров"_w);
    text::refuse_non_text(path, "файл параметров"_w);
    // The book's root name is the parameter file's own: param_<root>.txt.
    b.name_base = parameter_file_root(path);
    if (b.name_base.empty()) {
        colour(text::kRefusalColour);
        text::say_used(" Имя файла параметров должно иметь вид param_<имя книги>.txt:"_w);
        text::say_used(path);
        colour(text::kNormalColour);
        throw platform::Stop{platform::ExitStatus::error};
    }
    const std::string book_folder = platform::folder_of(path);
    ib.books_folder = platform::folder_of(book_folder);
    services::state().param_record_dir = ib.books_folder;
    ib.param_path = path;
}

// Job 2: the parameter file is the one its record names; its folder is made
// current.
void find_recorded_parameter_file() {
    FrameState& f = state();
    InterfaceBuild& ib = interface_build();
    params::BookParameters& b = params::book();
    if (b.volumes != 0) b.bookmarks = params::Bookmarks::outline;
    f.message_text = services::PROMPT_PATH_TO_PARAM(0);
    ib.param_path = services::param_file_path();
    text::refuse_non_text(ib.param_path, "файл параметров"_w);
    enter_book_folder(ib.param_path);
    ib.books_folder = platform::folder_of(platform::folder_of(ib.param_path));
}

// document_type=2 is contents and one index file, but without a
// file_name_index= value there is no index to read and no page to link to:
// the book is built from its contents alone (as document_type=1 builds it),
// and the user is told which line to complete.
void check_index_file_named(const params::ParameterFileNames& names) {
    params::BookParameters& b = params::book();
    if (b.document_type != params::DocumentType::index_file || !interface_build().index_name.empty()) return;
    text::say_used(" ");
    colour(text::kWarningColour);
    say_parameter_line(names.lines.document_type);
    text::say_used(" document_type=2 (оглавление и предметный указатель), но"_w);
    if (names.lines.file_name_index > 0)
        text::say_used(cat(" в строке "_w, text::num(names.lines.file_name_index),
                           " file_name_index= не указано имя файла предметного указателя."_w));
    else
        text::say_used(" нет строки file_name_index= с именем файла предметного указателя."_w);
    text::say_used(" Интерфейс создается только по оглавлению, без предметного указателя."_w);
    text::say_used(" Чтобы он был, впишите строку file_name_index=<имя файла указателя>"_w);
    colour(text::kNormalColour);
    text::say_used(" ");
    b.document_type = params::DocumentType::contents_only;
}

// Job 2 reads its texts where path_cont= and path_index= point. A path that
// ends in a folder names no text, and its page would be named after nothing:
// it is dropped, and the text's usual name in the book folder is read, as for
// a blank line.
void check_text_path(std::string& path, std::string_view key, int record, std::string_view usual) {
    const std::string_view given = text::used(path);
    if (given.empty() || !platform::name_of(given).empty()) return;
    text::say_used(" ");
    colour(text::kWarningColour);
    say_parameter_line(record);
    text::say_used(cat(" ", key, " называет папку, а не файл: "_w, given));
    text::say_used(cat(" Читается файл "_w, usual, " из папки книги."_w));
    colour(text::kNormalColour);
    text::say_used(" ");
    path.clear();
}

// name_base= names the interface folder and the pages named after the
// book's root; a blank one would name them after nothing. The root of the
// parameter file's own name, param_<root>.txt, stands instead (its folder's
// name for a file named otherwise).
void check_name_base(const params::ParameterFileNames& names) {
    params::BookParameters& b = params::book();
    if (text::used_length(b.name_base) != 0) return;
    const std::string& path = interface_build().param_path;
    b.name_base = parameter_file_root(path);
    if (b.name_base.empty()) b.name_base = platform::name_of(platform::folder_of(path));
    text::say_used(" ");
    colour(text::kWarningColour);
    say_parameter_line(names.lines.name_base);
    text::say_used(names.lines.name_base > 0 ? " name_base= не называет корневое имя книги."_w
                                             : " нет строки name_base= с корневым именем книги."_w);
    text::say_used(cat(" Взято имя из имени файла параметров: "_w, b.name_base));
    colour(text::kNormalColour);
    text::say_used(" ");
}

// The pages of the book files that the page links open, counted once, before
// the first page, and handed to the page mapping: no page past a book's end
// (or a volume's) is linked. A book of DjVu page files has the pages of its
// page-set folders.
void count_book_pages() {
    const params::BookParameters& b = params::book();
    const InterfaceBuild& ib = interface_build();
    const bool page_files = b.document.is_djvu() && b.is_indirect();
    std::vector<tools::LinkedBook> books;
    for (int v = b.volumes == 0 ? 0 : 1; v <= b.volumes && v <= params::kMaxVolumes; ++v) {
        const std::size_t k = static_cast<std::size_t>(v == 0 ? 0 : v - 1);
        const std::string file(text::used(v == 0 ? std::string_view(ib.book_name) : b.volume_name_list[k]));
        books.push_back({v, page_files ? html::state().volume_folders[k] : in_folder(ib.books_folder, file), page_files});
    }
    tools::hand_book_pages_to_mapping(books);
}

}  // namespace

// Job 3 records the chosen parameter file above the book folder once the run
// has taken the book's texts: a refused parameter file or text leaves the
// record as it was. The record is written whole over the old one, which stays
// when the write fails.
void record_parameter_file() {
    if (services::state().option_block.job != 3) return;
    InterfaceBuild& ib = interface_build();
    services::state().tools.param_path = cat("\"", ib.param_path);
    state().message_text = services::PROMPT_PATH_TO_PARAM(1);
    ib.param_path = services::param_file_path();
}

void repair_letter_set() {
    const params::BookParameters& b = params::book();
    if (b.index_in_letter_files() && !b.convert_string_of_index)
        subject_index::DETECT_CONTN_ADR_IN_CHARSET_INDEX_FILE();
}

void set_page_set_folders() {
    const params::BookParameters& b = params::book();
    html::GeneratorState& g = html::state();
    const std::string here = text::GET_DIR();
    if (b.volumes == 0) {
        g.volume_folders[0] = page_set_folder(here, 0);
        return;
    }
    for (int v = 1; v <= b.volumes && v <= params::kMaxVolumes; ++v)
        g.volume_folders[static_cast<std::size_t>(v - 1)] = page_set_folder(here, v);
}

void apply_preprocessing_choice() {
    params::BookParameters& b = params::book();
    switch (state().preprocessing) {
        case Preprocessing::block:
            b.remove_leadering = true;
            b.convert_string_of_index = true;
            break;
        case Preprocessing::repeat:
            b.remove_leadering = false;
            b.convert_string_of_index = false;
            break;
        case Preprocessing::from_markers: break;
    }
}

void ask_web_stage() {
    FrameState& f = state();
    params::BookParameters& b = params::book();
    for (;;) {
        text::say_used("Заключительный(z) или отладочный(o) этап создания Web-интерфейса --z/o/h(elp)"_w);
        const std::string answer = platform::read_console_line("вопрос об этапе веб-интерфейса (z/o/h)"_w);
        const char c = answer.empty() ? ' ' : answer.front();
        f.web_stage_answer = c;
        if (c == 'z') return;
        if (c == 'o') {
            // The pages get the links of a local book, which work off-line.
            b.Format_doc = params::BookFormat::bundled;
            b.Locate_doc = params::BookPlace::local;
            return;
        }
        if (c != 'h') continue;
        for (std::string_view line : {
                 " Если при создании html-интерфейса для Web-страницы используются новые тексты"_w,
                 "Оглавления  и  Предметного  указателя и  не было проверки правильности вызова"_w,
                 "страниц книги, то надо сначала надо выбрать отладочный режим."_w,
                 " Это связано с тем, что механизм вызова страниц книги, который используется "_w,
                 "в html-интерфейсе для Web-страницы работает только тогда, когда он размещен"_w,
                 "на Web-странице. Следовательно, в OFF-Line его нельзя проверить. "_w,
                 " Поэтому  в  отладочном  режиме  генерируются ссылки(на страницы) для режима"_w,
                 "OFF-Line. На заключительном этапе эти ссылки заменяются ссылками ON-Line. "_w,
                 "Если имеющиеся тексты фйлов интерфейса были отлажены при создании интерфейса "_w,
                 "к DJVU файлу при его локальном размещении, то при создании интерфейса для "_w,
                 "для Web-страницы надо воспользоваться этими отлаженными файлами content,"_w,
                 "index а с файла param взять значение параметра  SHIFT. В этом случае можно "_w,
                 "выбрать заключительный этап генерации.  "_w,
             })
            text::say_used(line);
        platform::pause("Для продолжения \"Enter\""_oem);
    }
}

void interface_setup() {
    services::OptionBlock& o = services::state().option_block;
    params::BookParameters& b = params::book();
    html::GeneratorState& g = html::state();
    InterfaceBuild& ib = interface_build();
    ib = InterfaceBuild{};

    text::note_run_writes({});
    heading();
    g.generation_pass = 1;
    if (b.document_type == params::DocumentType::index_file) b.size_of_bookmark_block = 250;
    if (o.job == 3) choose_parameter_file();
    else find_recorded_parameter_file();

    text::say_used("   ");
    const params::ParameterFileNames names = params::GET_PARAMETERS(ib.param_path);
    ib.index_name = std::string(text::used(names.file_name_index.value_or("")));
    ib.book_name = std::string(text::used(names.file_name_book_djvu.value_or("")));
    check_parameter_file(names);
    check_name_base(names);
    check_book_place(names);
    check_index_file_named(names);
    if (o.job == 2) {
        check_text_path(b.path_cont, "path_cont=", names.lines.path_cont, default_contents_text());
        if (!ib.index_name.empty())
            check_text_path(b.path_index, "path_index=", names.lines.path_index, ib.index_name);
    }
    // Without a Format_doc= line the book is one bundled file, as job 1's
    // templates write it; the pages and the embedding then agree.
    if (!b.has_format()) {
        b.Format_doc = params::BookFormat::bundled;
        text::say_used(" Нет строки Format_doc= : книга считается одним файлом (Format_doc=bundled)"_w);
    }
    // A book of one volume is its own first volume, as the book choice of
    // job 1 leaves it; the embedding names it so.
    if (b.volumes == 0 && text::used_length(b.volume_name_list[0]) == 0) b.volume_name_list[0] = ib.book_name;
    apply_preprocessing_choice();
    check_named_texts(names);
    check_run_writes();
    text::note_run_writes({std::string(" Страницы интерфейса еще не записаны."_w)});

    if (b.document_type == params::DocumentType::volumes_letter_set) services::state().bookmark_composition = 3;
    if (b.volumes != 0) b.bookmarks = params::Bookmarks::outline;
    else if (b.is_remote()) b.bookmarks = params::Bookmarks::none;
    text::say_used("Конец  обработки файла управляющих параметров."_w);
    text::say_used("   ");

    if (b.is_remote()) ask_web_stage();

    tools::book_path() = cat("\"", in_folder(ib.books_folder, ib.book_name));
    if (b.document.is_pdf()) g.html_file_prefix = "R_p_";
    if (b.is_indirect()) set_page_set_folders();
    count_book_pages();
    print_parameter_echo();
}

// ---- the parameter echo ----------------------------------------------------

namespace {

// A cell of the shift table: the number right-aligned in its first five
// characters.
std::string cell(int value) { return right(value, 5) + "  "; }

void shift_table() {
    const params::BookParameters& b = params::book();
    text::say_used("_____________________________________________________");
    text::say_used("| Номер   |     Диапазон номеров      |    Величина |"_w);
    text::say_used("| тома    |   начало    |    конец    |    сдвига   |"_w);
    text::say_used("-----------------------------------------------------");
    const auto row = [](std::string_view head, const params::PageRow& r) {
        text::say_used(cat(head, cell(r.first), "|", cell(r.last), "|", cell(r.value), "|"));
    };
    if (b.volumes == 0) {
        if (b.shift_table.empty()) row("|         |", params::kDefaultShiftRow);
        for (const params::PageRow& r : b.shift_table) row("|         |", r);
    } else {
        for (int v = 1; v <= b.volumes && v <= params::kMaxVolumes; ++v)
            for (const params::PageRow& r : b.shift_table_vol[static_cast<std::size_t>(v - 1)])
                row(cat("| vol ", right(v, 2), "|"), r);
    }
    text::say_used("-----------------------------------------------------");
}

}  // namespace

void print_parameter_echo() {
    const params::BookParameters& b = params::book();
    const html::GeneratorState& g = html::state();
    const InterfaceBuild& ib = interface_build();
    const std::string document(text::used(std::string_view(b.document.extension()).substr(1)));

    text::say_used(" ");
    text::say_used(" ");
    text::say_used("        П А Р А М Е Т Р Ы    Г Е Н Е Р А Ц И И    И Н Т Е Р Ф Е Й С А"_w);
    text::say_used(" ");
    text::say_used("ИМЯ ФАЙЛА ДОКУМЕНТА, ЕГО ТИП И РАЗМЕЩЕНИЕ :"_w);
    text::say_used(cat("file_name_book_djvu...........   ", ib.book_name));
    text::say_used(cat("Locate_doc....................   ", params::place_word(b.Locate_doc)));
    text::say_used(cat("Format_doc....................   ", params::format_word(b.Format_doc)));
    text::say_used(cat("Bookmarks ....................   ", b.makes_outline() ? "1" : "0"));
    text::say_used(cat("LENGTH_BLOCK_OF_structure ....   ", right(b.size_of_bookmark_block, 5)));
    if (b.volumes != 0) {
        text::say_used(cat("volumes.......................   ", right(b.volumes, 5)));
        text::say_used("volume_name_list:       ");
        for (int v = 1; v <= b.volumes && v <= params::kMaxVolumes; ++v)
            text::say_used(cat("                 vol ", right(v, 2), "=", b.volume_name_list[static_cast<std::size_t>(v - 1)]));
    }
    text::say_used(cat("Папка с файлами интерфейса......   "_w, b.name_base));
    text::say_used(cat("Префикс новых файлов...........    "_w, g.html_file_prefix, b.name_base));
    text::say_used("ТИП ИНДЕКС-ФАЙЛА И ЯЗЫК ДОКУМЕНТА :"_w);
    text::say_used(cat("index_charset.................   ", params::charset_word(b.index_charset)));
    text::say_used(cat("index_type....................   ", params::index_type_word(b.index_type)));
    if (b.volumes == 0 || !b.index_in_letter_files())
        text::say_used(cat("file_name_index...............   ", ib.index_name));
    text::say_used("СООТНОШЕНИЕ РАЗМЕРОВ СТРАНИЦ КОПИИ И ОРИГИНАЛА :"_w);
    if (b.spread == 0 && b.two_page == 0) text::say_used(cat(" Страница копии  "_w, document, " и оригинала   Р А В Н Ы."_w));
    if (b.spread != 0) text::say_used("spread........................   yes");
    if (b.two_page != 0) text::say_used("two_page......................   yes");
    text::say_used("ПАРАМЕТРЫ ФИЛЬТРАЦИИ НОМЕРОВ СТРАНИЦ :"_w);
    text::say_used(cat("displacement...................   ", right(b.displacement, 5)));
    if (b.Last_number != 0) text::say_used("  Last_number....................   yes");
    text::say_used(cat("СОГЛАСОВАНИЕ НОМЕРОВ СТРАНИЦ копии "_w, document, " и оригинала  :"_w));
    shift_table();
    text::say_used("ГРАФИКА И ШРИФТ :"_w);
    if (b.font != 0) text::say_used("Шрифт установлен пользователем   Courier New"_w);
    else text::say_used("Шрифт (по умолчанию)..........   Times Roman"_w);
    text::say_used(cat("Image File_Extension..........   ", b.image));
    text::say_used(" ");
}

}  // namespace quillary::frame

