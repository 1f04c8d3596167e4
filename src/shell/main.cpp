// Doduveza: push every block onto a target. The program's whole order.
//
// `doduveza` plays the game's own levels; `doduveza FILE` plays the
// collection in FILE. A file that cannot be played stops the program
// before anything is opened or written: one line on standard error that
// names the file and the reason, and exit status 2.
#include "game.h"

#include <cstdio>

static const int EXIT_BAD_COLLECTION = 2;

int main(int argc, char **argv)
{
    PlayedCollection collection;
    if (argc > 1) {
        std::string why;
        if (argc > 2) {
            std::fprintf(stderr, "doduveza: one collection file at a time\n");
            return EXIT_BAD_COLLECTION;
        }
        if (!open_collection(argv[1], &collection, &why)) {
            std::fprintf(stderr, "doduveza: %s: %s\n", argv[1], why.c_str());
            return EXIT_BAD_COLLECTION;
        }
    }
    start_up();
    if (!collection.levels.empty()) {
        play_collection(collection);
        game.current_level = first_unsolved_level();
    }
    start_screens(SCREEN_TITLE);
    main_loop();
    shut_down();
    return 0;
}
