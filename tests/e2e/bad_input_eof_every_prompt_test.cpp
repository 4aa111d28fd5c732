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
