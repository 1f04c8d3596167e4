// Frame cost: the main loop's full frame against one full-window blit of
// the same window size, at scale 1 (1020 x 710) and scale 2 (2040 x 1420);
// at scale 2 also the other way to scale, a 1020 x 710 canvas drawn and
// then stretched over the window; and at scale 1 a level of 48 by 42
// cells drawn fitted, at rest and in a push. Run inside build/game (it loads
// the game's own files), under a display with room for scale 2:
//   cd build/game && xvfb-run -s "-screen 0 2200x1600x24" ./frame_bench
//   [frames]
#include "shell/game.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

static const int DEFAULT_FRAMES = 600;
static const int ROUND_FRAMES = 20;

static double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

static double time_frames(int frames, void (*draw)())
{
    al_flip_display();
    double start = al_get_time();
    for (int i = 0; i < frames; i++) {
        draw();
        al_flip_display();
    }
    return (al_get_time() - start) * 1000.0 / frames;
}

static ALLEGRO_BITMAP *full_window = nullptr;

// The floor: one copy of a window-sized bitmap, drawn untransformed.
static void draw_blit()
{
    ALLEGRO_TRANSFORM saved = *al_get_current_transform(), identity;
    al_identity_transform(&identity);
    al_use_transform(&identity);
    al_draw_bitmap(full_window, 0, 0, 0);
    al_use_transform(&saved);
}

// The play screen's frame of a push in progress, the sound indicator
// included.
static void draw_game_frame()
{
    draw_play();
}

static ALLEGRO_BITMAP *canvas = nullptr;

// The canvas way: the frame at 1020 x 710 off screen, then scaled onto
// the window through the view.
static void draw_canvas_frame()
{
    al_set_target_bitmap(canvas);
    draw_game_frame();
    al_set_target_backbuffer(game.display);
    al_draw_bitmap(canvas, 0, 0, 0);
}

// The corner lesson: a step and two pushes to the right put its block in
// the corner.
static const int LOST_PUSH_LEVEL = 4, LOST_PUSH_MOVES = 3;

static bool make_lost_push()
{
    enter_level(LOST_PUSH_LEVEL, ENTER_PLAY);
    game.input = InputState{};
    for (int move = 0; move < LOST_PUSH_MOVES; move++) {
        game.input.arrow[DIR_RIGHT] = true;
        int frames = 0;
        do run_frame();
        while (game.play.frame != 0 && ++frames < 1000);
    }
    game.input = InputState{};
    run_frame();
    return !stuck_block_cells().empty();
}

// A room of 48 by 42 cells, walls included, with pillars, a dozen blocks
// and their targets: fitted below the bar it takes 16-pixel cells. The
// ball stands left of a block it can push right.
static const int LARGE_COLUMNS = 48, LARGE_ROWS = 42;

static bool enter_large_level()
{
    std::vector<std::string> rows(LARGE_ROWS, std::string(LARGE_COLUMNS, ' '));
    for (int r = 0; r < LARGE_ROWS; r++)
        for (int c = 0; c < LARGE_COLUMNS; c++)
            if (r == 0 || c == 0 || r == LARGE_ROWS - 1 ||
                c == LARGE_COLUMNS - 1 || (r % 4 == 3 && c % 4 == 3))
                rows[r][c] = '#';
    for (int k = 0; k < 12; k++) {
        rows[5 + 3 * k][6 + 3 * k] = '$';
        rows[5 + 3 * k][10 + 3 * k] = '.';
    }
    rows[5][5] = '@';
    std::string text;
    for (const std::string &row : rows) text += row + "\n";
    Collection read = read_collection(text.data(), text.size());
    if (read.levels.empty() || !read.levels[0].solvable) return false;
    load_board(read.levels[0].board, true);
    return game.play.columns == LARGE_COLUMNS;
}

// Halfway through a push to the right.
static void stop_halfway_through_a_push()
{
    game.play.carrying = true;
    game.play.frame = MOVE_FRAMES / 2;
    game.play.direction = DIR_RIGHT;
}

static void come_to_rest()
{
    game.play.carrying = false;
    game.play.frame = 0;
    game.play.direction = DIR_NONE;
}

struct Figures {
    double blit, frame, ratio;
};

static Figures measure(int frames, void (*draw)())
{
    time_frames(30, draw_blit);
    time_frames(30, draw);
    // Short alternating rounds, so a busy machine slows both paths alike;
    // the median round ratio is the figure.
    int rounds = frames / ROUND_FRAMES;
    if (rounds < 1) rounds = 1;
    std::vector<double> blits, games, ratios;
    for (int round = 0; round < rounds; round++) {
        double blit = time_frames(ROUND_FRAMES, draw_blit);
        double frame = time_frames(ROUND_FRAMES, draw);
        blits.push_back(blit);
        games.push_back(frame);
        ratios.push_back(frame / blit);
    }
    return {median(blits), median(games), median(ratios)};
}

static void report(const char *what, int scale, const Figures &f)
{
    std::printf(
        "%-14s scale %d (%dx%d): blit + flip %.3f ms, frame + flip %.3f ms, ratio %.3f\n",
        what, scale, WINDOW_WIDTH * scale, WINDOW_HEIGHT * scale, f.blit,
        f.frame, f.ratio);
}

// Resizes the window to the scale and makes the floor's bitmap its size.
static void set_scale(int scale)
{
    al_resize_display(game.display, WINDOW_WIDTH * scale,
                      WINDOW_HEIGHT * scale);
    follow_window_size();
    al_set_target_backbuffer(game.display);
    if (full_window) al_destroy_bitmap(full_window);
    full_window = al_create_bitmap(WINDOW_WIDTH * scale, WINDOW_HEIGHT * scale);
    al_set_target_bitmap(full_window);
    al_clear_to_color(al_map_rgb(40, 80, 80));
    al_set_target_backbuffer(game.display);
}

int main(int argc, char **argv)
{
    int frames = argc > 1 ? std::atoi(argv[1]) : DEFAULT_FRAMES;
    if (frames <= 0) frames = DEFAULT_FRAMES;
    start_up();
    al_set_target_backbuffer(game.display);
    game.current_level = 1;
    load_level();
    stop_halfway_through_a_push();
    game.hot_zone = ZONE_MENU;

    canvas = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
    std::printf("frames per path: %d (median of rounds of %d)\n",
                (frames / ROUND_FRAMES) * ROUND_FRAMES, ROUND_FRAMES);
    for (int scale : {1, 2}) {
        set_scale(scale);
        if (al_get_display_width(game.display) != WINDOW_WIDTH * scale) {
            std::printf("scale %d: the display has no room for the window\n",
                        scale);
            continue;
        }
        report("game frame", scale, measure(frames, draw_game_frame));
        if (scale > 1)
            report("canvas frame", scale, measure(frames, draw_canvas_frame));
    }
    // A level far larger than the game's board, fitted: at rest, and a
    // push under way (the block carried out of the board's objects).
    set_scale(1);
    if (enter_large_level()) {
        report("large at rest", 1, measure(frames, draw_game_frame));
        set_object_at(6, 5, OBJECT_NONE);
        stop_halfway_through_a_push();
        report("large in move", 1, measure(frames, draw_game_frame));
        come_to_rest();
    } else {
        std::printf("large level: not playable\n");
    }
    // At rest after a push that loses the level: the red cross over the
    // block and the bar's message come on top of the board.
    set_scale(1);
    if (make_lost_push())
        report("lost-push frame", 1, measure(frames, draw_game_frame));
    else
        std::printf("lost-push frame: level %d made no lost push\n",
                    LOST_PUSH_LEVEL);
    return 0;
}
