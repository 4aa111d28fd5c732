// The outline bookmarks.htm and the bracket stack.
#include "html/outline.hpp"

#include <algorithm>
#include <cctype>

#include "html/detail.hpp"
#include "text/colours.hpp"
#include "text/escape.hpp"
#include "html/letters.hpp"
#include "params/parameters.hpp"
#include "text/buffer.hpp"
#include "text/console.hpp"
#include "text/numbers.hpp"
#include "services/state.hpp"

namespace quillary::html {

using namespace quillary::literals;

namespace {

using detail::holds;
using text::right_aligned;

constexpr std::string_view kItemEnd = "</a></li>";

// Text of columns a..b (1-based) of a line, empty when b < a.
std::string columns(std::string_view line, int a, int b) { return b < a ? std::string() : text::piece(line, a, b); }

void write_heading_item(std::string_view title) {
    write_outline_line(outline_item("href=\"\"", title, 255));
}

// Whether the tag at `open` ("<" and its name) breaks the line where it
// stands: the page shows a blank between the words around it.
bool breaks_line(std::string_view title, std::size_t open) {
    std::size_t n = open + 1;
    if (n < title.size() && title[n] == '/') ++n;
    std::size_t end = n;
    while (end < title.size() && std::isalnum(static_cast<unsigned char>(title[end]))) ++end;
    std::string name(title.substr(n, end - n));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name == "br" || name == "p" || name == "div" || name == "li" ||
           (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6');
}

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the text at `at` begins with `word` (lower case), in any case.
bool starts_with_any_case(std::string_view text, std::size_t at, std::string_view word) {
    if (at > text.size() || text.size() - at < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (lower_ascii(text[at + k]) != word[k]) return false;
    return true;
}

// Whether a tag's name (at `at`, after its "<" or "</") is `name`.
bool tag_named(std::string_view text, std::size_t at, std::string_view name) {
    if (!starts_with_any_case(text, at, name)) return false;
    const std::size_t after = at + name.size();
    return after >= text.size() || !std::isalnum(static_cast<unsigned char>(text[after]));
}

// Whether a "<" at `open` begins a tag or a comment: a letter, "/" or "!"
// after it, as a browser reads it.
bool opens_tag(std::string_view text, std::size_t open) {
    if (open + 1 >= text.size()) return false;
    const auto next = static_cast<unsigned char>(text[open + 1]);
    return std::isalpha(next) || next == '/' || next == '!';
}

// The position just past the tag or comment that opens at `open`: a comment
// "<!--" runs to its "-->", a tag to its ">"; one left open runs to the end
// of the line, which the page shows nothing of.
std::size_t tag_end(std::string_view text, std::size_t open) {
    const bool comment = text.substr(open, 4) == "<!--";
    const std::size_t close = comment ? text.find("-->", open + 4) : text.find('>', open + 1);
    if (close == std::string_view::npos) return text.size();
    return close + (comment ? 3 : 1);
}

// The title of a link line as its page shows it. A link line is markup as a
// whole, so every tag in it and every comment shows nothing, or a blank where
// it breaks the line: of "<a href='notes.htm'><!-- draft -->Notes</a>" the
// text before the address and after its quote is "<a " and "><!-- draft
// -->Notes</a>", and the page shows "Notes". The character references stay
// as written: the outline is HTML, and its readers decode them.
std::string shown_link_title(std::string_view title) {
    std::string out;
    out.reserve(title.size());
    std::size_t from = 0;
    for (std::size_t open = title.find('<'); open != std::string_view::npos; open = title.find('<', open + 1)) {
        if (!opens_tag(title, open)) continue;
        out.append(title.substr(from, open - from));
        if (title.substr(open, 4) != "<!--" && breaks_line(title, open)) out += ' ';
        from = tag_end(title, open);
        if (from >= title.size()) break;
        open = from - 1;
    }
    if (from < title.size()) out.append(title.substr(from));
    return out;
}

// Whether a title shows nothing: blanks, hard blanks and no-break spaces,
// written or as references.
bool title_shows_nothing(std::string_view title) {
    for (std::size_t i = 0; i < title.size(); ++i) {
        if (title[i] == '&') {
            bool blank = false;
            for (const std::string_view space : {"&nbsp;", "&#160;", "&#xa0;", "&#xA0;", "&#32;"}) {
                if (title.substr(i, space.size()) == space) {
                    i += space.size() - 1;
                    blank = true;
                    break;
                }
            }
            if (blank) continue;
        }
        if (title[i] != text::kHardBlank && text::shows_to_reader(title[i])) return false;
    }
    return true;
}

// The text of the pictures' "alt" attributes in a piece of a link line, one
// blank between them: what stands for a picture that is the link's only face.
std::string pictures_alt(std::string_view piece) {
    std::string out;
    for (std::size_t open = piece.find('<'); open != std::string_view::npos; open = piece.find('<', open + 1)) {
        if (!tag_named(piece, open + 1, "img")) continue;
        const std::string_view tag = piece.substr(open, tag_end(piece, open) - open);
        for (std::size_t e = tag.find('='); e != std::string_view::npos; e = tag.find('=', e + 1)) {
            std::size_t name_end = e;
            while (name_end > 0 && tag[name_end - 1] == ' ') --name_end;
            if (name_end < 4 || !starts_with_any_case(tag, name_end - 3, "alt") || tag[name_end - 4] != ' ') continue;
            std::size_t v = e + 1;
            while (v < tag.size() && tag[v] == ' ') ++v;
            if (v >= tag.size()) break;
            std::size_t to;
            if (tag[v] == '\'' || tag[v] == '"') {
                const char quote = tag[v++];
                to = tag.find(quote, v);
                if (to == std::string_view::npos) to = tag.size();
            } else {
                for (to = v; to < tag.size() && tag[to] != ' ' && tag[to] != '>'; ++to) {
                }
            }
            const std::string_view alt = tag.substr(v, to - v);
            if (title_shows_nothing(alt)) break;
            if (!out.empty()) out += ' ';
            out.append(alt);
            break;
        }
    }
    return out;
}

// One link of a link line: its attribute and the piece of the line its item
// is titled with.
struct LineLink {
    text::LinkAttribute attribute;
    std::size_t face_from = 0;  // the link's text on the page (0-based, end excluded)
    std::size_t face_to = 0;
    std::size_t from = 0;       // where the link begins in the line (its tag, or its attribute)
    std::size_t to = 0;         // where it ends (past its "</a>", or its attribute)
};

// The "<" of the tag that holds position `at`, npos when `at` stands in text.
std::size_t tag_around(std::string_view line, std::size_t at) {
    const std::size_t open = line.rfind('<', at);
    if (open == std::string_view::npos || !opens_tag(line, open)) return std::string_view::npos;
    const std::size_t close = line.find('>', open);
    return close == std::string_view::npos || close > at ? open : std::string_view::npos;
}

// The links of a line in order. A link inside an anchor's tag ("<a ...>")
// shows the anchor's text, up to its "</a>"; any other is the line's text
// around it.
std::vector<LineLink> line_links(std::string_view line) {
    std::vector<LineLink> links;
    for (text::LinkSearch s = text::find_link_attribute(line); s.found;
         s = text::find_link_attribute(line, s.attribute.end)) {
        LineLink link;
        link.attribute = s.attribute;
        link.from = s.attribute.start;
        link.to = s.attribute.end;
        const std::size_t open = tag_around(line, s.attribute.start);
        if (open != std::string_view::npos && tag_named(line, open + 1, "a")) {
            link.from = open;
            link.face_from = std::min(tag_end(line, open), line.size());
            std::size_t close = link.face_from;
            while ((close = line.find("</", close)) != std::string_view::npos && !tag_named(line, close + 2, "a"))
                ++close;
            link.face_to = close == std::string_view::npos ? line.size() : close;
            link.to = close == std::string_view::npos ? line.size() : tag_end(line, close);
        } else {
            link.face_from = link.face_to = s.attribute.start;
        }
        if (!links.empty() && link.from < links.back().to) {
            // An anchor that is not closed before the next one ends there.
            LineLink& previous = links.back();
            previous.face_to = std::min(previous.face_to, link.from);
            previous.to = std::min(previous.to, link.from);
        }
        links.push_back(link);
    }
    return links;
}

// A text line with its blanks as blanks ("~" carries one) and its double
// quotes as apostrophes (a link line's title keeps them, `keep_quotes`), the
// brackets of a linked text blanked: every character stays in its column.
[[gnu::always_inline]] inline std::string title_columns(std::string_view current_text_line, bool keep_quotes = false) {
    std::string t(current_text_line);
    for (char& c : t) {
        if (c == '~') c = ' ';
        else if (c == '"' && !keep_quotes) c = '\'';
    }
    // The brackets of a linked text: the page shows its name as a link.
    for (std::size_t p = t.find("{=="); p != std::string::npos; p = t.find("{==", p)) {
        const std::size_t q = t.find("==}", p + 3);
        if (q == std::string::npos) break;
        t.replace(p, 3, 3, ' ');
        t.replace(q, 3, 3, ' ');
        p = q + 3;
    }
    return t;
}

// Blanks the first character of code 0 and the four after it.
inline void blank_first_nul(std::string& t) {
    if (const std::size_t p = t.find('\0'); p != std::string::npos) t.replace(p, std::min<std::size_t>(5, t.size() - p), std::min<std::size_t>(5, t.size() - p), ' ');
}

}  // namespace

// ---- the bracket stack -------------------------------------------------------

void EE_STECK(int n) {
    BracketStack& s = state().bracket_stack;
    s.top = 0;
    s.size = std::clamp(n, 0, BracketStack::kCapacity);
    s.entries.fill(0);
}

int STCPSH(int value) {
    BracketStack& s = state().bracket_stack;
    if (s.top >= s.size) {
        text::print_straight("EE_STACK: STACK OVERFLOW" + right_aligned(s.top, 12) + right_aligned(s.size, 12));
        return 1;
    }
    s.entries[static_cast<std::size_t>(s.top)] = value;
    ++s.top;
    return 0;
}

int STCPOP(int& value) {
    BracketStack& s = state().bracket_stack;
    if (s.top <= 0) {
        text::TYPE_OEM("Закрывающих блок структурных скобок \"// ]\"  больше , чем  открывающих \"// [\", "_w, 78);
        text::TYPE_OEM("", 78);
        text::COLOR_PRINT_CONSOLE(0, text::kWarningColour);
        if (params::book().contents_text())
            text::TYPE_OEM("Нарушен баланс структурных скобок \"// [\", \"// ]\" в файле ОГЛАВЛЕНИЯ."_w, 78);
        else
            text::TYPE_OEM("Нарушен баланс структурных скобок \"// [\", \"// ]\" в файле INDEX."_w, 78);
        text::COLOR_PRINT_CONSOLE(0, text::kNormalColour);
        return 1;
    }
    --s.top;
    value = s.entries[static_cast<std::size_t>(s.top)];
    return 0;
}

// ---- titles -------------------------------------------------------------------

void B_DELETE_TEG(std::string& line, int length) {
    line.resize(static_cast<std::size_t>(std::max(length, 0)), ' ');
    // A tag holds one "<", its first character, so no two tags overlap and
    // blanking one never makes or breaks another: one pass over the line's
    // "<" blanks the first occurrence of each.
    static constexpr std::string_view kTags[] = {"<b>",  "<i>",  "</b>", "</i>",  "<h4>",  "<h5>",
                                                 "<br>", "<h6>", "</h4>", "</h5>", "</h6>"};
    unsigned blanked = 0;
    for (std::size_t p = line.find('<'); p != std::string::npos; p = line.find('<', p + 1)) {
        for (unsigned k = 0; k < std::size(kTags); ++k) {
            const std::string_view tag = kTags[k];
            if ((blanked & (1U << k)) != 0 || line.compare(p, tag.size(), tag) != 0) continue;
            line.replace(p, tag.size(), tag.size(), ' ');
            blanked |= 1U << k;
            break;
        }
    }
}

std::string outline_title_line(std::string_view current_text_line) {
    std::string t = title_columns(current_text_line);
    B_DELETE_TEG(t, static_cast<int>(t.size()));
    blank_first_nul(t);
    if (const std::size_t p = t.find("<br>"); p != std::string::npos) t.replace(p, std::min<std::size_t>(5, t.size() - p), std::min<std::size_t>(5, t.size() - p), ' ');
    return t;
}

// ---- the file -----------------------------------------------------------------

void open_outline() {
    GeneratorState& g = state();
    if (g.outline_open) return;
    g.outline.open("bookmarks.htm");
    g.outline_open = true;
    write_outline_line("<html>");
    write_outline_line("<TITLE>File for subroutineBookmarks-1.0  </TITLE>");
    write_outline_line("<head>");
    write_outline_line("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
    write_outline_line("</head>");
    write_outline_line("<body bgcolor=#EFFFE2 text=\"#000000\" >");
}

void write_outline_line(std::string_view text) { state().outline.write_plain(text::used(text)); }

char level_digit(int depth) { return depth >= 0 && depth <= 9 ? static_cast<char>('0' + depth) : '*'; }

void open_outline_list() {
    GeneratorState& g = state();
    ++g.outline_depth;
    STCPSH(g.outline_depth);
    write_outline_line(std::string("<ul> ") + level_digit(g.outline_depth));
}

void close_outline_list() {
    GeneratorState& g = state();
    --g.outline_depth;
    int popped = 0;
    STCPOP(popped);
    write_outline_line(std::string("</ul> ") + level_digit(g.outline_depth));
}

bool on_second_contents_pass() { return state().content_pass == 2 && params::book().contents_text(); }

bool write_index_headings(std::string_view text_path, bool letter_file) {
    GeneratorState& g = state();
    const params::BookParameters& b = params::book();
    const bool per_letter = letter_file && (b.document_type == params::DocumentType::letter_set ||
                                            services::state().bookmark_composition == 3);
    const bool single_file = !letter_file && b.document_type == params::DocumentType::index_file;
    // A linked text, or an index of no known kind: no headings.
    if (!per_letter && !single_file) return false;
    const params::IndexCharset charset = b.index_charset;
    const auto english = [] { write_outline_line("<li> <a href=\"\">    SUBJECT INDEX</a></li>"); };
    const auto russian = [] { write_outline_line("<li> <a href=\"\">    ПРЕДМЕТНЫЙ УКАЗАТЕЛЬ</a></li>"_w); };
    const auto letter_item = [&] {
        write_outline_line(std::string("<li> <a href=\"\">") + g.index_letter + "</a></li>");
    };

    if (per_letter) g.index_letter = B_ALPHABET(text_path);
    if (g.index_heading_phase == 0) {
        if (!g.index_heading_started) {
            g.index_heading_started = true;
            if (per_letter && charset == params::IndexCharset::all) {
                english();
                open_outline_list();
            }
            if (single_file) {
                if (charset == params::IndexCharset::eng) {
                    english();
                } else if (charset == params::IndexCharset::rus) {
                    russian();
                } else if (charset == params::IndexCharset::all) {
                    russian();
                    open_outline_list();
                    english();
                }
                open_outline_list();
            }
            if (per_letter) {
                if (charset == params::IndexCharset::eng) english();
                else if (charset == params::IndexCharset::rus) russian();
                open_outline_list();
            }
        }
        if (per_letter) {
            letter_item();
            open_outline_list();
        }
    } else if (per_letter) {
        if (!g.index_heading_started) {
            g.index_heading_started = true;
            close_outline_list();
            russian();
            open_outline_list();
        }
        letter_item();
        open_outline_list();
    }
    if (per_letter && g.index_letter == 'Z') {
        g.index_heading_started = false;
        g.index_heading_phase = 1;
    }
    return per_letter;
}

void write_page_item(std::string_view address, std::string_view page, std::string_view title) {
    // The reader sees a hard blank as the page shows it, a blank; most
    // titles hold none and are taken as they are.
    std::string shown;
    if (title.find(text::kHardBlank) != std::string_view::npos) {
        shown = text::shown_hard_blanks(title);
        title = shown;
    }
    // One line of the outline after another: the item's storage is reused.
    static std::string item;
    item.assign("<li><a href=\"");
    item += address;
    item += '#';
    item += page;
    item += "\">";
    constexpr std::size_t kRoom = 255;
    const std::size_t fixed = item.size() + kItemEnd.size();
    text::append_text_angles_escaped(item, title.substr(0, fixed >= kRoom ? 0 : std::min(title.size(), kRoom - fixed)));
    item += kItemEnd;
    write_outline_line(item);
}

bool write_link_item(std::string_view current_text_line) {
    // Most lines hold no "=" at all: one scan decides.
    if (!text::holds_link_attribute(current_text_line)) return false;
    // The tags are left whole here: the title drops them as the page does.
    std::string line = title_columns(current_text_line, true);
    blank_first_nul(line);
    const std::string_view t = text::used(line);
    const std::vector<LineLink> links = line_links(t);
    if (links.empty()) return false;
    for (std::size_t k = 0; k < links.size(); ++k) {
        const LineLink& link = links[k];
        const std::string_view address = link.attribute.address(t);
        // The piece of the line the item is titled with: the whole line but the
        // address when the line holds one link; else the anchor's text, or for
        // an address outside an anchor the text around it up to its neighbours.
        std::string piece;
        if (links.size() == 1) {
            piece.assign(t.substr(0, link.attribute.start));
            piece.append(t.substr(link.attribute.end));
        } else if (link.face_to > link.face_from) {
            piece.assign(t.substr(link.face_from, link.face_to - link.face_from));
        } else {
            const std::size_t before = k == 0 ? 0 : links[k - 1].to;
            const std::size_t after = k + 1 == links.size() ? t.size() : links[k + 1].from;
            piece.assign(t.substr(before, link.attribute.start - std::min(before, link.attribute.start)));
            if (after > link.attribute.end) piece.append(t.substr(link.attribute.end, after - link.attribute.end));
        }
        std::string title = shown_link_title(piece);
        // A link that shows a picture alone is titled with the picture's text,
        // else with its address.
        if (title_shows_nothing(title)) title = pictures_alt(piece);
        if (title_shows_nothing(title)) title = address;
        if (address.empty()) {
            write_heading_item(title);
            continue;
        }
        // The attribute in the forms the outline's readers take: in capitals
        // as typed so, else in small letters; the address between double
        // quotes, one of its own escaped.
        std::string attribute = t.substr(link.attribute.start, 4) == "HREF" ? "HREF=\"" : "href=\"";
        for (const char c : address) {
            if (c == '"') attribute += "%22";
            else attribute += c;
        }
        attribute += '"';
        write_outline_line(outline_item(attribute, title, 455));
        ++state().address_item_count;
    }
    return true;
}

std::string outline_item(std::string_view attribute, std::string_view title_text, std::size_t room) {
    std::string shown;
    std::string_view title = title_text;
    if (title.find(text::kHardBlank) != std::string_view::npos) {
        shown = text::shown_hard_blanks(title_text);
        title = shown;
    }
    std::string head;
    head.reserve(attribute.size() + title.size() + 17);
    head += "<li><a ";
    head += attribute;
    head += '>';
    const std::size_t fixed = head.size() + kItemEnd.size();
    const std::size_t keep = fixed >= room ? 0 : std::min(title.size(), room - fixed);
    text::append_text_angles_escaped(head, title.substr(0, keep));
    head.append(kItemEnd);
    return head;
}

// ---- items of text lines -----------------------------------------------------

void write_line_item(std::string_view current_text_line, const LineReferences& refs) {
    const GeneratorState& g = state();
    const params::BookParameters& b = params::book();
    std::string t = outline_title_line(current_text_line);
    // A line that shows nothing (blanks, tabs, hard blanks) is no item.
    if (text::shows_nothing(t) || on_second_contents_pass() || !b.makes_outline()) return;
    if (write_link_item(current_text_line)) return;

    std::replace(t.begin(), t.end(), '~', ' ');
    B_DELETE_TEG(t, static_cast<int>(t.size()));
    const int length = text::used_length(t);
    const DigitRuns& rows = refs.candidates;
    const std::size_t n = refs.marks.size();

    if (rows.size() > 1 && n > 1) {
        // The first number closes the line's own item; the others follow in a sub-list.
        const auto item = [&](std::size_t k, const std::string& title) {
            const std::optional<std::string>& page = refs.mark_pages[k];
            if (page) write_page_item("", *page, title);
            else write_heading_item(title);
        };
        const auto row = [&](std::size_t k) { return rows[static_cast<std::size_t>(refs.marks[k] - 1)]; };
        item(0, columns(t, 1, row(0).last));
        open_outline_list();
        for (std::size_t k = 1; k < n; ++k) {
            const text::DigitRun r = row(k);
            const int start = r.first - 1;
            const int end = k + 1 == n && b.contents_text() ? length : r.last;
            std::string title;
            if (b.contents_text()) title = columns(t, row(k - 1).last + 1, r.first - 1);
            title += columns(t, start, end);
            item(k, title);
        }
        close_outline_list();
        return;
    }
    if (holds(t, "[==")) return;
    const std::string title = columns(t, 1, length);
    // Only a line that got its own link carries a page.
    const bool linked = n == 1 && refs.mark_pages.size() == 1 && refs.mark_pages[0].has_value();
    if (rows.empty() || !linked) write_heading_item(title);
    else write_page_item("", g.file_page_text, title);
}

}  // namespace quillary::html
