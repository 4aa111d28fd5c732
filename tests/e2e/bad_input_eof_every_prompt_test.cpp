// The end of input at every prompt of every job, one prompt after another:
// each job's run from the menu to its end is given its first k answers, for
// every k, so that its input ends at each dialog, question, pause and file
// prompt in turn (the pause after the outline extractor of job 8, the pauses
// while pages are open in job 3...). Each run ends with status 2 and leaves
// no temporary file anywhere below the program folder: no ".quillary-*" of a
// write or of a companion or of a report a companion writes, no ".part".
#include "job_runs.hpp"

namespace quillary::e2e::job23 {
namespace {

// The temporary names below `folder`, by their path there.
std::vector<std::string> temporaries_below(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(".quillary-") || name.ends_with(".part")) names.push_back(fs::relative(e.path(), folder).string());
    }
    return names;
}

// The sample book of examples/, DjVu or PDF, built by job 3 with its outline
// embedded; `shift`: the shift= line in place of the sample's (a shift that
// leaves a number without its page pauses while the pages are open).
PromptRun job3_embedding(const fs::path& program, bool pdf, const std::string& shift = "") {
    const fs::path examples = fs::path(testing::source_dir()) / "examples";
    const std::string root = pdf ? "sample_p" : "sample";
    const fs::path folder = program / "books" / root;
    fs::create_directories(folder);
    for (const char* text : {"content_sample.txt", "index_sample.txt"}) fs::copy_file(examples / "sample" / text, folder / text);
    const fs::path param = folder / ("param_" + root + ".txt");
    fs::copy_file(examples / root / ("param_" + root + ".txt"), param);
    if (!shift.empty()) {
        std::vector<std::string> lines = utf8_records(param);
        for (std::string& l : lines)
            if (l.starts_with(" shift=")) l = shift;
        write_text(param, lines);
    }
    if (pdf) testing::make_pdf_book(program / "books" / "sample.pdf", 16);
    else testing::make_djvu_book(program / "books" / "sample.djvu", std::vector<testing::PageText>(16));
    std::vector<std::string> answers = {"1069", "", "1037", "", param.string(), "content_sample.txt"};
    if (!shift.empty()) answers.push_back("");  // the pause at the first number without its page
    answers.push_back("index_sample.txt");
    return {answers + empties(8)};
}

// Job 2 on the sample book that Path_to_param.dat records, with its outline
// embedded and the contents edited first (its dot leaders and questions).
PromptRun job2_embedding(const fs::path& program) {
    PromptRun run = job3_embedding(program, false);
    const fs::path param = program / "books" / "sample" / "param_sample.txt";
    std::vector<std::string> lines;
    for (const std::string& l : utf8_records(param))
        if (!l.starts_with("remove_leadering")) lines.push_back(l);
    lines.push_back(" path_cont=" + (program / "books" / "sample" / "content_sample.txt").string());
    lines.push_back(" path_index=" + (program / "books" / "sample" / "index_sample.txt").string());
    write_text(param, lines);
    testing::write_bytes(program / "Path_to_param.dat", " \"" + param.string() + "\" end_Path \n");
    return {std::vector<std::string>{"1074", "", "1036", ""} + empties(12)};
}

// Job 1 on a DjVu book with its pages' texts extracted (djvused), or made
// into page files for a web page (djvmcvt) with their download list.
PromptRun job1_tools(const fs::path& program, bool web) {
    const fs::path book = program / "books" / "opt.djvu";
    testing::make_djvu_book(book, std::vector<testing::PageText>(4));
    const std::vector<std::string> dialog = web ? std::vector<std::string>{"1029", "1051"}
                                                : std::vector<std::string>{"1004", "1023=1", "1008=2", "1009=2",
                                                                           "1010=3", "1011=3"};
    return {std::vector<std::string>{"1068", ""} + dialog + std::vector<std::string>{"", book.string()} + empties(4)};
}

const PromptCase kJobs[] = {
    {"Job1Book", job1_book},
    {"Job1Extraction", [](const fs::path& p) { return job1_tools(p, false); }},
    {"Job1WebPages", [](const fs::path& p) { return job1_tools(p, true); }},
    {"Job2Embedding", job2_embedding},
    {"Job3Contents", job3_contents},
    {"Job3EmbeddingDjvu", [](const fs::path& p) { return job3_embedding(p, false); }},
    {"Job3EmbeddingPdf", [](const fs::path& p) { return job3_embedding(p, true); }},
    {"Job3PagePause", [](const fs::path& p) { return job3_embedding(p, false, " shift=-3"); }},
    {"Job4Table", [](const fs::path& p) { return job4_one_file(p, 0); }},
    {"Job4Folder", job4_group},
    {"Job5Folder", job5_folder},
    {"Job6Library", [](const fs::path& p) { return job6(p, false); }},
    {"Job6KeywordFile", [](const fs::path& p) { return job6(p, true); }},
    {"Job7", [](const fs::path& p) { return job7(p, false); }},
    {"Job8", [](const fs::path& p) { return job8(p, false); }},
    {"Job8EditorRecord", [](const fs::path& p) { return job8(p, true); }},
    {"Job9", job9},
    {"Job10", job10},
};

class EndOfInputAtEveryPrompt : public InterfaceRun, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(EndOfInputAtEveryPrompt, LeavesNoTemporaryFile) {
    const PromptCase& c = GetParam();
    std::vector<std::string> waited;  // what each run waited for when its input ended
    for (std::size_t k = 0;; ++k) {
        fs::remove_all(program);
        write_program_records(program);
        const PromptRun prepared = c.prepare(program);
        ASSERT_LE(k, prepared.answers.size()) << "the answers end before the job: " << report();
        std::vector<std::string> env = kEpoch;
        env.insert(env.end(), prepared.env.begin(), prepared.env.end());
        const std::vector<std::string> given(prepared.answers.begin(), prepared.answers.begin() + static_cast<std::ptrdiff_t>(k));
        last = testing::run_binary("quillary", {}, program, joined(given), env);
        const std::size_t at = last.err.find("ввод кончился, а программа ждала: ");
        const std::string what =
            at == std::string::npos ? std::string("(the end)") : last.err.substr(at, last.err.find('\n', at) - at);
        EXPECT_EQ(temporaries_below(program), std::vector<std::string>{})
            << "input ended after " << k << " answers: " << what << "\n" << report();
        if (last.status != 2) {
            // The job has all it asks for: it ends as it does when given every answer.
            EXPECT_EQ(last.status, 0) << "after " << k << " answers\n" << report();
            break;
        }
        EXPECT_NE(at, std::string::npos) << report();
        waited.push_back(what);
    }
    EXPECT_GE(waited.size(), 3u) << c.name;
}

std::string case_name(const ::testing::TestParamInfo<PromptCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(EveryJob, EndOfInputAtEveryPrompt, ::testing::ValuesIn(kJobs), case_name);

}  // namespace
}  // namespace quillary::e2e::job23
