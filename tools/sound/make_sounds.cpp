// make_sounds: synthesizes Doduveza's sound effects as 16-bit mono WAV files,
// and checks previously written ones (--check DIR).
#include "game_data_files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

static constexpr int SAMPLE_RATE = 44100;
static constexpr int BITS_PER_SAMPLE = 16;
static constexpr double PI = 3.14159265358979323846;
static constexpr double FULL_SCALE = 32767.0;
// Every effect is normalised to this peak, leaving headroom under the check
// limit.
static constexpr double TARGET_PEAK = 0.8;
static constexpr double MAX_PEAK = 0.9;
// The check requires a duration strictly below this; the longest effect, the chime, is 1.1 s.
static constexpr double MAX_DURATION_S = 1.5;
// Fades at both ends keep the speaker from clicking when a sound starts or is
// cut.
static constexpr double FADE_IN_S = 0.003;
// In samples these are 0.003 * 44100 = 132 for the fade-in and 0.025 * 44100 = 1102 for the
// fade-out, after truncation in apply_fades.
static constexpr double FADE_OUT_S = 0.025;

// Filled by read_wav from the fmt and data chunks; samples are always decoded as little-endian
// signed 16-bit pairs, whatever the bits field says.
struct WavInfo {
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int16_t> samples;
};

// Deterministic noise so the committed files are reproducible byte for byte.
static double next_noise(uint32_t &state)
{
    // Unsigned 32-bit arithmetic wraps modulo 2^32, so the same seed always yields the same
    // sequence.
    state = state * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^24 give a value in [0, 1), which is then mapped to [-1, 1).
    return (state >> 8) / double(1u << 24) * 2.0 - 1.0;
}

static std::vector<double> make_silence(double seconds)
{
    // The sample count is truncated toward zero, e.g. 0.18 s gives 7938 samples.
    return std::vector<double>(size_t(seconds * SAMPLE_RATE), 0.0);
}

// Low thud with a short scrape on top: the block sliding one cell.
static std::vector<double> synth_push()
{
    constexpr double length_s = 0.22;
    constexpr double thud_start_hz = 120.0;
    constexpr double thud_end_hz = 55.0;
    constexpr double thud_decay_s = 0.07;
    constexpr double scrape_decay_s = 0.05;
    constexpr double scrape_smoothing = 0.06; // one-pole low-pass on the noise
    constexpr double scrape_level = 0.35;
    std::vector<double> out = make_silence(length_s);
    uint32_t seed = 12345u;
    double phase = 0.0;
    double scrape = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SAMPLE_RATE;
        // Pitch glides from 120 Hz down toward 55 Hz with a 30 ms time constant; at t = 0.03 s it
        // is 55 + 65 * e^-1, about 79 Hz.
        double freq =
            thud_end_hz + (thud_start_hz - thud_end_hz) * std::exp(-t / 0.03);
        // Phase is accumulated per sample because the frequency changes; sin(2*pi*freq*t) with a
        // varying freq would distort the sweep.
        phase += 2.0 * PI * freq / SAMPLE_RATE;
        double thud = std::sin(phase) * std::exp(-t / thud_decay_s);
        // One-pole low-pass: each step moves 6% of the way toward the new noise value, dulling the
        // hiss into a scrape.
        scrape += scrape_smoothing * (next_noise(seed) - scrape);
        // The rise (10 ms) times the decay (50 ms) starts at zero and peaks where e^(-t/0.01) =
        // 1/6, at about 18 ms.
        double scrape_env =
            (1.0 - std::exp(-t / 0.01)) * std::exp(-t / scrape_decay_s);
        // Only the balance between thud and scrape matters here; normalise_peak rescales the whole
        // buffer later.
        out[i] = thud + scrape_level * 4.0 * scrape * scrape_env;
    }
    return out;
}

// Hollow knock of a few inharmonic partials, like a wooden mallet on stone.
static std::vector<double> synth_knock()
{
    constexpr double length_s = 0.18;
    struct Partial {
        double hz, level, decay_s;
    };
    // Partials are not integer multiples of 210 Hz (470/210 is about 2.24), and higher ones decay
    // faster, which gives the hollow, unpitched character.
    constexpr Partial partials[] = {{210.0, 1.0, 0.045},
                                    {470.0, 0.6, 0.03},
                                    {905.0, 0.35, 0.018},
                                    {1630.0, 0.2, 0.01}};
    constexpr double click_decay_s = 0.004;
    constexpr double click_level = 0.5;
    std::vector<double> out = make_silence(length_s);
    uint32_t seed = 777u;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / SAMPLE_RATE;
        double v = 0.0;
        for (const Partial &p : partials)
            v += p.level * std::sin(2.0 * PI * p.hz * t) *
                 std::exp(-t / p.decay_s);
        // A burst of noise with a 4 ms decay adds the initial strike.
        v += click_level * next_noise(seed) * std::exp(-t / click_decay_s);
        out[i] = v;
    }
    return out;
}

// Four rising bell notes (a major arpeggio) for a solved level.
static std::vector<double> synth_chime()
{
    constexpr double length_s = 1.1;
    constexpr double note_hz[] = {523.25, 659.25, 783.99, 1046.5};
    constexpr double note_gap_s = 0.14;
    constexpr double note_decay_s = 0.28;
    constexpr double attack_s = 0.004;
    struct Overtone {
        double ratio, level, decay_scale;
    };
    constexpr Overtone overtones[] = {{1.0, 1.0, 1.0},
                                      {2.0, 0.35, 0.6},
                                      {3.01, 0.15, 0.35},
                                      {4.2, 0.06, 0.2}};
    std::vector<double> out = make_silence(length_s);
    // Notes start at 0, 0.14, 0.28 and 0.42 s; each rings to the end of the buffer, so overlapping
    // notes are summed with +=.
    for (size_t n = 0; n < std::size(note_hz); ++n) {
        double start = n * note_gap_s;
        // The last note rings longer so the phrase resolves.
        double decay = note_decay_s * (n + 1 == std::size(note_hz) ? 1.6 : 1.0);
        for (size_t i = size_t(start * SAMPLE_RATE); i < out.size(); ++i) {
            double t = double(i) / SAMPLE_RATE - start;
            // A linear ramp over 4 ms (about 176 samples) keeps each note onset from clicking.
            double attack = std::min(1.0, t / attack_s);
            double v = 0.0;
            for (const Overtone &o : overtones)
                v += o.level * std::sin(2.0 * PI * note_hz[n] * o.ratio * t) *
                     std::exp(-t / (decay * o.decay_scale));
            out[i] += 0.8 * attack * v;
        }
    }
    return out;
}

static void apply_fades(std::vector<double> &s)
{
    size_t fade_in = size_t(FADE_IN_S * SAMPLE_RATE);
    size_t fade_out = size_t(FADE_OUT_S * SAMPLE_RATE);
    // Each loop also stops at the buffer end, so a buffer shorter than a fade is only partly
    // ramped and the two fades overlap.
    for (size_t i = 0; i < fade_in && i < s.size(); ++i)
        s[i] *= double(i) / fade_in;
    for (size_t i = 0; i < fade_out && i < s.size(); ++i)
        s[s.size() - 1 - i] *= double(i) / fade_out;
}

static void normalise_peak(std::vector<double> &s, double peak)
{
    double biggest = 0.0;
    for (double v : s) biggest = std::max(biggest, std::fabs(v));
    // An all-zero buffer is left unchanged rather than divided by zero; otherwise, e.g., a peak of
    // 1.6 with target 0.8 scales every sample by 0.5.
    if (biggest > 0.0)
        for (double &v : s) v *= peak / biggest;
}

static void put_u32(std::vector<uint8_t> &b, uint32_t v)
{
    // Little-endian byte order, as RIFF requires.
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

static void put_u16(std::vector<uint8_t> &b, uint16_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

static bool write_wav(const std::string &path, const std::vector<double> &s)
{
    constexpr int bytes_per_sample = BITS_PER_SAMPLE / 8;
    uint32_t data_bytes = uint32_t(s.size() * bytes_per_sample);
    std::vector<uint8_t> b;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size excludes its first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the
    // data header make 36, plus the sample bytes.
    put_u32(b, 36 + data_bytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put_u32(b, 16);
    put_u16(b, 1); // PCM
    put_u16(b, 1); // mono
    put_u32(b, SAMPLE_RATE);
    // Byte rate 44100 * 2 = 88200, then block align 2 bytes per mono frame.
    put_u32(b, SAMPLE_RATE * bytes_per_sample);
    put_u16(b, bytes_per_sample);
    put_u16(b, BITS_PER_SAMPLE);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put_u32(b, data_bytes);
    for (double v : s)
        put_u16(b, uint16_t(int16_t(
                       std::lround(std::clamp(v, -1.0, 1.0) * FULL_SCALE))));
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // The fclose result is checked too, since buffered write errors can surface only on close.
    return std::fclose(f) == 0 && ok;
}

static uint32_t get_u32(const uint8_t *p)
{
    // p[3] is widened to uint32_t first because shifting a promoted int left by 24 overflows when
    // its top bit is set.
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
static uint16_t get_u16(const uint8_t *p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// Walks the RIFF chunks rather than assuming a 44-byte header.
static bool read_wav(const std::string &path, WavInfo &info, std::string &error)
{
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open";
        return false;
    }
    std::vector<uint8_t> b;
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        b.insert(b.end(), buf, buf + n);
    std::fclose(f);
    // The RIFF size field at offset 4 is not checked; only the two tags are.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) ||
        std::memcmp(b.data() + 8, "WAVE", 4)) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool have_fmt = false, have_data = false;
    // Each chunk is a 4-byte id, a 4-byte size and the body; the loop ends once fewer than 8 bytes
    // remain.
    for (size_t pos = 12; pos + 8 <= b.size();) {
        uint32_t size = get_u32(&b[pos + 4]);
        const uint8_t *body = &b[pos + 8];
        if (pos + 8 + size > b.size()) {
            error = "truncated chunk";
            return false;
        }
        // A fmt chunk under 16 bytes is skipped and leaves have_fmt false. Bits are read at offset
        // 14, past the byte rate and block align.
        if (!std::memcmp(&b[pos], "fmt ", 4) && size >= 16) {
            info.format = get_u16(body);
            info.channels = get_u16(body + 2);
            info.rate = int(get_u32(body + 4));
            info.bits = get_u16(body + 14);
            have_fmt = true;
        } else if (!std::memcmp(&b[pos], "data", 4)) {
            // An odd trailing byte is ignored, and a second data chunk would append to the same
            // samples.
            for (uint32_t i = 0; i + 1 < size; i += 2)
                info.samples.push_back(int16_t(get_u16(body + i)));
            have_data = true;
        }
        // Odd-sized chunks carry a pad byte: a size of 3 advances 8 + 3 + 1 = 12 bytes.
        pos += 8 + size + (size & 1);
    }
    if (!have_fmt || !have_data) {
        error = "missing fmt or data chunk";
        return false;
    }
    return true;
}

static bool check_wav(const std::string &path)
{
    WavInfo info;
    std::string error;
    auto fail = [&](const std::string &why) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
        return false;
    };
    if (!read_wav(path, info, error)) return fail(error);
    if (info.format != 1 || info.bits != BITS_PER_SAMPLE)
        return fail("not 16-bit PCM");
    if (info.channels != 1 || info.rate != SAMPLE_RATE)
        return fail("expected mono at 44100 Hz");
    // The rate was just checked equal to 44100, so this division is never by zero.
    double duration = double(info.samples.size()) / info.rate;
    if (info.samples.empty() || duration >= MAX_DURATION_S)
        return fail("duration " + std::to_string(duration) +
                    " s is not in (0, 1.5)");
    int peak = 0;
    // Widening to int lets -32768 become 32768 without overflow.
    for (int16_t v : info.samples) peak = std::max(peak, std::abs(int(v)));
    // The limit is 29490.3; a file written at the 0.8 target peaks at 26214. The next test rejects
    // peaks below 3276.7.
    if (peak >= MAX_PEAK * FULL_SCALE)
        return fail("peak " + std::to_string(peak / FULL_SCALE) +
                    " reaches 0.9 full scale");
    if (peak < 0.1 * FULL_SCALE) return fail("nearly silent");
    // Anything but near-silence at the ends is heard as a click.
    constexpr int edge_limit = int(0.02 * FULL_SCALE);
    if (std::abs(int(info.samples.front())) > edge_limit ||
        std::abs(int(info.samples.back())) > edge_limit)
        return fail("does not start and end near silence");
    return true;
}

// The .wav files of the game's data, in the order of its list.
static std::vector<std::string> sound_names()
{
    const std::string ending = ".wav";
    std::vector<std::string> names;
    // Matching is case-sensitive, and a bare ".wav" is excluded by the length test.
    for (const std::string name : REQUIRED_FILES)
        if (name.size() > ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) ==
                0)
            names.push_back(name);
    return names;
}

int main(int argc, char **argv)
{
    const std::vector<std::string> names = sound_names();
    if (argc == 3 && std::string(argv[1]) == "--check") {
        bool ok = true;
        for (const std::string &name : names)
            ok = check_wav(std::string(argv[2]) + "/" + name) && ok;
        if (ok) std::puts("sounds ok");
        return ok ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: make_sounds OUTDIR | make_sounds --check DIR\n");
        return 2;
    }
    // The game plays the first file on a push, the second on a blocked
    // move and the third on a solved level.
    std::vector<double> sounds[] = {synth_push(), synth_knock(), synth_chime()};
    // Sounds pair with names only by position, so the counts must match exactly.
    if (names.size() != std::size(sounds)) {
        std::fprintf(
            stderr,
            "the game's data names %zu sound files, this tool makes %zu\n",
            names.size(), std::size(sounds));
        return 1;
    }
    for (size_t i = 0; i < std::size(sounds); ++i) {
        // Fading first means normalising afterward gives the final peak exactly TARGET_PEAK.
        apply_fades(sounds[i]);
        normalise_peak(sounds[i], TARGET_PEAK);
        std::string path = std::string(argv[1]) + "/" + names[i];
        // Writing stops at the first failure; fopen does not create OUTDIR, so a missing directory
        // fails here and files already written stay in place.
        if (!write_wav(path, sounds[i])) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
