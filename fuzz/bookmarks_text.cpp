// Fuzz target: the outline bookmarks.htm as the outside-tool routines read
// it: its conversion into the PDF companion's outline text (bookmarks.txt),
// and its split into one outline per volume of a three-volume PDF book.
//
// Input: bookmarks.htm "@@" the answers (the volume range questions).
//
// Property: no file written holds a NUL byte unless the outline held one (an
// escaped NUL of a link stays escaped).
#include "harness.hpp"
#include "params/parameters.hpp"
#include "platform/files.hpp"
#include "tools/bookmark_text.hpp"
#include "html/volume_bookmarks.hpp"

using namespace quillary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::split_parts(data, size, 2);
    fuzz::Run run(fuzz::lines_of(parts[1]));
    fuzz::write_file("bookmarks.htm", parts[0]);
    fuzz::guarded([&] { tools::BKMRK__HTM_TO_TXT("bookmarks.htm", "bookmarks.txt"); });
    fuzz::guarded([&] {
        params::BookParameters& b = params::book();
        b.document = params::BookDocument(".pdf ");
        b.volumes = 3;
        b.volume_name_list[0] = "book_1.pdf";
        b.volume_name_list[1] = "book_2.pdf";
        b.volume_name_list[2] = "book_3.pdf";
        html::BOOKMARKS_FOR_VOLUMES(3);
    });
    if (parts[0].find('\0') == std::string::npos) {
        for (const std::string& name : platform::list_regular_files(".").names) {
            if (name == "bookmarks.htm") continue;
            if (platform::read_file(name).find('\0') != std::string::npos)
                fuzz::fail("a file written holds a NUL byte that no text held");
        }
    }
    return 0;
}
