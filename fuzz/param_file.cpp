// Fuzz target: the book parameter file reader with its page-table forms
// (shift=, missing_pages=, not_numbered_pages=, shift_mode=, per volume),
// then the page mapping of a few printed numbers in every volume, and the
// marker rewrite of the file.
//
// Input: the parameter file "@@" the answers to its pauses.
#include <array>

#include "harness.hpp"
#include "params/page_mapping.hpp"
#include "params/page_tables.hpp"
#include "params/parameters.hpp"
#include "params/param_file_updates.hpp"

using namespace quillary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::split_parts(data, size, 2);
    fuzz::Run run(fuzz::lines_of(parts[1]));
    fuzz::write_file("param_book.txt", parts[0]);
    params::BookParameters& b = params::book();
    fuzz::guarded([&] {
        params::store_generation_defaults();
        b.name_base = "book";
        params::GET_SHIFT("param_book.txt");
        b.name_base = "book";
        params::GET_PARAMETERS("\"param_book.txt\"");

        // Page numbers of a contents line, mapped in each volume's tables.
        b.text_kind = params::TextKind::contents;
        b.current_text_line = "Chapter 1 ..... 12";
        const int volumes = b.volumes > 0 && b.volumes <= params::kMaxVolumes ? b.volumes : 0;
        for (int volume = volumes == 0 ? 0 : 1; volume <= volumes; ++volume) {
            if (volume > 0) params::load_volume_tables(volume);
            b.current_volume = volume;
            for (const char* printed : {"0001      ", "0002      ", "0012      ", "0099      ", "0500      ",
                                        "1000      ", "9999      ", "0000      "}) {
                const params::PrintedPage page{printed, volume, b.row_segments, b.text_kind, "content_book.txt"};
                params::NOMER_SHIFT(page, b.current_text_line);
            }
        }
        b.name_base = "book";
        params::MODIFY_CONSTSNT_IN_FILE_PARAMETR(params::MarkerKey::remove_leadering, "yes");
        params::GET_PARAMETERS("param_book.txt");
    });
    return 0;
}
