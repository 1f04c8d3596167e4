// Frame cost: the main loop's full frame against one full-window blit.
// Run inside build/game (it loads the game's own files), under a display:
//   cd build/game && ./frame_bench [frames]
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

static void draw_blit()
{
    al_draw_bitmap(full_window, 0, 0, 0);
}

// The main loop's frame of a push in progress, with the sound indicator
// that closes every frame.
static void draw_game_frame()
{
    draw_frame();
    draw_sound_indicator();
}

int main(int argc, char **argv)
{
    int frames = argc > 1 ? std::atoi(argv[1]) : DEFAULT_FRAMES;
    if (frames <= 0) frames = DEFAULT_FRAMES;
    start_up();
    al_set_target_backbuffer(game.display);
    game.current_level = 1;
    load_level();
    // Halfway through a push to the right.
    pushing = 1;
    move_step = CELL_SIZE / 2;
    move_direction = DIR_RIGHT;
    carried_block_x = game.player_x + 2 * CELL_SIZE;
    carried_block_y = game.player_y;
    game.hot_zone = ZONE_MENU;

    full_window = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
    al_set_target_bitmap(full_window);
    al_clear_to_color(al_map_rgb(40, 80, 80));
    al_set_target_backbuffer(game.display);

    // Warm both paths up (texture uploads, glyph caches) before timing.
    time_frames(30, draw_blit);
    time_frames(30, draw_game_frame);
    // Short alternating rounds, so a busy machine slows both paths alike;
    // the median round ratio is the figure.
    int rounds = frames / ROUND_FRAMES;
    if (rounds < 1) rounds = 1;
    std::vector<double> blits, games, ratios;
    for (int round = 0; round < rounds; round++) {
        double blit = time_frames(ROUND_FRAMES, draw_blit);
        double frame = time_frames(ROUND_FRAMES, draw_game_frame);
        blits.push_back(blit);
        games.push_back(frame);
        ratios.push_back(frame / blit);
    }
    std::printf("frames per path:         %d\n", rounds * ROUND_FRAMES);
    std::printf("full-window blit + flip: %.3f ms (median)\n", median(blits));
    std::printf("game frame + flip:       %.3f ms (median)\n", median(games));
    std::printf("ratio:                   %.3f (median of %d rounds)\n",
                median(ratios), rounds);
    return 0;
}
