// Any bytes as dane.txt: unscrambled, cut to the first line and read as a
// record, in memory and through the real file, which must agree; and
// every record the game writes must read back to the same fields.
//
// Input: [flags][dane.txt bytes...]
//   flags % 16 == 1: also run load_progress on the bytes written as
//                dane.txt (one input in sixteen: files are slow)
//   flags bit 1: the first 16 bytes after flags are the fields to format
//                (float, 3 ints) for the round trip; the rest is dane.txt
#include "fuzz_support.h"

#include <cmath>
#include <cstring>

namespace {

struct Fields {
    float step_delay;
    int speed_level, muted, unlocked_level;
};

Fields fields()
{
    return {game.step_delay, game.speed_level, game.muted, game.unlocked_level};
}

void set_fields(const Fields &f)
{
    game.step_delay = f.step_delay;
    game.speed_level = f.speed_level;
    game.muted = f.muted;
    game.unlocked_level = f.unlocked_level;
}

bool same(const Fields &a, const Fields &b)
{
    bool delay =
        std::isnan(a.step_delay)
            ? std::isnan(b.step_delay)
            : std::memcmp(&a.step_delay, &b.step_delay, sizeof(float)) == 0;
    return delay && a.speed_level == b.speed_level && a.muted == b.muted &&
           a.unlocked_level == b.unlocked_level;
}

// Values no record holds, so a field that was not read shows as kept.
const Fields KEPT = {-123.5f, -71, -72, -73};

// The record keeps the delay to six significant digits ("%g"): what is
// read back is the float nearest that text, and every other field exact.
bool close_delay(float read, float saved)
{
    if (std::memcmp(&read, &saved, sizeof(float)) == 0) return true;
    return std::fabs(read - saved) <= std::fabs(saved) * 1e-5f + 1e-44f;
}

void check_round_trip(const Fields &f)
{
    set_fields(f);
    std::string record = format_progress_record();
    FUZZ_CHECK(record.find('\n') == std::string::npos);
    FUZZ_CHECK(unscramble_progress(scramble_progress(record)) == record);
    set_fields(KEPT);
    read_progress_record(record);
    Fields back = fields();
    FUZZ_CHECK(close_delay(back.step_delay, f.step_delay));
    FUZZ_CHECK(back.speed_level == f.speed_level && back.muted == f.muted &&
               back.unlocked_level == f.unlocked_level);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    enter_scratch_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ByteReader in{data, size};
    uint8_t flags = in.byte();
    if (flags & 2) {
        Fields f;
        uint32_t bits = in.u32();
        std::memcpy(&f.step_delay, &bits, sizeof bits);
        f.speed_level = (int)in.u32();
        f.muted = (int)in.u32();
        f.unlocked_level = (int)in.u32();
        if (std::isfinite(f.step_delay)) check_round_trip(f);
    }
    std::string stored = in.rest();

    // The game reads only the first line of the file, at most 4096 bytes.
    std::string line = first_line_of(stored).substr(0, 4096);
    std::string plain = first_line_of(unscramble_progress(line));
    FUZZ_CHECK(scramble_progress(unscramble_progress(line)) == line);

    set_fields(KEPT);
    read_progress_record(plain);
    Fields read = fields();
    // Whatever was read, the main loop's rest stays short and sane.
    float rest = rest_for_step_delay(game.step_delay);
    FUZZ_CHECK(rest >= 0.0f && rest <= 0.05f);
    if (std::isfinite(read.step_delay)) {
        // What the game saves from these fields reads back the same.
        check_round_trip(read);
    }

    if (flags % 16 == 1) {
        if (!write_bytes("dane.txt", stored)) return 0;
        set_fields(KEPT);
        load_progress();
        FUZZ_CHECK(same(fields(), read));
        FILE *leftover = std::fopen("xh.txt", "rb");
        FUZZ_CHECK(leftover == nullptr);
    }
    return 0;
}
