// Job 1, data preparation: from the book choice to the closing pause.
#include "frame/job1.hpp"
#include "frame/job1_book_file.hpp"

#include "catalog/bookshelf.hpp"
#include "services/print.hpp"
#include "frame/state.hpp"
#include "services/tool_records.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "tools/downloads.hpp"
#include "tools/extract_text.hpp"
#include "tools/indirect.hpp"
#include "services/state.hpp"
#include "services/user_scripts.hpp"
#include "templates/shablon.hpp"

namespace quillary::frame {

using services::cat;
using services::in_folder;

using namespace quillary::literals;

namespace {

void colour(int attribute) { text::COLOR_PRINT_CONSOLE(0, attribute); }

std::string program_or(std::string_view stored, std::string_view fallback) {
    const std::string path = services::program_path(stored);
    return path.empty() ? std::string(fallback) : path;
}

void heading() {
    text::say_cut(" ");
    colour(text::kLightBlueOnLightCyan);
    text::say_cut(" ");
    text::say_cut("                          Ч А С Т Ь  1."_w);
    text::say_cut("_______1. Подготовка данных: Создание файлов-заготовок _________"_w);
    text::say_cut(" ");
}

void report_templates() {
    const params::BookParameters& book = params::book();
    const std::string& root = book.name_base;
    text::say_whole(cat(" В папке,где находится файл "_w, text::used(book.volume_name_list[0]), ","));
    text::say_whole(cat("создана новая папка "_w, root, ", в которую помещены ,"_w));
    text::say_cut("все сгенерированные входные текстовые файлы-заготовки:"_w);
    text::say_whole(cat("param_", root, ".txt,  content_", root, ".txt,"));
    // The index files the templates wrote: a book of volumes is of the set
    // type whatever its index, but only the letter-set composition has
    // letter files.
    if (services::state().bookmark_composition == 3) {
        // The names of the letter files as the templates wrote them.
        if (book.latin_letters())
            text::say_whole(cat("a_Index_e.txt,...,z_Index_e.txt,( для большого индекс файла)"_w));
        if (book.cyrillic_letters())
            text::say_whole(cat("a_Index_r.txt,...,ja_Index_r.txt,( для большого индекс файла)"_w));
    } else if (book.document_type != params::DocumentType::contents_only) {
        text::say_whole(cat("index_", root, ".txt"));
    }
}

void write_embed_script(const std::string& interface_folder) {
    const params::BookParameters& book = params::book();
    const std::string book_file = book_file_path();
    if (book.document.is_djvu()) {
        const std::string program = program_or(services::state().tools.embedbookmarks_path, "quillary-embed-djvu");
        services::write_user_script(in_folder(interface_folder, "WinDjView.sh"), services::djvu_embed_script(program, book_file));
    } else if (book.document.is_pdf()) {
        const std::string program = program_or(services::PROMPT_PATH_TO_JPDFBOOKMARKSE(), "quillary-embed-pdf");
        services::write_user_script(in_folder(interface_folder, "jpdf.sh"), services::pdf_embed_script(program, book_file));
    }
}

// A DjVu book for a web page: one folder of page files per volume, with its
// download list when the box was checked.
void convert_to_page_files(const std::string& interface_folder) {
    const services::OptionBlock& o = services::state().option_block;
    const params::BookParameters& book = params::book();
    html::GeneratorState& g = html::state();
    const std::string djvmcvt = services::require_tool(services::Tool::djvmcvt);
    text::say_cut("   ");
    text::say_cut(" Для файлов многостраничного представления документа создана :"_w);
    if (book.volumes == 0) {
        const std::string base = page_set_folder(interface_folder, 0);
        text::MAKE_DIR(base);
        g.volume_folders[0] = base;
        text::say_whole(cat("Папка "_w, base));
        tools::CONVERT_BUNDLED_TO_INDIRECT(djvmcvt, book_file_path(), base);
        if (!o.skip_download_list) tools::WRITE_LIST_DOWNLOADS(0);
        return;
    }
    for (int i = 1; i <= book.volumes && i <= params::kMaxVolumes; ++i) {
        const std::string folder = page_set_folder(interface_folder, i);
        text::MAKE_DIR(folder);
        text::say_whole(cat("Папка "_w, folder));
        g.volume_folders[static_cast<std::size_t>(i - 1)] = folder;
        tools::CONVERT_BUNDLED_TO_INDIRECT(djvmcvt, PATH_VOL(i), folder);
        if (!o.skip_download_list) tools::WRITE_LIST_DOWNLOADS(i);
    }
}

void beginner_hints() {
    text::say_cut(" Для создания файла bookmarks.htm или html-интерфейса необходимо заполнить"_w);
    text::say_cut("реальным  текстом файлы заготовки:"_w);
    text::say_cut("   ");
    text::say_cut("В заготовке файла ОГЛАВЛЕНИЯ заполнить титульный лист книги ( название,"_w);
    text::say_cut("авторы и др.), скопировать туда текст содержания книги, отметить командой"_w);
    text::say_cut("// @ конец текста, принадлежащий последней главе книги."_w);
    text::say_cut("   ");
    text::say_cut("В заготовке файла(ов) ПРЕДМЕТНОГО УКАЗАТЕЛЯ в места, помеченные буквами"_w);
    text::say_cut("алфавита, вставить  соответствующие этим буквам списки термов из текста"_w);
    text::say_cut("предметного указателя(index'a) Djvu-файла. "_w);
    text::say_cut("   ");
    text::say_cut("В файле ПАРАМЕТРОВ имеется параметр shift. По умолчанию он равен нулю."_w);
    text::say_cut("Если номера страниц Djvu-файла и номера на странице книги не совпадают,"_w);
    text::say_cut("то значение параметр shift необходимо скорректироавать так, чтобы было"_w);
    text::say_cut("совпадение номеров ПО ВСЕМ страницам. Такая ситуация возникает при"_w);
    text::say_cut("наличии в книге двойной нумерации страниц и/или при пропуске страниц."_w);
    text::say_cut("   ");
    if (services::state().option_block.extract_text == 0) {
        text::say_cut("    Для Djvu-файлов,  содержащих  OCR-слой  текста, имеется функция"_w);
        text::say_cut("копирования текстов ОГЛАВЛЕНИЯ  и ПРЕДМЕТНОГО УКАЗАТЕЛЯ в  отдельные"_w);
        text::say_cut("файлы. Наличие OCR-слоя определяется по подсветке кнопки \"T\" вьювера."_w);
    }
    text::say_cut("   ");
}

void extract_texts() {
    const params::BookParameters& book = params::book();
    text::say_cut("   ");
    if (!book.document.is_djvu()) {
        // The text layer is read from DjVu pages only.
        colour(text::kLightMagentaOnYellowHigh);
        text::say_cut(" Копирование текста страниц возможно только для книги в формате DJVU:"_w);
        text::say_cut(" файлы TITLE.txt, CONTENT.txt и INDEX.txt не созданы."_w);
        colour(text::kLightBlueOnLightCyan);
        text::say_cut("   ");
        return;
    }
    // Asked for once more when it is still unknown; the run stops naming it
    // when it stays unknown.
    services::require_tool(services::Tool::djvused);
    colour(text::kLightMagentaOnYellowHigh);
    text::say_cut(" ");
    text::say_cut("Ждите ... Запущена программа  Djvused. Идет копирование текста. "_w);
    text::say_cut(" ");
    colour(text::kLightBlueOnLightCyan);
    text::say_cut(" ");
    if (!tools::EXTRACT_TXT()) {
        // djvused has said above which pages it could not copy.
        colour(text::kLightRedOnLightCyan);
        text::say_cut(" Копирование текста не выполнено полностью: ошибки djvused названы выше."_w);
        const bool index = book.document_type != params::DocumentType::contents_only;
        text::say_cut(index ? " Файлы TITLE.txt, CONTENT.txt и INDEX.txt могут быть неполными."_w
                            : " Файлы TITLE.txt и CONTENT.txt могут быть неполными."_w);
        colour(text::kLightBlueOnLightCyan);
        text::say_cut("   ");
        return;
    }
    colour(text::kLightBlueOnWhite);
    text::say_cut("Текст ТИТУЛЬНОЙ СТРАНИЦЫ скопирован в файл TITLE.txt ."_w);
    text::say_cut("Текст ОГЛАВЛЕНИЯ скопирован в файл CONTENT.txt ."_w);
    if (book.document_type != params::DocumentType::contents_only)
        text::say_cut("Текст ПРЕДМЕТНОГО УКАЗАТЕЛЯ скопирован в файл INDEX.txt ."_w);
    text::say_cut("   ");
    text::say_cut(book.document_type == params::DocumentType::index_file ? "Файлы TITLE.txt,CONTENT.txt.и INDEX.txt"_w
                                                                         : "Файлы TITLE.txt,CONTENT.txt."_w);
    text::say_cut("можно использовать при заполнении файлов заготовок. "_w);
    text::say_cut("   ");
    text::say_cut("Если текст в этих файлах содержит множество ошибок, попытайтесь его получить"_w);
    text::say_cut("путем копирования соответствующих страниц  DJVU-книги  в  виде  картинок   и"_w);
    text::say_cut("дальнейшей их обработки программой типа  FineReader."_w);
    colour(text::kLightBlueOnLightCyan);
    text::say_cut("   ");
}

}  // namespace

templates::TemplateSettings template_settings() {
    const FrameState& f = state();
    const services::OptionBlock& o = services::state().option_block;
    const params::BookParameters& book = params::book();
    templates::TemplateSettings s;
    s.bookmark_composition = services::state().bookmark_composition;
    s.index_charset = params::charset_word(book.index_charset);
    s.document_type = params::document_type_number(book.document_type);
    s.volumes = book.volumes;
    const int names = std::max(1, std::min(book.volumes, params::kMaxVolumes));
    for (int v = 0; v < names; ++v)
        s.volume_name_list.emplace_back(text::used(book.volume_name_list[static_cast<std::size_t>(v)]));
    s.document = book.document.extension();
    s.book_folder = book_folder();
    s.bookmarks = params::bookmarks_number(book.bookmarks);
    s.no_catalog_link = o.no_catalog_link;
    s.catalog_file_text = o.catalog_file_text;
    s.max_page_number = o.max_page_number;
    s.first_page_shift_text = o.first_page_shift_text;
    for (std::size_t v = 0; v < s.volume_shift_list.size(); ++v) s.volume_shift_list[v] = book.volume_shift_list[v];
    s.Locate_doc = std::string(params::place_word(book.Locate_doc));
    s.skip_download_list = f.skip_download_list;
    s.Format_doc = std::string(params::format_word(book.Format_doc));
    s.spread = book.spread;
    s.two_page = book.two_page;
    s.print_parameter_list = o.print_parameter_list;
    return s;
}

std::string volume_folder_suffix(int volume) {
    if (volume < 9) return std::to_string(volume);
    if (volume == 9) return " 9";
    return std::to_string(volume);
}

std::string page_set_folder(std::string_view interface_folder, int volume) {
    const std::string_view prefix = text::used(std::string_view(html::state().html_file_prefix).substr(2));
    const std::string base = in_folder(interface_folder, cat(prefix, params::book().name_base));
    return volume == 0 ? base : cat(base, "_", volume_folder_suffix(volume));
}

void job1_flow() {
    FrameState& f = state();
    const services::OptionBlock& o = services::state().option_block;
    params::BookParameters& book = params::book();
    html::GeneratorState& g = html::state();

    heading();
    BEGIN_PROMT();
    // The book's folder holds the interface folder; later steps (the download
    // lists, the extracted texts) work relative to it.
    const std::string folder = book_folder();
    platform::change_dir(folder);

    text::say_cut("-------------------------------------------------------");
    book.name_base = std::string(text::used(book.name_base));
    templates::SHABLON(book.name_base, template_settings());
    report_templates();

    if (book.document.is_pdf()) g.html_file_prefix = "R_p_";
    const std::string interface_folder = in_folder(folder, book.name_base);
    text::MAKE_DIR(in_folder(interface_folder, "images"));
    // The structured copies of the texts go there when the outline is made;
    // the closing words below name it.
    if (book.makes_outline()) text::MAKE_DIR(in_folder(interface_folder, "TEMP"));
    const std::string param_path = in_folder(interface_folder, cat("param_", book.name_base, ".txt"));

    catalog::BookshelfRequest shelf{o.bookshelf_path_text, services::state().root_dir, book_file_path(), book.name_base};
    for (int v = 2; v <= book.volumes && v <= params::kMaxVolumes; ++v)
        shelf.other_volume_files.push_back(PATH_VOL(v).substr(1));  // without the opening quote
    catalog::COPY_ON_THE_BOOKSHELF(shelf);
    if (book.makes_outline()) write_embed_script(interface_folder);

    services::state().tools.param_path = cat("\"", param_path);
    services::PROMPT_PATH_TO_PARAM(1);  // the whole record, renamed over the old one

    text::say_cut("  В этой новой папке  для хранения  изображений создана папка images "_w);
    if (book.makes_outline()) {
        text::say_cut("и папка TEMP для хранения структурированных файлов ОГЛАВЛЕНИЯ и"_w);
        text::say_cut("ПРЕДМЕТНОГО УКАЗАТЕЛЯ при создании файла bookmarks.htm."_w);
    }
    if (book.document.is_djvu() && book.is_indirect()) convert_to_page_files(interface_folder);
    text::say_cut("   ");
    if (f.beginner_hints_off == 0) beginner_hints();
    if (o.extract_text == 1) extract_texts();

    colour(text::kNormalColour);
    text::say_cut("   ");
    text::say_cut(" Далее запуск программы с функцией \"Создание Interface... \" "_w);
    text::say_cut("   ");
    platform::pause("------Функция \"Подготовка данных\" завершена ----------------"_oem);
}

}  // namespace quillary::frame
