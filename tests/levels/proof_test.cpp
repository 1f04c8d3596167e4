// Proof lines: read from a level's notes, placed where import puts the
// level, and judged by solving the level with the move forbidden.
#include "levels_core.h"

#include <gtest/gtest.h>

namespace {

// A room indented three columns, so a proof read without the source's own
// columns lands on a wall: the block goes up then right, or right then up.
const char ROOM[] = "   ######\n"
                    "   #  . #\n"
                    "   # $  #\n"
                    "   #@   #\n"
                    "   ######\n";

struct Read {
    LevelProofs proofs;
    Board board;
};

Read read_with_notes(const std::string &notes, const std::string &room)
{
    std::string text = notes + "; the room [test]\n" + room;
    Read read;
    std::vector<LevelProofs> all = read_level_proofs(text.data(), text.size());
    XsbImport imported = import_xsb(text);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_EQ(imported.levels.size(), 1u);
    if (all.size() != 1 || imported.levels.size() != 1) return read;
    read.proofs = all[0];
    read.board = board_from_codes(imported.levels[0]);
    return read;
}

TEST(ProofLine, HoldsOnlyWhenTheLevelNeedsTheMove)
{
    struct Case {
        const char *line;
        ProofVerdict verdict;
    };
    const Case cases[] = {
        {"; Proof: cell 6,1", ProofVerdict::holds}, // the only target
        {"; Note: Key: any. Proof: cell 6,1", ProofVerdict::holds},
        {"; proof:   cell   6,1  ", ProofVerdict::holds},
        {"; Proof: push 5,2 up", ProofVerdict::fails},    // right, then up
        {"; Proof: push 5,2 right", ProofVerdict::fails}, // up, then right
        {"; Proof: push 6,2 up", ProofVerdict::fails},    // up first
        {"; Proof: cell 5,1", ProofVerdict::fails},       // right first
        {"; Proof: push 5,1 right", ProofVerdict::fails},
        {"; Proof: push 6,1 left", ProofVerdict::fails}, // never needed
    };
    for (const Case &c : cases) {
        Read read = read_with_notes(c.line + std::string("\n"), ROOM);
        if (std::string(c.line).find("Note:") != std::string::npos) {
            // A proof is a note line of its own, not words inside another.
            EXPECT_TRUE(read.proofs.proofs.empty()) << c.line;
            EXPECT_TRUE(read.proofs.errors.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(read.proofs.proofs.size(), 1u)
            << c.line << ": " << testing::PrintToString(read.proofs.errors);
        ProofCheck check =
            check_proof(read.board, read.proofs.proofs[0], DEFAULT_STATE_LIMIT);
        EXPECT_EQ(check.verdict, c.verdict) << c.line;
    }

    // Both routes shut, one proof line each: each alone fails, as each
    // route is still open without the other.
    Read both = read_with_notes("; Proof: push 5,2 up\n"
                                "; Proof: push 5,2 right\n",
                                ROOM);
    ASSERT_EQ(both.proofs.proofs.size(), 2u);
    for (const ProofLine &proof : both.proofs.proofs) {
        ProofCheck check = check_proof(both.board, proof, DEFAULT_STATE_LIMIT);
        EXPECT_EQ(check.verdict, ProofVerdict::fails);
        EXPECT_NE(proof_failure(proof, check).find("won without it in 2"),
                  std::string::npos)
            << proof_failure(proof, check);
    }
}

TEST(ProofLine, ASearchThatGivesUpProvesNothing)
{
    Read read = read_with_notes("; Proof: cell 6,1\n", ROOM);
    ASSERT_EQ(read.proofs.proofs.size(), 1u);
    ProofCheck check = check_proof(read.board, read.proofs.proofs[0], 1);
    EXPECT_EQ(check.verdict, ProofVerdict::undecided);
    EXPECT_NE(proof_failure(read.proofs.proofs[0], check).find("not decided"),
              std::string::npos);
}

TEST(ProofLine, BadLinesAreRefusedWithTheirReason)
{
    struct Case {
        const char *line;
        const char *reason;
    };
    const Case cases[] = {
        {"; Proof: push 5,2", "is not `push C,R DIR`"},
        {"; Proof: push 5,2 sideways", "is not `push C,R DIR`"},
        {"; Proof: push 5,2 up now", "is not `push C,R DIR`"},
        {"; Proof: cell 6;1", "is not `cell C,R`"},
        {"; Proof: cell 6,", "is not `cell C,R`"},
        {"; Proof: cell -1,1", "is not `cell C,R`"},
        {"; Proof: cell 6,1 twice", "is not `cell C,R`"},
        {"; Proof: block 6,1", "is neither"},
        {"; Proof:", "is neither"},
        {"; Proof: cell 6,5", "6,5 is off the level"},
        {"; Proof: cell 9,1", "9,1 is off the level"},
        {"; Proof: cell 3,1", "3,1 is not floor"}, // a wall
        {"; Proof: cell 1,1", "1,1 is not floor"}, // ground left of it
        {"; Proof: push 3,2 right", "3,2 is not floor"},
        {"; Proof: push 4,2 left", "can never be made"}, // into the wall
        {"; Proof: push 5,1 up", "can never be made"},
        {"; Proof: push 4,3 right", "can never be made"}, // ball in a wall
    };
    for (const Case &c : cases) {
        // A good line beside the bad one is read all the same.
        Read read = read_with_notes(
            c.line + std::string("\n; Proof: cell 6,1\n"), ROOM);
        EXPECT_EQ(read.proofs.proofs.size(), 1u) << c.line;
        ASSERT_EQ(read.proofs.errors.size(), 1u) << c.line;
        const std::string &error = read.proofs.errors[0];
        EXPECT_NE(error.find(c.reason), std::string::npos)
            << c.line << ": " << error;
        EXPECT_NE(error.find(c.line + 2), std::string::npos) << error;
    }
}

TEST(ProofLine, EachLevelKeepsTheLinesAboveIt)
{
    std::string text = "; Proof: cell 6,1\n; first\n" + std::string(ROOM) +
                       "\n; Note: none here\n; second\n" + ROOM +
                       "; Proof: push 5,2 up\n; Proof: cell 6,1\n; third\n" +
                       ROOM;
    std::vector<LevelProofs> all = read_level_proofs(text.data(), text.size());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].proofs.size(), 1u);
    EXPECT_EQ(all[1].proofs.size(), 0u);
    ASSERT_EQ(all[2].proofs.size(), 2u);
    EXPECT_EQ(all[2].proofs[0].text, "push 5,2 up");
    // Titles stay the last `;` line, as before notes were kept.
    Collection collection = read_collection(text.data(), text.size());
    EXPECT_EQ(collection.levels[2].title, "third");
    EXPECT_EQ(collection.levels[1].notes,
              std::vector<std::string>{"Note: none here"});
}

} // namespace
