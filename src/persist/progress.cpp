// Progress file dane.txt: speed, sound and the highest level reached,
// kept between runs as one scrambled line.
//
// Format. The plain record is "%g %d %d %d" of step_delay, speed_level,
// muted and unlocked_level, e.g. "0.003 1 0 7", with no line end. The file
// holds it scrambled: stored byte i = (plain byte i + i) mod 256, nothing
// else. The plain copy passes through xh.txt, which never outlives a load
// or a save.
//
// Failure rules. No file at all is a first start (level 1, speed 2, sound
// on). A file that is there but cannot be opened or read (no permission, a
// link loop, an I/O error) is named on standard error with the reason; the
// game plays from the first-start values and never saves over it. A file
// that is read is taken as it is, with nothing reported. Only the first
// line (up to LF) of dane.txt counts, and of that only what comes before a
// line end that unscrambling makes. The fields are read in order until one
// cannot be read (no number where it starts, or one too large); that field
// and all after it keep the values they had. A number ends at the first
// character that cannot continue it ("0.003x" reads 0.003). The record is
// read in memory, so a folder where xh.txt cannot be made loses nothing. A
// save replaces dane.txt by writing beside it and renaming, so a crash or a
// full disk leaves the old record or the new one, never a partial file; a
// save that cannot write leaves it as it was.
#include "../board/level_number.h"
#include "../shell/game.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

static const char PROGRESS_FILE[] = "dane.txt";
static const char PLAIN_COPY_FILE[] = "xh.txt";

// The record is a few bytes long; a first line longer than this is damage,
// and reading on would only let a huge file eat memory.
static const size_t PROGRESS_LINE_LIMIT = 4096;

std::string scramble_progress(const std::string &plain)
{
    std::string stored = plain;
    for (size_t i = 0; i < stored.size(); i++)
        stored[i] = (char)(unsigned char)((unsigned char)plain[i] + i);
    return stored;
}

std::string unscramble_progress(const std::string &stored)
{
    std::string plain = stored;
    for (size_t i = 0; i < plain.size(); i++)
        plain[i] = (char)(unsigned char)((unsigned char)stored[i] - i);
    return plain;
}

std::string first_line_of(const std::string &bytes)
{
    size_t end = bytes.find('\n');
    return end == std::string::npos ? bytes : bytes.substr(0, end);
}

static bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal number: sign, digits, point, digits, and an exponent only
// where digits follow it. Fails on a number too large for a float.
static bool read_record_float(const std::string &s, size_t *pos, float *value)
{
    while (*pos < s.size() && is_level_space(s[*pos])) (*pos)++;
    size_t p = *pos, digits = 0;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) p++;
    while (p < s.size() && is_digit(s[p])) p++, digits++;
    if (p < s.size() && s[p] == '.') {
        p++;
        while (p < s.size() && is_digit(s[p])) p++, digits++;
    }
    if (digits == 0) return false;
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        size_t e = p + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) e++;
        if (e < s.size() && is_digit(s[e])) {
            while (e < s.size() && is_digit(s[e])) e++;
            p = e;
        }
    }
    std::string token = s.substr(*pos, p - *pos);
    errno = 0;
    float v = std::strtof(token.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(v)) return false;
    *value = v;
    *pos = p;
    return true;
}

// The integers read as a level file's numbers are: a sign, digits, 32 bits.
static bool read_record_int(const std::string &s, size_t *pos, int *value)
{
    return read_level_number(s.data(), s.size(), pos, value);
}

void read_progress_record(const std::string &record)
{
    size_t pos = 0;
    if (!read_record_float(record, &pos, &game.step_delay)) return;
    if (!read_record_int(record, &pos, &game.speed_level)) return;
    if (!read_record_int(record, &pos, &game.muted)) return;
    read_record_int(record, &pos, &game.unlocked_level);
}

std::string format_progress_record()
{
    // Six significant digits hold every speed the game sets exactly; a
    // longer hand-edited delay is kept to six, the record's %g form.
    char record[128];
    std::snprintf(record, sizeof record, "%g %d %d %d", (double)game.step_delay,
                  game.speed_level, game.muted, game.unlocked_level);
    return record;
}

// True when dane.txt is there but could not be read: the progress it
// holds is still the player's, and no save of this run may replace it.
static bool progress_file_unreadable = false;

// A first start has no file: level 1, sound on, the middle speed that a
// finished game also returns to.
static void set_first_start_progress()
{
    game.speed_level = 2;
    game.step_delay = SPEED_DELAYS[game.speed_level - 1];
    game.muted = 0;
    game.unlocked_level = 1;
}

void load_progress()
{
    std::string bytes;
    FileRead read = read_small_file(PROGRESS_FILE, PROGRESS_LINE_LIMIT, &bytes);
    progress_file_unreadable = read.state == FILE_UNREADABLE;
    if (read.state != FILE_READ) {
        if (progress_file_unreadable)
            report_unreadable_file(PROGRESS_FILE, read);
        set_first_start_progress();
        return;
    }
    // Only the record's first line counts. The plain copy is written and
    // removed, but the fields are read from the same bytes in memory: that
    // is all the copy could give back, and reading them there works where
    // the copy cannot be made (a read-only folder).
    std::string plain = unscramble_progress(first_line_of(bytes));
    write_whole_file(PLAIN_COPY_FILE, plain, false);
    std::remove(PLAIN_COPY_FILE);
    read_progress_record(first_line_of(plain));
}

// The record passes through its plain copy, but what reaches dane.txt is
// the record itself: a copy that failed or came back short must never
// replace good progress with an empty file.
static void store_progress_record(const std::string &record)
{
    if (progress_file_unreadable) return;
    write_whole_file(PLAIN_COPY_FILE, record, false);
    replace_file_atomically(PROGRESS_FILE, scramble_progress(record));
    std::remove(PLAIN_COPY_FILE);
}

// A save during play, at every solved level: the file only. The record
// line on standard output belongs to the end of the game.
void write_progress()
{
    store_progress_record(format_progress_record());
}

// The file first: the line on standard output cannot then cost the save,
// whatever becomes of the output (a pipe whose reader has gone).
void save_progress()
{
    std::string record = format_progress_record();
    store_progress_record(record);
    std::fwrite(record.data(), 1, record.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
