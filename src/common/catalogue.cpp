// A language's catalogue and its plural rules, shared by the game (which
// reads LL.mo at start-up) and by tools/po/make_catalogue (which reads
// back what it writes): no Allegro, so the tool links the library alone.
//
// The reader takes the GNU message catalogue format:
//   - a header of seven 32-bit words in the file's byte order: the magic
//     0x950412de (which also gives the order), the revision (major 0),
//     the number of entries N, the offsets of the table of source texts
//     and of the table of translations, and the hash table's size and
//     offset (the hash table is not used: the entries are read whole);
//   - each table holds N pairs of words, a text's length and offset; the
//     text lies inside the file and ends in a NUL just past its length;
//   - a source text "a\0b" is a counted word: its first form is the key,
//     and the translation holds the language's forms apart by NULs;
//   - the entry whose source text is empty is the header; its line
//     "Plural-Forms: nplurals=K; plural=EXPR;" gives the number of forms
//     and the C expression in n that picks one (n != 1 when it is absent).
// Failure rules: a catalogue that breaks any of these, repeats a source
// text, has a translation whose printf conversions differ from its source
// text's, a plural rule that cannot be read, or a counted word without its
// K forms is refused as a whole (read_catalogue is false); what the game
// then does is shell/texts.cpp's.
#include "catalogue.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

static const uint32_t CATALOGUE_MAGIC = 0x950412de;
static const uint32_t CATALOGUE_MAGIC_SWAPPED = 0xde120495;
static const size_t CATALOGUE_HEADER_WORDS = 7;
static const int MOST_PLURAL_FORMS = 6; // Arabic has six

// ---------------------------------------------------------------------------
// Plural rules: a C expression in n (gettext's Plural-Forms), read by
// recursive descent and evaluated as it is read. Grammar, lowest first:
// ?:, ||, &&, == !=, < > <= >=, + -, * / %, unary !, then n, a number or
// a bracketed expression. Division by zero and anything else not in the
// grammar make the rule unreadable.
// ---------------------------------------------------------------------------

struct RuleReader {
    const char *at;
    unsigned long n;
    bool ok;
    int depth; // brackets and conditionals open, bounded for the stack
};

static const int DEEPEST_RULE = 64;

static void skip_spaces(RuleReader &r)
{
    while (*r.at == ' ' || *r.at == '\t') r.at++;
}

static bool take(RuleReader &r, const char *token)
{
    skip_spaces(r);
    size_t len = std::strlen(token);
    if (std::strncmp(r.at, token, len) != 0) return false;
    // "<" must not take the start of "<=", nor "!" the start of "!=".
    if (len == 1 && std::strchr("<>!", token[0]) && r.at[1] == '=')
        return false;
    r.at += len;
    return true;
}

static unsigned long read_conditional(RuleReader &r);

static unsigned long read_primary(RuleReader &r)
{
    skip_spaces(r);
    if (*r.at == 'n') {
        r.at++;
        return r.n;
    }
    if (std::isdigit((unsigned char)*r.at)) {
        unsigned long value = 0;
        while (std::isdigit((unsigned char)*r.at) && value < 1000000)
            value = value * 10 + (unsigned long)(*r.at++ - '0');
        return value;
    }
    if (take(r, "(")) {
        if (++r.depth > DEEPEST_RULE) {
            r.ok = false;
            return 0;
        }
        unsigned long value = read_conditional(r);
        if (!take(r, ")")) r.ok = false;
        r.depth--;
        return value;
    }
    r.ok = false;
    return 0;
}

static unsigned long read_unary(RuleReader &r)
{
    int nots = 0;
    while (take(r, "!")) nots++;
    unsigned long value = read_primary(r);
    return nots == 0 ? value : (nots % 2 == 1 ? !value : !!value);
}

static unsigned long read_product(RuleReader &r)
{
    unsigned long value = read_unary(r);
    for (;;) {
        if (take(r, "*")) {
            value *= read_unary(r);
        } else if (take(r, "/") || take(r, "%")) {
            bool modulo = r.at[-1] == '%'; // the token just taken
            unsigned long by = read_unary(r);
            if (by == 0) {
                r.ok = false;
                return 0;
            }
            value = modulo ? value % by : value / by;
        } else {
            return value;
        }
    }
}

static unsigned long read_sum(RuleReader &r)
{
    unsigned long value = read_product(r);
    for (;;) {
        if (take(r, "+"))
            value += read_product(r);
        else if (take(r, "-"))
            value -= read_product(r);
        else
            return value;
    }
}

static unsigned long read_comparison(RuleReader &r)
{
    unsigned long value = read_sum(r);
    for (;;) {
        if (take(r, "<="))
            value = value <= read_sum(r);
        else if (take(r, ">="))
            value = value >= read_sum(r);
        else if (take(r, "<"))
            value = value < read_sum(r);
        else if (take(r, ">"))
            value = value > read_sum(r);
        else
            return value;
    }
}

static unsigned long read_equality(RuleReader &r)
{
    unsigned long value = read_comparison(r);
    for (;;) {
        if (take(r, "=="))
            value = value == read_comparison(r);
        else if (take(r, "!="))
            value = value != read_comparison(r);
        else
            return value;
    }
}

static unsigned long read_and(RuleReader &r)
{
    unsigned long value = read_equality(r);
    while (take(r, "&&")) {
        unsigned long right = read_equality(r);
        value = value && right;
    }
    return value;
}

static unsigned long read_or(RuleReader &r)
{
    unsigned long value = read_and(r);
    while (take(r, "||")) {
        unsigned long right = read_and(r);
        value = value || right;
    }
    return value;
}

static unsigned long read_conditional(RuleReader &r)
{
    unsigned long condition = read_or(r);
    if (!r.ok || !take(r, "?")) return condition;
    if (++r.depth > DEEPEST_RULE) {
        r.ok = false;
        return 0;
    }
    unsigned long if_true = read_conditional(r);
    if (!take(r, ":")) r.ok = false;
    unsigned long if_false = r.ok ? read_conditional(r) : 0;
    r.depth--;
    return condition ? if_true : if_false;
}

// The form a plural rule picks for n; -1 when the rule cannot be read.
int pick_plural_form(const std::string &rule, unsigned long n)
{
    RuleReader r{rule.c_str(), n, true, 0};
    unsigned long form = read_conditional(r);
    skip_spaces(r);
    if (*r.at == ';') r.at++;
    skip_spaces(r);
    if (!r.ok || *r.at != '\0' || form > (unsigned long)MOST_PLURAL_FORMS)
        return -1;
    return (int)form;
}

// ---------------------------------------------------------------------------
// The catalogue reader
// ---------------------------------------------------------------------------

// printf's conversions of a text in order, length modifiers kept and flags
// and widths left out: a translation must take the same arguments.
std::string list_conversions(const std::string &text)
{
    std::string list;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] != '%') continue;
        if (++i < text.size() && text[i] == '%') continue;
        while (i < text.size() && std::strchr("-+ #0123456789.*", text[i])) i++;
        while (i < text.size() && std::strchr("hlLqjzt", text[i]))
            list += text[i++];
        list += i < text.size() ? text[i] : '?';
        list += ' ';
    }
    return list;
}

static uint32_t word_at(const std::string &bytes, size_t at, bool swapped)
{
    const unsigned char *p = (const unsigned char *)bytes.data() + at;
    if (swapped) return (uint32_t)p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3];
    return (uint32_t)p[3] << 24 | p[2] << 16 | p[1] << 8 | p[0];
}

// Text i of the table at `table`: inside the file and NUL-ended.
static bool text_at(const std::string &bytes, uint32_t table, uint32_t i,
                    bool swapped, std::string *text)
{
    size_t entry = (size_t)table + 8 * (size_t)i;
    if (entry + 8 > bytes.size()) return false;
    size_t length = word_at(bytes, entry, swapped);
    size_t offset = word_at(bytes, entry + 4, swapped);
    if (offset >= bytes.size() || length >= bytes.size() - offset ||
        bytes[offset + length] != '\0')
        return false;
    text->assign(bytes, offset, length);
    return true;
}

// "nplurals=K; plural=EXPR;" out of the header's Plural-Forms line.
static bool read_plural_forms(const std::string &header, Catalogue *c)
{
    size_t line = header.find("Plural-Forms:");
    if (line == std::string::npos) return true; // gettext's default
    size_t end = header.find('\n', line);
    std::string forms = header.substr(
        line, end == std::string::npos ? std::string::npos : end - line);
    size_t count = forms.find("nplurals="),
           rule = forms.find("plural=",
                             count == std::string::npos ? 0 : count + 9);
    if (count == std::string::npos || rule == std::string::npos) return false;
    c->plural_count = std::atoi(forms.c_str() + count + 9);
    c->plural_rule = forms.substr(rule + 7);
    if (c->plural_count < 1 || c->plural_count > MOST_PLURAL_FORMS)
        return false;
    for (unsigned long n = 0; n < 200; n++) {
        int form = pick_plural_form(c->plural_rule, n);
        if (form < 0 || form >= c->plural_count) return false;
    }
    return true;
}

size_t count_forms(const std::string &translation)
{
    size_t forms = 1;
    for (char ch : translation) forms += ch == '\0';
    return forms;
}

bool read_catalogue(const std::string &bytes, Catalogue *catalogue)
{
    *catalogue = Catalogue();
    Catalogue &c = *catalogue;
    if (bytes.size() < 4 * CATALOGUE_HEADER_WORDS) return false;
    uint32_t magic = word_at(bytes, 0, false);
    if (magic != CATALOGUE_MAGIC && magic != CATALOGUE_MAGIC_SWAPPED)
        return false;
    bool swapped = magic == CATALOGUE_MAGIC_SWAPPED;
    if (word_at(bytes, 4, swapped) >> 16 != 0) return false;
    uint32_t count = word_at(bytes, 8, swapped);
    uint32_t sources = word_at(bytes, 12, swapped);
    uint32_t translations = word_at(bytes, 16, swapped);
    if (count > bytes.size() / 16) return false; // the tables alone
    for (uint32_t i = 0; i < count; i++) {
        std::string source, translation;
        if (!text_at(bytes, sources, i, swapped, &source) ||
            !text_at(bytes, translations, i, swapped, &translation))
            return false;
        if (source.empty()) {
            if (!read_plural_forms(translation, &c)) return false;
            continue;
        }
        size_t split = source.find('\0');
        bool counted = split != std::string::npos;
        std::string key = source.substr(0, split);
        if (c.texts.count(key)) return false;
        // Every form of a counted word takes the arguments its key takes.
        std::string conversions = list_conversions(key);
        for (size_t form = 0; form <= translation.size();) {
            size_t end = translation.find('\0', form);
            if (end == std::string::npos) end = translation.size();
            if (list_conversions(translation.substr(form, end - form)) !=
                conversions)
                return false;
            form = end + 1;
        }
        if (!counted && translation.find('\0') != std::string::npos)
            return false;
        c.texts[key] = translation;
    }
    // Counted words are checked once the header has told the form count.
    for (const auto &entry : c.texts) {
        size_t forms = count_forms(entry.second);
        if (forms > 1 && forms != (size_t)c.plural_count) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The language
// ---------------------------------------------------------------------------

// The language code of a locale name: "en" of "en_GB.UTF-8@euro".
static std::string language_code(const std::string &locale)
{
    return locale.substr(0, locale.find_first_of("_.@"));
}

static bool is_source_language(const std::string &code)
{
    return code == "pl" || code == "C" || code == "POSIX";
}

// The languages to try, best first, as gettext reads the environment: the
// first of the four variables that is set and not empty names them
// (LANGUAGE may list several, apart by colons). The list stops at Polish,
// the texts' own language; an empty list means Polish.
std::vector<std::string> list_wanted_languages(const LanguageEnvironment &env)
{
    const char *values[] = {env.language, env.lc_all, env.lc_messages,
                            env.lang};
    std::vector<std::string> wanted;
    for (size_t v = 0; v < 4; v++) {
        if (!values[v] || !*values[v]) continue;
        std::string names = values[v];
        // Only LANGUAGE is a list; the others are one locale each.
        if (v != 0) names = names.substr(0, names.find(':'));
        size_t start = 0;
        for (;;) {
            size_t end = names.find(':', start);
            std::string code = language_code(names.substr(start, end - start));
            if (is_source_language(code)) return wanted;
            if (!code.empty()) wanted.push_back(code);
            if (end == std::string::npos) return wanted;
            start = end + 1;
        }
    }
    return wanted;
}
