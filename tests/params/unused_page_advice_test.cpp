// What the user reads about a page-table line left unused: the line as it
// stands, why the tables leave it unused, and the line to write instead (or
// what to mend), for every reason, as the console shows it after the line
// that names the file and the line. Jobs 2 and 3 print it word for word.
#include "params_fixture.hpp"
#include "params/unused_page_lines.hpp"

namespace quillary::params {
namespace {

struct AdviceCase {
    const char* what;
    std::vector<std::string> lines;   // the parameter file; exactly one line is left unused
    std::vector<std::string> advice;  // the console records (UTF-8, trailing blanks dropped)
};

void PrintTo(const AdviceCase& c, std::ostream* os) { *os << c.what; }

const std::string kVolumes = "volumes=2";
const std::string kNames = "volume_name_list=t1.djvu,t2.djvu";

const AdviceCase kAdvice[] = {
    {"a plain shift in a book of volumes",
     {kVolumes, kNames, "shift=5"},
     {"  shift=5", "  В книге из томов (volumes=2) сдвиг страниц берется только из строк",
      "  shift= с номером тома, а эта строка без тома не учитывается:",
      "  ссылки всех томов вели бы не на те страницы.", "  Напишите вместо нее сдвиг для каждого тома:",
      "   shift=I,5", "   shift=II,5", ""}},
    {"rows beside missing pages",
     {"shift={(0,10,2),(11,300,4)}", "missing_pages=50"},
     {"  shift={(0,10,2),(11,300,4)}", "  Рядом со строкой missing_pages= (строка 2) таблица сдвигов",
      "  строится заново от сдвига ее первой строки (2):", "  остальные строки этой таблицы не учитываются.",
      "  Впишите пропущенные страницы в строки таблицы shift= и уберите",
      "  строки missing_pages=, или оставьте рядом с missing_pages= один сдвиг:", "   shift=2", ""}},
    {"a volume's rows beside another volume's missing pages",
     {kVolumes, kNames, "shift=I,{(0,10,1),(11,500,2)}", "missing_pages=II,{5}"},
     {"  shift=I,{(0,10,1),(11,500,2)}", "  Строки missing_pages= (первая - строка 4) перестраивают",
      "  таблицы сдвигов всех томов, и таблица тома I", "  строится заново от сдвига ее первой строки (1):",
      "  остальные строки этой таблицы не учитываются.",
      "  Впишите пропущенные страницы в строки таблицы shift= и уберите",
      "  строки missing_pages=, или оставьте рядом с missing_pages= один сдвиг:", "   shift=I,1", ""}},
    {"a volume's shift given again",
     {kVolumes, kNames, "shift=I,3", "shift=II,3", "shift=I,4"},
     {"  shift=I,3", "  Ниже, в строке 5, тот же параметр тома I задан снова:", "  shift=I,4",
      "  Действует только последняя строка, а эта не учитывается.", "  Оставьте одну из двух строк.", ""}},
    {"unnumbered pages without a volume beside a volume's",
     {kVolumes, kNames, "not_numbered_pages=(120,4)", "not_numbered_pages=II,{(10,2)}"},
     {"  not_numbered_pages=(120,4)", "  В файле есть строки not_numbered_pages= с номером тома: каждый том",
      "  берет их только из своей строки, а эта строка без тома",
      "  не учитывается. Напишите ее список в строке того тома,", "  к которому он относится, например:",
      "   not_numbered_pages=I,{(120,4)}", ""}},
    {"a spread-mode list beside a line for every volume",
     {kVolumes, kNames, "shift_mode={(1,100,spread),(101,9999,norm)}", "shift_mode=I,norm", "shift_mode=II,spread"},
     {"  shift_mode={(1,100,spread),(101,9999,norm)}", "  У каждого тома есть своя строка shift_mode= с номером тома,",
      "  а эта строка без тома не учитывается. Уберите ее или перенесите",
      "  ее интервалы в строки тех томов, к которым они относятся, например:",
      "   shift_mode=I,{(1,100,spread),(101,9999,norm)}", ""}},
    {"a volume's unnumbered pages without braces",
     {kVolumes, kNames, "not_numbered_pages=II,(10,2)"},
     {"  not_numbered_pages=II,(10,2)",
      "  Список ненумерованных страниц тома II не прочитан: он пишется в фигурных скоб", " ках:",
      "   not_numbered_pages=II,{(10,2)}", ""}},
    {"a spread mode without a list or a volume",
     {"shift_mode=spread"},
     {"  shift_mode=spread", "  Строка shift_mode= без списка интервалов и без номера тома",
      "  не учитывается. Для всей книги напишите spread=yes или two_page=yes,",
      "  для части страниц - список интервалов, например:", "   shift_mode={(1,120,norm),(121,400,spread)}", ""}},
    {"missing pages that can be mended",
     {"missing_pages=9-7, 0-3"},
     {"  missing_pages=9-7, 0-3", "  \"9-7\": первая страница диапазона больше последней:",
      "   в таком диапазоне нет ни одной страницы, и он не учитывается.",
      "  \"0-3\": страницы 0 нет: страницы книги нумеруются с 1.", "  Напишите вместо нее:",
      "   missing_pages=7-9, 1-3", ""}},
    {"a missing page past 9999",
     {"missing_pages=4, 12345"},
     {"  missing_pages=4, 12345", "  \"12345\": номер страницы больше 9999, наибольшего номера:",
      "   номер страницы - от одной до четырех цифр.",
      "  Напишите номера страниц так, как они напечатаны в книге (от 1 до 9999).", ""}},
    {"unnumbered pages out of the order of their pages",
     {"not_numbered_pages=(120,4),(50,2)"},
     {"  not_numbered_pages=(120,4),(50,2)", "  \"(120,4),(50,2)\": пары идут не по возрастанию номеров страниц:",
      "   страницы между ними не получили бы своих ненумерованных страниц.", "  Напишите вместо нее:",
      "   not_numbered_pages=(50,2),(120,4)", ""}},
};

class UnusedPageAdvice : public ParamsTest, public ::testing::WithParamInterface<AdviceCase> {};

TEST_P(UnusedPageAdvice, SaysWhyAndWhatToWriteInstead) {
    const AdviceCase& c = GetParam();
    const ParameterFileNames names = read(c.lines);
    ASSERT_EQ(names.unused_page_lines.size(), 1u) << c.what;
    console_.clear();
    say_why_unused(names.unused_page_lines[0]);
    std::vector<std::string> said;
    for (const std::string& record : console_.lines()) said.push_back(platform::cp866_to_utf8(record));
    EXPECT_EQ(said, c.advice) << c.what;
}

INSTANTIATE_TEST_SUITE_P(EveryReason, UnusedPageAdvice, ::testing::ValuesIn(kAdvice));

}  // namespace
}  // namespace quillary::params
