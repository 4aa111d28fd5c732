// Writes the inputs of the text-job benchmark, in windows-1251:
//
//   OUT/replace/table.txt   a replacement table of 10000 entries: 100 sections
//                           of 100 pages each, "s-p&global" as job 4 makes them
//   OUT/replace/index.txt   a subject index of 30000 x SCALE lines, each with
//                           two to four relative addresses "s-p"
//   OUT/volumes/index.txt   a subject index of 30000 x SCALE lines, each with
//                           two to four page numbers from 1 to 20000 (job 5,
//                           20 volumes of 1000 pages)
//
//   make_text_job_inputs OUT SCALE
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A word of small Cyrillic letters (windows-1251) that stands for n.
std::string word(unsigned n) {
    std::string w;
    do {
        w += static_cast<char>(0xE0 + n % 32);
        n /= 32;
    } while (n != 0 || w.size() < 4);
    return w;
}

unsigned next(unsigned& state) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) & 0xFFFFFF;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_text_job_inputs OUT SCALE\n";
        return 2;
    }
    const fs::path out = argv[1];
    const int scale = std::atoi(argv[2]);
    fs::create_directories(out / "replace");
    fs::create_directories(out / "volumes");

    std::ofstream table(out / "replace" / "table.txt", std::ios::binary);
    for (int s = 1; s <= 100; ++s)
        for (int p = 1; p <= 100; ++p) table << s << '-' << p << '&' << (s - 1) * 100 + p << '\n';

    std::ofstream replace(out / "replace" / "index.txt", std::ios::binary);
    std::ofstream volumes(out / "volumes" / "index.txt", std::ios::binary);
    unsigned state = 12345;
    for (int line = 0; line < 30000 * scale; ++line) {
        const std::string term = "\xD2" + word(static_cast<unsigned>(line)) + " " + word(next(state) % 5000);
        const int refs = 2 + static_cast<int>(next(state) % 3);
        replace << term;
        volumes << term;
        for (int r = 0; r < refs; ++r) {
            replace << ", " << 1 + next(state) % 100 << '-' << 1 + next(state) % 100;
            volumes << ", " << 1 + next(state) % 20000;
        }
        replace << "\r\n";
        volumes << "\r\n";
    }
    return 0;
}
