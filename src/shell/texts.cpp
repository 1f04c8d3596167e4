// The game's texts: every text the game draws is written in Polish in the
// code and passes through translate(), so another language can stand in.
#include "game.h"

const char *translate(const char *polish)
{
    return polish;
}
