// Jobs 2 and 3 on a parameter file that declares a text or a name but leaves
// it empty: no page or link is named after nothing, the console names the
// parameter file and the line, and the build goes on as far as it soundly can.
#include <map>

#include "job23_support.hpp"

namespace quillary::e2e::job23 {
namespace {

class ParameterNames : public InterfaceRun {
protected:
    // The atlas (two sections, a linked text) in its PDF form, as job 3 builds it.
    std::vector<std::string> atlas_answers() const {
        return {"1069", "", "", (books / "atlas_p" / "param_atlas_p.txt").string(), "content_atlas.txt", "",
                "part_one.txt", "", "part_two.txt", "", ""};
    }
    // Sets the atlas's document_type= line and puts `extra` lines below it.
    void atlas_params(const std::string& document_type, const std::vector<std::string>& extra) {
        const fs::path param = books / "atlas_p" / "param_atlas_p.txt";
        std::vector<std::string> lines;
        for (const std::string& line : utf8_records(param)) {
            if (line.find("document_type=") == std::string::npos) {
                lines.push_back(line);
                continue;
            }
            lines.push_back(" document_type=" + document_type);
            lines.insert(lines.end(), extra.begin(), extra.end());
        }
        write_text(param, lines);
    }
    // Every page the build wrote in the interface folder, by name.
    std::map<std::string, std::string> pages() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(books / "atlas_p"))
            if (e.path().extension() == ".htm" || e.path().filename() == "bookmarks.txt")
                out[e.path().filename().string()] = testing::read_bytes(e.path());
        return out;
    }
};

struct UnnamedIndexCase {
    const char* what;
    std::vector<std::string> lines;  // below document_type=2
    std::string said;                // UTF-8, the line that tells what is missing
};

// document_type=2 (contents and one index file) without a file_name_index=
// value: the book is built as a contents-only book, page for page as
// document_type=1 builds it, with its section links and no link to an
// index page named after nothing ("", "R_p_.htm").
TEST_F(ParameterNames, AnIndexDeclaredButNotNamedGivesTheContentsOnlyInterface) {
    testing::make_pdf_book(books / "atlas.pdf", 12);
    write_atlas(books / "atlas_p", true);
    run(atlas_answers());
    ASSERT_EQ(last.status, 0) << report();
    const std::map<std::string, std::string> contents_only = pages();
    EXPECT_FALSE(said("file_name_index=")) << report();

    const fs::path param = books / "atlas_p" / "param_atlas_p.txt";
    const int type_line = 6;  // " document_type=" in write_atlas
    const UnnamedIndexCase cases[] = {
        {"no file_name_index= line", {}, " нет строки file_name_index= с именем файла предметного указателя."},
        {"an empty file_name_index= line", {" file_name_index="},
         " в строке 7 file_name_index= не указано имя файла предметного указателя."},
        {"a blank file_name_index= line", {"file_name_index=    "},
         " в строке 7 file_name_index= не указано имя файла предметного указателя."},
    };
    for (const UnnamedIndexCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, text] : contents_only) fs::remove(books / "atlas_p" / name);
        write_atlas(books / "atlas_p", true);
        atlas_params("2", c.lines);
        ASSERT_NE(utf8_records(param)[type_line - 1].find("document_type=2"), std::string::npos) << utf8_text(param);
        run(atlas_answers());
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_TRUE(said_wrapped("Файл параметров " + param.string() + ", строка " + std::to_string(type_line) + ":"))
            << report();
        EXPECT_TRUE(said(" document_type=2 (оглавление и предметный указатель), но")) << report();
        EXPECT_TRUE(said(c.said)) << report();
        EXPECT_TRUE(said(" Интерфейс создается только по оглавлению, без предметного указателя.")) << report();
        EXPECT_FALSE(said("Нарушен баланс")) << report();

        const std::map<std::string, std::string> built = pages();
        const std::string& contents = built.at("R_p_content_atlas.htm");
        for (const char* link : {"href=\"R_p_part_one.htm\"", "href=\"R_p_part_two.htm\"", "href=\"R_p_notes.htm\""})
            EXPECT_NE(contents.find(link), std::string::npos) << link << "\n" << contents;
        for (const auto& [name, text] : built) {
            EXPECT_EQ(text.find("href=\"\" target"), std::string::npos) << name;
            EXPECT_EQ(text.find("R_p_.htm"), std::string::npos) << name;
        }
        EXPECT_FALSE(fs::exists(books / "atlas_p" / "R_p_.htm"));
        EXPECT_EQ(built, contents_only);
    }
}

// A consistent book keeps its index: document_type=2 with its file named.
TEST_F(ParameterNames, ANamedIndexIsNotTouched) {
    sample_book(true);
    run_text(sample_answers(true));
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_FALSE(said("Интерфейс создается только по оглавлению")) << report();
    EXPECT_TRUE(fs::exists(books / "sample_p" / "R_p_index_sample.htm"));
}

// Job 2 reads its texts where path_cont= and path_index= point; a path that
// names a folder is dropped for the text's usual name in the book folder, so
// no page "R_d_.htm" is made and the contents links the index page that exists.
TEST_F(ParameterNames, ATextPathNamingAFolderReadsTheUsualText) {
    const fs::path book = sample_book();
    const fs::path param = book / "param_sample.txt";
    const std::vector<std::string> original = utf8_records(param);
    testing::write_bytes(program / "Path_to_param.dat", " \"" + param.string() + "\" end_Path \n");
    const std::string folder = book.string() + "/";
    const struct {
        const char* key;
        const char* usual;
    } cases[] = {{"path_cont=", "content_sample.txt"}, {"path_index=", "index_sample.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<std::string> lines = original;
        lines.push_back(std::string(" ") + c.key + folder);
        write_text(param, lines);
        run({"1074", "", "", "", "", "", ""});
        ASSERT_EQ(last.status, 0) << report();
        EXPECT_TRUE(said_wrapped("Файл параметров " + param.string() + ", строка " + std::to_string(lines.size()) + ":"))
            << report();
        EXPECT_TRUE(said_wrapped(std::string(" ") + c.key + " называет папку, а не файл: " + folder)) << report();
        EXPECT_TRUE(said(std::string(" Читается файл ") + c.usual + " из папки книги.")) << report();
        EXPECT_FALSE(fs::exists(book / "R_d_.htm"));
        EXPECT_TRUE(fs::exists(book / "R_d_index_sample.htm"));
        const std::string contents = testing::read_bytes(book / "R_d_content_sample.htm");
        EXPECT_EQ(script_links(contents).size(), 15u);
        EXPECT_NE(contents.find("href=\"R_d_index_sample.htm\""), std::string::npos);
    }
}

// A blank name_base= would name the interface folder after nothing (the
// embedding then looks for the outline in the books folder): the root of the
// parameter file's name stands.
TEST_F(ParameterNames, ABlankNameBaseKeepsTheParameterFilesRoot) {
    const fs::path book = sample_book(true);
    const fs::path param = book / "param_sample_p.txt";
    std::vector<std::string> lines = utf8_records(param);
    int line = 0;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k] == " name_base=sample_p") {
            lines[k] = " name_base=";
            line = static_cast<int>(k) + 1;
        }
    ASSERT_GT(line, 0) << utf8_text(param);
    write_text(param, lines);
    run_text(sample_answers(true));
    ASSERT_EQ(last.status, 0) << report();
    EXPECT_TRUE(said_wrapped("Файл параметров " + param.string() + ", строка " + std::to_string(line) + ":"))
        << report();
    EXPECT_TRUE(said(" Взято имя из имени файла параметров: sample_p")) << report();
    EXPECT_TRUE(said("Папка с файлами интерфейса......   sample_p")) << report();
    EXPECT_TRUE(said_wrapped("  bookmarks.htm  успешно внедрен в sample.pdf")) << report();
    EXPECT_TRUE(fs::exists(books / "sample.new.pdf"));
}

}  // namespace
}  // namespace quillary::e2e::job23
