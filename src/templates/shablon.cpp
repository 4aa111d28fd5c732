// The book's interface folder and its template set.
#include "templates/shablon.hpp"

#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "templates/contents_template.hpp"
#include "templates/index_samples.hpp"
#include "templates/parameter_lines.hpp"
#include "templates/reference_table.hpp"
#include "templates/settings.hpp"
#include "text/buffer.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"

namespace quillary::templates {

using namespace quillary::literals;

namespace {

using platform::in_folder;

// Writes a template. A file already there that differs from it (the user's
// typed texts) is kept under a free ".old" name first, said on the console.
void write_records(const std::string& path, const std::vector<std::string>& records) {
    text::write_keeping_earlier(path, platform::join_records(records));
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A line that would be cut: the messages, a pause and the end of the run,
// before any file is made.
[[noreturn]] void refuse(const std::vector<std::string>& lines) {
    text::COLOR_PRINT_CONSOLE(0, text::kLightRedOnLightCyan);
    for (const std::string& line : lines) {
        text::TYPE_OEM(" Строка файла параметров не умещается в отведенное ей место:"_w, 78);
        text::TYPE_OEM(line, static_cast<int>(line.size()));
        const std::size_t room = line.rfind("volume_name_list=", 0) == 0 ? kVolumeListRoom : kPathLineRoom;
        const std::string length = std::string(" Длина строки "_w) + text::num(static_cast<long long>(line.size())) +
                                   std::string(", допустимая длина "_w) + text::num(static_cast<long long>(room));
        text::TYPE_OEM(length, 78);
    }
    text::TYPE_OEM(" Сократите имя файла книги (томов) или перенесите книгу поближе к корневой папке."_w, 79);
    text::TYPE_OEM(" После исправлений ЗАПУСТИТЕ ПРОГРАММУ сызнова "_w, 78);
    text::COLOR_PRINT_CONSOLE(0, text::kLightBlueOnLightCyan);
    platform::pause("--------- ERROR. Too long path in the parameter file ---------");
    throw platform::Stop{platform::ExitStatus::error};
}

}  // namespace

std::vector<std::string> template_fit_problems(std::string_view root, const TemplateSettings& s) {
    std::vector<std::string> problems;
    const std::string cont = PATH_CONT(root, s.book_folder);
    if (cont.size() > kPathLineRoom) problems.push_back(cont);
    if (s.bookmark_composition != 3 && s.document_type == 2) {
        const std::string index = PATH_INDEX(root, s.book_folder);
        if (index.size() > kPathLineRoom) problems.push_back(index);
    }
    if (s.volumes > 0) {
        const std::string list = volume_name_list_line(s);
        if (list.size() > kVolumeListRoom) problems.push_back(list);
    }
    return problems;
}

void SHABLON(std::string_view root, const TemplateSettings& s) {
    if (const std::vector<std::string> problems = template_fit_problems(root, s); !problems.empty()) refuse(problems);

    const std::string folder = in_folder(s.book_folder, root);
    text::MAKE_DIR(folder);
    const std::string name(root);
    const std::string charset(text::used(s.index_charset));
    const bool english_contents = charset == "eng";

    if (s.bookmark_composition == 3) {
        if (charset == "eng" || charset == "all")
            for (const LetterFile& f : latin_letter_files()) write_records(in_folder(folder, f.name), {f.record});
        if (charset != "eng")
            for (const LetterFile& f : cyrillic_letter_files()) write_records(in_folder(folder, f.name), {f.record});
    } else if (s.document_type == 2) {
        const std::vector<std::string> index = charset == "eng" ? INDEX_ENG() : charset == "all" ? INDEX_ALL() : INDEX_RUS();
        write_records(in_folder(folder, "index_" + name + ".txt"), index);
    }

    write_records(in_folder(folder, "content_" + name + ".txt"),
                  joined(english_contents ? CONTENT_ENG() : CONTENT_RUSS(), CONTENT_FILE_SAMPLE()));

    std::vector<std::string> parameters = parameter_template(root, s);
    if (s.volumes > 0) PRINT_LIST_VOLUME_NAME(s);
    if (s.print_parameter_list) parameters = joined(std::move(parameters), COMMENT());
    write_records(in_folder(folder, "param_" + name + ".txt"), parameters);
}

}  // namespace quillary::templates
