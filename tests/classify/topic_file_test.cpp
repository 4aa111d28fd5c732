// The topic table of job 7 as its loader reads a topic file's records.
#include "classify/topic_file.hpp"

#include <gtest/gtest.h>

#include "platform/codepage.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"

namespace quillary::classify {
namespace {

using namespace quillary::literals;
using testing::ConsoleCapture;
using testing::ScriptedAnswers;

class TopicFile : public ::testing::Test {
protected:
    void SetUp() override { testing::reset_all_areas(); }
    void TearDown() override { testing::reset_all_areas(); }
};

// A line without any ";" holds no key: the loader ends the run on it, naming
// the line, as it does a line over 500 characters; a line of 500 loads, and
// so do a head line with its ";" and a line whose last key lacks its ";"
// (said, and its keys before the last are taken).
TEST_F(TopicFile, ALineWithoutASeparatorOrOverTheLongestStopsTheLoad) {
    struct Case {
        const char* what;
        std::vector<std::string> records;
        std::size_t lines;        // the table's lines when it loads
        const char* said;         // what the console shows
        bool stops;
    };
    const std::string long_key(498, 'k');
    const Case cases[] = {
        {"a head line without \";\"", {"a;", "TOPIC:"}, 0, "-- Error--", true},
        {"a line of keys without \";\"", {"OPTICS:lens;", "  ", "mirror prism"}, 0, "-- Error--", true},
        {"a line of 501 characters", {long_key + ";m;"}, 0, "В этой строке больше 500 символов. Это недопустимо", true},
        {"a line of 500 characters", {long_key + "m;"}, 1, "", false},
        {"a head line with its \";\"", {"a;", "TOPIC:;"}, 2, "", false},
        {"a last key without its \";\"", {"OPTICS:lens;mirror"}, 1,
         " Ошибка: в строке нет символа \";\" после последнего ключевого слова", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::reset_all_areas();
        ConsoleCapture console;
        ScriptedAnswers answers({"", ""});
        try {
            const std::vector<TopicLine> table = load_topic_table("topics.txt", c.records);
            EXPECT_FALSE(c.stops) << "the table loads";
            EXPECT_EQ(table.size(), c.lines);
        } catch (const platform::Stop& stop) {
            EXPECT_TRUE(c.stops) << "the run stops";
            EXPECT_EQ(stop.status, platform::ExitStatus::error);
        }
        if (*c.said) {
            EXPECT_TRUE(console.contains(platform::utf8_to_cp866(c.said))) << console.utf8();
        }
    }
}

}  // namespace
}  // namespace quillary::classify
