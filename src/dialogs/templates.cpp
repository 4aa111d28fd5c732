// The dialog templates of the program: ids, kinds, captions, radio groups and
// starting states. Controls appear in template order, which also makes the
// radio groups (a group runs up to the next control marked as a group start).

#include "dialogs/templates.hpp"

#include <map>

#include "platform/codepage.hpp"

namespace quillary::dialogs {

using namespace quillary::literals;

namespace {

ControlTemplate button(int id, std::string_view caption) { return {id, Kind::push_button, caption}; }
ControlTemplate check(int id, std::string_view caption) { return {id, Kind::check_box, caption}; }
ControlTemplate radio(int id, std::string_view caption, bool group = false, bool checked = false) {
    return {id, Kind::radio_button, caption, group, checked};
}
ControlTemplate edit(int id, std::string_view caption, bool enabled = true) {
    return {id, Kind::edit, caption, false, false, enabled};
}
ControlTemplate group_box(std::string_view caption) { return {-1, Kind::group_box, caption}; }
ControlTemplate label(std::string_view caption) { return {-1, Kind::label, caption}; }
ControlTemplate disabled(ControlTemplate c) {
    c.enabled = false;
    return c;
}

// Function menu.
DialogTemplate dialog_116() {
    const auto help = "справка"_w;
    return {116,
            "Quillary. Ф У Н К Ц И И   П Р О Г Р А М М Ы."_w,
            1,
            {
                button(1, "Выполнить"_w),
                button(2, "Отмена"_w),
                button(1043, "Назначение программы"_w),
                button(1050, "Помощь новичку"_w),
                group_box("     ОСНОВНЫЕ ФУНКЦИ ПРОГРАММЫ"_w),
                radio(1068, "Подготовка данных"_w, false, true),
                button(1072, help),
                radio(1074, "Создание Interface из текущих данных"_w),
                button(1100, help),
                radio(1069, "Создание Interface из архивных данных"_w),
                button(1101, help),
                group_box("     ФУНКЦИИ ПРЕДПРОЦЕССОРА ТЕКСТА "_w),
                radio(1070, "Замена систем адресации"_w),
                button(1102, help),
                radio(1089, "Вставка номера тома"_w),
                button(1103, help),
                radio(1092, "Извлечение текста оглавления из закладок"_w),
                button(1104, help),
                group_box("       СОЗДАНИЕ КАТАЛОГА БИБЛИОТЕКИ"_w),
                radio(1065, "Список книг библиотеки"_w),
                button(1105, help),
                radio(1064, "Формирование каталога библиотеки"_w),
                button(1108, help),
                radio(1090, "Классификация строк каталога"_w),
                button(1106, help),
                radio(1094, "Разделение книг каталога по годам издания"_w),
                button(1107, help),
            }};
}

// Data preparation.
DialogTemplate dialog_101() {
    const auto help = "Помощь"_w;
    return {101,
            "Quillary. ПОДГОТОВКА ДАННЫХ"_w,
            1,
            {
                group_box("Формирование html-интерфейса  и "_w),
                check(1027, "создание Bookmarks."_w),
                button(1072, help),
                check(1081, "Книга из каталога djvu(pdf)"_w),
                edit(1001, "Возврат к   \"../catalog_handbook.djvu\""_w, false),
                group_box("Состав  bookmarks."_w),
                radio(1006, "Только оглавление. "_w, true),
                radio(1007, "Оглавл.+ Указатель одним файлом."_w),
                radio(1003, "Оглавл. + Алфавит. множество файлов"_w),
                button(1046, help),
                group_box("Язык Предметного указателя."_w),
                radio(1020, "Английский"_w, true),
                radio(1021, "Русский"_w),
                radio(1022, "Английский + Русский"_w),
                button(1044, help),
                group_box("Тексты"_w),
                label("Титула, Оглавления, Предметного указателя"_w),
                check(1004, "извлечь из DJVU."_w),
                button(1042, help),
                group_box("Страницы книги DJVU"_w),
                label("Документ            начало          конец"_w),
                edit(1023, "Титул"_w, false),
                edit(1008, "Оглавление - начало"_w, false),
                edit(1009, "Оглавление - конец"_w, false),
                edit(1010, "Указатель - начало"_w, false),
                edit(1011, "Указатель - конец"_w, false),
                group_box("Тома  DJVU и WEB Interface."_w),
                check(1019, "Многотомник"_w),
                edit(1024, "Количество томов"_w),
                check(1029, "на Web-странице"_w),
                label("Список файлов для загрузки"_w),
                disabled(check(1051, "Check2"_w)),
                button(1045, help),
                group_box("                 CОГЛАСОВАНИЕ  НОМЕРОВ  СТРАНИЦ  КНИГИ  И  DJVU(PDF)-КОПИИ."_w),
                group_box("С д в и г  первой  страницы :   значение "_w),
                label("или Список значений для каждого тома."_w),
                edit(1028, ""),
                button(1108, help),
                group_box("С т р а н и ц а    DJVU(PDF)   р а в н а."_w),
                radio(1005, "странице книги"_w, true),
                radio(1012, "развороту книги"_w),
                disabled(check(1080, "Порядок страниц нечет - чет"_w)),
                button(1041, help),
                edit(1095, "Максимально возможное значение номера страницы"_w),
                button(1096, help),
                group_box("               Книжная полка  допускает  трехуровневую классификацию книг"_w),
                check(1097, "Копировать на книжную полку E-BOOKS: файл книги и папку htm-интерфейса"_w),
                label("Возможные  форматы ввода:  NAME1/NAME2/NAME3  или  NAME1/NAME2   или  NAME1"_w),
                label("например: OPTICS/LASERS/APPLICATIONS"_w),
                label("Символы кириллицы запрещены."_w),
                edit(1052, "", false),
                button(1098, help),
                check(1083, "Печать списка параметров в файле 'param_...txt'"_w),
                button(1, "Выполнить"_w),
                button(2, "Отмена"_w),
            }};
}

// Interface from current data.
DialogTemplate dialog_109() {
    const auto help = "Помощь"_w;
    return {109,
            "Текущие данные."_w,
            1,
            {
                button(1, "Выполнить"_w),
                button(2, "Отмена"_w),
                group_box("Пропущенные и вставленные страницы."_w),
                label("Если неправильно вызываютя страницы книги, то проверьте"_w),
                label("1) наличие пропущенных страниц перед началом частей,глав,приложений и т.п."_w),
                label("2) наличие в середине книги иллюстраций, которые не имеют номеров страниц"_w),
                label("В файл  param_<имя книги>.txt  з а п и ш и т е  н о м е р а :"_w),
                label("     пропущеннх страниц в параметре missing_pages="_w),
                button(1047, help),
                label("     ненумерованных страниц в параметре not_numbered_pages="_w),
                button(1072, help),
                label("ЗАМЕЧАНИЕ. Перед записью номеров перед соответствующим параметром уберите текст \"// \""_w),
                check(1093, "Блокировать предварительную  обработку  текста  оглавления и предметного указателя"_w),
                check(1099, "Повторить  предварительную  обработку  текста  оглавления и предметного указателя"_w),
                group_box("B o o k m a r k s"_w),
                check(1036, "Страницы книги и Djvu согласованы. Внедряем Bookmarks."_w),
                button(1049, help),
            }};
}

// Interface from archived data.
DialogTemplate dialog_111() {
    return {111,
            "Данные из Архива. Внедрение Bookmarks."_w,
            1,
            {
                button(1, "Выполнить"_w),
                button(2, "Отмена"_w),
                label("На этапах настройки запускаем без внедрения Bookmarks."_w),
                check(1037, "Данные скорректированы и настроены. Внедряем Bookmarks."_w),
                button(1040, "Помощь"_w),
            }};
}

// Address replacement.
DialogTemplate dialog_118() {
    return {118,
            "Quillary. ЗАМЕНА АДРЕСАЦИИ."_w,
            3,
            {
                button(3, "Выполнить"_w),
                button(4, "Отмена"_w),
                button(1056, "Помощь"_w),
                group_box("З А М Е Н А    Т Е К С Т А    С О Г Л А С Н О  Т А Б Л И Ц Ы"_w),
                group_box("Т а б л и ц а    з а м е н"_w),
                radio(1053, "Чтение из файла"_w, true, true),
                radio(1060, "Формирование "_w),
                edit(1077, "Имя файла замен"_w),
                group_box("Замена производится "_w),
                radio(1061, "в одном файле"_w, true, true),
                radio(1048, " в группе файлов"_w),
                group_box("П о и с к   к о н т е к с т а"_w),
                radio(1075, "в словах"_w, true, true),
                radio(1076, "в любом тексте"_w),
                group_box("Преобразование локальных  систем нумерации в глобальную."_w),
                edit(1054, "Количество страниц в книге"_w),
                edit(1055, "Количество разделов, имеющих собственную нумерацию"_w),
                edit(1059, "Номера первых страниц разделов  в глобальной нумерации"_w),
                edit(1078, "Разделительный символ в отображении номера страницы"_w),
            }};
}

// Volume numbers for a book cut into volumes.
DialogTemplate dialog_119() {
    return {119,
            "Формирование адресов страниц при разрезании большого DJVU файла на отдельные тома"_w,
            1072,
            {
                label("ВЫЧИСЛЕНИЕ НОМЕРА ТОМА И ВСТАВКА В ТЕКСТ ПЕРЕД НОМЕРАМИ СТРАНИЦ ОГЛАВЛЕНИЯ И ИНДЕКСА."_w),
                edit(1001, "Число томов N"_w),
                edit(1052, "Диапазоны страниц для каждого тома: начало1,конец1, ...,начало N,конец N"_w),
                check(1086,
                      "Проверка условий использования числа как номера страницы:  перед числом и после числа только <,>,<.>,<;>,<space>."_w),
                label("ЗАМЕЧАНИЯ:"_w),
                label("Обрабатываются все текстовые файлы, находящиеся в папке, указанной пользователем."_w),
                label("В этой папке создается папка VOL, в которую помещаются обработанные файлы."_w),
                label("Чтобы при обработке оглавления вставлять номера томов для последних чисел в строке,"_w),
                label("в текст этого файла включите строку комментарий '// *content*'"_w),
                button(1072, "Выполнить"_w),
                button(1084, "Справка"_w),
                button(1085, "Отмена"_w),
            }};
}

}  // namespace

std::map<int, DialogTemplate>& registry() {
    static std::map<int, DialogTemplate> all = [] {
        std::map<int, DialogTemplate> m;
        for (DialogTemplate t : {dialog_116(), dialog_101(), dialog_109(), dialog_111(), dialog_118(), dialog_119()}) {
            const int id = t.id;
            m.emplace(id, std::move(t));
        }
        return m;
    }();
    return all;
}

}  // namespace quillary::dialogs
