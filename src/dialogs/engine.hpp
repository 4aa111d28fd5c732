#pragma once
// The dialog engine: modal dialogs built from templates, with the operations
// the dialog routines use (initialise, set and get a check state or a text,
// enable, attach a callback, show, release).
//
// Shown, a dialog prints its title and its controls, then reads command
// lines from the one input channel until it closes:
//   ID       clicks the control (push button, check box, radio button);
//   ID=text  sets the text of edit control ID, as one change;
//   (empty)  clicks the dialog's "Выполнить" button;
// anything else is refused with a reason and the dialog waits for the next
// line. After each accepted line the controls that changed are printed.

#include <string>
#include <string_view>
#include <vector>

namespace quillary::dialogs {

enum class Kind { push_button, check_box, radio_button, edit, group_box, label };

// A control of a template. Group boxes and labels have no id (-1).
struct ControlTemplate {
    int id = -1;
    Kind kind = Kind::label;
    std::string_view caption;  // windows-1251
    bool group = false;        // starts a new radio group
    bool checked = false;      // starting check state
    bool enabled = true;       // starting enabled flag
};

struct DialogTemplate {
    int id = 0;
    std::string_view title;  // windows-1251
    int default_button = 1;  // the "Выполнить" button an empty line clicks
    std::vector<ControlTemplate> controls;
};

// The template with that id, or nullptr.
const DialogTemplate* find_template(int id);
// Adds (or replaces) a template; areas whose dialogs are their own use it.
void register_template(DialogTemplate dialog);

enum class CallbackKind { click, change };

class Dialog;
using Callback = void (*)(Dialog& dialog, int id, CallbackKind kind);

class Dialog {
public:
    // False when no template has that id.
    bool init(int template_id);
    int template_id() const { return template_id_; }
    const std::string& title() const { return title_; }

    // Setting a radio button clears the others of its group; nothing here
    // calls a callback. Each returns false for an id the dialog lacks.
    bool set_checked(int id, bool on);
    bool set_enabled(int id, bool on);
    bool set_text(int id, std::string_view text);
    // Leave the variable unchanged for an id the dialog lacks.
    bool get_checked(int id, bool& value) const;
    bool get_text(int id, std::string& value) const;
    // A later attachment replaces an earlier one.
    bool set_callback(int id, Callback callback);

    // Shows the dialog and runs its command lines until it closes.
    void show_modal();
    // Closes the dialog after the current command (a callback may ask).
    void close() { open_ = false; }
    void release();

    // The state a test or the display reads.
    bool is_checked(int id) const;
    std::string text(int id) const;

    // Carries out one command line as show_modal() does; false when the
    // line was refused. Public so that the engine can be tested line by line.
    bool command(std::string_view line);
    bool is_open() const { return open_; }

private:
    struct Control {
        ControlTemplate layout;
        int group = 0;
        bool checked = false;
        bool enabled = true;
        std::string text;
        Callback callback = nullptr;
    };
    Control* find(int id);
    const Control* find(int id) const;
    void click(Control& control);
    void print_all() const;
    void print_control(const Control& control) const;
    void refuse(std::string_view line, std::string_view reason) const;

    int template_id_ = 0;
    int default_button_ = 1;
    std::string title_;
    std::vector<Control> controls_;
    bool open_ = false;
};

}  // namespace quillary::dialogs
