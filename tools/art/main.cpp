// make_tiles: paints Doduveza's sprite sheet and app icon procedurally,
// previews a board built from the sheet, and checks a written sheet for the
// properties the game relies on.
#include "art.h"
#include "pixels.h"
#include "preview.h"
#include "sheet_check.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <string>

// Command-line tool that initialises Allegro for memory-only drawing, then dispatches on the first
// argument. --check validates a sheet file already on disk. --preview renders the sheet, reloads
// its 8-bit bytes the way the game reads them, and writes a board preview and an optional ending
// preview. Any other first argument is the sheet output path, with an optional icon path after it.
// Bad arguments exit with 2; a font, check or write failure exits with 1.
static const char *const FONT_PATH =
    "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyrepagella-bold.otf";

static ALLEGRO_FONT *load_font(int size)
{
    ALLEGRO_FONT *font = al_load_ttf_font(FONT_PATH, size, 0);
    if (!font) std::fprintf(stderr, "cannot load font %s\n", FONT_PATH);
    return font;
}

static bool init_allegro()
{
    if (!al_init() || !al_init_image_addon() || !al_init_font_addon() ||
        !al_init_ttf_addon() || !al_init_primitives_addon()) {
        std::fprintf(stderr, "cannot initialise Allegro\n");
        return false;
    }
    // No display: everything is drawn into memory.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    return true;
}

static int print_usage()
{
    std::fprintf(stderr, "usage: make_tiles OUTPUT.png [ICON.png]\n"
                         "       make_tiles --preview BOARD.png [ENDING.png]\n"
                         "       make_tiles --check SHEET.png\n");
    return 2;
}

int main(int argc, char **argv)
{
    // Two to four arguments covers every usage form, and each mode checks its own count below.
    if (argc < 2 || argc > 4) return print_usage();
    if (!init_allegro()) return 1;
    std::string first = argv[1];
    if (first == "--check") {
        if (argc != 3) return print_usage();
        bool ok = check_sheet(argv[2]);
        if (ok) std::puts("sheet ok");
        return ok ? 0 : 1;
    }
    // A negative size asks Allegro for the total glyph height in pixels rather than the em size.
    constexpr int button_font_size = -14;
    constexpr int preview_font_size = -17;
    ALLEGRO_FONT *button_font = load_font(button_font_size);
    if (!button_font) return 1;
    // The sheet is quantised first, so the previews see the same bytes that get saved.
    Pixels sheet = quantize(render_sheet(button_font));
    if (first == "--preview") {
        if (argc < 3) return print_usage();
        ALLEGRO_FONT *font = load_font(preview_font_size);
        if (!font) return 1;
        // Exact magenta is dropped here, so the previews show the sheet as the game composes it.
        Image loaded = load_as_game(sheet);
        bool ok =
            save_pixels(quantize(render_board_preview(loaded, font)), argv[2]);
        if (argc == 4)
            ok = save_pixels(quantize(render_ending_preview(loaded, font)),
                             argv[3]) &&
                 ok;
        return ok ? 0 : 1;
    }
    // This check runs only after the sheet has been rendered.
    if (argc > 3) return print_usage();
    bool ok = save_pixels(sheet, first);
    if (argc == 3) ok = save_pixels(quantize(render_icon()), argv[2]) && ok;
    return ok ? 0 : 1;
}
