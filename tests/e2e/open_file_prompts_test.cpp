// The Open-file prompts of every job through the real quillary binary: a
// name that names no file (a typing slip), or that is too long for the system
// (300 letters; 5,000 Russian letters, 10,000 bytes in UTF-8), is said, a
// long one shortened, and asked again; given the right name then, the job
// goes on to the very files a run given only the right name writes.
#include <functional>
#include <map>

#include "job_runs.hpp"

namespace quillary::e2e::job23 {
namespace {

class OpenFilePrompts : public InterfaceRun {
protected:
    // Every file below the program folder, but the stub browser's log.
    std::map<std::string, std::string> files() const { return snapshot(program, "browser.log"); }

    // The job run twice on the same files: given its right name only, then
    // `typed` (lines of names that name no file) first. Both runs must end
    // alike and leave the same files; the second one's output is kept in last.
    void run_both(const PromptCase& c, const std::function<std::vector<std::string>(const std::string& right)>& typed) {
        fs::remove_all(program);
        write_program_records(program);
        const PromptRun prepared = c.prepare(program);
        ASSERT_LT(prepared.at, prepared.answers.size());
        const fs::path pristine = dir.path() / "pristine";
        fs::remove_all(pristine);
        fs::copy(program, pristine, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        std::vector<std::string> env = kEpoch;
        env.insert(env.end(), prepared.env.begin(), prepared.env.end());

        last = testing::run_binary("quillary", {}, program, joined(prepared.answers), env);
        ASSERT_EQ(last.status, 0) << "given the right name only\n" << report();
        const std::map<std::string, std::string> right_only = files();

        fs::remove_all(program);
        fs::copy(pristine, program, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        std::vector<std::string> answers = prepared.answers;
        const std::vector<std::string> slips = typed(answers[prepared.at]);
        answers.insert(answers.begin() + static_cast<std::ptrdiff_t>(prepared.at), slips.begin(), slips.end());
        last = testing::run_binary("quillary", {}, program, joined(answers), env);
        EXPECT_EQ(last.status, 0) << report();
        const std::map<std::string, std::string> after_slips = files();
        EXPECT_EQ(after_slips.size(), right_only.size()) << report();
        for (const auto& [name, bytes] : right_only) {
            const auto found = after_slips.find(name);
            if (found == after_slips.end()) ADD_FAILURE() << name << " is missing\n" << report();
            else EXPECT_TRUE(found->second == bytes) << name << " differs\n" << report();
        }
    }
};

class MistypedName : public OpenFilePrompts, public ::testing::WithParamInterface<PromptCase> {};

// A name with a letter too many at the front, in the right name's folder.
std::string mistyped(const std::string& right) {
    const fs::path p(right);
    return (p.parent_path() / ("x" + p.filename().string())).string();
}

TEST_P(MistypedName, IsSaidAndAskedAgainAndTheJobGoesOn) {
    std::string typo;
    run_both(GetParam(), [&](const std::string& right) {
        typo = mistyped(right);
        return std::vector<std::string>{typo};
    });
    const std::string out = unwrapped(last.out) + last.err;
    const std::size_t said = std::min(out.find("Файл не найден: " + typo), out.find(typo + ": нет такого файла книги"));
    ASSERT_NE(said, std::string::npos) << report();
    EXPECT_NE(out.find("ыберите существующий файл; пустая строка - отмена", said), std::string::npos) << report();
    EXPECT_FALSE(fs::exists(typo)) << "a name is never made by asking for it";
    EXPECT_EQ(out.find("не удается открыть"), std::string::npos) << report();
}

std::string case_name(const ::testing::TestParamInfo<PromptCase>& info) { return info.param.name; }

const PromptCase kJob3Contents{"Job3Contents", job3_contents};
const PromptCase kJob7Catalog{"Job7Catalog", [](const fs::path& p) { return job7(p, true); }};

INSTANTIATE_TEST_SUITE_P(
    EveryJob, MistypedName,
    ::testing::Values(PromptCase{"Job1Book", job1_book}, kJob3Contents,
                      PromptCase{"Job4Table", [](const fs::path& p) { return job4_one_file(p, 0); }},
                      PromptCase{"Job4OneFile", [](const fs::path& p) { return job4_one_file(p, 1); }},
                      PromptCase{"Job4Folder", job4_group}, PromptCase{"Job5Folder", job5_folder},
                      PromptCase{"Job6Library", [](const fs::path& p) { return job6(p, false); }},
                      PromptCase{"Job6KeywordFile", [](const fs::path& p) { return job6(p, true); }},
                      PromptCase{"Job7Topics", [](const fs::path& p) { return job7(p, false); }}, kJob7Catalog,
                      PromptCase{"Job8Book", [](const fs::path& p) { return job8(p, false); }},
                      PromptCase{"Job8EditorRecord", [](const fs::path& p) { return job8(p, true); }},
                      PromptCase{"Job9Catalog", job9}, PromptCase{"Job10Library", job10}),
    case_name);

// A name the system cannot take: its start and end are shown, the limits
// said, and the name asked again; the name is never echoed whole.
class TooLongName : public OpenFilePrompts, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(TooLongName, IsSaidShortenedAndAskedAgain) {
    std::string russian;
    for (int i = 0; i < 5000; ++i) russian += "д";
    const std::string latin(300, 'a');
    run_both(GetParam(), [&](const std::string&) { return std::vector<std::string>{latin, russian}; });
    const std::string out = last.out + last.err;
    std::size_t told = 0;
    for (std::size_t p = out.find("мя слишком длинное: "); p != std::string::npos; p = out.find("мя слишком длинное: ", p + 1))
        ++told;
    EXPECT_EQ(told, 2u) << report();
    EXPECT_NE(out.find(std::string(40, 'a') + "\n"), std::string::npos) << "the end of the Latin name\n" << report();
    EXPECT_NE(out.find("..." + russian.substr(0, 80) + "\n"), std::string::npos) << "the end of the Russian name\n"
                                                                                  << report();
    EXPECT_EQ(out.find(std::string(100, 'a')), std::string::npos) << report();
    EXPECT_EQ(out.find(russian.substr(0, 200)), std::string::npos) << report();
    EXPECT_NE(out.find(" имени файла или папки не больше 255 байт (русская буква - 2 байта), во всем пути не больше "
                       "4095."),
              std::string::npos)
        << report();
    EXPECT_NE(out.find("ыберите существующий файл; пустая строка - отмена"), std::string::npos) << report();
}

INSTANTIATE_TEST_SUITE_P(TwoJobs, TooLongName,
                         ::testing::Values(kJob3Contents, kJob7Catalog,
                                           PromptCase{"Job8Book", [](const fs::path& p) { return job8(p, false); }}),
                         case_name);

}  // namespace
}  // namespace quillary::e2e::job23
