// The player's language and its texts: which language the environment
// names, the catalogue reader on the shipped English catalogue and on
// damaged copies of it, the plural rules, and start-up's choice in a folder.
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

static const std::string ENGLISH_CATALOGUE =
    std::string(GAME_CATALOGUE_DIR) + "/en.mo";

TEST(Texts, LanguageFromTheEnvironmentAsGettextReadsIt)
{
    // The cases show the reader's rules: unset or empty variables are skipped and the first set
    // one decides alone; C, C.UTF-8 and POSIX ask for nothing; a name is cut to its language code;
    // Polish asks for nothing; only LANGUAGE is split on ':', with its empty items skipped and its
    // list ending at Polish.
    struct Case {
        LanguageEnvironment env;   // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        std::vector<std::string> wanted;
    } cases[] = {
        {{nullptr, nullptr, nullptr, nullptr}, {}},
        {{nullptr, nullptr, nullptr, "en_US.UTF-8"}, {"en"}},
        {{nullptr, nullptr, nullptr, "en"}, {"en"}},
        {{nullptr, nullptr, nullptr, "pl_PL.UTF-8"}, {}},
        {{nullptr, nullptr, nullptr, "C"}, {}},
        {{nullptr, nullptr, nullptr, "C.UTF-8"}, {}},
        {{nullptr, nullptr, nullptr, "POSIX"}, {}},
        {{nullptr, nullptr, nullptr, "de_DE.UTF-8"}, {"de"}},
        {{nullptr, nullptr, nullptr, "en_GB.ISO-8859-1@euro"}, {"en"}},
        // The first one set and not empty wins, whatever the rest say.
        {{"", "", "en_GB.UTF-8", "pl_PL.UTF-8"}, {"en"}},
        {{nullptr, "pl_PL.UTF-8", "en_GB.UTF-8", "en_US.UTF-8"}, {}},
        {{nullptr, "C", nullptr, "en_US.UTF-8"}, {}},
        {{"en_US", "pl_PL.UTF-8", nullptr, "pl_PL.UTF-8"}, {"en"}},
        // LANGUAGE alone is a list, read up to Polish.
        {{"de:en_GB:pl", nullptr, nullptr, nullptr}, {"de", "en"}},
        {{"pl:en", nullptr, nullptr, "en_US.UTF-8"}, {}},
        {{"::fr", nullptr, nullptr, nullptr}, {"fr"}},
        {{nullptr, nullptr, nullptr, "en_US:de"}, {"en"}},
    };
    // Each failure prints the four variables in order, with '-' for an unset one.
    for (const Case &c : cases)
        EXPECT_EQ(list_wanted_languages(c.env), c.wanted)
            << (c.env.language ? c.env.language : "-") << " "
            << (c.env.lc_all ? c.env.lc_all : "-") << " "
            << (c.env.lc_messages ? c.env.lc_messages : "-") << " "
            << (c.env.lang ? c.env.lang : "-");
}

TEST(Texts, PluralRulesAsTranslatorsWriteThem)
{
    // Worked through: 22 ends in 2 and 22 % 100 is 20 or more, so form 1; 12 and 112 both leave 12
    // mod 100, between 10 and 19, so form 2; 0 falls to form 2.
    const std::string polish =
        "(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";
    // A rule is read with or without a trailing ';'; refused are division by zero, an unbalanced
    // parenthesis, a dangling operator, an unknown name, an empty rule, a '?' without ':' and
    // anything after the ';'.
    struct Case {
        std::string rule;
        unsigned long n;
        int form;   // -1: the rule cannot be read
    } cases[] = {
        {"(n != 1);", 0, 1}, {"(n != 1);", 1, 0}, {"n != 1", 2, 1},
        {polish, 1, 0}, {polish, 2, 1}, {polish, 4, 1}, {polish, 5, 2},
        {polish, 12, 2}, {polish, 22, 1}, {polish, 0, 2}, {polish, 112, 2},
        {"0;", 7, 0},
        {"n>1", 1, 0}, {"n>=2", 2, 1}, {"!(n<2)", 3, 1}, {"n*2-n", 3, 3},
        {"n/0", 1, -1}, {"(n != 1", 1, -1}, {"n +", 1, -1}, {"x", 1, -1},
        {"", 1, -1}, {"n ? 1", 1, -1}, {"n != 1; n", 1, -1}, {"n*10", 1, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pick_plural_form(c.rule, c.n), c.form) << c.rule << " n=" << c.n;
}

// The same bytes with the header's and the tables' words in the other
// byte order, as a big-endian machine's tool would write them.
static std::string swap_words(std::string bytes)
{
    // The entry count is read as a little-endian word at byte 8, the shipped file's order, before
    // any byte is swapped.
    uint32_t count = (uint8_t)bytes[8] | (uint8_t)bytes[9] << 8 |
                     (uint8_t)bytes[10] << 16 | (uint32_t)(uint8_t)bytes[11] << 24;
    // Reverses every word from the seven-word header through both string tables, two words an
    // entry each, taken to start at byte 28: a count of 3 swaps the first 28 + 48 = 76 bytes.
    for (size_t at = 0; at < 28 + 16 * (size_t)count; at += 4) {
        std::swap(bytes[at], bytes[at + 3]);
        std::swap(bytes[at + 1], bytes[at + 2]);
    }
    return bytes;
}

static std::string replaced(std::string bytes, const std::string &from,
                            const std::string &to)
{
    size_t at = bytes.find(from);
    // A `from` text that isn't found fails the test here, so a case can't quietly run on the
    // unchanged file.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    return bytes;
}

static std::string with_word(std::string bytes, size_t at, uint32_t word)
{
    // Little-endian: 0x10000 written at byte 4 gives 00 00 01 00, a revision whose upper half, the
    // major revision, is 1.
    for (int i = 0; i < 4; i++) bytes[at + i] = (char)(word >> (8 * i));
    return bytes;
}

// Each replacement keeps its length ("Level %d" and "Level %s" are both 8 bytes; "Ruchy: %d" and
// "Poz. %d" plus two NULs are both 9), so the offsets stay valid and only the named fault changes;
// 20 bytes is shorter than the 28-byte header.
TEST(Texts, CatalogueReaderTakesTheShippedOneAndRefusesDamage)
{
    const std::string good = read_file(ENGLISH_CATALOGUE);
    ASSERT_FALSE(good.empty());
    struct Case {
        const char *what;
        std::string bytes;
        bool read;
    } cases[] = {
        {"as built", good, true},
        {"other byte order", swap_words(good), true},
        {"empty", "", false},
        {"header cut short", good.substr(0, 20), false},
        {"last text's end cut off", good.substr(0, good.size() - 1), false},
        {"wrong magic", with_word(good, 0, 0x12345678), false},
        {"newer major revision", with_word(good, 4, 0x10000), false},
        {"more entries than the file holds", with_word(good, 8, 0xffffffff), false},
        {"table beyond the end", with_word(good, 12, (uint32_t)good.size()), false},
        {"conversion changed", replaced(good, "Level %d", "Level %s"), false},
        {"conversion lost", replaced(good, "Level %d", "Level 1%"), false},
        {"plural rule unreadable", replaced(good, "(n != 1)", "(n !! 1)"), false},
        {"form count not the rule's", replaced(good, "nplurals=2", "nplurals=3"), false},
        {"same source twice", replaced(good, "Ruchy: %d", std::string("Poz. %d\0\0", 9)), false},
    };
    for (const Case &c : cases) {
        Catalogue catalogue;
        EXPECT_EQ(read_catalogue(c.bytes, &catalogue), c.read) << c.what;
        if (c.read) {
            EXPECT_EQ(catalogue.texts["Poz. %d"], "Level %d") << c.what;
            // A plural entry holds its forms back to back with a NUL between them, so the explicit
            // length 10 keeps the inner NUL.
            EXPECT_EQ(catalogue.texts["ruch"], std::string("move\0moves", 10)) << c.what;
        }
    }
}

// Start-up's choice, made in a folder with or without a catalogue; the
// environment is put back as it was.
class TextsInFolder : public ::testing::Test {
protected:
    // was_set tells an unset variable from one set to an empty string, so TearDown restores each
    // one exactly.
    static constexpr const char *NAMES[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[4];
    bool was_set[4] = {};
    // Constructed before SetUp, so each test runs in a fresh folder; the cases write en.mo here,
    // where load_texts finds it.
    ScratchFolder folder;

    void SetUp() override
    {
        for (int i = 0; i < 4; i++) {
            const char *v = std::getenv(NAMES[i]);
            was_set[i] = v != nullptr;
            if (v) saved[i] = v;
            // With all four unset, only what each case sets can steer load_texts.
            unsetenv(NAMES[i]);
        }
    }
    void TearDown() override
    {
        for (int i = 0; i < 4; i++) {
            if (was_set[i]) setenv(NAMES[i], saved[i].c_str(), 1);
            else unsetenv(NAMES[i]);
        }
        load_texts();   // Polish again for the tests after this one
    }
};

TEST_F(TextsInFolder, EnglishOnlyWhereItsCatalogueIsReadable)
{
    const std::string good = read_file(ENGLISH_CATALOGUE);
    // An array with its own address: the Polish branch checks that translate hands back this very
    // pointer.
    static const char polish[] = "Poz. %d";
    struct Case {
        const char *language, *lang;
        const char *catalogue;   // en.mo's bytes; null: no file
        bool english;
    } cases[] = {
        {nullptr, "en_US.UTF-8", "good", true},
        {nullptr, nullptr, "good", false},
        {nullptr, "C", "good", false},
        {nullptr, "pl_PL.UTF-8", "good", false},
        {"de:en", "pl_PL.UTF-8", "good", true},   // no de.mo: on to English
        {nullptr, "en_US.UTF-8", nullptr, false},
        {nullptr, "en_US.UTF-8", "damaged", false},
    };
    for (const Case &c : cases) {
        std::remove("en.mo");
        if (c.catalogue)
            write_file("en.mo", std::strcmp(c.catalogue, "good") == 0
                                    ? good
                                    : good.substr(0, good.size() / 2));
        if (c.language) setenv("LANGUAGE", c.language, 1);
        else unsetenv("LANGUAGE");
        if (c.lang) setenv("LANG", c.lang, 1);
        else unsetenv("LANG");
        load_texts();
        std::string what = std::string(c.lang ? c.lang : "unset") + " " +
                           (c.catalogue ? c.catalogue : "none");
        if (c.english) {
            EXPECT_STREQ(translate(polish), "Level %d") << what;
            // English rule n != 1: 1 picks the first form, while 2 and 0 pick the second, so zero
            // pushes read "pushes".
            EXPECT_STREQ(plural_form(1, "ruch", "ruchy", "ruchów"), "move") << what;
            EXPECT_STREQ(plural_form(2, "ruch", "ruchy", "ruchów"), "moves") << what;
            EXPECT_STREQ(plural_form(0, "pchnięcie", "pchnięcia", "pchnięć"), "pushes") << what;
            // A text the catalogue lacks stays Polish.
            EXPECT_STREQ(translate("tekst bez tłumaczenia"), "tekst bez tłumaczenia");
        } else {
            // Polish is the very source text, so the pixels are too.
            EXPECT_EQ(translate(polish), polish) << what;
            // The Polish rule sends 2 to form 1, the second of the three words.
            EXPECT_STREQ(plural_form(2, "ruch", "ruchy", "ruchów"), "ruchy") << what;
        }
    }
}
