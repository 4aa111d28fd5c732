// The checks of a chosen book file's name: length, illegal characters with
// their replacement, Cyrillic letters with their transliteration, and the
// rename.
#include <filesystem>

#include "frame/job1_book_file.hpp"
#include "frame_fixture.hpp"
#include "platform/files.hpp"

namespace quillary::frame::test {
namespace {

namespace fs = std::filesystem;

class VerifyName : public FrameTest {
protected:
    // A file of that name (UTF-8) in the test folder; its windows-1251 path.
    std::string book(std::string_view utf8_name) {
        testing::write_bytes(dir.path() / std::string(utf8_name), "book");
        return platform::utf8_to_cp1251(dir.file(utf8_name));
    }
    bool exists(std::string_view utf8_name) const { return fs::exists(dir.path() / std::string(utf8_name)); }
    int verify(const std::string& path, std::vector<std::string> answers, std::optional<platform::ExitStatus>* stop = nullptr) {
        int result = -1;
        const auto status = run(std::move(answers), [&] { result = VERIFY_NAME(path); });
        if (stop) *stop = status;
        return result;
    }
};

TEST(IllegalCharacters, ListedByTableOrderThenPosition) {
    const std::vector<NameError> errors = illegal_characters("a b,c=d.djvu");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].character, 2);  // "=" at 6
    EXPECT_EQ(errors[0].position, 6);
    EXPECT_EQ(errors[1].character, 3);  // "," at 4
    EXPECT_EQ(errors[1].position, 4);
    EXPECT_EQ(errors[2].character, 4);  // the blank at 2
    EXPECT_EQ(errors[2].position, 2);
    EXPECT_EQ(illegal_characters("&=, :*+'\x96").size(), 9u);
    EXPECT_TRUE(illegal_characters("plain_name-1.djvu").empty());
}

TEST_F(VerifyName, ALatinNameWithoutIllegalCharactersIsAccepted) {
    const std::string path = book("Algebra.djvu");
    EXPECT_EQ(verify(path, {}), 0);
    EXPECT_TRUE(exists("Algebra.djvu"));
    EXPECT_FALSE(console.contains("REN"));
}

TEST_F(VerifyName, IllegalCharactersAreReplacedAndTheFileRenamed) {
    const std::string path = book("a b,c=d.djvu");
    EXPECT_EQ(verify(path, {"xyz", "y", ""}), 1);
    EXPECT_FALSE(exists("a b,c=d.djvu"));
    EXPECT_TRUE(exists("azbycxd.djvu"));
    EXPECT_TRUE(console.contains("Number of Error=3")) << console.utf8();
    EXPECT_TRUE(console.contains("REN \"a b,c=d.djvu\" azbycxd.djvu")) << console.utf8();
    EXPECT_TRUE(console.contains(" Исправленное имя файла:  azbycxd.djvu"_oem)) << console.utf8();
}

TEST_F(VerifyName, AWrongCountOrAnAnswerROrAnUnknownAnswerAsksAgain) {
    const std::string path = book("a b.djvu");
    // Two characters for one error; then "-", an unknown answer and "r";
    // then "_" accepted.
    EXPECT_EQ(verify(path, {"__", "-", "q", "r", "_", "y", ""}), 1);
    EXPECT_TRUE(exists("a_b.djvu"));
    EXPECT_TRUE(console.contains("input the characters=2")) << console.utf8();
    EXPECT_TRUE(console.contains("necessary=1"));
    EXPECT_TRUE(console.contains("Ответ не верен"_oem));
    EXPECT_TRUE(console.contains("\" \" replaced by -")) << console.utf8();
    EXPECT_TRUE(console.contains("\" \" replaced by _"));
}

TEST_F(VerifyName, AnswerSStopsWithoutRenaming) {
    const std::string path = book("a b.djvu");
    std::optional<platform::ExitStatus> stop;
    verify(path, {"_", "s"}, &stop);
    EXPECT_EQ(stop, platform::ExitStatus::ok);
    EXPECT_TRUE(exists("a b.djvu"));
}

TEST_F(VerifyName, CyrillicNameIsTransliteratedWithoutPrintingTheCommand) {
    const std::string path = book("Глава.djvu");
    EXPECT_EQ(verify(path, {""}), 1);
    EXPECT_TRUE(exists("Glava.djvu"));
    EXPECT_FALSE(console.contains("REN"));
    EXPECT_TRUE(console.contains(" ИМЯ ФАЙЛА ПОСЛЕ ТРВНСЛИТЕРАЦИИ:"_oem));
}

TEST_F(VerifyName, BlankAndCyrillicGoThroughReplacementThenTransliteration) {
    const std::string path = book("Глава 1.djvu");
    EXPECT_EQ(verify(path, {"_", "y", ""}), 1);
    EXPECT_TRUE(exists("Glava_1.djvu"));
}

TEST_F(VerifyName, ARenameOntoAnExistingFileIsRefusedAndReportedAsAFailure) {
    const std::string path = book("a b.djvu");
    book("a_b.djvu");
    EXPECT_EQ(verify(path, {"_", "y", ""}), 1);
    EXPECT_TRUE(exists("a b.djvu"));
    EXPECT_EQ(testing::read_bytes(dir.path() / "a_b.djvu"), "book");
    EXPECT_TRUE(console.contains("Failed to rename file"));
    EXPECT_FALSE(console.contains(" Исправленное имя файла:"_oem)) << console.utf8();
}

TEST_F(VerifyName, AReplacementSlashIsRefused) {
    const std::string path = book("a b.djvu");
    EXPECT_EQ(verify(path, {"/", "_", "y", ""}), 1);
    EXPECT_TRUE(exists("a_b.djvu"));
}

TEST_F(VerifyName, ManyIllegalCharactersCanAllBeReplaced) {
    // More than the fifty a console line once held.
    const std::string name = "b" + std::string(60, ' ') + "e.djvu";
    const std::string path = book(name);
    EXPECT_EQ(verify(path, {std::string(60, '_'), "y", ""}), 1);
    EXPECT_TRUE(exists("b" + std::string(60, '_') + "e.djvu"));
}

TEST_F(VerifyName, TheEnDashBringsItsNote) {
    const std::string path = platform::utf8_to_cp1251(dir.file("a")) + "\x96" + "b.djvu";
    testing::write_bytes(platform::fs_path(path), "book");
    EXPECT_EQ(verify(path, {"-", "y", ""}), 1);
    EXPECT_TRUE(exists("a-b.djvu"));
    EXPECT_TRUE(console.contains("Это приводит к ошибкам поиска файлов"_oem));
}

TEST_F(VerifyName, PathLengthLimit) {
    // A path of 254 characters passes; 255 ends the run with the report.
    const std::size_t folder = platform::utf8_to_cp1251(dir.str()).size() + 1;
    const std::string ok_name = std::string(254 - folder - 5, 'a') + ".djvu";
    EXPECT_EQ(verify(platform::utf8_to_cp1251(dir.file(ok_name)), {}), 0);
    const std::string long_name = std::string(255 - folder - 5, 'a') + ".djvu";
    std::optional<platform::ExitStatus> stop;
    verify(platform::utf8_to_cp1251(dir.file(long_name)), {""}, &stop);
    EXPECT_EQ(stop, platform::ExitStatus::error);
    EXPECT_TRUE(console.contains("Path length + The length of the file name=255")) << console.utf8();
}

// The answers to the replacement question in capitals are the same answers:
// "Y" takes the replacement, "R" asks for another, "S" stops with nothing
// renamed.
TEST_F(VerifyName, AnswersInCapitalsAreTheSameAnswers) {
    struct Case {
        std::vector<std::string> answers;
        const char* left;  // the name the file has afterwards
        std::optional<platform::ExitStatus> stop;
    } cases[] = {
        {{"_", "Y", ""}, "a_b.djvu", std::nullopt},
        {{"-", "R", "_", "Y", ""}, "a_b.djvu", std::nullopt},
        {{"_", "S"}, "a b.djvu", platform::ExitStatus::ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers[1]);
        fs::remove(dir.path() / "a_b.djvu");
        const std::string path = book("a b.djvu");
        std::optional<platform::ExitStatus> stop;
        const int result = verify(path, c.answers, &stop);
        EXPECT_EQ(stop, c.stop);
        EXPECT_EQ(result, c.stop ? -1 : 1);
        EXPECT_TRUE(exists(c.left));
        EXPECT_FALSE(console.contains("Ответ не верен"_oem)) << console.utf8();
    }
}

}  // namespace
}  // namespace quillary::frame::test
