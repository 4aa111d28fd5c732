// The jobs of the function menu and the routines that carry them out. A job
// whose routine is not part of this build is listed with nullptr; plugging
// one in is a change of its line here (and the include of its header).

#include "frame/jobs.hpp"

#include "catalog/book_list.hpp"
#include "catalog/catalog_job.hpp"
#include "classify/topic_job.hpp"
#include "classify/year_job.hpp"
#include "frame/job1.hpp"
#include "frame/job23.hpp"
#include "services/print.hpp"
#include "platform/stop.hpp"
#include "text/colours.hpp"
#include "tools/bookmarks_job.hpp"
#include "text/console.hpp"
#include "text_jobs/address_replacement.hpp"
#include "text_jobs/volume_numbers.hpp"

namespace quillary::frame {

using services::cat;

using namespace quillary::literals;

namespace {

// Jobs 1 to 3 name the flow that follows their entry dialog and protocol
// heading; jobs 4 to 10 name the routine the menu hands the run to.
const JobEntry kJobs[] = {
    {1, "Подготовка данных"_w, job1_flow},
    {2, "Создание Interface из текущих данных"_w, interface_job},
    {3, "Создание Interface из архивных данных"_w, interface_job},
    {4, "Замена систем адресации"_w, text_jobs::RAPLACE_WITH_TABLE},
    {5, "Вставка номера тома"_w, text_jobs::INSERT_NUMBER_VOLUME},
    {6, "Формирование каталога библиотеки"_w, catalog::FORMING_LIBRARY_CATALOG},
    {7, "Классификация строк каталога"_w, classify::CLASSIFICATION_OF_STRINGS_LIBRARY_CATALOG},
    {8, "Извлечение текста оглавления из закладок"_w, tools::EXTRACT_AND_EDIT_BOOKMARKS},
    {9, "Разделение книг каталога по годам издания"_w, classify::YEAR_CLASSIFICATION_OF_STRING_LIBRARY_CATALOG},
    {10, "Список книг библиотеки"_w, catalog::FORM_LIST_BOOKS_LIBRARY},
};

}  // namespace

const JobEntry* job_entry(int job) {
    for (const JobEntry& e : kJobs)
        if (e.job == job) return &e;
    return nullptr;
}

void run_job(int job) {
    const JobEntry* entry = job_entry(job);
    if (entry && entry->routine) {
        entry->routine();
        return;
    }
    text::COLOR_PRINT_CONSOLE(0, text::kRefusalColour);
    text::TYPE_OEM("   ", 78);
    if (entry) text::TYPE_OEM(cat(" Функция \""_w, entry->menu_entry, "\""), 78);
    else text::TYPE_OEM(cat(" Функция номер "_w, std::to_string(job)), 78);
    text::TYPE_OEM(" пока недоступна: в этой версии программы ее нет."_w, 78);
    text::TYPE_OEM("   ", 78);
    text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
    throw platform::Stop{platform::ExitStatus::error};
}

}  // namespace quillary::frame
