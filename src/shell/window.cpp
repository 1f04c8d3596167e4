// Window: the game's 1020 x 710 picture fitted to whatever size the window
// has (uniform scale, centred, black bars), full screen on F11, and okno.txt,
// which keeps both between runs.
//
// okno.txt grammar: at most two lines, each ended by LF (the last LF may be
// left out), fields separated by one space:
//   pelny_ekran F      F is 0 (a window) or 1 (full screen)
//   rozmiar W H        the window's inside, W and H whole decimal numbers
//                      from 100 to 16384
// Each key at most once, in any order; a key left out keeps its default.
// Failure rules: nothing is reported. No file, or one that cannot be read,
// means the defaults (a 1020 x 710 window). A damaged file (an unknown key,
// a field missing or extra, a sign, a number out of range, a CR, an empty
// line, more than 256 bytes) also means the defaults, whole: nothing of it
// is used. The file is written only when the game ends with settings other
// than the ones it started from; a folder that cannot be written keeps
// what it had.
#include "game.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

static const char SETTINGS_FILE[] = "okno.txt";
static const char FULL_SCREEN_KEY[] = "pelny_ekran";
static const char SIZE_KEY[] = "rozmiar";
static const size_t SETTINGS_LIMIT = 256;
static const int SIDE_MIN = 100, SIDE_MAX = 16384;

// What a monitor keeps for itself beyond its edges as Allegro reports them:
// a title bar and a panel or two. Allegro tells no work area.
static const int MONITOR_SPARE_WIDTH = 20;
static const int MONITOR_SPARE_HEIGHT = 80;

// The settings okno.txt held at start: saved again only when they change.
static WindowSettings started_with;
// The display size the view was last fitted to.
static int fitted_width = 0, fitted_height = 0;

// ---------------------------------------------------------------------------
// okno.txt
// ---------------------------------------------------------------------------

// A whole decimal number in range, digits only; false for anything else.
static bool read_side(const std::string &field, int *value)
{
    if (field.empty() || field.size() > 5) return false;
    int n = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n < SIDE_MIN || n > SIDE_MAX) return false;
    *value = n;
    return true;
}

static std::vector<std::string> split_fields(const std::string &line)
{
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == ' ')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

static bool read_settings_line(const std::string &line, bool *seen_full,
                               bool *seen_size, WindowSettings *s)
{
    std::vector<std::string> f = split_fields(line);
    if (f[0] == FULL_SCREEN_KEY && f.size() == 2 && !*seen_full &&
        (f[1] == "0" || f[1] == "1")) {
        s->full_screen = f[1] == "1";
        return *seen_full = true;
    }
    if (f[0] == SIZE_KEY && f.size() == 3 && !*seen_size &&
        read_side(f[1], &s->width) && read_side(f[2], &s->height))
        return *seen_size = true;
    return false;
}

bool read_window_settings(const std::string &bytes, WindowSettings *settings)
{
    *settings = WindowSettings();
    if (bytes.size() > SETTINGS_LIMIT) return false;
    std::string body = bytes;
    if (!body.empty() && body.back() == '\n') body.pop_back();
    if (body.empty()) return true;
    WindowSettings read;
    bool seen_full = false, seen_size = false;
    size_t start = 0;
    for (;;) {
        size_t end = body.find('\n', start);
        std::string line = body.substr(start, end - start);
        if (!read_settings_line(line, &seen_full, &seen_size, &read))
            return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    *settings = read;
    return true;
}

std::string format_window_settings(const WindowSettings &settings)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s %d\n%s %d %d\n", FULL_SCREEN_KEY,
                  settings.full_screen ? 1 : 0, SIZE_KEY, settings.width,
                  settings.height);
    return text;
}

void load_window_settings()
{
    std::string bytes;
    FILE *f = std::fopen(SETTINGS_FILE, "rb");
    if (f) {
        int ch;
        while (bytes.size() <= SETTINGS_LIMIT && (ch = std::fgetc(f)) != EOF)
            bytes.push_back((char)ch);
        std::fclose(f);
    }
    read_window_settings(bytes, &game.window);
    started_with = game.window;
}

void save_window_settings()
{
    const WindowSettings &now = game.window;
    if (now.full_screen == started_with.full_screen &&
        now.width == started_with.width && now.height == started_with.height)
        return;
    replace_file_atomically(SETTINGS_FILE, format_window_settings(now));
}

// ---------------------------------------------------------------------------
// Sizes and the view
// ---------------------------------------------------------------------------

void choose_window_size(int want_width, int want_height, int room_width,
                        int room_height, int *width, int *height)
{
    *width = want_width;
    *height = want_height;
    if (room_width <= 0 || room_height <= 0) return;   // nothing known
    if (want_width <= room_width && want_height <= room_height) return;
    // Whole-number arithmetic: the limiting side gets exactly its room.
    long long w = want_width, h = want_height;
    if (w * room_height <= h * room_width) {
        *height = room_height;
        *width = (int)(w * room_height / h);
    } else {
        *width = room_width;
        *height = (int)(h * room_width / w);
    }
}

void place_view(int window_width, int window_height)
{
    float s = std::fmin((float)window_width / WINDOW_WIDTH,
                        (float)window_height / WINDOW_HEIGHT);
    if (!(s > 0.0f)) s = 1.0f;
    game.view_scale = s;
    game.view_left = (window_width - (int)std::lround(WINDOW_WIDTH * s)) / 2;
    game.view_top = (window_height - (int)std::lround(WINDOW_HEIGHT * s)) / 2;
}

bool view_is_identity()
{
    return game.view_scale == 1.0f && game.view_left == 0 && game.view_top == 0;
}

int window_to_game_x(int x)
{
    return (int)std::floor((x - game.view_left) / game.view_scale);
}

int window_to_game_y(int y)
{
    return (int)std::floor((y - game.view_top) / game.view_scale);
}

static void clip_to_picture()
{
    al_set_clipping_rectangle(game.view_left, game.view_top,
                              (int)std::lround(WINDOW_WIDTH * game.view_scale),
                              (int)std::lround(WINDOW_HEIGHT * game.view_scale));
}

// The bars on either side of the picture (left and right, or top and
// bottom) are cleared at every poll: the driver may hand back a buffer of
// the new size some frames after the size was acknowledged, with old
// pixels in it, and the picture never covers the bars.
void clear_bars()
{
    if (!game.display || (game.view_left == 0 && game.view_top == 0)) return;
    ALLEGRO_BITMAP *target = al_get_target_bitmap();
    al_set_target_backbuffer(game.display);
    int w = al_get_display_width(game.display);
    int h = al_get_display_height(game.display);
    int far_x = game.view_left + (int)std::lround(WINDOW_WIDTH * game.view_scale);
    int far_y = game.view_top + (int)std::lround(WINDOW_HEIGHT * game.view_scale);
    const int bars[2][4] = {
        {0, 0, game.view_left > 0 ? game.view_left : w, game.view_left > 0 ? h : game.view_top},
        {game.view_left > 0 ? far_x : 0, game.view_left > 0 ? 0 : far_y, w, h}};
    for (const auto &b : bars) {
        al_set_clipping_rectangle(b[0], b[1], b[2] - b[0], b[3] - b[1]);
        al_clear_to_color(al_map_rgb(0, 0, 0));
    }
    clip_to_picture();
    if (target) al_set_target_bitmap(target);
}

// The back buffer draws through the view's scale and offset and is clipped
// to the picture, so nothing the screens draw past 1020 x 710 (the ending's
// wipe does) reaches the bars. Bars are cleared once here; nothing draws
// on them after.
static void apply_view()
{
    ALLEGRO_BITMAP *target = al_get_target_bitmap();
    al_set_target_backbuffer(game.display);
    int w = al_get_display_width(game.display);
    int h = al_get_display_height(game.display);
    place_view(w, h);
    fitted_width = w;
    fitted_height = h;
    ALLEGRO_TRANSFORM t;
    al_identity_transform(&t);
    al_scale_transform(&t, game.view_scale, game.view_scale);
    al_translate_transform(&t, game.view_left, game.view_top);
    al_use_transform(&t);
    clip_to_picture();
    if (target) al_set_target_bitmap(target);
    clear_bars();
}

// The back buffer is read through a plain copy: the OpenGL driver cannot
// draw from it scaled.
ALLEGRO_BITMAP *copy_game_picture()
{
    ALLEGRO_BITMAP *target = al_get_target_bitmap();
    ALLEGRO_BITMAP *whole = al_clone_bitmap(al_get_backbuffer(game.display));
    if (!whole || (view_is_identity() && al_get_bitmap_width(whole) == WINDOW_WIDTH &&
                   al_get_bitmap_height(whole) == WINDOW_HEIGHT))
        return whole;
    ALLEGRO_BITMAP *picture = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
    if (picture) {
        al_set_target_bitmap(picture);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        al_draw_scaled_bitmap(whole, game.view_left, game.view_top,
                              WINDOW_WIDTH * game.view_scale,
                              WINDOW_HEIGHT * game.view_scale, 0, 0,
                              WINDOW_WIDTH, WINDOW_HEIGHT, 0);
    }
    al_destroy_bitmap(whole);
    if (target) al_set_target_bitmap(target);
    return picture;
}

// The screens that wait for a key draw their picture once, and keep a copy
// of it while they wait (keep_shown_picture): whatever size the window
// takes meanwhile, by F11 or a drag of its edge, the copy is drawn again at
// the new size. The back buffer cannot be read once the window's size has
// changed under it (the driver reads past its end), so the copy is taken
// while the picture is still on it. F11 in play keeps a one-off copy of the
// last frame; a drag in play or during a fade keeps none, and the next
// frame is drawn on black at the new size.
static ALLEGRO_BITMAP *kept_picture = nullptr;
static ALLEGRO_BITMAP *picture_for_new_size = nullptr;

// The driver goes on drawing into a buffer of the old size for a frame or
// two after a resize is acknowledged, shifted by the change in height; a
// picture drawn only once then stays wrong. The kept picture is drawn
// again at every look for this long after each new size.
static const double NEW_SIZE_SETTLE = 0.5;
static double settle_until = 0.0;

void keep_shown_picture()
{
    drop_shown_picture();
    kept_picture = copy_game_picture();
}

void drop_shown_picture()
{
    if (kept_picture) al_destroy_bitmap(kept_picture);
    kept_picture = nullptr;
}

static void show_picture(ALLEGRO_BITMAP *picture)
{
    ALLEGRO_BITMAP *target = al_get_target_bitmap();
    al_set_target_backbuffer(game.display);
    clear_bars();
    al_draw_bitmap(picture, 0, 0, 0);
    al_flip_display();
    if (target) al_set_target_bitmap(target);
}

void follow_window_size()
{
    if (!game.display) return;
    al_acknowledge_resize(game.display);
    apply_view();
    int w = al_get_display_width(game.display);
    int h = al_get_display_height(game.display);
    if (!game.window.full_screen && w >= SIDE_MIN && h >= SIDE_MIN &&
        w <= SIDE_MAX && h <= SIDE_MAX) {
        game.window.width = w;
        game.window.height = h;
    }
    // A kept picture is drawn by refresh_kept_picture, which the same look
    // at the display calls next; F11 never keeps a one-off copy beside it.
    settle_until = al_get_time() + NEW_SIZE_SETTLE;
    if (picture_for_new_size) {
        show_picture(picture_for_new_size);
        al_destroy_bitmap(picture_for_new_size);
        picture_for_new_size = nullptr;
    } else if (!kept_picture) {
        ALLEGRO_BITMAP *target = al_get_target_bitmap();
        al_set_target_backbuffer(game.display);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        if (target) al_set_target_bitmap(target);
    }
}

void refresh_kept_picture()
{
    if (kept_picture && al_get_time() < settle_until) show_picture(kept_picture);
}

bool window_size_changed()
{
    return game.display &&
           (al_get_display_width(game.display) != fitted_width ||
            al_get_display_height(game.display) != fitted_height);
}

void toggle_full_screen()
{
    if (!game.display) return;
    if (!picture_for_new_size && !kept_picture)
        picture_for_new_size = copy_game_picture();
    game.window.full_screen = !game.window.full_screen;
    al_set_display_flag(game.display, ALLEGRO_FULLSCREEN_WINDOW,
                        game.window.full_screen);
}

// The size the window opens at: the saved one, or 1020 x 710, shrunk
// (keeping its shape) to what the first monitor has room for.
void open_window()
{
    int width = WINDOW_WIDTH, height = WINDOW_HEIGHT;
    int room_width = 0, room_height = 0;
    ALLEGRO_MONITOR_INFO monitor;
    if (al_get_num_video_adapters() > 0 && al_get_monitor_info(0, &monitor)) {
        room_width = monitor.x2 - monitor.x1 - MONITOR_SPARE_WIDTH;
        room_height = monitor.y2 - monitor.y1 - MONITOR_SPARE_HEIGHT;
    }
    choose_window_size(game.window.width, game.window.height, room_width,
                       room_height, &width, &height);
    al_set_new_display_flags(ALLEGRO_WINDOWED | ALLEGRO_RESIZABLE);
    game.display = al_create_display(width, height);
    if (!game.display) return;
    // Allegro waits for the window manager to grant full screen, so the
    // view fits the full-screen size from the title's first frame on.
    if (game.window.full_screen)
        al_set_display_flag(game.display, ALLEGRO_FULLSCREEN_WINDOW, true);
    apply_view();
}
