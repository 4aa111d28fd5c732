// Jobs 2 and 3, last stage: the outline's end, the page-file renaming of a
// local page-set book, the bracket balance, the embedding (or how to do it),
// and the closing protocol with the reading page.
#include "frame/job23_close.hpp"

#include "services/help_pages.hpp"
#include "platform/staging.hpp"
#include "frame/job23_rename.hpp"
#include "frame/job23_setup.hpp"
#include "frame/job23.hpp"
#include "frame/job23_detail.hpp"
#include "frame/state.hpp"
#include "html/outline.hpp"
#include "html/reading_frames.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "tools/bookmark_text.hpp"
#include "html/catalog_link.hpp"
#include "tools/commands.hpp"
#include "tools/embed.hpp"
#include "tools/reading_page.hpp"
#include "html/volume_bookmarks.hpp"
#include "services/state.hpp"
#include "services/print.hpp"

namespace quillary::frame {

using services::cat;
using services::right;
using services::in_folder;

using namespace quillary::literals;
using namespace job23;

namespace {

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.resize(width, ' ');
    return out;
}

bool is_pdf() { return params::book().document.is_pdf(); }

// Reads one letter until it is one of `letters`.
char ask_letter(std::string_view question, std::string_view letters, std::string_view what) {
    for (;;) {
        text::say_used(question);
        const std::string answer = platform::read_console_line(what);
        if (!answer.empty() && letters.find(answer.front()) != std::string_view::npos) return answer.front();
    }
}

void close_outline() {
    const params::BookParameters& b = params::book();
    html::GeneratorState& g = html::state();
    if (!b.makes_outline()) return;
    if (g.outline.is_open()) {
        if (b.index_in_letter_files()) html::write_outline_line("</ul> 0");
        if (b.catalog_link_on == 1) html::FORM_LINK_TO_CATALOG(state().message_text, 3);
        html::write_outline_line("</body>");
        html::write_outline_line("</html>");
        g.outline.close();
    }
    if (is_pdf()) tools::BKMRK__HTM_TO_TXT("bookmarks.htm", "bookmarks.txt");
}

void contents_only_notice() {
    text::say_used("  Теперь, когда сгенерированы текстовые файлы-заготовки, заполните их"_w);
    text::say_used("реальным содержанием.   Затем  запускайте  программу  со второй части."_w);
    text::say_used("   Если Вы еще плохо знакомы с этой программой  рекомендуем внимально"_w);
    text::say_used("просмотреть протокол работы в этом Dos-окне."_w);
    platform::pause(padded("  E x i t  - press  \"Enter\"", 77));
}

// A local book kept as one DjVu file per page: the page files may need their
// four-digit names.
void offer_renaming() {
    const params::BookParameters& b = params::book();
    html::GeneratorState& g = html::state();
    text::say_used(" ");
    text::print_straight("                          Ч м С Т Ь  3."_oem);
    text::say_used(" ");
    text::say_used("Обрабатываемый в режиме OFF-Line документ представлен набором страниц."_w);
    text::say_used("Файл-страница должен иметь имя типа ХХХХ.*, где ХХХХ - номер страницы без "_w);
    text::say_used("подавления нулей. Проверьте "_w);
    const char answer = ask_letter("Файлы уже переименованы или нет ?   -     y(да)/n(нет)  "_w, "yn",
                                   "вопрос, переименованы ли файлы-страницы (y/n)"_w);
    if (answer == 'y') return;
    state().message_text.clear();
    set_page_set_folders();
    const int volumes = b.volumes == 0 ? 1 : std::min(b.volumes, params::kMaxVolumes);
    for (int v = 1; v <= volumes; ++v) {
        const std::size_t k = static_cast<std::size_t>(v - 1);
        text::say_used(cat(" Выберите любой файл в папке"_w, b.volumes == 0 ? "" : " ", g.volume_folders[k]));
        platform::pause(padded("to continue press \"Enter\"", 77));
        RENAME_DOC();
    }
}

// The structure levels that the outline may leave open, by the book's kind.
// A one-file index opens one list under its heading ("all": two, the English
// heading's inside the Russian one), and the last of the two "// ]" lines
// that end the prepared index text closes one of them.
int expected_open_levels() {
    const params::BookParameters& b = params::book();
    const bool all = b.index_charset == params::IndexCharset::all;
    switch (b.document_type) {
        case params::DocumentType::index_file: return all ? 1 : 0;
        case params::DocumentType::letter_set: return all ? 2 : 1;
        case params::DocumentType::volumes_letter_set: return b.volumes != 0 ? (all ? 2 : 1) : (all ? 3 : 1);
        default: return 0;
    }
}

void check_bracket_balance() {
    html::BracketStack& stack = html::state().bracket_stack;
    state().message_text.clear();
    stack.top -= expected_open_levels();
    if (stack.top == 0) return;
    text::say_used(cat("Top=", right(stack.top, 5)));
    text::say_used(" ");
    colour(text::kWarningColour);
    text::say_used("  Нарушен баланс структурных скобок '// [', '// ]'"_w);
    text::say_used("Это может привести к неправильному формированию дерева оглавления !"_w);
    text::say_used(" ");
    text::say_used(" Надо ли выдать комментарий по этому поводу ? - y/n"_w);
    const std::string answer = platform::read_console_line("вопрос о балансе скобок (y/n)"_w);
    if (!answer.empty() && answer.front() == 'y') services::OPEN_HELP(services::help_page(services::HelpPage::error_structure));
    platform::pause("--            Для продолжения программы нажмите ENTER                     -- "_oem);
    text::say_used(" ");
    colour(text::kNormalColour);
}

// No embedding asked for: the script job 1 left in the interface folder
// when it is there (it writes "<stem>.new<extension>" beside the book file;
// the script of a book of volumes works on volume 1), else the job that
// embeds instead. A copy with the outline made earlier keeps the earlier
// outline, and the reading page may open it: said, so that no one takes it
// for this build's.
void manual_embedding() {
    const params::BookParameters& b = params::book();
    const InterfaceBuild& ib = interface_build();
    const std::string book = in_folder(ib.books_folder, ib.book_name);
    const std::string script_name = is_pdf() ? "jpdf.sh" : "WinDjView.sh";
    const std::string script =
        in_folder(platform::folder_of(platform::absolute_path(ib.param_path)), script_name);
    const std::string result = tools::embedded_result_name(book, is_pdf() ? ".pdf" : ".djvu");
    text::say_used("   ");
    if (platform::is_regular_file(script)) {
        text::say_used(cat("1. Запустите bat-файл "_w, script_name, ", находящийся в папке "_w, b.name_base));
        text::say_used("2. Результат внедрения в файле: "_w);
        text::say_used(cat("   ", result));
    } else {
        text::say_used(" Оглавление в книгу не внедрено: внедрение не было заказано."_w);
        text::say_used(" Чтобы внедрить его, запустите задание \"Создание Interface из архивных"_w);
        text::say_used(" данных\" с отметкой \"Внедряем Bookmarks.\"."_w);
    }
    if (platform::is_regular_file(result)) {
        text::say_used(" Книга с оглавлением, сделанная раньше,"_w);
        text::print_line(cat("   ", result));
        text::say_used(" хранит прежнее оглавление, а не созданное сейчас."_w);
    }
    text::say_used("   ");
}

// True unless an embedding was asked for and failed.
bool embed_outline() {
    const params::BookParameters& b = params::book();
    colour(text::kLightBlueOnYellowHigh);
    text::say_used("   ");
    text::say_used("   ");
    text::say_used("                          В Н Е Д Р Е Н И Е"_w);
    text::say_used("   ");
    text::say_used("      О Г Л А В Л Е Н И Я    И    П Р Е Д М Е Т Н О Г О    У К А З А Т Е Л Я."_w);
    if (services::state().option_block.embed_request == 0) {
        manual_embedding();
        return true;
    }
    if (b.volumes != 0) html::BOOKMARKS_FOR_VOLUMES(b.volumes);
    return is_pdf() ? tools::EMBED_P_UNIVERSAL() : tools::EMBED_UNIVERSAL();
}

// The copies with the outline that the start page no longer names: their
// book files were replaced after they were made (a new scan under the same
// name). Each is named with why, and how to renew it.
void say_stale_copies(const std::vector<html::StaleCopy>& stale) {
    using Verdict = tools::DjvuCopy::Verdict;
    if (stale.empty()) return;
    colour(text::kWarningColour);
    for (const html::StaleCopy& s : stale) {
        const std::string whose = s.volume == 0 ? std::string("книги"_w) : cat("тома "_w, std::to_string(s.volume));
        std::string why;
        switch (s.copy.verdict) {
            case Verdict::older: why = cat(" устарела: файл "_w, whose, " ", s.book, " записан позже нее."_w); break;
            case Verdict::other_pages:
                why = cat(" устарела: в ней страниц "_w, std::to_string(s.copy.copy_pages), ", а в файле "_w, whose, " ",
                          s.book, " - "_w, std::to_string(s.copy.book_pages), ".");
                break;
            default: why = " не годится: DjVuLibre ее не открывает."_w; break;
        }
        text::say_used(" ");
        text::say_used(cat(" Копия "_w, whose, " с оглавлением "_w, s.copy.path, why));
    }
    const bool one = stale.size() == 1;
    text::say_used(one ? " Стартовая страница называет вместо нее сам файл книги, без оглавления."_w
                       : " Стартовая страница называет вместо них сами файлы книги, без оглавления."_w);
    text::say_used(one ? " Чтобы обновить копию, запустите задание снова с внедрением закладок"_w
                       : " Чтобы обновить копии, запустите задание снова с внедрением закладок"_w);
    text::say_used(" (\"Внедряем Bookmarks.\")."_w);
    colour(text::kNormalColour);
}

// Not one page number of the texts became a link (nor did any line link a
// file or an address, as a library catalog's book lines do): a contents cut
// short in an editor, a shift that moves every page out of the book. The
// outline of the last sound run stays, and nothing is embedded, so that the
// book made from it is kept; the run ends as failed.
bool links_nothing() {
    const html::GeneratorState& g = html::state();
    return g.url_count_total == 0 && g.address_item_count == 0;
}

[[noreturn]] void refuse_run_without_links(const InterfaceTexts& texts) {
    const params::BookParameters& b = params::book();
    html::GeneratorState& g = html::state();
    const InterfaceBuild& ib = interface_build();
    const bool outline = b.makes_outline() && g.outline.is_open();
    if (outline) g.outline.discard();
    colour(text::kWarningColour);
    text::say_used(" ");
    text::say_used(" Ни один номер страницы не стал ссылкой: в оглавлении и предметном указателе"_w);
    text::say_used(" нет ни одной ссылки на страницу книги."_w);
    text::say_used(" Проверьте номера страниц в текстах книги:"_w);
    text::print_line(cat("  ", texts.contents_text));
    if (!texts.index_text.empty()) text::print_line(cat("  ", texts.index_text));
    text::say_used(" (не обрезан ли текст, есть ли в нем номера страниц)"_w);
    text::say_used(" и параметры \"shift=\" и \"Last_number=\" в файле параметров"_w);
    text::print_line(cat("  ", ib.param_path));
    // Their reports are not put in place, as nothing of the run is.
    if (b.page_error_report_written == 1) text::say_used(" Номера без страницы книги названы выше, в протоколе."_w);
    if (g.volume_tag_missing == 1) text::say_used(" Номера без указания тома названы выше, в протоколе."_w);
    if (outline) {
        text::say_used(is_pdf() ? " Оглавление без ссылок не записано: bookmarks.htm и bookmarks.txt оставлены"_w
                                : " Оглавление без ссылок не записано: bookmarks.htm оставлен как был,"_w);
        text::say_used(is_pdf() ? " как были, в книгу ничего не внедрено."_w : " в книгу ничего не внедрено."_w);
    }
    text::say_used(" Страницы интерфейса без ссылок не записаны: прежние оставлены как были;"_w);
    text::say_used(" исправьте тексты или параметры и запустите задание снова."_w);
    colour(text::kNormalColour);
    throw platform::Stop{platform::ExitStatus::error};
}

void closing_protocol() {
    InterfaceBuild& ib = interface_build();
    text::say_used("   ");
    for (std::string_view line : {
             "        Опыт показывет, что очень часто Ebooks не является точной копией"_w,
             "бумажного оригинала. Основное несовпадение в отсутствии пустых страниц перед "_w,
             "началом некоторых  основных  разделов  книги. Это  приводит к  неправильному"_w,
             "вызову страниц из Ebooks, если это обстоятельство  не учтено в соответствующих"_w,
             "параметрах. Используйте  \"Shift=\", \"missing_pages=\", \"not_numbered_pages=\""_w,
             "  Поэтому обязательно проверяйте правильность вызова  всех глав книги  и  ее "_w,
             "последних страниц ."_w,
             " Если на этапе подготовки данных была сделана заявка на запись файла книги"_w,
             "и папки htm-интерфейса на E-BOOKS,то для записи данных на книжную полку надо"_w,
             "выполнить bookshelf.sh, который находится в папке htm-интерфейса"_w,
             "   "_w,
             "   Исходные текстовые файлы могут быть удалены, если результат не"_w,
             "содержит ошибок. Иначе корректируйте исходные файлы, и запускайте"_w,
             "программу сызнова. Удачи !"_w,
             "   "_w,
         })
        text::say_used(line);
    text::say_used(cat(" О замеченных ошибках сообщайте по адресу "_w, "quillary-maintainers@example.org"));

    // The frameset page that the page generator named after the book file.
    const std::string folder = text::GET_DIR();
    colour(text::kLightMagentaOnLightGreen);
    text::say_used(" ");
    text::say_used(" ");
    ib.reading_page = in_folder(folder, cat("Read_", html::full_book_name(ib.book_name), ".htm"));
    colour(text::kLightBlueOnLightCyan);
    for (std::string_view line : {
             " "_w,
             " После ознакомления с протоколом обработки ДАННОЙ книги "_w,
             "ЗАКРЫВАЙТЕ настоящее окно \"Quillary. Диалог. Протокол работы\""_w,
             " "_w,
             "Открытое окно не позволит запустить ПОВТОРНУЮ ОБРАБОТКУ файла ДАННОЙ книги,"_w,
             "Quillary закроется аварийно."_w,
             " "_w,
             "Это окно не закрывается автоматически, если файл Read_<имя файла книги> "_w,
             "был открыт \"вручную\" в папке htm-интерфейса ДАННОЙ книги. "_w,
             " "_w,
         })
        text::say_used(line);
    colour(text::kLightMagentaOnLightGreen);
    platform::pause(" ----------------------Press  ENTER  to Run READ book ----------------------------- ");
    tools::OPEN_DEMO(ib.reading_page);
}

bool embedding_step() { return params::book().makes_outline() && state().web_stage_answer == ' '; }

}  // namespace

void finish_interface_build(const InterfaceTexts& texts) {
    if (links_nothing()) refuse_run_without_links(texts);
    close_outline();
    if (state().composition_snapshot == 1) contents_only_notice();
    if (embedding_step()) check_bracket_balance();
}

void put_interface_in_place(platform::StagedWrites& stage) { stage.commit(); }

void close_interface_run() {
    const params::BookParameters& b = params::book();
    // The page files are the user's book: renamed only once the build is in place.
    if (b.document.is_djvu() && b.is_local() && b.is_indirect()) offer_renaming();
    bool embedded = true;
    if (embedding_step()) embedded = embed_outline();
    say_stale_copies(html::name_viewer_files());
    closing_protocol();
    // A failed embedding ends the run with an error once its other work is done.
    if (!embedded) throw platform::Stop{platform::ExitStatus::error};
}

}  // namespace quillary::frame
