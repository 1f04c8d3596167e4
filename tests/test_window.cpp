// Window settings file, the start size and the view that fits the picture
// into the window: the reader as a table of files, the sizes as tables.
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// A window that grants or refuses full screen, standing in for the real
// one, which the tests do not open.
bool full_screen_granted = true;

struct SettingsCase {
    const char *bytes;
    bool accepted;
    bool full_screen;
    int width, height;
};

} // namespace

bool ask_full_screen(bool)
{
    return full_screen_granted;
}

TEST(WindowSettings, ReadsLinesOrFallsBackToDefaultsWhole)
{
    const SettingsCase cases[] = {
        {"", true, false, 1020, 710},
        {"pelny_ekran 1\nrozmiar 1530 1065\n", true, true, 1530, 1065},
        {"rozmiar 2040 1420\npelny_ekran 0", true, false, 2040, 1420},
        {"pelny_ekran 1\n", true, true, 1020, 710},
        {"rozmiar 100 16384\n", true, false, 100, 16384},
        // Damage: the whole file is dropped, the good line too.
        {"pelny_ekran 1\nrozmiar 99 700\n", false, false, 1020, 710},
        {"pelny_ekran 1\nrozmiar 1000 16385\n", false, false, 1020, 710},
        {"pelny_ekran 2\n", false, false, 1020, 710},
        {"pelny_ekran 1\r\n", false, false, 1020, 710},
        {"pelny_ekran 1\n\n", false, false, 1020, 710},
        {"pelny_ekran  1\n", false, false, 1020, 710},
        {"rozmiar 1530\n", false, false, 1020, 710},
        {"rozmiar 1530 1065 1\n", false, false, 1020, 710},
        {"rozmiar +1530 1065\n", false, false, 1020, 710},
        {"rozmiar 1530 99999999999\n", false, false, 1020, 710},
        {"pelny_ekran 1\npelny_ekran 0\n", false, false, 1020, 710},
        {"okno 1530 1065\n", false, false, 1020, 710},
        {"\xff\xfe\x00", false, false, 1020, 710},
    };
    for (const SettingsCase &c : cases) {
        WindowSettings s;
        s.full_screen = true;   // whatever it held before is not kept
        s.width = s.height = 1;
        EXPECT_EQ(read_window_settings(c.bytes, &s), c.accepted) << c.bytes;
        EXPECT_EQ(s.full_screen, c.full_screen) << c.bytes;
        EXPECT_EQ(s.width, c.width) << c.bytes;
        EXPECT_EQ(s.height, c.height) << c.bytes;
    }
    WindowSettings s;
    EXPECT_FALSE(read_window_settings("pelny_ekran 1\n" + std::string(300, ' '), &s))
        << "an overlong file";
    EXPECT_FALSE(s.full_screen);
}

TEST(WindowSettings, WrittenFileReadsBack)
{
    WindowSettings s;
    s.full_screen = true;
    s.width = 1531;
    s.height = 900;
    WindowSettings back;
    ASSERT_TRUE(read_window_settings(format_window_settings(s), &back));
    EXPECT_EQ(format_window_settings(back), format_window_settings(s));
    EXPECT_EQ(format_window_settings(s), "pelny_ekran 1\nrozmiar 1531 900\n");
}

TEST(WindowSettings, SavedOnlyWhenChanged)
{
    ScratchFolder folder;
    load_window_settings();             // no file: the defaults
    save_window_settings();
    EXPECT_FALSE(file_exists("okno.txt")) << "nothing changed, nothing written";
    game.window.width = 1530;
    game.window.height = 1065;
    save_window_settings();
    EXPECT_EQ(read_file("okno.txt"), "pelny_ekran 0\nrozmiar 1530 1065\n");
    write_file("okno.txt", "rozmiar 5 5\n");
    load_window_settings();
    EXPECT_EQ(game.window.width, 1020) << "a damaged file means the defaults";
    game.window = WindowSettings();
}

TEST(WindowSize, OpensAsAskedWhenItFitsElseTheLargestThatDoes)
{
    struct Case { int want_w, want_h, room_w, room_h, w, h; };
    const Case cases[] = {
        {1020, 710, 1346, 688, 988, 688},     // a 1366 x 768 laptop
        {1020, 710, 1260, 720, 1020, 710},    // room to spare
        {1020, 710, 0, 0, 1020, 710},         // no monitor known
        {2040, 1420, 1900, 1000, 1436, 1000}, // a saved size too big now
        {1020, 710, 510, 1000, 510, 355},
    };
    for (const Case &c : cases) {
        int w = 0, h = 0;
        choose_window_size(c.want_w, c.want_h, c.room_w, c.room_h, &w, &h);
        EXPECT_EQ(w, c.w) << c.room_w << "x" << c.room_h;
        EXPECT_EQ(h, c.h) << c.room_w << "x" << c.room_h;
    }
}

TEST(WindowView, ScalesUniformlyCentresAndMapsThePointerBack)
{
    struct Case { int w, h; float scale; int left, top; };
    const Case cases[] = {
        {1020, 710, 1.0f, 0, 0},
        {1530, 1065, 1.5f, 0, 0},
        {2040, 1420, 2.0f, 0, 0},
        {2040, 1520, 2.0f, 0, 50},     // bars above and below
        {2200, 1420, 2.0f, 80, 0},     // bars left and right
    };
    for (const Case &c : cases) {
        place_view(c.w, c.h);
        EXPECT_FLOAT_EQ(game.view_scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(game.view_left, c.left) << c.w << "x" << c.h;
        EXPECT_EQ(game.view_top, c.top) << c.w << "x" << c.h;
        // The MENU button's corners land on the same game pixels.
        for (int gx : {933, 987}) {
            int wx = c.left + (int)(gx * c.scale + c.scale / 2);
            EXPECT_EQ(window_to_game_x(wx), gx) << c.w << "x" << c.h;
        }
        int wy = c.top + (int)(24 * c.scale + c.scale / 2);
        EXPECT_EQ(window_to_game_y(wy), 24) << c.w << "x" << c.h;
    }
    place_view(510, 355);
    EXPECT_FLOAT_EQ(game.view_scale, 0.5f);
    EXPECT_EQ(window_to_game_x(480), 960) << "a smaller window maps too";
    place_view(2040, 1520);
    EXPECT_LT(window_to_game_y(10), 0) << "a bar is outside the picture";
    place_view(WINDOW_WIDTH, WINDOW_HEIGHT);
    EXPECT_TRUE(view_is_identity());
}

// F11 on a window that will not go full screen: okno.txt keeps no full
// screen the window never had.
TEST(WindowSettings, OnlyAFullScreenTheWindowGotIsKept)
{
    ScratchFolder folder;
    load_window_settings();
    full_screen_granted = false;
    EXPECT_FALSE(switch_full_screen(true));
    save_window_settings();
    EXPECT_FALSE(file_exists("okno.txt")) << "nothing changed, nothing written";
    full_screen_granted = true;
    EXPECT_TRUE(switch_full_screen(true));
    save_window_settings();
    EXPECT_EQ(read_file("okno.txt"), "pelny_ekran 1\nrozmiar 1020 710\n");
    game.window = WindowSettings();
}

// A desktop that refuses the full screen okno.txt asks for at start once
// cost the player that choice: the window played was saved over it.
TEST(WindowSettings, FullScreenRefusedAtStartStaysTheChoice)
{
    ScratchFolder folder;
    write_file("okno.txt", "pelny_ekran 1\nrozmiar 1020 710\n");
    load_window_settings();
    full_screen_granted = false;
    start_full_screen_as_saved();
    EXPECT_FALSE(game.window.full_screen) << "plays in a window";
    save_window_settings();
    EXPECT_EQ(read_file("okno.txt"), "pelny_ekran 1\nrozmiar 1020 710\n");
    game.window.width = 1530;
    game.window.height = 1065;
    save_window_settings();
    EXPECT_EQ(read_file("okno.txt"), "pelny_ekran 0\nrozmiar 1530 1065\n")
        << "a window changed by the player is kept as it is";
    full_screen_granted = true;
    game.window = WindowSettings();
}
