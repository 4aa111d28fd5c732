// Writes the texts of two large synthetic books for Quillary's benchmark, in
// windows-1251, ready for job 3 (already prepared: no editing questions):
//
//   OUT/books/bench/    20 volumes of 50 pages: a contents of 2000 x SCALE
//                       lines, a one-file subject index of 30000 x SCALE lines
//                       with two to four page references each, volume-tagged
//   OUT/books/single/   the same sizes for one volume of 1000 pages (its
//                       outline is what the embedding benchmark embeds)
//
// Beside the folders, in OUT/books, each book file the parameter files name
// (vol01.djvu ... vol20.djvu, single.djvu), where job 3 looks for it: a DjVu
// book of as many blank pages as its volume has (job 3 links no page past a
// book's end), bundled by DjVuLibre's djvm.
//
//   make_bench_book OUT SCALE
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Cyrillic letters in windows-1251: capitals 0xC0..0xDF, small 0xE0..0xFF.
constexpr unsigned char kSmallA = 0xE0;
// The capitals that begin index terms (no Ё, Й, Ъ, Ы, Ь).
const std::string kTermLetters = "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDD\xDE\xDF";

const char* const kRoman[] = {"I",  "II",  "III", "IV", "V",  "VI",  "VII",  "VIII",  "IX", "X",
                              "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX", "XX"};

// A word of small letters that stands for n (no digits: they would be page numbers).
std::string word(unsigned n, std::size_t min_length = 3) {
    std::string w;
    do {
        w += static_cast<char>(kSmallA + n % 32);
        n /= 32;
    } while (n != 0 || w.size() < min_length);
    return w;
}

// A deterministic sequence.
struct Random {
    unsigned long long state = 88172645463325252ULL;
    unsigned next(unsigned bound) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<unsigned>(state % bound);
    }
};

void write(const fs::path& file, const std::vector<std::string>& lines) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : lines) out << line << '\n';
}

// A DjVu document of one blank page: its INFO chunk alone (600 x 800 pixels
// at 75 dpi), which DjVuLibre's tools read as a page.
void write_djvu_page(const fs::path& file) {
    const std::string info = {'\x02', '\x58', '\x03', '\x20', 26, 0, 75, 0, 22, 1};
    const std::string chunk = "INFO" + std::string{0, 0, 0, static_cast<char>(info.size())} + info;
    const std::string form = "DJVU" + chunk;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << "AT&TFORM" << std::string{0, 0, 0, static_cast<char>(form.size())} << form;
}

// Runs a program found on PATH with its arguments and waits for it; false
// when it cannot be started or fails.
bool run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A bundled DjVu book of `pages` blank pages (1 or more) at `file`. djvm
// joins books of 1, 2, 4 ... pages, each made of two of the one before, and
// then those the count needs: a few runs, where one run of a page file per
// page would take seconds. The books of each count are made once (`made`).
void write_djvu_book(const fs::path& file, int pages, std::map<int, fs::path>& made) {
    if (const auto it = made.find(pages); it != made.end()) {
        fs::create_directories(file.parent_path());
        fs::copy_file(it->second, file, fs::copy_options::overwrite_existing);
        return;
    }
    const fs::path work = file.parent_path() / ".bench-pages";
    fs::create_directories(work);
    std::vector<fs::path> powers = {work / "1.djvu"};
    write_djvu_page(powers[0]);
    for (int size = 2; size <= pages; size *= 2) {
        powers.push_back(work / (std::to_string(size) + ".djvu"));
        const std::string half = powers[powers.size() - 2].string();
        if (!run({"djvm", "-c", powers.back().string(), half, half})) {
            std::cerr << "make_bench_book: djvm did not join " << half << " (Debian package djvulibre-bin)\n";
            std::exit(1);
        }
    }
    std::vector<std::string> args = {"djvm", "-c", file.string()};
    for (std::size_t bit = powers.size(); bit-- > 0;)
        if (pages & (1 << bit)) args.push_back(powers[bit].string());
    if (args.size() == 4) fs::copy_file(args[3], file, fs::copy_options::overwrite_existing);
    else if (!run(args)) {
        std::cerr << "make_bench_book: djvm did not write " << file << " (Debian package djvulibre-bin)\n";
        std::exit(1);
    }
    fs::remove_all(work);
    made[pages] = file;
}

// volumes 0: one volume of `pages` pages, references without volume tags.
void make_book(const fs::path& folder, const std::string& name, int volumes, int pages, int scale) {
    Random random;
    const auto reference = [&](int volume, int page) {
        return volumes == 0 ? std::to_string(page) : std::string(kRoman[volume - 1]) + ", " + std::to_string(page);
    };
    const int volume_count = volumes == 0 ? 1 : volumes;
    const int contents_lines = 2000 * scale;
    const int per_volume = contents_lines / volume_count;

    std::vector<std::string> contents = {" <h4>\xD1\xE8\xED\xF2\xE5\xF2\xE8\xF7\xE5\xF1\xEA\xE0\xFF \xEA\xED\xE8\xE3\xE0</h4>",
                                         " <h4>\xCE\xC3\xCB\xC0\xC2\xCB\xC5\xCD\xC8\xC5</h4>"};
    int chapter = 0;
    for (int v = 1; v <= volume_count; ++v) {
        int written = 0;
        if (volumes != 0) {
            contents.push_back(" \xD2\xEE\xEC " + std::string(kRoman[v - 1]) + " " + reference(v, 1));
            ++written;
        }
        int page = 2;
        while (written < per_volume) {
            ++chapter;
            contents.push_back(" \xC3\xEB\xE0\xE2\xE0 " + std::to_string(chapter) + ". " + word(static_cast<unsigned>(chapter) * 7919U) +
                               " " + word(static_cast<unsigned>(chapter)) + " " + reference(v, page));
            ++written;
            for (int section = 1; section <= 10 && written < per_volume; ++section, ++written) {
                page = std::min(pages - 2, page + static_cast<int>(random.next(2)));
                contents.push_back(" " + std::to_string(chapter) + "." + std::to_string(section) + ". " +
                                   word(static_cast<unsigned>(chapter * 100 + section)) + " " + reference(v, page));
            }
        }
    }
    contents.push_back(" // @");

    // The index: its letters in order, each with its share of the terms.
    const int index_lines = 30000 * scale;
    std::vector<std::string> index = {" <h4>\xCF\xD0\xC5\xC4\xCC\xC5\xD2\xCD\xDB\xC9 \xD3\xCA\xC0\xC7\xC0\xD2\xC5\xCB\xDC</h4>"};
    const int per_letter = index_lines / static_cast<int>(kTermLetters.size());
    int term = 0;
    for (char letter : kTermLetters) {
        index.push_back(" " + std::string(1, letter));
        for (int k = 0; k < per_letter; ++k, ++term) {
            std::string line = " " + std::string(1, letter) + word(static_cast<unsigned>(term), 4);
            const int refs = 2 + static_cast<int>(random.next(3));
            int volume = 1 + static_cast<int>(random.next(static_cast<unsigned>(volume_count)));
            for (int r = 0; r < refs; ++r) {
                const int page = 1 + static_cast<int>(random.next(static_cast<unsigned>(pages - 2)));
                if (r == 0 || volumes == 0) line += (r == 0 ? " " : ", ") + reference(volume, page);
                else if (random.next(3) == 0 && volume < volume_count) line += "; " + reference(++volume, page);
                else line += ", " + std::to_string(page);
            }
            index.push_back(line);
        }
    }

    std::vector<std::string> params = {" file_name_book_djvu=" + (volumes == 0 ? name + ".djvu" : std::string("vol01.djvu"))};
    if (volumes != 0) {
        params.push_back("volumes= " + std::to_string(volumes));
        std::string list = " volume_name_list=";
        for (int v = 1; v <= volumes; ++v) list += (v > 1 ? "," : "") + std::string(v < 10 ? "vol0" : "vol") + std::to_string(v) + ".djvu";
        params.push_back(list);
    }
    for (const std::string& line :
         {" file_name_index=index_" + name + ".txt", std::string(" index_charset=rus"), std::string(" displacement=0"),
          std::string(" Last_number=yes"), std::string(" image=gif"), " name_base=" + name,
          std::string(" document_type=2"), std::string(" bookmarks=1"), std::string(" Locate_doc=local"),
          std::string(" Format_doc=bundled"), std::string("remove_leadering=yes"),
          std::string("convert_string_of_index=yes")})
        params.push_back(line);

    std::map<int, fs::path> made;
    if (volumes == 0) write_djvu_book(folder.parent_path() / (name + ".djvu"), pages, made);
    for (int v = 1; v <= volumes; ++v)
        write_djvu_book(folder.parent_path() / (std::string(v < 10 ? "vol0" : "vol") + std::to_string(v) + ".djvu"),
                        pages, made);
    write(folder / ("param_" + name + ".txt"), params);
    write(folder / ("content_" + name + ".txt"), contents);
    write(folder / ("index_" + name + ".txt"), index);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[2]) < 1) {
        std::cerr << "usage: make_bench_book OUT SCALE\n";
        return 2;
    }
    const fs::path out = argv[1];
    const int scale = std::atoi(argv[2]);
    make_book(out / "books" / "bench", "bench", 20, 50, scale);
    make_book(out / "books" / "single", "single", 0, 1000, scale);
    return 0;
}
