// Window: the game's 1020 x 710 picture fitted to whatever size the window
// has (uniform scale, centred, black bars), and full screen on F11; the
// size and full screen are kept between runs by persist/window_settings.cpp.
#include "game.h"

#include <cmath>

// What a monitor keeps for itself beyond its edges as Allegro reports them:
// a title bar and a panel or two. Allegro tells no work area.
static const int MONITOR_SPARE_WIDTH = 20;
static const int MONITOR_SPARE_HEIGHT = 80;

// The display size the view was last fitted to.
static int fitted_width = 0, fitted_height = 0;

// ---------------------------------------------------------------------------
// Sizes and the view
// ---------------------------------------------------------------------------

void choose_window_size(int want_width, int want_height, int room_width,
                        int room_height, int *width, int *height)
{
    *width = want_width;
    *height = want_height;
    if (room_width <= 0 || room_height <= 0) return; // nothing known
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
    al_set_clipping_rectangle(
        game.view_left, game.view_top,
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
    int far_x =
        game.view_left + (int)std::lround(WINDOW_WIDTH * game.view_scale);
    int far_y =
        game.view_top + (int)std::lround(WINDOW_HEIGHT * game.view_scale);
    const int bars[2][4] = {
        {0, 0, game.view_left > 0 ? game.view_left : w,
         game.view_left > 0 ? h : game.view_top},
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
    if (!whole ||
        (view_is_identity() && al_get_bitmap_width(whole) == WINDOW_WIDTH &&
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

void follow_window_size()
{
    if (!game.display) return;
    al_acknowledge_resize(game.display);
    apply_view();
    int w = al_get_display_width(game.display);
    int h = al_get_display_height(game.display);
    if (!game.window.full_screen && w >= WINDOW_SIDE_MIN &&
        h >= WINDOW_SIDE_MIN && w <= WINDOW_SIDE_MAX && h <= WINDOW_SIDE_MAX) {
        game.window.width = w;
        game.window.height = h;
    }
    // Every frame is drawn whole, so the next one fills the new size; until
    // then the window is black rather than the old picture out of place.
    ALLEGRO_BITMAP *target = al_get_target_bitmap();
    al_set_target_backbuffer(game.display);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    if (target) al_set_target_bitmap(target);
}

bool window_size_changed()
{
    return game.display &&
           (al_get_display_width(game.display) != fitted_width ||
            al_get_display_height(game.display) != fitted_height);
}

// okno.txt keeps what the window got: a switch the window refuses leaves
// the setting as it was. Returns whether it was granted.
bool switch_full_screen(bool on)
{
    if (!ask_full_screen(on)) return false;
    game.window.full_screen = on;
    return true;
}

// A full screen okno.txt asks for and the window manager refuses (another
// desktop, say): the game plays in a window, and okno.txt keeps the
// player's choice for the next start unless the window is changed.
void start_full_screen_as_saved()
{
    if (!game.window.full_screen || ask_full_screen(true)) return;
    game.window.full_screen = false;
    note_full_screen_refused();
}

void toggle_full_screen()
{
    if (game.display) switch_full_screen(!game.window.full_screen);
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
    start_full_screen_as_saved();
    apply_view();
}
