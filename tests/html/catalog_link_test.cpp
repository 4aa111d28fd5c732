// Reading the library-catalog link from parameter lines and text commands.
#include "params/params_fixture.hpp"
#include "html/catalog_link.hpp"

namespace quillary::params {
namespace {

struct LinkCase {
    const char* what;
    const char* line;
    int mode;
    const char* document;
    int on;
    std::string name;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.what; }

const LinkCase kLinks[] = {
    {"a parameter line in column 1", "Link_to_Catalog=\"../Catalog_Library.djvu\"", 2, ".djvu", 1,
     "../Catalog_Library.djvu"},
    {"a parameter line in column 2", " Link_to_Catalog=\"Cat.djvu\"", 2, ".djvu", 1, "Cat.djvu"},
    {"a parameter line in column 3 is ignored", "  Link_to_Catalog=\"Cat.djvu\"", 2, ".djvu", 0,
     "Catalog_Library.djvu"},
    {"no name: the DjVu default", "Link_to_Catalog=", 2, ".djvu", 1, "Catalog_Library.djvu"},
    {"no name: the PDF default", "Link_to_Catalog=   ", 2, ".pdf ", 1, "Catalog_Library.pdf"},
    {"the catalog's own line without quotes", "Link_to_Catalog=Catalog_Library_p.pdf   ", 2, ".pdf ", 1,
     "Catalog_Library.pdf"},
    {"empty quotes: the default", "Link_to_Catalog=\"\"", 2, ".djvu", 1, "Catalog_Library.djvu"},
    {"blank quotes: the default", " Link_to_Catalog=\"   \"", 2, ".pdf ", 1, "Catalog_Library.pdf"},
    {"a text command with empty quotes", "// Link_to_Catalog \"\"", 1, ".djvu", 1, "Catalog_Library.djvu"},
    {"between the first and the last quote", "Link_to_Catalog=\"a.djvu\" // was \"b\"", 2, ".djvu", 1,
     "a.djvu\" // was \"b"},
    {"a text command without a name", "// Link_to_Catalog", 1, ".djvu", 1, "Catalog_Library.djvu"},
    {"a text command anywhere in the line", "  text // Link_to_Catalog \"lib/Cat.pdf\"", 1, ".pdf ", 1,
     "lib/Cat.pdf"},
    {"a text line without the command", "Link_to_Catalog=\"x\"", 1, ".djvu", 0, "Catalog_Library.djvu"},
    {"mode 3 reads nothing", "// Link_to_Catalog \"x\"", 3, ".djvu", 0, "Catalog_Library.djvu"},
    {"a long name is kept whole", "Link_to_Catalog=\"/a/very/long/path/to/the/library/of/books/and/more/folders/Catalog_Library.djvu\"",
     2, ".djvu", 1, "/a/very/long/path/to/the/library/of/books/and/more/folders/Catalog_Library.djvu"},
};

class CatalogLink : public ParamsTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(CatalogLink, IsRead) {
    const LinkCase& c = GetParam();
    book().document = params::BookDocument(c.document);
    html::FORM_LINK_TO_CATALOG(c.line, c.mode);
    EXPECT_EQ(book().catalog_link_on, c.on) << c.what;
    EXPECT_EQ(book().Link_to_Catalog, c.name) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Lines, CatalogLink, ::testing::ValuesIn(kLinks));

TEST_F(ParamsTest, ASingleQuoteStopsTheRun) {
    EXPECT_EQ(stop_of([] { html::FORM_LINK_TO_CATALOG("// Link_to_Catalog \"Cat.djvu", 1); }),
              platform::ExitStatus::error);
    EXPECT_NE(console_text().find("Имя файла-каталога  должно быть взято в кавычки"), std::string::npos);
    EXPECT_EQ(pauses(), 1u);
}

TEST_F(ParamsTest, TheParameterFileSetsTheLink) {
    read({"file_name_book_djvu=kniga.pdf", "Link_to_Catalog="});
    EXPECT_EQ(book().catalog_link_on, 1);
    EXPECT_EQ(book().Link_to_Catalog, "Catalog_Library.pdf");
}

}  // namespace
}  // namespace quillary::params
