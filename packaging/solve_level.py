#!/usr/bin/env python3
"""Prints the arrow keys that solve one level of a mapy.txt, one per line.

    solve_level.py MAPY_TXT LEVEL

A breadth-first search over pushes (the ball's position reduced to the
area it can walk to), so the answer has the fewest pushes; the walks in
between are shortest walks. The moves follow the game's own rules: the
ball walks on anything that is not a wall or a block, and a block goes
onto anything that is neither. Used by make_screenshots.sh to play real
levels; it exits 1 when the search gives up.
"""
import sys
from collections import deque

RECORD_BYTES, COLUMNS, ROWS = 730, 18, 13
WALL, TARGET, BLOCK, START = 4, 3, 5, 6
KEYS = {1: "Right", -1: "Left", -COLUMNS: "Up", COLUMNS: "Down"}
STATE_LIMIT = 2_000_000


def load(path, level):
    data = open(path, "rb").read()
    record = data[(level - 1) * RECORD_BYTES:level * RECORD_BYTES]
    values = [int(v) for v in record.split()[:COLUMNS * ROWS]]
    if len(values) != COLUMNS * ROWS:
        sys.exit(f"no level {level} in {path}")
    wall = {i for i, v in enumerate(values) if v == WALL}
    targets = frozenset(i for i, v in enumerate(values) if v == TARGET)
    blocks = frozenset(i for i, v in enumerate(values) if v == BLOCK)
    ball = values.index(START)
    return wall, targets, blocks, ball


def step(cell, d):
    """The neighbour of cell in direction d, or None off the grid."""
    c, r = cell % COLUMNS, cell // COLUMNS
    if d in (1, -1) and not 0 <= c + d < COLUMNS:
        return None
    n = cell + d
    return n if 0 <= n < COLUMNS * ROWS else None


def walk(wall, blocks, start):
    """Shortest walks from start: {cell: (previous cell, direction)}."""
    seen = {start: None}
    queue = deque([start])
    while queue:
        cell = queue.popleft()
        for d in KEYS:
            n = step(cell, d)
            if n is not None and n not in seen and n not in wall and n not in blocks:
                seen[n] = (cell, d)
                queue.append(n)
    return seen


def path_to(seen, goal):
    keys = []
    while seen[goal] is not None:
        goal, d = seen[goal]
        keys.append(KEYS[d])
    return keys[::-1]


def solve(wall, targets, blocks, ball):
    def key_of(blocks, ball):
        return blocks, min(walk(wall, blocks, ball))

    start = key_of(blocks, ball)
    parent = {start: None}
    queue = deque([(blocks, ball)])
    while queue:
        blocks, ball = queue.popleft()
        if targets <= blocks:
            return parent, (blocks, ball)
        reach = walk(wall, blocks, ball)
        for block in blocks:
            for d in KEYS:
                behind, ahead = step(block, -d), step(block, d)
                if behind not in reach or ahead is None:
                    continue
                if ahead in wall or ahead in blocks:
                    continue
                moved = (blocks - {block}) | {ahead}
                key = key_of(moved, block)
                if key in parent:
                    continue
                parent[key] = ((blocks, ball), behind, d)
                if len(parent) > STATE_LIMIT:
                    return None, None
                queue.append((moved, block))
    return None, None


def main():
    wall, targets, blocks, ball = load(sys.argv[1], int(sys.argv[2]))
    parent, end = solve(wall, targets, blocks, ball)
    if end is None:
        sys.exit(1)
    pushes = []
    state = end
    while True:
        link = parent[(state[0], min(walk(wall, state[0], state[1])))]
        if link is None:
            break
        state, behind, d = link
        pushes.append((behind, d))
    keys, here, blocks_now = [], ball, blocks
    for behind, d in reversed(pushes):
        keys += path_to(walk(wall, blocks_now, here), behind)
        keys.append(KEYS[d])
        block = behind + d
        blocks_now = (blocks_now - {block}) | {block + d}
        here = block
    print("\n".join(keys))


if __name__ == "__main__":
    main()
