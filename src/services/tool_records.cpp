// Tool path records and the prompt family.

#include "services/tool_records.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "services/file_errors.hpp"
#include "services/help_pages.hpp"
#include "services/print.hpp"
#include "services/state.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/process.hpp"
#include "platform/stop.hpp"
#include "platform/file_writes.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"

namespace quillary::services {

using namespace quillary::literals;

namespace {

// How a chosen path is stored in the record. The ".exe" forms apply only to
// names that end in ".exe": a name in another case keeps its own spelling,
// since file names are case-sensitive here.
enum class Form {
    quoted,            // "path"
    quote_before_exe,  // "stem".exe
    exe_inside,        // "stem.exe"
    htm,               // the path as chosen, no quotes
};

struct ToolInfo {
    std::string_view record;   // record file name
    bool in_root;              // the record lies in root_dir (else program_dir)
    std::string_view program;  // program name for messages
    std::string_view hint;     // hint line before the prompt ("" none)
    std::string_view request;  // request line before the prompt
    std::string_view damaged;  // damaged-record notice
    Form form;
    std::string ToolPaths::*field;
};

const ToolInfo& info(Tool tool) {
    static const ToolInfo table[] = {
        {"Path_to_djvused.dat", false, "djvused", "Подсказка: /usr/bin/djvused"_w,
         "Укажите путь к программе   djvused"_w, " Запись пути к программе djvused затерта  !!!!"_w, Form::quoted,
         &ToolPaths::djvused_path},
        {"Path_to_djvmcvt.dat", false, "djvmcvt", "Подсказка: /usr/bin/djvmcvt"_w,
         "Укажите путь к программе   djvmcvt"_w, " Запись пути к программе djvmcvt затерта  !!!!"_w, Form::quoted,
         &ToolPaths::djvmcvt_path},
        {"Path_to_EmbedBookmarks.dat", false, "quillary-embed-djvu",
         "Подсказка: ~/Quillary/bin/quillary-embed-djvu"_w, "Укажите путь к программе   quillary-embed-djvu"_w,
         " Запись пути к программе quillary-embed-djvu затерта  !!!!"_w, Form::quote_before_exe,
         &ToolPaths::embedbookmarks_path},
        {"Path_to_jpdfbookmarkse.dat", false, "quillary-embed-pdf", "Подсказка: ~/Quillary/bin/quillary-embed-pdf"_w,
         "Укажите путь к программе   quillary-embed-pdf"_w,
         " Запись пути к программе quillary-embed-pdf затерта  !!!!"_w, Form::exe_inside,
         &ToolPaths::jpdfbookmarks_path},
        {"Path_to_Help_UV.dat", false, "Quillary_Help.htm", "Подсказка: "_w,
         "Укажите путь к файлу Quillary_Help.HTM программы Quillary"_w, " Запись пути к файлу Help_UV.htm  !!!!"_w,
         Form::htm, &ToolPaths::help_path},
        {"Path_to_browser_plug_pdf_djvu.dat", true, "browser_plug_pdf_djvu", "",
         "Укажите путь к броузеру, который имеет плагины pdf,djvu"_w,
         " Запись пути к программе browser_plug_pdf_djvu затерта  !!!!"_w, Form::quote_before_exe,
         &ToolPaths::browser_path},
        {"Path_to_ex_pdf_djvu.dat", true, "quillary-bookmarks", "Подсказка: ~/Quillary/bin/quillary-bookmarks"_w,
         "Укажите путь к программе quillary-bookmarks"_w, " Запись пути к программе quillary-bookmarks  !!!!"_w,
         Form::quote_before_exe, &ToolPaths::ex_path},
        {"Path_to_ed_pdf_djvu.dat", true, "editor", "Подсказка: /usr/bin/nano"_w,
         "Укажите путь к программе-редактору текста"_w, " Запись пути к программе-редактору  !!!!"_w,
         Form::quote_before_exe, &ToolPaths::ed_path},
    };
    return table[static_cast<int>(tool)];
}

constexpr std::string_view kEndPath = " end_Path";

bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::string form_of(Form form, std::string_view path) {
    const bool exe = ends_with(path, ".exe");
    const std::string_view stem = path.substr(0, path.size() - 4);
    switch (form) {
        case Form::quoted: break;
        case Form::quote_before_exe:
            if (exe) return cat("\"", stem, "\".exe");
            break;
        case Form::exe_inside:
            if (exe) return cat("\"", stem, ".exe\"");
            break;
        case Form::htm: return std::string(path);
    }
    return cat("\"", path, "\"");
}

std::string folder_path(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    if (folder == "/") return cat("/", name);
    return cat(folder, "/", name);
}

// The help page a stored form names; a relative one (older records) is
// taken in the program folder, since the jobs change the current folder.
std::string help_file(std::string_view stored) {
    std::string path = program_path(stored);
    if (!path.empty() && path.front() != '/') path = folder_path(state().program_dir, path);
    return path;
}

// The record's line and where its marker stands; no line when the file is missing.
struct RecordLine {
    bool exists = false;
    std::string line;
    std::size_t marker = std::string::npos;
};

RecordLine read_record(const std::string& path) {
    RecordLine r;
    // A record corrected in an editor that saves UTF-8 would name a path of
    // other letters: it ends the run, named with the line that converts it.
    text::refuse_utf8_text(path, "файл записи пути к программе"_w);
    const auto lines = platform::try_read_lines(path);
    if (!lines) {
        if (platform::file_exists(path)) throw platform::FileError{path, platform::FileReason::cannot_read};
        return r;
    }
    r.exists = true;
    if (!lines->empty()) r.line = lines->front();
    r.marker = r.line.find(kEndPath);
    return r;
}

// A record counts as missing when there is none or it holds no path (an
// empty line, or quotes around nothing).
bool holds_no_path(const RecordLine& r) {
    if (!r.exists) return true;
    if (r.marker == std::string::npos) return text::used_length(r.line) == 0;
    return program_path(std::string_view(r.line).substr(0, r.marker)).empty();
}

void write_record_file(const std::string& path, std::string_view text) {
    const std::string content = cat(" ", text, "\n");
    if (platform::file_exists(path)) platform::replace_file(path, content);
    else platform::write_file(path, content);
}

[[noreturn]] void damaged_record(const ToolInfo& t, std::string_view record, std::string_view line) {
    text::TYPE_OEM(t.damaged, 78);
    text::print_line(record);
    text::print_line(cat("string=", line.substr(0, std::min<std::size_t>(line.size(), 80))));
    platform::pause("*****");
    throw platform::Stop{platform::ExitStatus::error};
}

// The Open-file prompt of the tool records; nothing on Cancel. A folder is
// no program (nor help page): a record naming it would have to be deleted by
// hand, so it is said and asked again.
std::optional<std::string> choose_file() {
    for (;;) {
        const text::ChosenFile chosen = text::GET_NAME_FILE1();
        if (chosen.cancelled || chosen.L < 0 || chosen.path.empty()) return std::nullopt;
        if (!platform::is_directory(chosen.path)) return chosen.path;
        text::print_line(cat(" Это папка, а нужен файл: "_w, chosen.path));
    }
}

std::vector<std::string> candidates(Tool tool) {
    switch (tool) {
        case Tool::djvused: return {"djvused"};
        case Tool::djvmcvt: return {"djvmcvt"};
        case Tool::embedbookmarks: return {"quillary-embed-djvu"};
        case Tool::jpdfbookmarkse: return {"quillary-embed-pdf"};
        case Tool::help_uv: {
            const std::string shipped = shipped_help_record_page();
            if (shipped.empty()) return {};
            return {shipped};
        }
        case Tool::browser: return {"xdg-open"};
        case Tool::ex_pdf_djvu: return {"quillary-bookmarks"};
        case Tool::ed_pdf_djvu: {
            std::vector<std::string> names;
            for (const char* var : {"VISUAL", "EDITOR"})
                if (const char* value = std::getenv(var); value && *value)
                    names.push_back(platform::utf8_to_cp1251(value));
            names.push_back("nano");
            return names;
        }
    }
    return {};
}

void announce_found(Tool tool, std::string_view path) {
    text::print_line(cat(record_name(tool), ": "_w, tool == Tool::help_uv ? "найдена справка "_w : "найдена программа "_w, path));
}

// A help record whose page is gone (the program moved, an older install)
// counts as missing, so that it is written again from the shipped pages.
bool names_a_gone_page(Tool tool, const RecordLine& r) {
    if (tool != Tool::help_uv || r.marker == std::string::npos) return false;
    return !platform::is_regular_file(help_file(r.line.substr(0, r.marker)));
}

}  // namespace

std::string_view record_name(Tool tool) { return info(tool).record; }

std::string stored_form(Tool tool, std::string_view chosen_path) { return form_of(info(tool).form, chosen_path); }

std::string record_path(Tool tool) {
    const ToolInfo& t = info(tool);
    return folder_path(t.in_root ? state().root_dir : state().program_dir, t.record);
}

std::string program_path(std::string_view stored) {
    const std::size_t first = stored.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::string_view s = stored.substr(first);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (!s.empty() && s.front() == '"') {
        const std::size_t close = s.rfind('"');
        if (close > 0) return cat(s.substr(1, close - 1), s.substr(close + 1));
        return std::string(s.substr(1));
    }
    return std::string(s);
}

std::string help_record_file() { return help_file(state().tools.help_path); }

std::string find_tool(Tool tool) {
    const std::string beside = platform::executable_dir();
    for (const std::string& name : candidates(tool)) {
        if (name.find('/') != std::string::npos) {
            if (platform::is_regular_file(name)) return name;
            continue;
        }
        if (!beside.empty()) {
            const std::string here = folder_path(beside, name);
            if (platform::is_regular_file(here)) return here;
        }
        const std::string on_path = platform::find_on_path(name);
        if (!on_path.empty()) return on_path;
    }
    return {};
}

std::string prompt_path(Tool tool) {
    const ToolInfo& t = info(tool);
    std::string& field = state().tools.*t.field;
    const std::string record = record_path(tool);
    if (tool == Tool::ex_pdf_djvu) text::print_line(cat("Path_to_ex_pdf_djvu=", record));

    const RecordLine r = read_record(record);
    if (!holds_no_path(r) && !names_a_gone_page(tool, r)) {
        if (r.marker == std::string::npos) damaged_record(t, record, r.line);
        field = r.line.substr(0, r.marker);
        return field;
    }

    if (const std::string found = find_tool(tool); !found.empty()) {
        field = tool == Tool::help_uv ? found : form_of(Form::quoted, found);
        write_record_file(record, cat(field, " end_Path "));
        announce_found(tool, found);
        return field;
    }

    text::TYPE_OEM(" ", 78);
    text::COLOR_PRINT_CONSOLE(0, text::kLightMagentaOnYellowHigh);
    // The help hint names where the pages belong: the data folder beside bin.
    if (tool == Tool::help_uv)
        text::print_line(cat(t.hint, platform::in_folder(shipped_help_dir(), help_page(HelpPage::contents))));
    else if (!t.hint.empty())
        text::TYPE_OEM(t.hint, 78);
    text::TYPE_OEM(t.request, 78);
    text::TYPE_OEM(" ", 78);
    text::COLOR_PRINT_CONSOLE(0, text::kLightBlueOnLightCyan);
    platform::pause(" press \"Enter\", чтобы открылось окно выбора файла"_oem);
    const std::optional<std::string> chosen = choose_file();
    if (!chosen) {
        field.clear();
        text::print_line(cat(" Путь к программе "_w, t.program, " не задан: запись "_w, t.record, " не создана."_w));
        return field;
    }
    field = stored_form(tool, *chosen);
    write_record_file(record, cat(field, " end_Path "));
    return field;
}

std::optional<UnstartableProgram> unstartable_program(std::string_view record_path) {
    const std::string record(record_path);
    const RecordLine r = read_record(record);
    if (holds_no_path(r) || r.marker == std::string::npos) return std::nullopt;
    const std::string program = program_path(std::string_view(r.line).substr(0, r.marker));
    const int error = platform::program_start_error(program);
    if (error == 0) return std::nullopt;
    std::string why;
    if (error == ENOENT) {
        why = program.find('/') == std::string::npos ? std::string("такой программы нет ни в одной папке PATH"_w)
                                                     : std::string("такого файла нет"_w);
    } else if (error == EACCES) {
        why = "нет права на ее запуск"_w;
    } else if (error == EISDIR) {
        why = "это папка, а не программа"_w;
    } else {
        why = errno_in_russian(error);
    }
    return UnstartableProgram{record, program, why};
}

std::optional<UnstartableProgram> unstartable_tool(Tool tool) { return unstartable_program(record_path(tool)); }

void say_unstartable(const UnstartableProgram& u) {
    text::say_used(cat(" Программа из записи "_w, platform::name_of(u.record), " не запускается:"_w));
    text::print_line(cat("   ", u.record));
    text::print_line(cat("   ", u.program, " - ", u.why, "."));
    text::say_used(" Исправьте путь к программе в этой записи или удалите запись -"_w);
    text::say_used(" она будет записана заново."_w);
}

void refuse_unstartable_tools(const std::vector<Tool>& tools) {
    std::vector<UnstartableProgram> found;
    for (const Tool tool : tools)
        if (std::optional<UnstartableProgram> u = unstartable_tool(tool)) found.push_back(std::move(*u));
    if (found.empty()) return;
    text::COLOR_PRINT_CONSOLE(0, text::kRefusalColour);
    for (const UnstartableProgram& u : found) say_unstartable(u);
    text::say_used(found.size() == 1 ? " Без этой программы задание не может быть выполнено."_w
                                     : " Без этих программ задание не может быть выполнено."_w);
    text::say_refusal_end(" Ничего не изменено."_w);
    text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
    throw platform::Stop{platform::ExitStatus::error};
}

void refuse_utf8_tool_records() {
    for (const Tool tool : {Tool::djvused, Tool::djvmcvt, Tool::embedbookmarks, Tool::jpdfbookmarkse, Tool::help_uv,
                            Tool::browser, Tool::ex_pdf_djvu, Tool::ed_pdf_djvu})
        text::refuse_utf8_text(record_path(tool), "файл записи пути к программе"_w);
}

std::string PROMPT_PATH_TO_DJVUSED() { return prompt_path(Tool::djvused); }
std::string PROMPT_PATH_TO_DJVMCVT() { return prompt_path(Tool::djvmcvt); }
std::string PROMPT_PATH_TO_EMBEDBOOKMARKS() { return prompt_path(Tool::embedbookmarks); }
std::string PROMPT_PATH_TO_JPDFBOOKMARKSE() { return prompt_path(Tool::jpdfbookmarkse); }
std::string PROMPT_PATH_TO_HELP_UV() { return prompt_path(Tool::help_uv); }
std::string PROMPT_PATH_TO_BROWSER_PLUG_PDF_DJVU() { return prompt_path(Tool::browser); }
std::string PROMPT_PATH_TO_EX_PDF_DJVU() { return prompt_path(Tool::ex_pdf_djvu); }
std::string PROMPT_PATH_TO_ED_PDF_DJVU() { return prompt_path(Tool::ed_pdf_djvu); }

std::string require_tool(Tool tool) {
    const std::string path = program_path(prompt_path(tool));
    if (!path.empty()) return path;
    text::COLOR_PRINT_CONSOLE(0, text::kLightMagentaOnYellowHigh);
    text::TYPE_OEM(cat(" Не задан путь к программе "_w, info(tool).program, " (запись "_w, info(tool).record, ")."_w), 78);
    text::TYPE_OEM(" Без нее эта функция не может быть выполнена."_w, 78);
    text::COLOR_PRINT_CONSOLE(0, text::kLightBlueOnLightCyan);
    throw platform::Stop{platform::ExitStatus::error};
}

bool WRITE_PATH(std::string_view name, std::string_view text) {
    const std::string path(name);
    if (!holds_no_path(read_record(path))) return false;
    write_record_file(path, text);
    return true;
}

// ---- Path_to_param.dat ------------------------------------------------------

namespace {

std::string param_record_path() {
    const ServicesState& f = state();
    return folder_path(f.param_record_dir.empty() ? f.program_dir : f.param_record_dir, "Path_to_param.dat");
}

}  // namespace

std::string PROMPT_PATH_TO_PARAM(int mode) {
    ToolPaths& tools = state().tools;
    const std::string record = param_record_path();
    if (mode == 1) write_record_file(record, cat(tools.param_path, "\" end_Path "));
    // A record typed in an editor that saves UTF-8 names a path of other letters.
    else text::refuse_utf8_text(record, "файл записи пути к файлу параметров"_w);
    const RecordLine r = read_record(record);
    if (!r.exists) {
        text::COLOR_PRINT_CONSOLE(0, text::kLightMagentaOnYellowHigh);
        text::TYPE_OEM(" Нет записи пути к файлу параметров:"_w, 78);
        text::print_line(record);
        text::TYPE_OEM(" Сначала выполните функцию \"Подготовка данных\"."_w, 78);
        text::COLOR_PRINT_CONSOLE(0, text::kLightBlueOnLightCyan);
        throw platform::Stop{platform::ExitStatus::error};
    }
    // The marker must leave room for at least a quoted path of a few characters.
    if (r.marker == std::string::npos || r.marker < 9) {
        text::TYPE_OEM(" Запись пути к файлу параметров затерта  !!!!"_w, 78);
        text::print_line(record);
        text::print_line(cat("string=", std::string_view(r.line).substr(0, std::min<std::size_t>(r.line.size(), 80))));
        LSIZE_FILE(r.line);
    }
    tools.param_path = r.line.substr(1, r.marker - 1);
    return tools.param_path;
}

void DELETE_PATH_TO_PARAM() {
    const std::string record = param_record_path();
    if (platform::file_exists(record)) platform::remove_file(record);
}

std::string param_file_path() { return program_path(state().tools.param_path); }

void LSIZE_FILE(std::string_view path_text) {
    text::TYPE_OEM("П У Т Ь  : "_w, 78);
    text::TYPE_OEM(path_text, 255);
    text::TYPE_OEM(" ", 78);
    text::COLOR_PRINT_CONSOLE(0, text::kLightMagentaOnYellowHigh);
    text::TYPE_OEM(" Длина пути к файлу \"Param_имя_файла_djvu.txt\" больше 245 символов,"_w, 78);
    text::TYPE_OEM(" Методы решения проблемы: уменьшение длины имени файла djvu "_w, 78);
    text::TYPE_OEM(" и/или  перенос папки с файлом djvu поближе к корневой папке диска "_w, 78);
    text::TYPE_OEM(" Исправьте ошибку. Запустите программу вновь."_w, 78);
    platform::pause(" Press E N T E R   to continue");
    throw platform::Stop{platform::ExitStatus::error};
}

}  // namespace quillary::services
