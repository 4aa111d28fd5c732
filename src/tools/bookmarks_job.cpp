#include "tools/bookmarks_job.hpp"

#include <sys/stat.h>

#include "services/tool_records.hpp"
#include "platform/file_writes.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/process.hpp"
#include "platform/stop.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "tools/commands.hpp"
#include "tools/companions/common.hpp"

namespace quillary::tools {

using namespace quillary::literals;

namespace {

// The explanation, one console text per entry, empty entries between groups.
constexpr std::string_view kExplanation[] = {
    "Когда в обрабатываемой книге нет оглавления, или оно краткое, но в файле книги "_w,
    "есть подробные закладки (bookmarks), то имеет смысл взять текст оглавления "_w,
    "из закладок. "_w,
    ""_w,
    "Эта программа извлекат закладки из файлов pdf и djvu, используя программу "_w,
    "х/quillary-bookmarks, где х - папка, в которой "_w,
    "устновлена программа Quillary "_w,
    ""_w,
    "Файл, в который эта программа сохраняет закладки, затем открывается "_w,
    "в текстовом редакторе, чтобы полученный текст можно было использовать "_w,
    "как текст оглавления для программы Quillary, а именно при заполнении "_w,
    "шаблона \"content_...\". "_w,
    "Путь к редактору - в записи Path_to_ed_pdf_djvu.dat ($VISUAL, $EDITOR или nano)"_w,
    ""_w,
    " ЗАМЕЧАНИЕ:"_w,
    "Обе программы интерактивные и могут быть запущены самостоятельно, без этой "_w,
    "функции \"ИЗВЛЕЧЕНИЕ ТЕКСТА ОГЛАВЛЕНИЯ ИЗ ЗАКЛАДОК.\""_w,
    ""_w,
    "Так как эта программа используется здесь только для извлечения закладок, "_w,
    "то после запуска этой программы необходимо:"_w,
    "1) ввести путь к файлу книги (djvu или pdf) и нажать Enter; "_w,
    "2) закладки будут сохранены в файле bookmarks_<имя книги>.txt в текущей папке; "_w,
    "3) этот файл откроется в текстовом редакторе; "_w,
    "4) исправьте в нем текст оглавления; "_w,
    "5) сохраните файл; "_w,
    "6) закройте редактор. "_w,
};

// The file in which the extractor names the text it saved: unique to this
// run (what a killed run leaves goes with the companions' dead files).
std::string saved_outline_report(const std::string& folder) {
    return companions::temporary_beside(platform::in_folder(folder, "bookmarks.txt")) + ".saved";
}

bool is_outline_file(const std::string& name) {
    return name.size() > 14 && name.rfind("bookmarks_", 0) == 0 && name.substr(name.size() - 4) == ".txt";
}

}  // namespace

OutlineFiles outline_files() {
    OutlineFiles files;
    for (const std::string& name : platform::list_folder(platform::current_dir())) {
        if (!is_outline_file(name) || !platform::is_regular_file(name)) continue;
        // The file's identity and modification time come first: saving the
        // same outline again gives the same contents, and it is saved all the
        // same.
        std::string state;
        struct stat st {};
        if (::stat(platform::fs_path(name).c_str(), &st) == 0) {
            state = std::to_string(st.st_ino) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                    std::to_string(st.st_mtim.tv_nsec) + "\n";
        }
        try {
            state += platform::read_file(name);
        } catch (const platform::FileError&) {
        }
        files[name] = std::move(state);
    }
    return files;
}

std::string saved_outline(const OutlineFiles& before, const OutlineFiles& after) {
    std::string saved;
    for (const auto& [name, content] : after) {
        const auto old = before.find(name);
        if (old == before.end() || old->second != content) saved = name;
    }
    return saved;
}

void EXTRACT_AND_EDIT_BOOKMARKS() {
    // The job's folder, where the text is saved: an Open-file prompt for a
    // program makes that program's folder current, and the job goes back.
    const std::string folder = platform::current_dir();
    const auto prompt = [&](std::string (*prompt_path)()) {
        std::string stored = prompt_path();
        platform::change_dir(folder);
        return stored;
    };
    text::COLOR_PRINT_CONSOLE(0, text::kLightBlueOnYellowHigh);
    text::CONSOLE_SIZE(5000, 200);
    // Both programs are run; neither may be a program no longer there.
    services::refuse_unstartable_tools({services::Tool::ex_pdf_djvu, services::Tool::ed_pdf_djvu});
    text::print_line(prompt(services::PROMPT_PATH_TO_EX_PDF_DJVU));
    platform::pause("--------Prompt_Path_to_ex_pdf_djvu-----------");
    for (std::string_view line : kExplanation) {
        if (line.empty()) empty_line();
        else text::say_whole(line);
    }

    text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
    const std::string stored = prompt(services::PROMPT_PATH_TO_EX_PDF_DJVU);
    empty_line();
    platform::pause("-- Press Enter to run Pdf_Djvu_Bookmarker -- ");
    const std::string extractor = services::program_path(stored);
    const OutlineFiles before = outline_files();
    // The extractor says there which text it saved: another run in this
    // folder may save its own text meanwhile.
    const std::string report = saved_outline_report(folder);
    platform::remove_file(report);
    // The extractor writes it. It goes once read, and however the job ends
    // before that: a signal, the end of input at a pause, an error.
    platform::TemporaryFile report_file(platform::fs_path(report).string(), -1);
    platform::RunOptions options;
    options.environment = {"QUILLARY_SAVED_OUTLINE=" + report};
    const auto run = extractor.empty() ? platform::ProcessResult{} : platform::run_program({extractor}, options);
    text::print_line("Path_to PdfDjvuBookmarker.exe=" + extractor);

    // A record that is too short to name a program, or a program that
    // cannot be started: the record has to be made anew.
    if (text::used_length(stored) <= 15 || !run.started) {
        report_file.drop();
        text::COLOR_PRINT_CONSOLE(0, text::kWarningColour);
        text::say_whole("Error Path_to PdfDjvuBookmarker.exe");
        empty_line();
        text::say_whole("Рекоммендации: После останова программы зайдите в папку, "_w);
        text::say_whole("где установлена  Quillary, и удалите файл Path_to_ex_pdf_djvu.dat"_w);
        text::say_whole("затем снова выполните функцию ИЗВЛЕЧЕНИЕ ТЕКСТА ОГЛАВЛЕНИЯ ИЗ ЗАКЛАДОК"_w);
        text::print_line(services::record_path(services::Tool::ex_pdf_djvu));
        text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
        platform::pause("------next STOP---------------------");
        throw platform::Stop{platform::ExitStatus::error};
    }
    platform::pause("------Path_to_ex_pdf_djvu--------------");
    empty_line();

    std::string saved;
    if (platform::is_regular_file(report)) {
        saved = platform::read_file(report);
        report_file.drop();
        while (!saved.empty() && (saved.back() == '\n' || saved.back() == '\r')) saved.pop_back();
    } else if (const std::string name = saved_outline(before, outline_files()); !name.empty()) {
        // An extractor that does not say: the text that is new or changed.
        saved = platform::in_folder(folder, name);
    }
    if (saved.empty() || !platform::is_regular_file(saved)) {
        // The extractor has said why (no book, no outline...); an editor
        // started without a file is no use, and the run failed.
        text::say_whole(" Файл закладок не сохранен, редактор не запускается."_w);
        throw platform::Stop{platform::ExitStatus::error};
    }
    platform::pause("-- Press Enter to run Trelvik -- ");
    empty_line();
    const std::string editor = services::program_path(prompt(services::PROMPT_PATH_TO_ED_PDF_DJVU));
    if (editor.empty()) return;
    platform::RunOptions editing;
    editing.ends_with_the_run = false;  // the user's edits are not the run's to end
    platform::run_program({editor, saved}, editing);
}

}  // namespace quillary::tools
