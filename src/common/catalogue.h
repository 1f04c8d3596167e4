// A language's catalogue (the GNU .mo format) and the plural rules it
// carries, read without Allegro: the game and tools/po/make_catalogue
// share the reader, so a catalogue the game would refuse never gets built.
#ifndef DODUVEZA_CATALOGUE_H
#define DODUVEZA_CATALOGUE_H

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// More than this is no catalogue of ours (which is about 5 KB).
constexpr size_t LARGEST_CATALOGUE = 4 << 20;

// A language's texts as its catalogue gives them: a Polish source text's
// translation, or for a counted word (keyed by its first Polish form) the
// language's forms apart by NULs, one picked by plural_rule.
struct Catalogue {
    std::map<std::string, std::string> texts;
    int plural_count = 2;
    std::string plural_rule = "n != 1";
};

// The four variables gettext reads, in the order it reads them; null when
// unset.
struct LanguageEnvironment {
    const char *language;    // LANGUAGE
    const char *lc_all;      // LC_ALL
    const char *lc_messages; // LC_MESSAGES
    const char *lang;        // LANG
};

bool read_catalogue(const std::string &bytes, Catalogue *catalogue);
std::vector<std::string> list_wanted_languages(const LanguageEnvironment &env);
int pick_plural_form(const std::string &rule, unsigned long n);
std::string list_conversions(const std::string &text);
// How many forms a translation holds: 1, or a counted word's NUL-parted ones.
size_t count_forms(const std::string &translation);

#endif
