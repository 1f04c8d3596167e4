// The game's texts: every text the game draws is written in Polish in the
// code and passes through translate() (counted words through plural_form),
// so another language can stand in. The player's language is chosen as
// gettext chooses it, from the environment alone: a machine that never
// generated the locale still plays in it, and setlocale is never asked.
//
// A language's texts come from its catalogue, LL.mo in the game's folder
// (LL the language's code), made at build time from po/LL.po and read by
// the library's reader (common/catalogue.cpp, where its grammar stands).
// A damaged catalogue is damaged as a whole: the game says so on standard
// error once and keeps every text Polish. A missing catalogue passes on to
// the next language the environment names, and in the end to Polish.
#include "game.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The catalogue in use; empty while the texts are Polish.
static Catalogue texts;
static bool translating = false;

static bool read_whole_file(const std::string &name, std::string *bytes)
{
    FILE *f = std::fopen(name.c_str(), "rb");
    if (!f) return false;
    char chunk[4096];
    size_t got;
    bytes->clear();
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0 &&
           bytes->size() <= LARGEST_CATALOGUE)
        bytes->append(chunk, got);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

static const char *getenv_or_null(const char *name)
{
    return std::getenv(name);
}

// Start-up: the first catalogue of the wanted languages that is there.
void load_texts()
{
    translating = false;
    texts = Catalogue();
    LanguageEnvironment env{
        getenv_or_null("LANGUAGE"), getenv_or_null("LC_ALL"),
        getenv_or_null("LC_MESSAGES"), getenv_or_null("LANG")};
    for (const std::string &code : list_wanted_languages(env)) {
        std::string name = code + ".mo", bytes;
        if (!read_whole_file(name, &bytes)) continue;
        translating =
            bytes.size() <= LARGEST_CATALOGUE && read_catalogue(bytes, &texts);
        if (!translating) {
            texts = Catalogue();
            std::fprintf(
                stderr,
                "doduveza: %s: damaged catalogue, the texts stay Polish\n",
                name.c_str());
        }
        return;
    }
}

const char *translate(const char *polish)
{
    if (!translating) return polish;
    auto found = texts.texts.find(polish);
    if (found == texts.texts.end() || found->second.empty()) return polish;
    return found->second.c_str();
}

// Polish counts: 1 takes the first form; 2-4 the second, also after 22,
// 32 ... but not after 12-14; everything else, 0 included, the third.
// Another language's forms are the catalogue's, keyed by the first Polish
// form and picked by its own rule.
const char *plural_form(int n, const char *one, const char *few,
                        const char *many)
{
    if (translating) {
        auto found = texts.texts.find(one);
        int form = -1;
        if (found != texts.texts.end() && count_forms(found->second) > 1)
            form = pick_plural_form(texts.plural_rule,
                                    n < 0 ? 0UL : (unsigned long)n);
        // The reader tried the rule on the usual counts; a count it never
        // saw may still pick no form, and then the word stays Polish.
        if (form >= 0 && form < (int)count_forms(found->second)) {
            const char *text = found->second.c_str();
            for (int i = 0; i < form; i++) text += std::strlen(text) + 1;
            return text;
        }
    }
    if (n == 1) return one;
    int last = n % 10, last_two = n % 100;
    if (last >= 2 && last <= 4 && !(last_two >= 12 && last_two <= 14))
        return few;
    return many;
}
