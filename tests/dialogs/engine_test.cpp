#include <gtest/gtest.h>

#include "dialogs/engine.hpp"
#include "platform/codepage.hpp"
#include "platform/stop.hpp"
#include "support/support.hpp"

namespace quillary::dialogs {
namespace {

using namespace quillary::literals;
using testing::ConsoleCapture;
using testing::ScriptedAnswers;

// A small dialog of every kind: two radio groups, a check box, an edit, a
// button with a callback, a button without one (closes) and a disabled box.
constexpr int kTest = 9001;

struct Calls {
    std::vector<std::pair<int, CallbackKind>> seen;
    std::vector<bool> box_state_seen;  // the box's state when its callback ran
    std::vector<std::string> texts_seen;
};
Calls calls;

void record(Dialog& d, int id, CallbackKind kind) {
    calls.seen.emplace_back(id, kind);
    calls.box_state_seen.push_back(d.is_checked(id));
    calls.texts_seen.push_back(d.text(id));
}
void other(Dialog&, int id, CallbackKind kind) { calls.seen.emplace_back(-id, kind); }

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls = {};
        register_template({kTest,
                           "Проба"_w,
                           1,
                           {
                               {1, Kind::push_button, "Выполнить"_w},
                               {7, Kind::push_button, "Помощь"_w},
                               {-1, Kind::group_box, "Группа"_w},
                               {10, Kind::radio_button, "a", true, true},
                               {11, Kind::radio_button, "b"},
                               {12, Kind::radio_button, "c"},
                               {20, Kind::radio_button, "x", true},
                               {21, Kind::radio_button, "y"},
                               {30, Kind::check_box, "box"},
                               {31, Kind::check_box, "off", false, false, false},
                               {40, Kind::edit, "edit"},
                           }});
        ASSERT_TRUE(dialog.init(kTest));
    }
    Dialog dialog;
    ConsoleCapture console;
};

TEST_F(EngineTest, MissingTemplateFails) {
    Dialog d;
    EXPECT_FALSE(d.init(424242));
}

TEST_F(EngineTest, SettingARadioButtonClearsOnlyItsGroup) {
    dialog.set_checked(20, true);
    dialog.set_checked(11, true);
    EXPECT_FALSE(dialog.is_checked(10));
    EXPECT_TRUE(dialog.is_checked(11));
    EXPECT_TRUE(dialog.is_checked(20)) << "another group keeps its choice";
    dialog.set_checked(21, true);
    EXPECT_FALSE(dialog.is_checked(20));
    EXPECT_TRUE(dialog.is_checked(11));
}

TEST_F(EngineTest, SettingNeverCallsACallback) {
    for (int id : {10, 11, 30, 40}) dialog.set_callback(id, record);
    dialog.set_checked(11, true);
    dialog.set_checked(30, true);
    dialog.set_enabled(30, false);
    dialog.set_text(40, "x");
    EXPECT_TRUE(calls.seen.empty());
}

TEST_F(EngineTest, GetLeavesTheVariableForAMissingControl) {
    bool b = true;
    std::string t = "keep";
    EXPECT_FALSE(dialog.get_checked(555, b));
    EXPECT_FALSE(dialog.get_text(555, t));
    EXPECT_TRUE(b);
    EXPECT_EQ(t, "keep");
    EXPECT_TRUE(dialog.get_text(40, t));
    EXPECT_EQ(t, "") << "a template edit starts empty";
}

TEST_F(EngineTest, ALaterCallbackReplacesTheEarlierOne) {
    dialog.set_callback(7, record);
    dialog.set_callback(7, other);
    EXPECT_TRUE(dialog.command("7"));
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(calls.seen[0].first, -7);
}

TEST_F(EngineTest, ABoxTogglesBeforeItsCallbackRuns) {
    dialog.set_callback(30, record);
    dialog.command("30");
    dialog.command("30");
    ASSERT_EQ(calls.box_state_seen.size(), 2u);
    EXPECT_TRUE(calls.box_state_seen[0]);
    EXPECT_FALSE(calls.box_state_seen[1]);
    EXPECT_EQ(calls.seen[0].second, CallbackKind::click);
}

TEST_F(EngineTest, ARadioButtonSelectsItselfBeforeItsCallback) {
    dialog.set_callback(12, record);
    dialog.command("12");
    ASSERT_EQ(calls.box_state_seen.size(), 1u);
    EXPECT_TRUE(calls.box_state_seen[0]);
    EXPECT_FALSE(dialog.is_checked(10));
}

TEST_F(EngineTest, AnEditLineIsOneChange) {
    dialog.set_callback(40, record);
    dialog.command("40=12 34");
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(calls.seen[0].second, CallbackKind::change);
    EXPECT_EQ(calls.texts_seen[0], "12 34");
    dialog.command("40=");
    EXPECT_EQ(dialog.text(40), "");
    EXPECT_EQ(calls.seen.size(), 2u);
}

TEST_F(EngineTest, RefusedLinesChangeNothing) {
    dialog.set_callback(30, record);
    dialog.set_callback(31, record);
    dialog.set_callback(40, record);
    struct Case {
        std::string line;
        std::string reason;  // part of the message, UTF-8
    };
    const Case cases[] = {
        {"999", "нет элемента 999"},
        {"31", "элемент 31 недоступен"},
        {"40", "поле ввода"},
        {"30=abc", "не поле ввода"},
        {"x=1", "нет номера элемента"},
        {"hello", "ожидается номер элемента"},
        {"-5", "ожидается номер элемента"},
    };
    for (const Case& c : cases) {
        console.clear();
        EXPECT_FALSE(dialog.command(c.line)) << c.line;
        EXPECT_NE(console.utf8().find(c.reason), std::string::npos) << c.line << "\n" << console.utf8();
    }
    EXPECT_TRUE(calls.seen.empty());
    EXPECT_FALSE(dialog.is_checked(30));
}

TEST_F(EngineTest, DisabledEditIsRefused) {
    dialog.set_enabled(40, false);
    EXPECT_FALSE(dialog.command("40=5"));
    EXPECT_EQ(dialog.text(40), "");
}

TEST_F(EngineTest, ShowRunsLinesUntilAButtonWithoutCallbackCloses) {
    dialog.set_callback(7, record);
    dialog.set_callback(30, record);
    ScriptedAnswers answers({"7", "nonsense", "30", "40=Ёж", ""});
    dialog.show_modal();
    EXPECT_EQ(answers.consumed(), 5u);
    EXPECT_FALSE(dialog.is_open());
    EXPECT_TRUE(dialog.is_checked(30));
    EXPECT_EQ(dialog.text(40), "Ёж"_w) << "dialog text arrives in windows-1251";
    const std::string shown = console.utf8();
    EXPECT_NE(shown.find("=== Проба ==="), std::string::npos);
    EXPECT_NE(shown.find("   31  check  [ ] \"off\"  (недоступен)"), std::string::npos) << shown;
    EXPECT_NE(shown.find("   10  radio  (*) \"a\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("   30  check  [x] \"box\""), std::string::npos) << "a changed control is shown again";
}

TEST_F(EngineTest, EndOfInputInADialogStopsWithStatus2) {
    ScriptedAnswers answers({"30"});
    try {
        dialog.show_modal();
        FAIL() << "no stop";
    } catch (const platform::Stop& stop) {
        EXPECT_EQ(stop.status, platform::ExitStatus::input);
    }
}

}  // namespace
}  // namespace quillary::dialogs
