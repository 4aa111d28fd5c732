// The message that ends a run on an input or output error: the file's full
// path and what went wrong, in Russian like every other message of the run.
#include <string>
#include <string_view>
#include <utility>

#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "services/file_errors.hpp"

namespace quillary::services {

using namespace quillary::literals;

namespace {

// The file layer's reasons and the system's texts, longest first where one
// begins another; a part not listed stays as it is.
const std::pair<std::string_view, std::string_view> kWords[] = {
    {"cannot read: it is a folder", "это папка, а не файл"_w},
    {"cannot rewrite: it is a folder", "это папка, а не файл"_w},
    {"cannot write: it is a folder", "это папка, а не файл"_w},
    {"cannot write a temporary file beside it", "не удается записать рядом с ним временный файл"_w},
    {"cannot write the new text", "не удается записать новый текст"_w},
    {"cannot replace it", "не удается заменить его"_w},
    {"cannot set it aside for the build", "не удается отложить его для сборки"_w},
    {"cannot put the build in place", "не удается поставить новый файл на место"_w},
    {"every file is left as it was", "все файлы оставлены прежними"_w},
    {"cannot set the run bit", "не удается разрешить его запуск"_w},
    {"cannot keep the file while its set is rewritten", "не удается сохранить файл, пока переписывается его набор"_w},
    {"cannot keep the file as ", "не удается сохранить файл как "_w},
    {" before its template is written", " до записи шаблона"_w},
    {"write to a closed file", "запись в закрытый файл"_w},
    {"cannot open to add to it", "не удается открыть для дополнения"_w},
    {"cannot open", "не удается открыть"_w},
    {"cannot read", "не удается прочитать"_w},
    {"cannot create", "не удается создать"_w},
    {"cannot write", "не удается записать"_w},
    {"is a symbolic link; TEMP must be a folder of the book's own",
     "это символическая ссылка; папка TEMP должна быть собственной папкой книги"_w},
    {"is a link to ", "это ссылка на "_w},
    {", outside its folder", ", вне его папки"_w},
    {"the name holds a character the system cannot take", "в имени есть символ, недопустимый в системе"_w},
    {"the name holds characters that windows-1251 lacks", "в имени есть символы вне кодировки windows-1251"_w},
    {"the file is left as it was", "файл оставлен прежним"_w},
    {"the files of its set are left as they were", "файлы его набора оставлены прежними"_w},
    {"it is left as it was", "файл оставлен прежним"_w},
    {"Input/output error", "ошибка ввода-вывода"_w},
    {"Disk quota exceeded", "превышена дисковая квота"_w},
    {"Operation not permitted", "операция не разрешена"_w},
    {"File exists", "файл уже есть"_w},
    {"File name too long", "слишком длинное имя файла"_w},
    {"Too many open files", "открыто слишком много файлов"_w},
    {"No such file or directory", "нет такого файла или папки"_w},
    {"no such file", "нет такого файла"_w},
    {"Permission denied", "нет прав доступа"_w},
    {"No space left on device", "нет места на диске"_w},
    {"File too large", "файл слишком велик"_w},
    {"Is a directory", "это папка"_w},
    {"Not a directory", "часть пути не является папкой"_w},
    {"Read-only file system", "файловая система только для чтения"_w},
    {"Too many levels of symbolic links", "слишком много символических ссылок"_w},
};

}  // namespace

std::string reason_in_russian(std::string_view reason) {
    std::string out;
    while (!reason.empty()) {
        bool matched = false;
        for (const auto& [english, russian] : kWords) {
            if (!reason.starts_with(english)) continue;
            out += russian;
            reason.remove_prefix(english.size());
            matched = true;
            break;
        }
        if (matched) continue;
        out += reason.front();
        reason.remove_prefix(1);
    }
    return out;
}

std::string file_error_message(const platform::FileError& e) {
    // A relative name is relative to the folder current when it failed,
    // which the user may not know (job 3 moves to the book's folder).
    std::string path = e.path;
    if (!path.starts_with('/')) {
        const std::string here = platform::current_dir();
        if (!here.empty()) path = platform::in_folder(here, path.starts_with("./") ? path.substr(2) : path);
    }
    return std::string("Ошибка файла "_w) + path + ": " + reason_in_russian(e.what());
}

}  // namespace quillary::services
