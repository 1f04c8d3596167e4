// Start-up: the library, the window, the assets, the level count and the
// saved progress, in the one order the rest of the game relies on.
#include "game.h"
#include "game_data_files.h"

#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

GameState game;

const float SPEED_DELAYS[SPEED_LEVELS] = {0.003f, 0.002f, 0.001f, 0.0005f};

static const char WINDOW_TITLE[] = "Doduveza";
static const int SAMPLE_VOICES = 13;
static const int FONT_SIZE_SMALL = 16;
static const int FONT_SIZE_MEDIUM = 18;
static const int FONT_SIZE_LARGE = 26;

// The one way start-up gives up: a line that names what is missing, before
// anything has been drawn or written, and a non-zero exit code.
[[noreturn]] static void stop_start(const char *what, const char *name)
{
    if (name)
        std::fprintf(stderr, "doduveza: %s: %s\n", what, name);
    else
        std::fprintf(stderr, "doduveza: %s\n", what);
    std::exit(EXIT_FAILURE);
}

static void require(bool ok, const char *what, const char *name = nullptr)
{
    if (!ok) stop_start(what, name);
}

// Without a display the keyboard and the mouse are the first to fail;
// the line names what is really missing.
static void require_display(bool ok)
{
    if (ok) return;
    const char *name = std::getenv("DISPLAY");
    if (name && *name)
        stop_start("cannot open the display named by DISPLAY", name);
    stop_start("no display to open the window on (DISPLAY is not set)",
               nullptr);
}

// A machine without a sound card makes the sound libraries print their
// probing to the terminal; the game runs silent there and says nothing.
// Only the library's own chatter during these calls is hidden.
static bool install_audio_quietly()
{
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int null_fd = open("/dev/null", O_WRONLY);
    if (saved >= 0 && null_fd >= 0) dup2(null_fd, STDERR_FILENO);
    bool audio = al_install_audio() && al_init_acodec_addon() &&
                 al_reserve_samples(SAMPLE_VOICES);
    if (saved >= 0 && null_fd >= 0) dup2(saved, STDERR_FILENO);
    if (null_fd >= 0) close(null_fd);
    if (saved >= 0) close(saved);
    return audio;
}

static void require_file(const char *name)
{
    require(al_filename_exists(name), "cannot find file", name);
}

static ALLEGRO_FONT *load_font(const char *name, int size)
{
    ALLEGRO_FONT *font = al_load_ttf_font(name, size, 0);
    require(font != nullptr, "cannot load font", name);
    return font;
}

// Without a sound device the game runs silent: no sample is reserved,
// loaded or played, since the library aborts on samples without audio.
static ALLEGRO_SAMPLE *load_sound(const char *name, bool audio)
{
    if (!audio) return nullptr;
    ALLEGRO_SAMPLE *sample = al_load_sample(name);
    require(sample != nullptr, "cannot load sound", name);
    return sample;
}

void start_up()
{
    // The record line at the end goes to standard output; when that is a
    // pipe nobody reads any more, the write fails rather than ending the
    // game.
    std::signal(SIGPIPE, SIG_IGN);
    require(al_install_system(ALLEGRO_VERSION_INT, atexit),
            "cannot start the Allegro library");
    // Every file is looked for before the window opens, so a broken
    // install stops at once and names the file.
    for (const char *name : REQUIRED_FILES) require_file(name);
    load_texts();

    require_display(al_install_keyboard());
    require_display(al_install_mouse());
    require(al_init_image_addon(), "cannot start the image addon");
    require(al_init_primitives_addon(), "cannot start the primitives addon");
    require(al_init_font_addon() && al_init_ttf_addon(),
            "cannot start the font addon");

    bool audio = install_audio_quietly();

    // The four speeds only mean something if a flip does not wait for the
    // monitor: with vsync, every move would take a second at any speed.
    al_set_new_display_option(ALLEGRO_VSYNC, 2, ALLEGRO_SUGGEST);
    load_window_settings();
    open_window();
    require(game.display != nullptr, "cannot open the game window");
    al_set_window_title(game.display, WINDOW_TITLE);
    listen_for_input();

    ALLEGRO_BITMAP *board = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
    require(board != nullptr, "cannot create the off-screen bitmap");
    // A new bitmap holds whatever the driver gives; the title is drawn
    // over transparent black so it shows on black.
    al_set_target_bitmap(board);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_set_target_backbuffer(game.display);
    game.board_bitmap[0] = game.board_bitmap[1] = board;
    game.canvas = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
    require(game.canvas != nullptr, "cannot create the off-screen bitmap");

    game.tiles = al_load_bitmap("gr.png");
    require(game.tiles != nullptr, "cannot load the tile sheet", "gr.png");
    al_convert_mask_to_alpha(game.tiles, al_map_rgb(255, 0, 255));

    game.font_large = load_font("palab.ttf", FONT_SIZE_LARGE);
    game.font_medium = load_font("pala.ttf", FONT_SIZE_MEDIUM);
    game.font_small = load_font("pala.ttf", FONT_SIZE_SMALL);

    game.sound_push = load_sound("s1.wav", audio);
    game.sound_blocked = load_sound("s2.wav", audio);
    game.sound_complete = load_sound("s3.wav", audio);

    count_levels();
    load_progress();
    game.current_level = game.unlocked_level;

    al_set_target_bitmap(game.tiles);
    compose_block_tile();
}
