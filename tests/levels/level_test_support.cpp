// Helpers shared by the level toolkit tests.
#include "level_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <sstream>
#include <unordered_map>

// Blank lines are dropped, so the drawing may start or end with a newline; when the rows cannot be
// placed, the calling test fails but the level is still returned.
LevelCodes level_from_xsb(const std::string &xsb)
{
    std::vector<std::string> rows;
    std::istringstream in(xsb);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) rows.push_back(line);
    LevelCodes level;
    std::string why;
    EXPECT_TRUE(place_xsb_rows(rows, &level, &why)) << why << "\n" << xsb;
    return level;
}

int reference_fewest_pushes(const Board &board)
{
    // Key: ball cell then the sorted block cells, one byte each.
    auto key_of = [](int ball, std::vector<int> blocks) {
        // Sorting gives two positions that differ only in the order of their blocks the same key.
        std::sort(blocks.begin(), blocks.end());
        std::string key(1, (char)ball);
        for (int cell : blocks) key += (char)cell;
        return key;
    };
    std::unordered_map<std::string, int> best;
    std::deque<std::pair<std::string, int>> queue;
    std::string start = key_of(board.ball, board.blocks);
    best[start] = 0;
    queue.push_back({start, 0});
    while (!queue.empty()) {
        auto [key, pushes] = queue.front();
        queue.pop_front();
        // This position was queued before a cheaper route to it was found, so the entry is stale
        // and is skipped.
        if (best[key] < pushes) continue;
        // It is read back as unsigned char so that cells above 127 come out positive again after
        // the char cast in key_of.
        int ball = (unsigned char)key[0];
        std::vector<int> blocks;
        for (size_t i = 1; i < key.size(); i++) blocks.push_back((unsigned char)key[i]);
        bool solved = true;
        for (int cell : blocks) solved = solved && board.target[cell];
        // Positions leave the deque in order of push count, so the first solved one popped has the
        // fewest pushes.
        if (solved) return pushes;
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int next = ball + POSITION_STEP[d];
            if (board.wall[next]) continue;
            std::vector<int> moved = blocks;
            auto hit = std::find(moved.begin(), moved.end(), next);
            int cost = 0;
            if (hit != moved.end()) {
                int beyond = next + POSITION_STEP[d];
                // A push needs open floor beyond the block; a wall or a second block there rules
                // that direction out.
                if (board.wall[beyond] ||
                    std::find(moved.begin(), moved.end(), beyond) != moved.end())
                    continue;
                *hit = beyond;
                cost = 1;
            }
            std::string child = key_of(next, moved);
            auto known = best.find(child);
            // Only a strictly cheaper count stores or queues a position again; equal or dearer
            // routes are dropped.
            if (known != best.end() && known->second <= pushes + cost) continue;
            best[child] = pushes + cost;
            // Walking costs nothing and goes to the front, while a push costs one and goes to the
            // back, which keeps the deque ordered by pushes.
            if (cost == 0) queue.push_front({child, pushes});
            else queue.push_back({child, pushes + 1});
        }
    }
    // Every reachable position was tried without all blocks on targets.
    return -1;
}
