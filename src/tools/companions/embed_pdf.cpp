// quillary-embed-pdf -i "~" -p "|" --apply OUTLINE.txt --out OUT.pdf IN.pdf
// Writes OUT.pdf: IN.pdf with the outline of OUTLINE.txt in place of any
// outline it had. IN.pdf is never written.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "platform/stop.hpp"
#include "tools/companions/common.hpp"
#include "tools/companions/outline_text.hpp"
#include "tools/companions/pdf_outline.hpp"

namespace {

using namespace quillary;
constexpr const char* kProgram = "quillary-embed-pdf";

void usage(std::FILE* to) {
    std::fputs(
        "Usage: quillary-embed-pdf [-i INDENT] [-p SEPARATOR] --apply OUTLINE.txt --out OUT.pdf IN.pdf\n"
        "Writes OUT.pdf: IN.pdf with the outline of OUTLINE.txt (windows-1251), replacing\n"
        "any outline IN.pdf had. One item per record: INDENT repeated once per level,\n"
        "the title, SEPARATOR, then a page field (1-based page, up to four digits) or -1\n"
        "for none, then attributes separated by commas: #RRGGBB, Red, Black, Blue, Bold,\n"
        "notBold, italic, notitalic, close, FitWidth, FitHeight, Uri,ADDR, Launch,FILE,\n"
        "GoToFile,FILE. INDENT defaults to \"~\", SEPARATOR to \"|\".\n"
        "IN.pdf is not changed. Exit status 0 only on success.\n",
        to);
}

struct Arguments {
    std::string indent = "~";
    std::string separator = "|";
    std::string outline, out, in;
};

bool parse_arguments(const std::vector<std::string>& args, Arguments& a) {
    std::vector<std::string> positional;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        auto value = [&](std::string& into) {
            if (k + 1 >= args.size()) return false;
            into = args[++k];
            return true;
        };
        bool ok = true;
        if (arg == "-i" || arg == "--indentation") ok = value(a.indent);
        else if (arg == "-p" || arg == "--page-sep") ok = value(a.separator);
        else if (arg == "--apply" || arg == "-a") ok = value(a.outline);
        else if (arg == "--out" || arg == "-o") ok = value(a.out);
        else if (!arg.empty() && arg[0] == '-' && arg != "-") ok = false;
        else positional.push_back(arg);
        if (!ok) return false;
    }
    if (positional.size() != 1 || a.outline.empty() || a.out.empty() || a.separator.empty()) return false;
    a.in = positional[0];
    return true;
}

int run(const Arguments& a) {
    if (!platform::is_regular_file(a.in)) {
        companions::report(kProgram, a.in + ": no such book file");
        return 1;
    }
    if (platform::same_file(a.in, a.out)) {
        companions::report(kProgram, a.out + ": the result would overwrite the book");
        return 1;
    }
    const auto records = platform::try_read_lines(a.outline);
    if (!records) {
        companions::report(kProgram, a.outline + ": cannot read the outline");
        return 1;
    }
    companions::TextOutline outline = companions::read_outline_text(*records, a.indent, a.separator);

    QPDF pdf;
    pdf.processFile(platform::fs_path(a.in).string().c_str());
    companions::apply_outline(pdf, outline.items, outline.warnings);
    for (const auto& w : outline.warnings) companions::report_at(kProgram, a.outline, w.line, w.text);

    const std::string part = companions::temporary_beside(a.out);
    platform::remove_dead_temporaries(platform::folder_of(a.out));
    const std::string part_name = platform::fs_path(part).string();
    std::FILE* file = std::fopen(part_name.c_str(), "wb");
    if (file == nullptr) {
        companions::report(kProgram, a.out + ": cannot write the result: " + std::strerror(errno));
        return 1;
    }
    try {
        // The writer keeps the name's pointer until it writes.
        QPDFWriter writer(pdf);
        writer.setOutputFile(part_name.c_str(), file, false);
        // The same input gives the same file.
        writer.setDeterministicID(true);
        writer.write();
    } catch (const std::exception& e) {
        std::fclose(file);
        platform::remove_file(part);
        companions::report(kProgram, a.out + ": cannot write the result: " + e.what() + "; the file is left as it was");
        return 1;
    }
    // The writer's last block and the close are checked here: the library
    // lets a failed final flush pass, and a full disk would leave a cut book.
    const bool written = std::fflush(file) == 0 && std::ferror(file) == 0 && ::fsync(::fileno(file)) == 0;
    const int error = errno;
    if (std::fclose(file) != 0 || !written) {
        platform::remove_file(part);
        companions::report(kProgram, a.out + ": cannot write the result: " + std::strerror(written ? errno : error) +
                                         "; the file is left as it was");
        return 1;
    }
    if (!companions::move_over(part, a.out)) {
        platform::remove_file(part);
        companions::report(kProgram, a.out + ": cannot write the result");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> raw(argv + 1, argv + argc);
    if (raw.size() == 1 && (raw[0] == "--help" || raw[0] == "-h")) {
        usage(stdout);
        return 0;
    }
    std::vector<std::string> args;
    for (const auto& r : raw) {
        auto p = companions::path_argument(r);
        if (!p) {
            std::fprintf(stderr, "%s: %s: the text cannot be used\n", kProgram, r.c_str());
            return 2;
        }
        args.push_back(*p);
    }
    Arguments a;
    if (!parse_arguments(args, a)) {
        usage(stderr);
        return 2;
    }
    try {
        return run(a);
    } catch (const platform::FileError& e) {
        companions::report(kProgram, e.path + ": " + e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    }
    return 1;
}
