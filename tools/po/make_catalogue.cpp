// make_catalogue: a language's texts from its gettext file (po/LL.po) into
// the catalogue the game reads at start-up (LL.mo), and the check that
// every text the game's code draws has its translation there.
//
//   make_catalogue PO MO             write the catalogue; the written bytes
//                                    are read back with the game's reader
//   make_catalogue --check PO DIR... every translate("...") and
//                                    to_translate("...") text and every first
//                                    form of plural_form(n, "...", ...) in
//                                    DIR's .cpp and .h files is translated
//
// The .po grammar taken: lines apart by LF (a CR before it is dropped);
// '#' lines are comments, and a "#," line naming `fuzzy` marks the entry
// after it as not yet translated; an entry is `msgid`, an optional
// `msgid_plural`, then `msgstr` or `msgstr[0]`, `msgstr[1]`, ... in order,
// each followed by a string in double quotes, and lines holding only a
// string continue the string before them. Escapes: \n \t \" \\. Failure
// rules: anything else (msgctxt too: the game's texts need no context), a
// repeated msgid, and a translation whose printf conversions differ from
// its source text's stop the tool with the file's name and line and exit
// status 1, writing nothing. Fuzzy and untranslated entries are left out,
// so the game draws those texts in Polish.
#include "common/catalogue.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

struct PoEntry {
    std::string source;             // msgid
    std::string source_plural;      // msgid_plural; empty when not counted
    std::vector<std::string> forms; // msgstr, or msgstr[0], msgstr[1], ...
    bool fuzzy = false;
    int line = 0; // where its msgid stands
};

static bool fail_at(const std::string &file, int line, const std::string &why)
{
    std::fprintf(stderr, "make_catalogue: %s:%d: %s\n", file.c_str(), line,
                 why.c_str());
    return false;
}

static bool read_whole(const std::string &name, std::string *bytes)
{
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    *bytes = all.str();
    return true;
}

// A double-quoted string starting at `at`, escapes resolved; `at` moves
// past it.
static bool read_quoted(const std::string &line, size_t *at, std::string *out)
{
    size_t i = *at;
    if (i >= line.size() || line[i] != '"') return false;
    for (i++; i < line.size() && line[i] != '"'; i++) {
        char ch = line[i];
        if (ch == '\\') {
            if (++i >= line.size()) return false;
            const char *from = "nt\"\\", *to = "\n\t\"\\";
            const char *known = std::strchr(from, line[i]);
            if (!known || !*known) return false;
            ch = to[known - from];
        }
        *out += ch;
    }
    if (i >= line.size()) return false;
    *at = i + 1;
    return true;
}

static bool only_spaces_from(const std::string &line, size_t at)
{
    return line.find_first_not_of(" \t", at) == std::string::npos;
}

static bool read_po(const std::string &file, const std::string &bytes,
                    std::vector<PoEntry> *entries)
{
    std::istringstream lines(bytes);
    std::string line;
    int number = 0;
    bool fuzzy_next = false;
    std::string *open = nullptr; // the string a continuation adds to
    while (std::getline(lines, line)) {
        number++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (only_spaces_from(line, 0)) {
            open = nullptr;
            continue;
        }
        if (line[0] == '#') {
            if (line.compare(0, 2, "#,") == 0 &&
                line.find("fuzzy") != std::string::npos)
                fuzzy_next = true;
            open = nullptr;
            continue;
        }
        size_t at = 0;
        if (line[0] == '"') {
            if (!open) return fail_at(file, number, "a string with no keyword");
            if (!read_quoted(line, &at, open) || !only_spaces_from(line, at))
                return fail_at(file, number, "a broken string");
            continue;
        }
        size_t space = line.find_first_of(" \t");
        std::string keyword = line.substr(0, space);
        at = line.find('"', space == std::string::npos ? line.size() : space);
        if (at == std::string::npos ||
            !only_spaces_from(line.substr(0, at), space))
            return fail_at(file, number, "a keyword without its string");
        std::string text;
        if (!read_quoted(line, &at, &text) || !only_spaces_from(line, at))
            return fail_at(file, number, "a broken string");

        PoEntry *last = entries->empty() ? nullptr : &entries->back();
        if (keyword == "msgid") {
            if (last && last->forms.empty())
                return fail_at(file, number,
                               "msgid without a msgstr before it");
            entries->push_back(PoEntry());
            entries->back().fuzzy = fuzzy_next;
            entries->back().line = number;
            fuzzy_next = false;
            open = &entries->back().source;
        } else if (keyword == "msgid_plural" && last && last->forms.empty() &&
                   last->source_plural.empty()) {
            open = &last->source_plural;
        } else if (keyword == "msgstr" && last && last->forms.empty() &&
                   last->source_plural.empty()) {
            last->forms.push_back("");
            open = &last->forms.back();
        } else if (keyword.compare(0, 7, "msgstr[") == 0 && last &&
                   !last->source_plural.empty() &&
                   keyword ==
                       "msgstr[" + std::to_string(last->forms.size()) + "]") {
            last->forms.push_back("");
            open = &last->forms.back();
        } else {
            return fail_at(file, number, "unexpected '" + keyword + "'");
        }
        *open = text;
    }
    if (!entries->empty() && entries->back().forms.empty())
        return fail_at(file, number, "the last msgid has no msgstr");
    return true;
}

// The entries the catalogue keeps: translated, not fuzzy, checked.
static bool choose_entries(const std::string &file,
                           std::vector<PoEntry> *entries)
{
    std::vector<PoEntry> kept;
    for (const PoEntry &e : *entries) {
        for (const PoEntry &k : kept)
            if (k.source == e.source)
                return fail_at(file, e.line, "\"" + e.source + "\" again");
        bool translated = !e.fuzzy;
        for (const std::string &form : e.forms) {
            translated = translated && !form.empty();
            if (!e.source.empty() &&
                list_conversions(form) != list_conversions(e.source))
                return fail_at(file, e.line,
                               "the translation of \"" + e.source +
                                   "\" takes other printf arguments");
        }
        if (translated) kept.push_back(e);
    }
    *entries = kept;
    return true;
}

static void put_word(std::string *out, uint32_t word)
{
    for (int i = 0; i < 4; i++) out->push_back((char)(word >> (8 * i) & 0xff));
}

// The GNU catalogue layout, little-endian, sorted by source text, with an
// empty hash table (the game reads every entry anyway).
static std::string format_mo(std::vector<PoEntry> entries)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const PoEntry &e : entries) {
        std::string source = e.source, translation;
        if (!e.source_plural.empty())
            source += std::string(1, '\0') + e.source_plural;
        for (size_t i = 0; i < e.forms.size(); i++)
            translation += (i ? std::string(1, '\0') : "") + e.forms[i];
        pairs.push_back({source, translation});
    }
    std::sort(pairs.begin(), pairs.end());
    const uint32_t count = (uint32_t)pairs.size();
    const uint32_t sources = 28, translations = sources + 8 * count;
    uint32_t at = translations + 8 * count;
    std::string head, tables[2], strings;
    put_word(&head, 0x950412de);
    for (uint32_t word : {0u, count, sources, translations, 0u, at})
        put_word(&head, word);
    for (int side = 0; side < 2; side++) {
        for (const auto &p : pairs) {
            const std::string &text = side == 0 ? p.first : p.second;
            put_word(&tables[side], (uint32_t)text.size());
            put_word(&tables[side], at + (uint32_t)strings.size());
            strings += text;
            strings.push_back('\0');
        }
    }
    return head + tables[0] + tables[1] + strings;
}

static int make_catalogue(const std::string &po, const std::string &mo)
{
    std::string bytes;
    std::vector<PoEntry> entries;
    if (!read_whole(po, &bytes)) return fail_at(po, 0, "cannot read"), 1;
    if (!read_po(po, bytes, &entries) || !choose_entries(po, &entries))
        return 1;
    std::string out = format_mo(entries);
    Catalogue check;
    if (!read_catalogue(out, &check))
        return fail_at(po, 0, "the game would not read this catalogue"), 1;
    std::string beside = mo + ".new";
    {
        std::ofstream file(beside, std::ios::binary);
        file.write(out.data(), (std::streamsize)out.size());
        if (!file.flush()) return fail_at(mo, 0, "cannot write"), 1;
    }
    std::error_code error;
    std::filesystem::rename(beside, mo, error);
    if (error) return fail_at(mo, 0, "cannot write"), 1;
    return 0;
}

// A C string literal (and any literals right after it, which C joins)
// starting at `at`.
static bool read_literal(const std::string &code, size_t at, std::string *text)
{
    text->clear();
    while (at < code.size() && code[at] == '"') {
        for (at++; at < code.size() && code[at] != '"'; at++) {
            char ch = code[at];
            if (ch == '\\' && at + 1 < code.size()) {
                ch = code[++at];
                if (ch == 'n')
                    ch = '\n';
                else if (ch == 't')
                    ch = '\t';
            }
            *text += ch;
        }
        at = code.find_first_not_of(" \t\r\n", at + 1);
    }
    return !text->empty();
}

struct Needed {
    std::string text;
    bool counted;
    std::string where;
};

// The texts one source file asks for: the argument of translate and of
// to_translate (a table's text, translated where it is drawn), and the
// first Polish form of a counted word, when they are written as literals.
static void find_needed(const std::string &path, const std::string &code,
                        std::vector<Needed> *needed)
{
    for (const char *call : {"translate(", "to_translate(", "plural_form("}) {
        bool counted = call[0] == 'p';
        for (size_t at = code.find(call); at != std::string::npos;
             at = code.find(call, at + 1)) {
            if (at > 0 && (std::isalnum((unsigned char)code[at - 1]) ||
                           code[at - 1] == '_'))
                continue;
            size_t arg = at + std::strlen(call);
            // A counted word's first form, when it is a literal itself;
            // forms passed through translate are found as its texts.
            if (counted) {
                size_t comma = code.find_first_of(",;", arg);
                if (comma == std::string::npos || code[comma] != ',') continue;
                arg = comma + 1;
            }
            arg = code.find_first_not_of(" \t\r\n", arg);
            std::string text;
            if (arg == std::string::npos || !read_literal(code, arg, &text))
                continue;
            int line = 1 + (int)std::count(code.begin(),
                                           code.begin() + (long)at, '\n');
            needed->push_back(
                {text, counted, path + ":" + std::to_string(line)});
        }
    }
}

static int check_sources(const std::string &po, int count, char **dirs)
{
    std::string bytes;
    std::vector<PoEntry> entries;
    if (!read_whole(po, &bytes)) return fail_at(po, 0, "cannot read"), 1;
    if (!read_po(po, bytes, &entries) || !choose_entries(po, &entries))
        return 1;
    std::vector<Needed> needed;
    for (int d = 0; d < count; d++) {
        for (const auto &f :
             std::filesystem::recursive_directory_iterator(dirs[d])) {
            std::string ext = f.path().extension().string();
            if (!f.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            std::string code;
            if (read_whole(f.path().string(), &code))
                find_needed(f.path().string(), code, &needed);
        }
    }
    int missing = 0;
    for (const Needed &n : needed) {
        bool found = false;
        for (const PoEntry &e : entries)
            found = found || (e.source == n.text &&
                              (!n.counted || !e.source_plural.empty()));
        if (found) continue;
        std::fprintf(stderr, "%s: \"%s\" has no %s in %s\n", n.where.c_str(),
                     n.text.c_str(),
                     n.counted ? "counted forms" : "translation", po.c_str());
        missing++;
    }
    std::printf("%zu texts in the code, %d without a translation in %s\n",
                needed.size(), missing, po.c_str());
    return missing ? 1 : 0;
}

int main(int argc, char **argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--check") == 0)
        return check_sources(argv[2], argc - 3, argv + 3);
    if (argc == 3) return make_catalogue(argv[1], argv[2]);
    std::fprintf(stderr, "usage: make_catalogue PO MO\n"
                         "       make_catalogue --check PO DIR...\n");
    return 2;
}
