// The words of the file layer's reasons and of the system's errno values, in
// Russian for the console: the one table every area says them with.
#include "platform/file_reasons.hpp"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/codepage.hpp"

namespace quillary::platform {

using namespace quillary::literals;

namespace {

// The file layer's reasons. A reason that speaks of a second name (a kept
// ".old", a link's target, a copy's source) is followed by that name.
std::string_view reason_words(FileReason reason) {
    switch (reason) {
        case FileReason::is_folder: return "это папка, а не файл"_w;
        case FileReason::no_such_file: return "нет такого файла"_w;
        case FileReason::cannot_open: return "не удается открыть"_w;
        case FileReason::cannot_read: return "не удается прочитать"_w;
        case FileReason::cannot_open_to_add: return "не удается открыть для дополнения"_w;
        case FileReason::cannot_write: return "не удается записать новый текст"_w;
        case FileReason::cannot_write_temporary: return "не удается записать рядом с ним временный файл"_w;
        case FileReason::cannot_replace: return "не удается заменить его"_w;
        case FileReason::cannot_keep_earlier: return "не удается сохранить прежний текст как "_w;
        case FileReason::cannot_keep_in_set: return "не удается сохранить файл, пока переписывается его набор"_w;
        case FileReason::cannot_copy: return "не удается скопировать в него файл "_w;
        case FileReason::cannot_set_run_bit: return "не удается разрешить его запуск"_w;
        case FileReason::closed_file: return "запись в закрытый файл"_w;
        case FileReason::link_outside_folder: return "это ссылка на "_w;
        case FileReason::temp_is_link:
            return "это символическая ссылка; папка TEMP должна быть собственной папкой книги"_w;
        case FileReason::name_not_for_system: return "в имени есть символ, недопустимый в системе"_w;
        case FileReason::name_not_1251: return "в имени есть символы вне кодировки windows-1251"_w;
        case FileReason::cannot_create_folder: return "не удается создать папку"_w;
        case FileReason::cannot_set_aside: return "не удается отложить его для сборки"_w;
        case FileReason::cannot_put_in_place: return "не удается поставить новый файл на место"_w;
    }
    return "ошибка файла"_w;
}

// The system's reasons the file layer meets.
const std::pair<int, std::string_view> kErrno[] = {
    {ENOSPC, "нет места на диске"_w},
    {EDQUOT, "превышена дисковая квота"_w},
    {EIO, "ошибка ввода-вывода"_w},
    {EPERM, "операция не разрешена"_w},
    {EACCES, "нет прав доступа"_w},
    {EROFS, "файловая система только для чтения"_w},
    {EEXIST, "такое имя уже занято"_w},
    {ENOENT, "нет такого файла или папки"_w},
    {ENOTDIR, "часть пути не является папкой"_w},
    {EISDIR, "это папка"_w},
    {ENAMETOOLONG, "слишком длинное имя файла"_w},
    {EMFILE, "открыто слишком много файлов"_w},
    {ENFILE, "открыто слишком много файлов"_w},
    {EFBIG, "файл слишком велик"_w},
    {ELOOP, "слишком много символических ссылок"_w},
    {EMLINK, "у файла слишком много имен"_w},
    {ENOTSUP, "файловая система этого не умеет"_w},
    {EXDEV, "файлы на разных дисках"_w},
    {EBUSY, "файл занят"_w},
    {ETXTBSY, "файл занят: он выполняется"_w},
    {EINVAL, "недопустимое значение"_w},
    {ENOMEM, "не хватает памяти"_w},
    {ENOEXEC, "это не программа"_w},
    {EAGAIN, "ресурс временно недоступен"_w},
    {EINTR, "прервано сигналом"_w},
};

}  // namespace

std::string errno_in_russian(int error) {
    for (const auto& [value, words] : kErrno)
        if (value == error) return std::string(words);
    return std::string("ошибка системы с кодом "_w) + std::to_string(error);
}

std::string reason_in_russian(const FileError& e) {
    std::string out(reason_words(e.reason));
    out += e.name;
    if (e.reason == FileReason::link_outside_folder) out += ", вне его папки"_w;
    if (e.error != 0) out += ": " + errno_in_russian(e.error);
    switch (e.left) {
        case FileLeft::unsaid: break;
        case FileLeft::as_it_was: out += "; файл оставлен прежним"_w; break;
        case FileLeft::set_as_was: out += "; файлы его набора оставлены прежними"_w; break;
        case FileLeft::all_as_was: out += "; все файлы оставлены прежними"_w; break;
    }
    return out;
}

std::string reason_in_russian(std::string_view system_text) {
    std::string out;
    while (!system_text.empty()) {
        bool matched = false;
        for (const auto& [value, words] : kErrno) {
            const std::string_view english = std::strerror(value);
            if (!system_text.starts_with(english)) continue;
            out += words;
            system_text.remove_prefix(english.size());
            matched = true;
            break;
        }
        if (matched) continue;
        out += system_text.front();
        system_text.remove_prefix(1);
    }
    return out;
}

}  // namespace quillary::platform
