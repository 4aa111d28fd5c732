// The catalog laid out as one more book of the library: its documents in the
// library folder and the folders Catalog_Library (DjVu) and Catalog_Library_p
// (PDF), each with its parameter file, contents file and embedding script, so
// that job 3 renders the catalog like any book.
#include "catalog/catalog_publish.hpp"

#include <optional>

#include "catalog/book_list.hpp"
#include "catalog/bookshelf.hpp"
#include "catalog/publish_detail.hpp"
#include "catalog/state.hpp"
#include "classify/catalog_choice.hpp"
#include "services/file_errors.hpp"
#include "services/help_pages.hpp"
#include "services/print.hpp"
#include "services/state.hpp"
#include "services/tool_records.hpp"
#include "platform/clock.hpp"
#include "platform/codepage.hpp"
#include "platform/files.hpp"
#include "platform/input.hpp"
#include "platform/stop.hpp"
#include "platform/file_writes.hpp"
#include "text/colours.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "tools/companions/book_check.hpp"
#include "tools/companions/common.hpp"
#include "services/user_scripts.hpp"

namespace quillary::catalog {

using namespace quillary::literals;

namespace {

constexpr std::string_view kCatalogName = "Catalog_Library";
constexpr std::string_view kDjvuFolder = "Catalog_Library";
constexpr std::string_view kPdfFolder = "Catalog_Library_p";

// A record padded with blanks to the width job 3's reader sees in the file;
// a longer record stays whole.
std::string padded(std::string_view text, std::size_t width) {
    std::string line(text);
    if (line.size() < width) line.resize(width, ' ');
    return line;
}

// A companion's path from its tool record, else the one found beside the
// executable or on PATH, else its bare name (looked up on PATH when run).
std::string companion(std::string_view stored, services::Tool tool, std::string_view name) {
    std::string path = services::program_path(stored);
    if (path.empty()) path = services::find_tool(tool);
    return path.empty() ? std::string(name) : path;
}

// The contents file's path inside a catalog folder, as path_cont= names it.
std::string contents_path_in(std::string_view folder, std::string_view name) {
    return platform::in_folder(folder, name);
}

std::string library_path(std::string_view name) { return platform::in_folder(job_library_folder(), name); }

std::vector<std::string> catalog_parameters(bool pdf) {
    const std::string folder(pdf ? kPdfFolder : kDjvuFolder);
    const std::string document = pdf ? ".pdf" : ".djvu";
    std::vector<std::string> lines = {
        padded("file_name_book_djvu=" + std::string(kCatalogName) + document, 99),
        padded("path_cont=" + library_path(contents_path_in(folder, pdf ? job_contents_name_p() : job_contents_name())),
               255),
        padded("displacement=0", 14),
        padded("Last_number=yes ", 16),
        padded("shift= ", 7),
        padded("form_Line_of_Library=yes ", 25),
        padded("remove_leadering=yes ", 21),
        padded("name_base=" + folder, 80),
        padded("document_type=1 ", 16),
        padded("bookmarks=1 ", 12),
    };
    if (pdf) {
        lines.push_back(padded("Link_to_Catalog=Catalog_Library.pdf", 99));
        lines.push_back(padded("document=.pdf ", 14));
    } else {
        lines.push_back(padded("document=.djvu ", 15));
    }
    lines.push_back(padded("Locate_doc=local ", 17));
    lines.push_back(padded("Format_doc=bundled ", 19));
    return lines;
}

}  // namespace

std::string DATE_XO() {
    return std::string("<h6>    Создано:      "_w) + platform::date_dd_mmm_yy(platform::today()) + "</h6>";
}

void LIBRATY_CATALOG() {
    CatalogState& s = state();
    const std::string data = platform::program_data_dir();
    const std::string help = data.empty() ? std::string() : platform::in_folder(data, services::kHelpFolder);
    s.help_catalog_djvu_path = platform::in_folder(help, "Catalog_Library.djvu");
    s.help_catalog_pdf_path = platform::in_folder(help, "Catalog_Library.pdf");
    s.quick_reference_source = platform::in_folder(data, "Quick_Reference");
    const services::ToolPaths& tools = services::state().tools;
    s.catalog_embed_program = companion(tools.embedbookmarks_path, services::Tool::embedbookmarks, "quillary-embed-djvu");
    s.catalog_jpdf_path = companion(tools.jpdfbookmarks_path, services::Tool::jpdfbookmarkse, "quillary-embed-pdf");
}

void copy_when_missing(std::string_view source, std::string_view target, std::string_view banner) {
    if (platform::file_exists(target) || platform::is_link(target)) return;
    const std::optional<platform::FileError> failed = platform::copy_to_new_name(source, target);
    if (!failed) return;
    text::COLOR_PRINT_CONSOLE(text::kLightRedOnBlack, 0);
    text::say_used(" Не удалось скопировать:"_w);
    text::print_line(source);
    text::say_used(" в"_w);
    text::print_line(platform::in_folder(platform::current_dir(), target));
    text::print_line(services::reason_in_russian(*failed));
    platform::pause(banner);
    throw platform::Stop{platform::ExitStatus::error};
}

namespace {

constexpr std::string_view kNoCopy = "------no copy-----------";
constexpr std::string_view kQuickReference = "Quick_Reference";

// An aid of the library: where it comes from, its name there, whether it is
// a folder, and for a catalog document the kind of book it is.
struct Aid {
    std::string source;
    std::string target;
    bool folder;
    std::optional<companions::FileContent> document = std::nullopt;  // djvu or pdf
};

std::string_view kind_name(companions::FileContent kind) {
    return kind == companions::FileContent::djvu ? "DjVu" : "PDF";
}

// What holds an aid's name when it is not what the catalog's links need, and
// for a damaged book why (its own line). A catalog document its user may not
// read is in nobody's way: `unreadable` says so, `why` gives the system's reason.
struct InTheWay {
    std::string what;
    std::string why = {};
    bool unreadable = false;
};

// What holds a catalog document's name when it is no whole book of the
// document's kind, checked as job 3 checks a book before it embeds
// (companions::check_book): an empty file (a failed copy), another file's
// bytes, a book of the other kind, a book cut short or damaged. A user's
// whole document of the kind (with its outline) is kept, and so is one that
// cannot be checked (a tool of the check does not start) or that opens only
// with its password: job 3 names it. One that cannot be read at all could
// never become the catalog book: the run ends on it, the document kept.
InTheWay not_a_document(const Aid& aid) {
    using companions::BookVerdict;
    using companions::FileContent;
    const bool djvu = *aid.document == FileContent::djvu;
    const std::string djvused = services::program_path(services::state().tools.djvused_path);
    const companions::BookCheck check =
        companions::check_book(djvu ? companions::BookKind::djvu : companions::BookKind::pdf, aid.target, djvused);
    if (check.verdict == BookVerdict::damaged)
        return {services::cat("поврежденная книга "_w, kind_name(*aid.document)), check.what};
    if (check.verdict == BookVerdict::unreadable) return {{}, check.what, true};
    if (check.verdict != BookVerdict::not_a_book) return {};
    if (check.content == FileContent::empty) return {std::string("пустой файл"_w)};
    if (check.content == FileContent::other)
        return {services::cat("файл, который не книга "_w, kind_name(*aid.document), " (так говорят его первые байты),"_w)};
    return {services::cat("книга "_w, kind_name(check.content))};
}

// What holds an aid's name when it is not what the catalog's links need: a
// file where a folder goes, a folder where a file goes, a link that leads
// nowhere, a catalog document that is no whole book of its kind. Empty when
// the name is free or holds the right kind.
InTheWay in_the_way(const Aid& aid) {
    const bool taken = platform::file_exists(aid.target);
    if (!taken && !platform::is_link(aid.target)) return {};
    if (aid.folder ? platform::is_directory(aid.target) : platform::is_regular_file(aid.target))
        return aid.document ? not_a_document(aid) : InTheWay{};
    if (!taken) return {std::string("ссылка, которая никуда не ведет,"_w)};
    if (platform::is_directory(aid.target)) return {std::string("папка"_w)};
    if (platform::is_regular_file(aid.target)) return {std::string("файл"_w)};
    return {std::string("не файл и не папка"_w)};
}

// The catalog documents, which job 3 turns into the catalog book.
std::vector<Aid> catalog_documents() {
    const CatalogState& s = state();
    return {{s.help_catalog_djvu_path, "Catalog_Library.djvu", false, companions::FileContent::djvu},
            {s.help_catalog_pdf_path, "Catalog_Library.pdf", false, companions::FileContent::pdf}};
}

// What the catalog's links lead to: Quick_Reference with the help page (not
// for a branch) and the two icons of the search page, in the order they are
// copied.
std::vector<Aid> reader_aids() {
    const std::string& source = state().quick_reference_source;
    std::vector<Aid> aids;
    if (job_kind() != CatalogKind::branch) {
        aids.push_back({source, std::string(kQuickReference), true});
        // A Quick_Reference the library has gets what it lacks of the help.
        if (platform::is_directory(kQuickReference)) {
            for (const std::string& name : platform::list_folder(source)) {
                const std::string from = platform::in_folder(source, name);
                aids.push_back({from, platform::in_folder(kQuickReference, name), platform::is_directory(from)});
            }
        }
    }
    for (const char* icon : {"djvu.jpg", "pdf.jpg"}) aids.push_back({platform::in_folder(source, icon), icon, false});
    return aids;
}

}  // namespace

void check_catalog_folders() {
    const std::string library = platform::current_dir();
    check_library_folder(library,
                         " В нее пишутся Folder_Library.txt, Processed_folder.txt, страница поиска книг, документы "
                         "Catalog_Library.djvu и Catalog_Library.pdf, папки Catalog_Library и Catalog_Library_p."_w);
    for (const std::string_view folder : {kDjvuFolder, kPdfFolder}) {
        if (!platform::is_directory(folder)) continue;
        if (const int error = platform::folder_write_error(folder); error != 0)
            refuse_library_folder(services::cat("Папка "_w, folder), platform::in_folder(library, folder), error,
                                  " В нее пишутся файл параметров, текст каталога и сценарий внедрения закладок."_w);
    }
    // A Quick_Reference the library has takes the files of the help it lacks.
    if (!platform::is_directory(kQuickReference)) return;
    for (const Aid& aid : reader_aids()) {
        if (platform::folder_of(aid.target) != kQuickReference) continue;
        if (platform::file_exists(aid.target) || platform::is_link(aid.target)) continue;
        if (const int error = platform::folder_write_error(kQuickReference); error != 0)
            refuse_library_folder(services::cat("Папка "_w, kQuickReference),
                                  platform::in_folder(library, kQuickReference), error,
                                  services::cat(" В нее копируется недостающий файл справки каталога "_w,
                                                platform::name_of(aid.target), "."));
        return;
    }
}

void place_catalog_documents() {
    const CatalogState& s = state();
    copy_when_missing(s.help_catalog_djvu_path, "Catalog_Library.djvu", kNoCopy);
    copy_when_missing(s.help_catalog_pdf_path, "Catalog_Library.pdf", kNoCopy);
    if (job_kind() != CatalogKind::branch) text::print_straight("");
}

void place_reader_aids() {
    std::vector<Aid> all = catalog_documents();
    const std::vector<Aid> aids = reader_aids();
    all.insert(all.end(), aids.begin(), aids.end());
    bool blocked = false;
    bool document_blocked = false;
    std::vector<std::pair<std::string, std::string>> unreadable;  // a document's path, why
    for (const Aid& aid : all) {
        const InTheWay in_way = in_the_way(aid);
        const std::string& what = in_way.what;
        if (in_way.unreadable)
            unreadable.emplace_back(platform::in_folder(platform::current_dir(), aid.target), in_way.why);
        if (what.empty()) continue;
        if (!blocked) {
            text::COLOR_PRINT_CONSOLE(text::kLightRedOnBlack, 0);
            text::say_used(" Справку, значки и документы каталога нельзя поместить в библиотеку:"_w);
            blocked = true;
        }
        text::say_used(std::string(" Мешает "_w) + what);
        text::print_line(platform::in_folder(platform::current_dir(), aid.target));
        if (!in_way.why.empty()) text::say_used(services::cat("   ", in_way.why, ";"));
        // A file where a document goes is in the way by its content.
        if (aid.document && platform::is_regular_file(aid.target)) {
            document_blocked = true;
            text::say_used(services::cat("   а на этом месте нужен документ каталога, книга "_w,
                                         kind_name(*aid.document), " ", platform::name_of(aid.target), "."));
        } else {
            text::say_used(std::string(aid.folder ? "   а на этом месте нужна папка "_w : "   а на этом месте нужен файл "_w) +
                           platform::name_of(aid.target) + ".");
        }
    }
    if (blocked) {
        text::say_used(" Уберите или переименуйте мешающее и запустите задание 6 снова."_w);
        if (document_blocked)
            text::say_used(" Вместо убранного документа каталога задание 6 положит новый, пустой."_w);
    }
    if (!unreadable.empty()) {
        text::COLOR_PRINT_CONSOLE(text::kLightRedOnBlack, 0);
        for (const auto& [path, why] : unreadable) {
            text::say_used(" Документ каталога не читается:"_w);
            text::print_line(path);
            text::say_used(services::cat("   ", why, "."));
        }
        text::say_used(" Устраните причину и запустите задание 6 снова."_w);
    }
    if (blocked || !unreadable.empty()) {
        platform::pause(kNoCopy);
        throw platform::Stop{platform::ExitStatus::error};
    }
    place_catalog_documents();
    for (const Aid& aid : aids) copy_when_missing(aid.source, aid.target, kNoCopy);
}

std::string pdf_contents_name() {
    if (job_empty()) return "empty_base_" + job_contents_name_p();
    if (job_kind() == CatalogKind::simple && job_part()) return job_part_name() + "_" + job_contents_name_p();
    return job_contents_name_p();
}

std::vector<std::string> djvu_catalog_parameters() { return catalog_parameters(false); }
std::vector<std::string> pdf_catalog_parameters() { return catalog_parameters(true); }

void catalog_closing_steps(std::string_view contents) {
    const CatalogState& s = state();
    // Each file goes straight into its folder through a temporary file
    // beside it; a failure ends the run naming the file, and the earlier
    // file of that name stays as it was. The banners follow the files.
    const std::string djvu_folder = library_path(kDjvuFolder);
    const std::string pdf_folder = library_path(kPdfFolder);
    text::MAKE_DIR(pdf_folder);
    text::MAKE_DIR(djvu_folder);

    services::write_user_script(platform::in_folder(djvu_folder, "WinDjView.sh"),
                      services::djvu_embed_script(s.catalog_embed_program, library_path("Catalog_Library.djvu")));
    platform::write_file(platform::in_folder(djvu_folder, "param_Catalog_Library.txt"),
                         platform::join_records(djvu_catalog_parameters()));
    services::write_user_script(platform::in_folder(pdf_folder, "jpdf.sh"),
                      services::pdf_embed_script(s.catalog_jpdf_path, library_path("Catalog_Library.pdf")));
    platform::write_file(platform::in_folder(pdf_folder, "param_Catalog_Library_p.txt"),
                         platform::join_records(pdf_catalog_parameters()));
    // Users edit the contents files: an earlier one with other content is kept.
    classify::write_derived_catalog(platform::in_folder(djvu_folder, job_contents_name()), std::string(contents));
    classify::write_derived_catalog(platform::in_folder(pdf_folder, pdf_contents_name()), std::string(contents));

    text::print_straight("");
    text::print_straight(" ----------- Каталог сформироваа  ----------------------------------------------"_oem);
    text::print_straight("");
    text::print_straight("");
    text::print_straight(
        " ----- Созданы папки Catalog_Library и Catalog_Library_p полностью готовые для создания закладок ----"_oem);
    text::print_straight("");
}

}  // namespace quillary::catalog
