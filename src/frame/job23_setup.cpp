// Jobs 2 and 3, first stage: the parameter file, the settings read from it,
// the web-stage question, the page-set folders and the parameter echo.
#include "frame/job1.hpp"
#include "frame/job23.hpp"
#include "frame/job23_detail.hpp"
#include "frame/quillary.hpp"
#include "frame/state.hpp"
#include "frame/tool_records.hpp"
#include "html/finishing.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "subject_index/subject_index.hpp"
#include "text/text.hpp"
#include "tools/commands.hpp"

namespace quillary::frame {

using namespace quillary::literals;
using namespace job23;

InterfaceBuild& interface_build() {
    static InterfaceBuild b;
    return b;
}

void reset_interface_build() { interface_build() = InterfaceBuild{}; }

namespace {

void heading() {
    if (state().option_block.job == 2)
        text::say_used("     С О З Д А Н И Е   B O O K M A R K    И З    Т Е К У Щ И Х    Д А Н Н Ы Х    "_w);
    text::say_used("   ");
    text::say_used("                          Ч А С Т Ь  2."_w);
    text::say_used("   ");
    text::say_used("_______2. Создание файла bookmarks.htm и макета интерфейса _________"_w);
    text::say_used("   ");
}

// Job 3: the parameter file comes from the Open-file prompt; its record
// goes to the folder above the book folder. The tool records stay in the
// program folder: a record shipped beside a book never names a program.
void choose_parameter_file() {
    FrameState& f = state();
    InterfaceBuild& ib = interface_build();
    params::BookParameters& b = params::book();
    open_file_notice(" Select Parameter File, type : *.txt   ");
    const std::string path = chosen_text("файл параметров"_w);
    const std::string name = platform::name_of(path);
    // The book's root name is the parameter file's own: param_<root>.txt.
    if (!name.starts_with("param_") || !name.ends_with(".txt") || name.size() <= 10) {
        colour(124);
        text::say_used(" Имя файла параметров должно иметь вид param_<имя книги>.txt:"_w);
        text::say_used(path);
        colour(425);
        throw platform::Stop{platform::ExitStatus::error};
    }
    b.name_base = name.substr(6, name.size() - 10);
    const std::string book_folder = platform::folder_of(path);
    ib.books_folder = platform::folder_of(book_folder);
    f.param_record_dir = ib.books_folder;
    // The record names the file that was chosen; it is written whole over the
    // old one, which stays when the write fails.
    f.tools.param_path = cat("\"", path);
    f.message_text = PROMPT_PATH_TO_PARAM(1);
    ib.param_path = param_file_path();
}

// Job 2: the parameter file is the one its record names; its folder is made
// current.
void find_recorded_parameter_file() {
    FrameState& f = state();
    InterfaceBuild& ib = interface_build();
    params::BookParameters& b = params::book();
    if (b.volumes != 0) b.bookmarks = 1;
    f.message_text = PROMPT_PATH_TO_PARAM(0);
    ib.param_path = param_file_path();
    enter_book_folder(ib.param_path);
    ib.books_folder = platform::folder_of(platform::folder_of(ib.param_path));
}

}  // namespace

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
        const std::string answer = platform::read_console_line("the web-stage question (z/o/h)");
        const char c = answer.empty() ? ' ' : answer.front();
        f.web_stage_answer = c;
        if (c == 'z') return;
        if (c == 'o') {
            // The pages get the links of a local book, which work off-line.
            b.Format_doc = "bundled ";
            b.Locate_doc = "local  ";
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
    FrameState& f = state();
    OptionBlock& o = f.option_block;
    params::BookParameters& b = params::book();
    html::GeneratorState& g = html::state();
    InterfaceBuild& ib = interface_build();
    ib = InterfaceBuild{};

    heading();
    g.generation_pass = 1;
    if (b.document_type == 2) b.size_of_bookmark_block = 250;
    if (o.job == 3) choose_parameter_file();
    else find_recorded_parameter_file();

    html::DEL_FILE_FROM_TEMP();
    text::say_used("   ");
    const params::ParameterFileNames names = params::GET_PARAMETERS(ib.param_path);
    ib.index_name = std::string(text::used(names.file_name_index.value_or("")));
    ib.book_name = std::string(text::used(names.file_name_book_djvu.value_or("")));
    if (ib.book_name.empty()) {
        colour(124);
        text::say_used(" В файле параметров нет имени файла книги (строки file_name_book_djvu=):"_w);
        text::say_used(ib.param_path);
        colour(425);
        throw platform::Stop{platform::ExitStatus::error};
    }
    // Without a Format_doc= line the book is one bundled file, as job 1's
    // templates write it; the pages and the embedding then agree.
    if (text::used_length(b.Format_doc) == 0) {
        b.Format_doc = "bundled ";
        text::say_used(" Нет строки Format_doc= : книга считается одним файлом (Format_doc=bundled)"_w);
    }
    // A book of one volume is its own first volume, as the book choice of
    // job 1 leaves it; the embedding names it so.
    if (b.volumes == 0 && text::used_length(b.volume_name_list[0]) == 0) b.volume_name_list[0] = ib.book_name;
    apply_preprocessing_choice();

    // A letter set is repaired once: the marker the repair writes keeps a
    // later run from joining its lines again.
    if (b.index_type == "set" && !b.convert_string_of_index) subject_index::DETECT_CONTN_ADR_IN_CHARSET_INDEX_FILE();
    if (b.document_type == 4) html::state().bookmark_composition = 3;
    if (b.volumes != 0) b.bookmarks = 1;
    else if (b.Locate_doc == "remoute") b.bookmarks = 0;
    text::say_used("Конец  обработки файла управляющих параметров."_w);
    text::say_used("   ");

    if (b.Locate_doc == "remoute") ask_web_stage();

    tools::book_path() = cat("\"", in_folder(ib.books_folder, ib.book_name));
    if (b.document.find(".pdf") != std::string::npos) g.html_file_prefix = "R_p_";
    if (b.Format_doc == "indirect") set_page_set_folders();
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
    const std::string document(text::used(std::string_view(b.document).substr(1)));

    text::say_used(" ");
    text::say_used(" ");
    text::say_used("        П А Р А М Е Т Р Ы    Г Е Н Е Р А Ц И И    И Н Т Е Р Ф Е Й С А"_w);
    text::say_used(" ");
    text::say_used("ИМЯ ФАЙЛА ДОКУМЕНТА, ЕГО ТИП И РАЗМЕЩЕНИЕ :"_w);
    text::say_used(cat("file_name_book_djvu...........   ", ib.book_name));
    text::say_used(cat("Locate_doc....................   ", b.Locate_doc));
    text::say_used(cat("Format_doc....................   ", b.Format_doc));
    text::say_used(cat("Bookmarks ....................   ", b.bookmarks == 1 ? "1" : "0"));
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
    text::say_used(cat("index_charset.................   ", b.index_charset));
    text::say_used(cat("index_type....................   ", b.index_type));
    if (b.volumes == 0 || b.index_type != "set") text::say_used(cat("file_name_index...............   ", ib.index_name));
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

// ---- the whole job ----------------------------------------------------------

void interface_job() {
    interface_setup();
    generate_interface_pages();
    close_interface_run();
}

}  // namespace quillary::frame
