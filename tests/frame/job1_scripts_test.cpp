// The scripts job 1 leaves for the user, and the values it hands on.
#include <filesystem>

#include "catalog/bookshelf.hpp"
#include "frame/job1.hpp"
#include "frame/job1_book_file.hpp"
#include "frame_fixture.hpp"
#include "html/state.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "platform/process.hpp"
#include "tools/commands.hpp"
#include "tools/state.hpp"
#include "services/state.hpp"
#include "services/user_scripts.hpp"
#include "templates/settings.hpp"

namespace quillary::frame::test {
namespace {

namespace fs = std::filesystem;

class Scripts : public FrameTest {
protected:
    // A program that writes its working folder and arguments, one a line.
    std::string logger() {
        const fs::path p = dir.path() / "bin" / "log args";
        testing::write_bytes(p, "#!/bin/sh\npwd > \"$LOG\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$LOG\"; done\n");
        fs::permissions(p, fs::perms::owner_all);
        return platform::from_fs_path(p);
    }
    std::vector<std::string> run_script(const std::string& script) {
        const std::string log = dir.file("log.txt");
        platform::RunOptions options;
        options.working_dir = "/";
        const platform::ProcessResult r =
            platform::run_program({"/usr/bin/env", "LOG=" + log, "/bin/sh", script}, options);
        EXPECT_TRUE(r.ok()) << r.errors;
        return platform::read_lines(log);
    }
};

TEST_F(Scripts, EmbeddingScriptsPassPathsWithAwkwardCharactersWhole) {
    // A folder name with a blank, "$", "`", "\", a double and a single quote.
    const std::string folder = platform::from_fs_path(dir.path() / "a b$x`y\\z\"q'r");
    fs::create_directories(platform::fs_path(folder));
    const std::string book = folder + "/my book.pdf";
    const std::string program = logger();

    services::write_user_script(folder + "/jpdf.sh", services::pdf_embed_script(program, book));
    EXPECT_EQ(run_script(folder + "/jpdf.sh"),
              (std::vector<std::string>{folder, "-i", "~", "-p", "|", "--apply", "bookmarks.txt", "--out",
                                        folder + "/my book.new.pdf", book}));

    services::write_user_script(folder + "/WinDjView.sh", services::djvu_embed_script(program, folder + "/b.djvu"));
    EXPECT_EQ(run_script(folder + "/WinDjView.sh"), (std::vector<std::string>{folder, "bookmarks.htm", folder + "/b.djvu"}));
    EXPECT_TRUE((fs::status(platform::fs_path(folder + "/WinDjView.sh")).permissions() & fs::perms::owner_exec) !=
                fs::perms::none);
}

TEST_F(Scripts, PdfOutputNameIsTheBooksOwnStem) {
    // A ".pdf" inside a folder name does not cut the output name.
    const std::vector<std::string> lines = services::pdf_embed_script("/p/embed", "/books/x.pdf.d/Book.PDF");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("--out '/books/x.pdf.d/Book.new.pdf' '/books/x.pdf.d/Book.PDF'"), std::string::npos)
        << lines[1];
}

TEST_F(Scripts, ScriptsAreUtf8) {
    const std::string folder = platform::utf8_to_cp1251(dir.str() + "/Книги");
    EXPECT_EQ(services::shell_quote(folder), "'" + dir.str() + "/Книги'");
}

TEST(VolumeFolders, SuffixKeepsTheBlankOfVolumeNine) {
    EXPECT_EQ(volume_folder_suffix(1), "1");
    EXPECT_EQ(volume_folder_suffix(8), "8");
    EXPECT_EQ(volume_folder_suffix(9), " 9");
    EXPECT_EQ(volume_folder_suffix(10), "10");
    EXPECT_EQ(volume_folder_suffix(20), "20");
}

TEST_F(Scripts, TemplateSettingsComeFromTheDialogAndTheBookChoice) {
    params::BookParameters& b = params::book();
    services::OptionBlock& o = services::state().option_block;
    services::state().bookmark_composition = 3;
    o.no_catalog_link = false;
    o.catalog_file_text = "\"cat.djvu\"";
    o.max_page_number = 850;
    o.first_page_shift_text = "-12";
    o.print_parameter_list = false;
    state().skip_download_list = false;
    b.index_charset = params::IndexCharset::all;
    b.document_type = params::DocumentType::volumes_letter_set;
    b.volumes = 2;
    b.volume_name_list[0] = "A.djvu";
    b.volume_name_list[1] = "B.djvu";
    b.volume_shift_list[1] = "-3";
    b.document = params::BookDocument(".djvu");
    b.Locate_doc = params::BookPlace::remote;
    b.Format_doc = params::BookFormat::indirect;
    b.spread = 1;
    b.two_page = 1;
    tools::book_path() = "\"/books/A.djvu";
    const templates::TemplateSettings s = template_settings();
    EXPECT_EQ(s.bookmark_composition, 3);
    EXPECT_EQ(s.index_charset, "all");
    EXPECT_EQ(s.document_type, 4);
    EXPECT_EQ(s.volumes, 2);
    EXPECT_EQ(s.volume_name_list, (std::vector<std::string>{"A.djvu", "B.djvu"}));
    EXPECT_EQ(s.book_folder, "/books");
    EXPECT_FALSE(s.no_catalog_link);
    EXPECT_EQ(s.catalog_file_text, "\"cat.djvu\"");
    EXPECT_EQ(s.max_page_number, 850);
    EXPECT_EQ(s.first_page_shift_text, "-12");
    EXPECT_EQ(s.volume_shift_list[1], "-3");
    EXPECT_EQ(s.Locate_doc, "remoute");
    EXPECT_FALSE(s.skip_download_list);
    EXPECT_EQ(s.Format_doc, "indirect");
    EXPECT_EQ(s.spread, 1);
    EXPECT_EQ(s.two_page, 1);
    EXPECT_FALSE(s.print_parameter_list);
}

TEST(DocumentKinds, ExtensionsInAnyCase) {
    const auto is_pdf_document = [](std::string_view e) { return params::BookDocument(e).is_pdf(); };
    const auto is_djvu_document = [](std::string_view e) { return params::BookDocument(e).is_djvu(); };
    EXPECT_TRUE(is_pdf_document(".pdf "));
    EXPECT_TRUE(is_pdf_document(".PDF "));
    EXPECT_TRUE(is_pdf_document(".Pdf"));
    EXPECT_FALSE(is_pdf_document(".pdfx"));
    EXPECT_FALSE(is_pdf_document(".djvu"));
    EXPECT_TRUE(is_djvu_document(".DJVU"));
    EXPECT_FALSE(is_djvu_document(".djv "));
}

}  // namespace
}  // namespace quillary::frame::test
