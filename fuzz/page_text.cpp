// Fuzz target: djvused's page texts as the text extraction reads them
// (page_text_records): every page (its text ends with a form feed) ends a
// record of its own, no line end or character is lost, and the zone
// separators become blanks.
//
// Input: djvused's output for a "select N; print-pure-txt" script.
#include <algorithm>

#include "harness.hpp"
#include "platform/codepage.hpp"
#include "tools/extract_text.hpp"

using namespace quillary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view dump(reinterpret_cast<const char*>(data), size);
    const tools::PageTextRecords records = tools::page_text_records(dump);

    // One record per line end and per form feed, and one for a last line
    // that has neither.
    const auto pages = static_cast<std::size_t>(std::count(dump.begin(), dump.end(), '\f'));
    const auto ends = static_cast<std::size_t>(std::count(dump.begin(), dump.end(), '\n'));
    const bool open_tail = !dump.empty() && dump.back() != '\n' && dump.back() != '\f';
    if (records.lines.size() != pages + ends + (open_tail ? 1 : 0)) fuzz::fail("a line of the page texts was lost");
    std::size_t page_ends = 0;
    for (const std::string& line : records.lines) {
        const std::size_t feed = line.find('\f');
        if (feed != std::string::npos && feed + 1 != line.size()) fuzz::fail("a page's text does not end its record");
        if (!line.empty() && line.back() == '\f') ++page_ends;
        if (line.find_first_of("\x1f\x1d\x0b\n") != std::string::npos) fuzz::fail("a zone separator was kept");
    }
    if (page_ends != pages) fuzz::fail("a page was lost");

    // A text in ASCII comes back whole: the records with their line ends are
    // the dump with its separators as blanks and "\r\n" as "\n".
    if (std::all_of(dump.begin(), dump.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string expected;
        for (std::size_t i = 0; i < dump.size(); ++i) {
            char c = dump[i];
            if (c == '\r' && i + 1 < dump.size() && dump[i + 1] == '\n') continue;
            if (c == 31 || c == 29 || c == 11) c = ' ';
            expected += c;
        }
        if (open_tail) expected += '\n';
        std::string joined;
        for (const std::string& line : records.lines) {
            joined += line;
            if (line.empty() || line.back() != '\f') joined += '\n';
        }
        if (joined != expected) fuzz::fail("the page texts changed on their way into the records");
        if (!records.missing.empty()) fuzz::fail("an ASCII character has no windows-1251 form");
    }
    return 0;
}
