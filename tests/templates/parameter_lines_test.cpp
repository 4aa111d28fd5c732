// The key lines of a new parameter file, variant by variant.
#include <gtest/gtest.h>

#include "platform/codepage.hpp"
#include "templates/parameter_lines.hpp"
#include "templates/settings.hpp"

namespace quillary::templates {
namespace {

using namespace quillary::literals;

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += platform::cp1251_to_utf8(l) + "\n";
    return out;
}

TemplateSettings one_volume(int composition, std::string charset) {
    TemplateSettings s;
    s.bookmark_composition = composition;
    s.document_type = composition;
    s.index_charset = std::move(charset);
    s.volume_name_list = {"opt.djvu"};
    s.book_folder = "/books";
    s.first_page_shift_text = "-12";
    s.max_page_number = 850;
    return s;
}

TemplateSettings three_volumes(int composition, std::string charset) {
    TemplateSettings s = one_volume(composition, std::move(charset));
    s.document_type = composition == 3 ? 4 : composition;
    s.volumes = 3;
    s.volume_name_list = {"A.djvu", "B.djvu", "C.djvu"};
    s.volume_shift_list = {"0", "-3", "12"};
    return s;
}

struct VariantCase {
    const char* name;
    TemplateSettings settings;
    std::vector<std::string> expected;  // UTF-8, records as written
};

std::vector<VariantCase> variant_cases() {
    std::vector<VariantCase> cases;
    cases.push_back({"latin_set_one_volume", one_volume(3, "eng"),
                     {" file_name_book_djvu=opt.djvu", " path_cont=/books/opt/content_opt.txt", " index_type=set",
                      " index_charset=eng", " volume_name_base=opt", " document_type=3", " displacement=0",
                      " bookmarks=1", " the maximum number of pages= 850", " Last_number=yes", " // #_number=yes",
                      " image=gif", " shift=-12  ", " Locate_doc=local", " Format_doc=bundled"}});
    cases.push_back({"latin_set_three_volumes", three_volumes(3, "eng"),
                     {" file_name_book_djvu=A.djvu", " path_cont=/books/opt/content_opt.txt", "volumes= 3",
                      " volume_name_list=A.djvu,B.djvu,C.djvu", " index_charset=eng", " document_type=4",
                      " volume_name_base=opt", " displacement=0", " the maximum number of pages= 850",
                      " Last_number=yes", " // #_number=yes", " image=gif", " Locate_doc=local",
                      " Format_doc=bundled", " shift=I,0    ", " shift=II,-3   ", " shift=III,12   ",
                      " bookmarks=1"}});
    cases.push_back({"cyrillic_set_one_volume", one_volume(3, "rus"),
                     {" file_name_book_djvu=opt.djvu", " path_cont=/books/opt/content_opt.txt", " index_type=set",
                      " index_charset=rus", " volume_name_base=opt", " document_type=3", " displacement=0",
                      " bookmarks=1", " the maximum number of pages= 850", " Last_number=yes", " // #_number=yes",
                      " shift=-12  ", " image=gif", " Locate_doc=local", " Format_doc=bundled"}});
    cases.push_back({"both_sets_three_volumes", three_volumes(3, "all"),
                     {" file_name_book_djvu=A.djvu", " path_cont=/books/opt/content_opt.txt", "volumes= 3",
                      " volume_name_list=A.djvu,B.djvu,C.djvu", " index_charset=all", " document_type=4",
                      " volume_name_base=opt", " displacement=0", " bookmarks=1",
                      " the maximum number of pages= 850", " Last_number=yes", " // #_number=yes", " image=gif",
                      " Locate_doc=local", " Format_doc=bundled", " shift=I,0    ", " shift=II,-3   ",
                      " shift=III,12   "}});
    cases.push_back({"single_with_index", one_volume(2, "rus"),
                     {" file_name_book_djvu=opt.djvu", " path_cont=/books/opt/content_opt.txt",
                      " path_index=/books/opt/index_opt.txt", " file_name_index=index_opt.txt", " index_charset=rus",
                      " displacement=0", " the maximum number of pages= 850", " Last_number=yes",
                      " // #_number=yes", " image=gif", " shift=-12  ", " name_base=opt", " document_type=2",
                      " bookmarks=1", " Locate_doc=local", " Format_doc=bundled"}});
    cases.push_back({"single_contents_only_three_volumes", three_volumes(1, "eng"),
                     {" file_name_book_djvu=A.djvu", "volumes= 3", " volume_name_list=A.djvu,B.djvu,C.djvu",
                      " shift=I,0    ", " shift=II,-3   ", " shift=III,12   ",
                      " path_cont=/books/opt/content_opt.txt", " displacement=0",
                      " the maximum number of pages= 850", " Last_number=yes", " // #_number=yes", " image=gif",
                      " name_base=opt", " document_type=1", " bookmarks=1", " Locate_doc=local",
                      " Format_doc=bundled"}});
    return cases;
}

TEST(ParameterTemplate, EachVariantHasItsLinesInItsOrder) {
    for (const VariantCase& c : variant_cases()) {
        std::vector<std::string> expected;
        for (const std::string& e : c.expected) expected.push_back(e);
        EXPECT_EQ(joined(parameter_template("opt", c.settings)), [&] {
            std::string s;
            for (const std::string& e : expected) s += e + "\n";
            return s;
        }()) << c.name;
    }
}

// The optional lines in each variant that carries them, at their places.
TEST(ParameterTemplate, OptionalLinesStandWhereTheVariantPutsThem) {
    TemplateSettings s = one_volume(3, "rus");
    s.document = ".pdf ";
    s.volume_name_list = {"X.pdf"};
    s.no_catalog_link = false;
    s.Locate_doc = "remoute";
    s.skip_download_list = false;
    s.Format_doc = "indirect";
    s.spread = 1;
    s.two_page = 1;
    EXPECT_EQ(joined(parameter_template("X_p", s)),
              " file_name_book_djvu=X.pdf\n path_cont=/books/X_p/content_X_p.txt\n index_type=set\n"
              " index_charset=rus\n volume_name_base=X_p\n document_type=3\n displacement=0\n bookmarks=1\n"
              " Link_to_Catalog=Catalog_Library.djvu\n the maximum number of pages= 850\n Last_number=yes\n"
              " // #_number=yes\n shift=-12  \n image=gif\n Locate_doc=remoute\n Write_downlist=yes\n"
              " Format_doc=indirect\n document=.pdf\n miniature_pdf=?yes Если надо, удалите знак ?\n"
              " spread=yes\n two_page=yes\n");

    s = three_volumes(2, "eng");
    s.spread = 1;
    s.document = ".DJVU";
    s.no_catalog_link = false;
    s.catalog_file_text = "\"../Catalog_Library.djvu\"   ";
    EXPECT_EQ(joined(parameter_template("opt", s)),
              " file_name_book_djvu=A.djvu\nvolumes= 3\n volume_name_list=A.djvu,B.djvu,C.djvu\n"
              " shift=I,0    \n shift=II,-3   \n shift=III,12   \n path_cont=/books/opt/content_opt.txt\n"
              " path_index=/books/opt/index_opt.txt\n file_name_index=index_opt.txt\n index_charset=eng\n"
              " spread=yes\n displacement=0\n the maximum number of pages= 850\n Last_number=yes\n"
              " // #_number=yes\n image=gif\n name_base=opt\n document_type=2\n document=.DJVU\n"
              " miniature_pdf=?yes Если надо, удалите знак ?\n bookmarks=1\n"
              " Link_to_Catalog=\"../Catalog_Library.djvu\"\n Locate_doc=local\n Format_doc=bundled\n");
}

TEST(ParameterTemplate, LineDetails) {
    struct Case {
        const char* what;
        void (*change)(TemplateSettings&);
        std::string present;  // UTF-8; "" when only absence is tested
        std::string absent;
    };
    const Case cases[] = {
        {"no outline: neither bookmarks nor catalog link",
         [](TemplateSettings& s) { s.bookmarks = 0; s.no_catalog_link = false; }, "", " bookmarks=1"},
        {"catalog link only with the outline", [](TemplateSettings& s) { s.bookmarks = 0; s.no_catalog_link = false; },
         "", " Link_to_Catalog=Catalog_Library.djvu"},
        {"web placement without the download box", [](TemplateSettings& s) { s.Locate_doc = "remoute"; },
         " Locate_doc=remoute", " Write_downlist=yes"},
        {"local placement never lists downloads",
         [](TemplateSettings& s) { s.skip_download_list = false; }, " Locate_doc=local", " Write_downlist=yes"},
        {"a DjVu book has no document line", [](TemplateSettings&) {}, "", " miniature_pdf=?yes"},
        {"maximum page 0", [](TemplateSettings& s) { s.max_page_number = 0; }, " the maximum number of pages=   0",
         ""},
        {"blank shift", [](TemplateSettings& s) { s.first_page_shift_text.clear(); }, " shift=     ", ""},
        {"long shift text keeps five characters", [](TemplateSettings& s) { s.first_page_shift_text = "123456"; },
         " shift=12345", " shift=123456"},
        {"a page number wider than its field is written whole",
         [](TemplateSettings& s) { s.max_page_number = 12345; }, " the maximum number of pages=12345", ""},
    };
    for (const Case& c : cases) {
        TemplateSettings s = one_volume(2, "rus");
        c.change(s);
        const std::vector<std::string> lines = parameter_template("opt", s);
        std::vector<std::string> utf8;
        for (const std::string& l : lines) utf8.push_back(platform::cp1251_to_utf8(l));
        if (!c.present.empty()) {
            EXPECT_NE(std::find(utf8.begin(), utf8.end(), c.present), utf8.end()) << c.what;
        }
        if (!c.absent.empty()) {
            for (const std::string& l : utf8) EXPECT_NE(l.rfind(c.absent, 0), 0u) << c.what << ": " << l;
        }
    }
}

TEST(ParameterTemplate, TwelveVolumesAndTheirShiftNumerals) {
    TemplateSettings s = one_volume(1, "rus");
    s.volumes = 12;
    s.volume_name_list.clear();
    for (int v = 1; v <= 12; ++v) s.volume_name_list.push_back("T" + std::to_string(v) + ".djvu   ");
    for (auto& shift : s.volume_shift_list) shift = "0";
    const std::vector<std::string> lines = parameter_template("T", s);
    EXPECT_EQ(lines[1], "volumes=12");
    EXPECT_EQ(lines[2], " volume_name_list=T1.djvu,T2.djvu,T3.djvu,T4.djvu,T5.djvu,T6.djvu,T7.djvu,T8.djvu,"
                        "T9.djvu,T10.djvu,T11.djvu,T12.djvu");
    EXPECT_EQ(lines[3], " shift=I,0    ");
    EXPECT_EQ(lines[14], " shift=XII,0    ");
}

TEST(ParameterTemplate, PathLines) {
    EXPECT_EQ(PATH_CONT("opt", "/home/u/books"), "path_cont=/home/u/books/opt/content_opt.txt");
    EXPECT_EQ(PATH_INDEX("opt", "/home/u/books/"), "path_index=/home/u/books/opt/index_opt.txt");
    EXPECT_EQ(PATH_CONT("opt", "/"), "path_cont=/opt/content_opt.txt");
}

}  // namespace
}  // namespace quillary::templates
