#include "dialogs/engine.hpp"

#include <algorithm>
#include <charconv>
#include <map>

#include "dialogs/templates.hpp"
#include "services/print.hpp"
#include "platform/codepage.hpp"
#include "platform/input.hpp"
#include "text/console.hpp"

namespace quillary::dialogs {

using services::cat;

using namespace quillary::literals;

const DialogTemplate* find_template(int id) {
    const auto& all = registry();
    const auto it = all.find(id);
    return it == all.end() ? nullptr : &it->second;
}

void register_template(DialogTemplate dialog) {
    const int id = dialog.id;
    registry().insert_or_assign(id, std::move(dialog));
}

bool Dialog::init(int template_id) {
    const DialogTemplate* tmpl = find_template(template_id);
    if (!tmpl) return false;
    template_id_ = template_id;
    default_button_ = tmpl->default_button;
    title_ = std::string(tmpl->title);
    controls_.clear();
    int group = 0;
    for (const ControlTemplate& c : tmpl->controls) {
        if (c.group) ++group;
        Control control;
        control.layout = c;
        control.group = group;
        control.checked = c.checked;
        control.enabled = c.enabled;
        controls_.push_back(std::move(control));
    }
    open_ = false;
    return true;
}

Dialog::Control* Dialog::find(int id) {
    if (id < 0) return nullptr;
    for (Control& c : controls_)
        if (c.layout.id == id) return &c;
    return nullptr;
}

const Dialog::Control* Dialog::find(int id) const {
    return const_cast<Dialog*>(this)->find(id);
}

bool Dialog::set_checked(int id, bool on) {
    Control* c = find(id);
    if (!c) return false;
    if (on && c->layout.kind == Kind::radio_button) {
        for (Control& other : controls_)
            if (other.layout.kind == Kind::radio_button && other.group == c->group) other.checked = false;
    }
    c->checked = on;
    return true;
}

bool Dialog::set_enabled(int id, bool on) {
    Control* c = find(id);
    if (!c) return false;
    c->enabled = on;
    return true;
}

bool Dialog::set_text(int id, std::string_view text) {
    Control* c = find(id);
    if (!c) return false;
    c->text = std::string(text);
    return true;
}

bool Dialog::get_checked(int id, bool& value) const {
    const Control* c = find(id);
    if (!c) return false;
    value = c->checked;
    return true;
}

bool Dialog::get_text(int id, std::string& value) const {
    const Control* c = find(id);
    if (!c) return false;
    value = c->text;
    return true;
}

bool Dialog::set_callback(int id, Callback callback) {
    Control* c = find(id);
    if (!c) return false;
    c->callback = callback;
    return true;
}

bool Dialog::is_checked(int id) const {
    const Control* c = find(id);
    return c && c->checked;
}

std::string Dialog::text(int id) const {
    const Control* c = find(id);
    return c ? c->text : std::string();
}

void Dialog::release() {
    controls_.clear();
    open_ = false;
}

namespace {

std::string_view kind_word(Kind kind) {
    switch (kind) {
        case Kind::push_button: return "button";
        case Kind::check_box: return "check ";
        case Kind::radio_button: return "radio ";
        case Kind::edit: return "edit  ";
        case Kind::group_box: return "group ";
        case Kind::label: return "label ";
    }
    return "";
}

std::string id_column(int id) {
    std::string s = id < 0 ? std::string("-") : std::to_string(id);
    if (s.size() < 5) s.insert(0, 5 - s.size(), ' ');
    return s;
}

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// A control id written with digits only; -1 otherwise.
int parse_id(std::string_view s) {
    s = trim(s);
    if (s.empty() || s.size() > 9) return -1;
    int id = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), id);
    if (ec != std::errc() || end != s.data() + s.size() || id < 0) return -1;
    return id;
}

}  // namespace

void Dialog::print_control(const Control& c) const {
    std::string line = id_column(c.layout.id);
    line += "  ";
    line += kind_word(c.layout.kind);
    line += ' ';
    switch (c.layout.kind) {
        case Kind::check_box: line += c.checked ? "[x] " : "[ ] "; break;
        case Kind::radio_button: line += c.checked ? "(*) " : "( ) "; break;
        case Kind::edit: line += "[" + c.text + "] "; break;
        default: line += "    "; break;
    }
    if (!c.layout.caption.empty()) {
        line += '"';
        line += c.layout.caption;
        line += '"';
    }
    if (!c.enabled) line += "  (недоступен)"_w;
    text::print_line(line);
}

void Dialog::print_all() const {
    text::print_line("");
    text::print_line(cat("=== ", title_, " ==="));
    for (const Control& c : controls_) print_control(c);
    text::print_line("Строка: номер элемента - щелчок; номер=текст - текст поля; пустая строка - \"Выполнить\"."_w);
}

void Dialog::refuse(std::string_view line, std::string_view reason) const {
    text::print_line(cat("Строка не принята: \""_w, line, "\" - ", reason));
}

void Dialog::click(Control& c) {
    switch (c.layout.kind) {
        case Kind::push_button:
            if (c.callback) {
                c.callback(*this, c.layout.id, CallbackKind::click);
            } else {
                open_ = false;
            }
            return;
        case Kind::check_box:
            c.checked = !c.checked;
            if (c.callback) c.callback(*this, c.layout.id, CallbackKind::click);
            return;
        case Kind::radio_button: {
            const int id = c.layout.id;
            set_checked(id, true);
            if (Control* again = find(id); again && again->callback)
                again->callback(*this, id, CallbackKind::click);
            return;
        }
        default:
            return;
    }
}

bool Dialog::command(std::string_view line) {
    struct Snapshot {
        bool checked, enabled;
        std::string text;
    };
    std::vector<Snapshot> before;
    before.reserve(controls_.size());
    for (const Control& c : controls_) before.push_back({c.checked, c.enabled, c.text});

    const auto eq = line.find('=');
    if (eq != std::string_view::npos) {
        const int id = parse_id(line.substr(0, eq));
        if (id < 0) {
            refuse(line, "нет номера элемента перед \"=\""_w);
            return false;
        }
        Control* c = find(id);
        if (!c) {
            refuse(line, cat("нет элемента "_w, std::to_string(id)));
            return false;
        }
        if (c->layout.kind != Kind::edit) {
            refuse(line, cat(std::to_string(id), " - не поле ввода"_w));
            return false;
        }
        if (!c->enabled) {
            refuse(line, cat("элемент "_w, std::to_string(id), " недоступен"_w));
            return false;
        }
        c->text = std::string(line.substr(eq + 1));
        if (c->callback) c->callback(*this, id, CallbackKind::change);
    } else {
        int id;
        if (trim(line).empty()) {
            id = default_button_;
        } else {
            id = parse_id(line);
            if (id < 0) {
                refuse(line, "ожидается номер элемента, номер=текст или пустая строка"_w);
                return false;
            }
        }
        Control* c = find(id);
        if (!c) {
            refuse(line, cat("нет элемента "_w, std::to_string(id)));
            return false;
        }
        if (c->layout.kind == Kind::edit) {
            refuse(line, cat(std::to_string(id), " - поле ввода: пишите "_w, std::to_string(id), "=текст"_w));
            return false;
        }
        if (c->layout.kind == Kind::group_box || c->layout.kind == Kind::label) {
            refuse(line, cat(std::to_string(id), " - надпись"_w));
            return false;
        }
        if (!c->enabled) {
            refuse(line, cat("элемент "_w, std::to_string(id), " недоступен"_w));
            return false;
        }
        click(*c);
    }
    if (open_) {
        const std::size_t n = std::min(before.size(), controls_.size());
        for (std::size_t i = 0; i < n; ++i) {
            const Control& c = controls_[i];
            if (c.checked != before[i].checked || c.enabled != before[i].enabled || c.text != before[i].text)
                print_control(c);
        }
    }
    return true;
}

void Dialog::show_modal() {
    open_ = true;
    print_all();
    while (open_) command(platform::read_dialog_line(cat("диалог \""_w, title_, "\"")));
}

}  // namespace quillary::dialogs
