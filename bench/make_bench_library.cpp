// Writes a synthetic library for the benchmark of the library jobs (the list
// of books, job 10; the library catalog, job 6), in windows-1251:
//
//   OUT/lib/NAME.djvu or NAME.pdf      the book file (a few bytes: the jobs
//                                      only test that it exists)
//   OUT/lib/NAME/param_NAME.txt        the book's parameter file
//   OUT/lib/NAME/content_NAME.txt      a 200-line contents text with its
//                                      title part (title, authors, publisher)
//   OUT/lib/NAME/index_NAME.txt        every tenth book: a 3000-line subject
//                                      index, named by a path_index= line
//                                      ahead of the book name
//
// NAME is book_00001 ... for DjVu books; every fourth book is a PDF, whose
// interface folder NAME ends in "_p". One book file in fifty is missing.
//
//   make_bench_library OUT FOLDERS
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr unsigned char kSmallA = 0xE0;  // windows-1251 "а"
const std::string kHeading = "<h4>\xCE\xC3\xCB\xC0\xC2\xCB\xC5\xCD\xC8\xC5</h4>";  // <h4>ОГЛАВЛЕНИЕ</h4>

// A word of small Cyrillic letters that stands for n.
std::string word(unsigned n, std::size_t min_length = 4) {
    std::string w;
    do {
        w += static_cast<char>(kSmallA + n % 32);
        n /= 32;
    } while (n != 0 || w.size() < min_length);
    return w;
}

void write(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
    if (!out) {
        std::cerr << "make_bench_library: cannot write " << file << "\n";
        std::exit(1);
    }
}

void make_book(const fs::path& library, int k) {
    char number[16];
    std::snprintf(number, sizeof number, "%05d", k);
    const bool pdf = k % 4 == 0;
    const std::string stem = std::string("book_") + number;
    const std::string folder = pdf ? stem + "_p" : stem;
    const std::string book_file = stem + (pdf ? ".pdf" : ".djvu");
    const bool indexed = k % 10 == 0;
    fs::create_directories(library / folder);

    // The catalog searches a book's index only when its "path_index=" line
    // comes before the book name and "shift=" lines are both seen.
    std::vector<std::string> param = {"// parameters of the book " + stem};
    if (indexed) param.push_back("path_index=index_" + folder + ".txt");
    for (const std::string& line : {"file_name_book_djvu=" + book_file, std::string("Format_doc=bundled"),
                                    std::string("Locate_doc=local"), std::string("shift=12"),
                                    std::string("bookmarks=1")})
        param.push_back(line);
    write(library / folder / ("param_" + folder + ".txt"), param);

    std::vector<std::string> contents = {
        "<h4> " + word(k * 7u) + " " + word(k * 13u) + " " + word(k) + " </h4>",
        "<h5> " + word(k * 3u, 2) + "." + word(k * 5u, 2) + ". " + word(k * 11u) + " </h5>",
        "<h6> " + word(k * 17u) + ", " + std::to_string(1950 + k % 70) + " </h6>",
        kHeading,
    };
    for (int line = 1; contents.size() < 200; ++line)
        contents.push_back(word(static_cast<unsigned>(line * 31 + k)) + " " + word(static_cast<unsigned>(line)) + " " +
                           std::to_string(line * 3));
    write(library / folder / ("content_" + folder + ".txt"), contents);

    if (indexed) {
        std::vector<std::string> index;
        for (int line = 1; line <= 3000; ++line)
            index.push_back(word(static_cast<unsigned>(line * 7 + k)) + ", " + std::to_string(line % 400 + 1));
        write(library / folder / ("index_" + folder + ".txt"), index);
    }
    if (k % 50 != 0) write(library / book_file, {"book"});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_bench_library OUT FOLDERS\n";
        return 2;
    }
    const fs::path library = fs::path(argv[1]) / "lib";
    const int folders = std::atoi(argv[2]);
    fs::create_directories(library);
    for (int k = 1; k <= folders; ++k) make_book(library, k);
    return 0;
}
