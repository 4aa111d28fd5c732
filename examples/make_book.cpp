// Draws the pages of a book for Quillary's examples and benchmark and writes
// them as a bundled DjVu file (through DjVuLibre's cjb2 and djvm) or as a PDF
// file (written directly). Every page shows its page number in large digits
// and a few lines of "text" bars, so each page differs from the others.
//
//   make_book djvu OUT.djvu PAGES
//   make_book pdf  OUT.pdf  PAGES
//
// Standalone on purpose: it needs only a C++20 compiler and, for DjVu, the
// djvulibre-bin tools on PATH.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 600;   // pixels at 75 dpi: a page of 8 x 10.7 inches
constexpr int kHeight = 800;

// 5 x 7 digits, one row per byte, bit 4 the leftmost column.
constexpr unsigned char kDigits[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
};

struct Bitmap {
    std::vector<unsigned char> px = std::vector<unsigned char>(kWidth * kHeight, 0);
    void fill(int x, int y, int w, int h) {
        for (int j = y; j < y + h && j < kHeight; ++j)
            for (int i = x; i < x + w && i < kWidth; ++i)
                if (i >= 0 && j >= 0) px[static_cast<std::size_t>(j * kWidth + i)] = 1;
    }
};

// The page's drawing as rectangles (x, y, w, h; y from the top).
struct Rect {
    int x, y, w, h;
};

std::vector<Rect> page_shapes(int page) {
    std::vector<Rect> r;
    // A frame.
    r.push_back({20, 20, kWidth - 40, 3});
    r.push_back({20, kHeight - 23, kWidth - 40, 3});
    r.push_back({20, 20, 3, kHeight - 40});
    r.push_back({kWidth - 23, 20, 3, kHeight - 40});
    // The page number, 12-pixel cells.
    const std::string digits = std::to_string(page);
    const int cell = 12;
    const int width = static_cast<int>(digits.size()) * 6 * cell;
    int x0 = (kWidth - width) / 2;
    for (char d : digits) {
        const unsigned char* rows = kDigits[d - '0'];
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (rows[row] & (0x10 >> col)) r.push_back({x0 + col * cell, 80 + row * cell, cell, cell});
        x0 += 6 * cell;
    }
    // Lines of "text": their lengths depend on the page, so pages differ.
    for (int line = 0; line < 16; ++line) {
        const int length = 200 + ((page * 37 + line * 53) % 300);
        r.push_back({60, 220 + line * 32, length, 10});
    }
    return r;
}

int run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        std::cerr << "make_book: cannot start " << argv[0] << "\n";
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void write_pbm(const fs::path& path, const Bitmap& bm) {
    std::ofstream out(path, std::ios::binary);
    out << "P4\n" << kWidth << " " << kHeight << "\n";
    const int row_bytes = (kWidth + 7) / 8;
    std::vector<unsigned char> row(static_cast<std::size_t>(row_bytes));
    for (int y = 0; y < kHeight; ++y) {
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < kWidth; ++x)
            if (bm.px[static_cast<std::size_t>(y * kWidth + x)]) row[static_cast<std::size_t>(x / 8)] |= 0x80 >> (x % 8);
        out.write(reinterpret_cast<const char*>(row.data()), row_bytes);
    }
}

int make_djvu(const fs::path& out, int pages) {
    const fs::path work = fs::temp_directory_path() / ("make_book_" + std::to_string(getpid()));
    fs::create_directories(work);
    std::vector<std::string> bundle = {"djvm", "-c", out.string()};
    int status = 0;
    for (int p = 1; p <= pages && status == 0; ++p) {
        Bitmap bm;
        for (const Rect& r : page_shapes(p)) bm.fill(r.x, r.y, r.w, r.h);
        const fs::path pbm = work / ("p" + std::to_string(p) + ".pbm");
        const fs::path djvu = work / ("p" + std::to_string(p) + ".djvu");
        write_pbm(pbm, bm);
        status = run({"cjb2", "-dpi", "75", pbm.string(), djvu.string()});
        fs::remove(pbm);
        bundle.push_back(djvu.string());
    }
    if (status == 0) status = run(bundle);
    fs::remove_all(work);
    return status;
}

int make_pdf(const fs::path& out, int pages) {
    // Points: 576 x 768 (the DjVu page at 72 dpi).
    std::vector<std::string> objects;  // object k + 1 at index k
    std::string kids;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("");  // the page tree, written when the kids are known
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int p = 1; p <= pages; ++p) {
        std::ostringstream content;
        for (const Rect& r : page_shapes(p))
            content << r.x * 0.96 << " " << (kHeight - r.y - r.h) * 0.96 << " " << r.w * 0.96 << " " << r.h * 0.96
                    << " re f\n";
        content << "BT /F1 14 Tf 60 40 Td (Page " << p << ") Tj ET\n";
        const std::string stream = content.str();
        const int page_object = static_cast<int>(objects.size()) + 1;
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 576 768] /Resources << /Font << /F1 3 0 R >> >> "
                          "/Contents " + std::to_string(page_object + 1) + " 0 R >>");
        objects.push_back("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "endstream");
        kids += std::to_string(page_object) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";

    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t k = 0; k < objects.size(); ++k) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(k + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    char entry[32];
    for (std::size_t off : offsets) {
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", off);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    std::ofstream file(out, std::ios::binary);
    file << pdf;
    return file ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_book djvu|pdf OUT PAGES\n";
        return 2;
    }
    const std::string kind = argv[1];
    const int pages = std::atoi(argv[3]);
    if (pages < 1 || pages > 100000) {
        std::cerr << "make_book: PAGES must be 1 to 100000\n";
        return 2;
    }
    const int status = kind == "djvu" ? make_djvu(argv[2], pages) : kind == "pdf" ? make_pdf(argv[2], pages) : 2;
    if (status != 0) std::cerr << "make_book: " << argv[2] << " was not written\n";
    return status;
}
