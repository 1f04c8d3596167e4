// Push sounds. Kept in a file of their own so the rule tests can listen in
// with stand-ins of these two functions.
#include "../shell/game.h"

constexpr float PUSH_SOUND_GAIN = 0.6f;

static void play_sample_once(ALLEGRO_SAMPLE *sample, float gain)
{
    // No sample is loaded when the machine has no sound device.
    if (sample)
        al_play_sample(sample, gain, 0.0f, 1.0f, ALLEGRO_PLAYMODE_ONCE,
                       nullptr);
}

void play_push_sound()
{
    play_sample_once(game.sound_push, PUSH_SOUND_GAIN);
}

void play_blocked_sound()
{
    play_sample_once(game.sound_blocked, PUSH_SOUND_GAIN);
}
