// Missing-page hints and the rank warning: the pages just before the
// headings are proposed as pages the scan may lack, and numbered sections
// without any chapter rank are reported.
#include "contents/hints.hpp"

#include <algorithm>

#include "contents/run.hpp"
#include "contents/book_link.hpp"
#include "platform/input.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"

namespace quillary::contents {

using namespace quillary::literals;

namespace {

void append_page(const StructureRun& run, std::vector<int>& list, int page) {
    // The lists keep the room of the line table; surplus pages are dropped.
    if (static_cast<int>(list.size()) < run.capacity) list.push_back(page);
}

void ask_for_plain_hint(StructureRun& run) {
    char c;
    do {
        text::say_cut("   ");
        text::COLOR_PRINT_CONSOLE(0, text::kLightMagentaOnYellowHigh);
        text::say_cut(" Выдан запрос на вывод подсказки о возможных номерах удаленных страниц, "_w);
        text::say_cut("но в оглавлении отсутствует информация о структурах типа Часть,Глава и "_w);
        text::say_cut("других структурах, перед которыми могли быть пустые страницы."_w);
        text::say_cut(" Оглавление представляет собой линейный список ненумерованных строк. "_w);
        text::say_cut("   ");
        text::say_cut("Надо ли в таком случае выводить список-подсказку -  y/n ? "_w);
        c = answer_letter("вопрос о подсказке номера страницы (y/n)"_w);
    } while (c != 'y' && c != 'n');
    if (c == 'y') run.heading_pages = run.plain_entry_pages;
    text::COLOR_PRINT_CONSOLE(0, text::kLightBlueOnLightCyan);
    text::say_cut("   ");
}

void propose_pages(StructureRun& run) {
    std::string line = "probably no pages = ";
    bool odd_page_seen = false;
    for (const int page : run.heading_pages) {
        if (page == 0 || page == 1) continue;
        const int q = page - 1;
        if (q % 2 != 0) odd_page_seen = true;
        line += text::num(q) + "  ";
    }
    if (odd_page_seen) {
        text::say_cut("   ");
        text::COLOR_PRINT_CONSOLE(0, text::kLightMagentaOnYellowHigh);
        text::say_used(" В Н И М А Н И Е. В списке удаленных страниц имеются нечетные номера страниц."_w);
        text::say_used(" Это вызывает подозрение. Проверьте  оглавление. Обратите  внимание на  номера "_w);
        text::say_used("страниц основных разделов, начало которых расположено  на страницах  с четными "_w);
        text::say_used("номерами."_w);
        text::say_cut("   ");
        text::COLOR_PRINT_CONSOLE(0, text::kLightBlueOnLightCyan);
        platform::pause("  --             Для продолжения программы нажмите ENTER                --   "_oem);
    }
    write_probable_pages(line, run.task.job2_subtask);
}

void warn_missing_chapter_rank(const StructureRun& run) {
    int numbered = 0;
    for (const int n : run.numbered_level_count) numbered += n;
    if (numbered == 0 || run.bare_chapter_count != 0 || run.numbered_chapter_count != 0 ||
        run.chapter_keyword_count != 0)
        return;
    text::say_cut("   ");
    text::COLOR_PRINT_CONSOLE(0, text::kLightMagentaOnYellowHigh);
    text::say_used(" В Н И М А Н И Е. В оглавлении отсутствует структура ранга ГЛАВА, однако есть "_w);
    text::say_used(" структурные номера  разделов  типа <число><точка><число> Это вызывает подозрение."_w);
    text::say_used("Такая ситуация программой не предусмотрена. Проверьте структуру оглавления.  "_w);
    if (run.part_rank_seen) {
        text::say_used("Поскольку имеется структура ранга ЧАСТЬ, то повидимому реальный ее ранг - ГЛАВА."_w);
        text::say_used("Попытаетесь исправить ситуацию путем переименования ЧАСТЬ ---> ГЛАВА ."_w);
    }
    text::say_cut("   ");
    text::COLOR_PRINT_CONSOLE(0, text::kLightBlueOnLightCyan);
    platform::pause("--                 Для продолжения программы нажмите ENTER                -- "_oem);
}

}  // namespace

void collect_pages(StructureRun& run, int k) {
    const StoredLine& s = run.line(k);
    const int code = s.structure_code;
    if (code >= -6 && code <= -1) append_page(run, run.heading_pages, s.page);
    if (code == 1) append_page(run, run.plain_entry_pages, s.page);
    if (code >= 11) run.last_numbered_line = k;
}

void close_page_hints(StructureRun& run) {
    if (!run.heading_pages.empty())
        for (int k = run.last_numbered_line + 1; k <= static_cast<int>(run.lines.size()); ++k)
            append_page(run, run.heading_pages, run.line(k).page);

    const bool task = run.task.deleted_pages_task == 1;
    const int subtask = run.task.job2_subtask;
    if (task && run.heading_pages.empty() && subtask == 2) ask_for_plain_hint(run);
    if (subtask == 2 && !run.heading_pages.empty() && task) propose_pages(run);
    warn_missing_chapter_rank(run);
}

}  // namespace quillary::contents
