// Mouse hot zones: every boundary is inclusive, the zones never overlap.
#include "test_support.h"

#include <gtest/gtest.h>

TEST(HotZones, Boundaries)
{
    struct { int x, y, zone; } cases[] = {
        {750, 10, 0}, {751, 10, 101}, {799, 10, 101}, {800, 10, 0},
        {760, 5, 0}, {760, 6, 101}, {760, 24, 101}, {760, 25, 0},
        {830, 10, 0}, {831, 10, 102}, {909, 24, 102}, {910, 10, 0},
        {932, 10, 0}, {933, 6, 103}, {987, 24, 103}, {988, 10, 0},
        {481, 251, 1}, {480, 251, 0}, {481, 250, 0}, {519, 274, 1},
        {520, 260, 0}, {525, 260, 0}, {526, 260, 2}, {519, 275, 0},
        {886, 251, 10}, {924, 274, 10}, {481, 281, 11},
        {886, 371, 50}, {924, 394, 50}, {925, 394, 0}, {924, 395, 0},
        {636, 438, 99}, {761, 460, 99}, {762, 460, 0}, {636, 437, 0},
        {0, 0, 0}, {-5, -5, 0}, {5000, 5000, 0},
    };
    for (auto &c : cases)
        EXPECT_EQ(find_hot_zone(c.x, c.y), c.zone) << c.x << ", " << c.y;
}

// A button answers over the very pixels the sheet paints as its body, as
// placed by the strip's position on screen, and the body lies in the strip.
TEST(HotZones, ButtonZonesAreTheirPaintedBodies)
{
    const int codes[SHEET_BUTTON_COUNT] = {ZONE_INFO, ZONE_RESTART, ZONE_MENU};
    const SheetRegion &strip = SHEET_BUTTON_STRIP;
    for (int b = 0; b < SHEET_BUTTON_COUNT; b++) {
        const SheetRegion &r = SHEET_BUTTONS[b];
        EXPECT_TRUE(r.x >= strip.x && r.x + r.w <= strip.x + strip.w &&
                    r.y >= strip.y && r.y + r.h <= strip.y + strip.h) << b;
        int left = place_strip_x(r.x), right = place_strip_x(r.x + r.w - 1);
        int top = place_strip_y(r.y), bottom = place_strip_y(r.y + r.h - 1);
        for (int x : {left, right})
            for (int y : {top, bottom})
                EXPECT_EQ(find_hot_zone(x, y), codes[b]) << b << ": " << x << ", " << y;
        struct { int x, y; } outside[] = {
            {left - 1, top}, {right + 1, bottom}, {left, top - 1}, {right, bottom + 1}};
        for (auto &p : outside)
            EXPECT_NE(find_hot_zone(p.x, p.y), codes[b]) << b << ": " << p.x << ", " << p.y;
    }
}

// Every level cell answers in the middle of the plate drawn for it and
// nowhere just outside that plate.
TEST(HotZones, LevelCellsSitOnTheirPlates)
{
    const SheetRegion &plate = SHEET_LEVEL_ICON_BASE;
    for (int n = 1; n <= LEVEL_SELECT_CELLS; n++) {
        int left = LEVEL_GRID_LEFT + LEVEL_GRID_PITCH_X * ((n - 1) % LEVEL_GRID_COLUMNS);
        int top = LEVEL_GRID_TOP + LEVEL_GRID_PITCH_Y * ((n - 1) / LEVEL_GRID_COLUMNS);
        int right = left + plate.w - 1, bottom = top + plate.h - 1;
        EXPECT_EQ(find_hot_zone((left + right) / 2, (top + bottom) / 2), n) << n;
        struct { int x, y; } outside[] = {{left - 1, top + plate.h / 2}, {right + 1, top + plate.h / 2},
                                          {left + plate.w / 2, top - 1}, {left + plate.w / 2, bottom + 1}};
        for (auto &p : outside)
            EXPECT_NE(find_hot_zone(p.x, p.y), n) << n << ": " << p.x << ", " << p.y;
    }
}
