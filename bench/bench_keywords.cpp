// The keyword search of one book for the catalog job: a 500-key list (keys of
// every kind) against a book's description, 200 contents lines and 3,000 index
// lines. Prints the seconds of the search alone, the keys and the book's
// keyword lines.
//   bench_keywords [INDEX_LINES]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "classify/keyword_lists.hpp"
#include "classify/state.hpp"

using namespace quillary::classify;

namespace {

std::string word(int n) {
    static const char* stems[] = {"optic", "laser", "mirror", "lens", "wave", "quantum", "field", "photon",
                                  "crystal", "plasma", "spectr", "interfer", "diffract", "polariz", "holograph"};
    return std::string(stems[n % 15]) + std::to_string(n % 97);
}

}  // namespace

int main(int argc, char** argv) {
    const int index_lines = argc > 1 ? std::atoi(argv[1]) : 3000;
    // 500 keys of every kind (plain, quoted word, "&", "&^", "|", named), as
    // many to a list line as its 500 characters hold.
    std::vector<std::string> list(1);
    for (int k = 0; k < 500; ++k) {
        const std::string kinds[] = {word(k), "\"" + word(k) + "\"", word(k) + "&" + word(k + 1),
                                     word(k) + "&^" + word(k + 2), word(k) + "|" + word(k + 3),
                                     "named" + std::to_string(k) + "(" + word(k) + "|" + word(k + 4) + ")"};
        const std::string key = kinds[k % 6] + ";";
        if (list.back().size() + key.size() > 500) list.emplace_back();
        list.back() += key;
    }
    state().keyword_table.working_list = load_keyword_list("keys.txt", list);
    std::vector<std::string> texts;
    texts.push_back("Author A., " + word(1) + " and " + word(2) + ", Publisher, 1999.");
    for (int i = 0; i < 200; ++i) texts.push_back("Chapter " + std::to_string(i) + ". " + word(i * 7) + " of " + word(i * 3));
    for (int i = 0; i < index_lines; ++i)
        texts.push_back(word(i * 11) + ", " + word(i * 5) + " " + std::to_string(i % 700 + 1) + ", " + std::to_string(i % 500 + 3));

    const auto start = std::chrono::steady_clock::now();
    start_book_keywords();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        state().keyword_hits.place_mark = i == 0 ? 't' : i <= 200 ? 'c' : 'i';
        VERIFY_STRING_KEYWORD(texts[i]);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::size_t keys = 0;
    for (const auto& line : state().keyword_table.working_list.keys()) keys += line.size();
    std::printf("%.3f %zu %zu\n", seconds, keys, state().keyword_hits.keyword_lines.size());
    return 0;
}
