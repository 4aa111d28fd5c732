// Writes a synthetic library catalog and a topic keyword file for the
// classification benchmark (jobs 7 and 9):
//   make_bench_catalog BOOKS KEYS FOLDER [MATCHING]
// FOLDER/catalog.txt: a catalog head, BOOKS book lines each with a year and two
// keyword lines, the end mark; FOLDER/topics.txt: KEYS keys of every kind (plain,
// quoted word, "&", "&^", "|", named) over topics of ten keys. With MATCHING,
// only the first MATCHING keys are words of the catalog: the others find no
// book and stand on continuation lines of the last topic, ten to a line, so
// that the class catalog is the same whatever their number.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string word(int n) {
    static const char* stems[] = {"optic", "laser", "mirror", "lens", "wave", "quantum", "field", "photon",
                                  "crystal", "plasma", "spectr", "interfer", "diffract", "polariz", "holograph"};
    return std::string(stems[n % 15]) + std::to_string(n % 97);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: make_bench_catalog BOOKS KEYS FOLDER [MATCHING]\n");
        return 2;
    }
    const int books = std::atoi(argv[1]);
    const int keys = std::atoi(argv[2]);
    const std::string folder = argv[3];
    const int matching = argc == 5 ? std::atoi(argv[4]) : keys;

    std::ofstream catalog(folder + "/catalog.txt", std::ios::binary);
    catalog << "<h5>Bench library</h5>\n<h4>Catalog of the bench library</h4>\n*\n"
               "*---  Search href='Library_catalog._Search_for_books.htm'\n<h4>TABLE OF CONTENTS</h4>\n";
    for (int b = 0; b < books; ++b) {
        catalog << "* Author" << b << " A., " << word(b) << " and " << word(b * 7 + 3) << " of the "
                << word(b * 13 + 5) << ", Publisher, " << (1950 + b % 77) << ". href=\"book" << b << ".djvu\"\n";
        catalog << "KEYWORDS:  " << word(b * 3) << " (t); " << word(b * 5 + 1) << " (c); " << word(b * 11 + 2)
                << " (c); " << word(b * 17 + 4) << " (i);\n";
        catalog << "--- " << word(b * 19 + 6) << " (c); " << word(b * 23 + 8) << " (t);\n";
    }
    catalog << "// @\n";

    std::ofstream topics(folder + "/topics.txt", std::ios::binary);
    for (int k = 0; k < keys; ++k) {
        if (k % 10 == 0) topics << (k ? "\n" : "") << (k < matching ? "TOPIC" + std::to_string(k / 10) + ":" : "");
        // "qz" stands nowhere in the catalog.
        const auto w = [&](int n) { return (k < matching ? "" : "qz") + word(n); };
        switch (k % 6) {
            case 0: topics << w(k); break;
            case 1: topics << '"' << w(k) << '"'; break;
            case 2: topics << w(k) << "&" << w(k + 1); break;
            case 3: topics << w(k) << "&^" << w(k + 2); break;
            case 4: topics << w(k) << "|" << w(k + 3); break;
            default: topics << "named" << k << "(" << w(k) << "|" << w(k + 4) << "&" << w(k + 5) << ")"; break;
        }
        topics << ";";
    }
    topics << "\n";
    return 0;
}
