#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Deals the decoy pieces that fill a level's button set beside its answer, the same on every build: each
// level draws from its own random sequence seeded by type, season and position.
class DecoyDealer {
public:
    // Whether the pieces on the buttons so far (the answer's and the decoys') spell a reading the level must
    // not offer; a decoy that would make it so is put back and never drawn again for that level.
    using Refusal = std::function<bool(const std::vector<std::string>& buttons)>;

    // The sequence for one level.
    DecoyDealer(const std::string& levelType, int season, int position);

    // count letters, weighted by how common they are, never one of the answer's letters (nor its look-alikes),
    // at most two of any letter.
    std::vector<std::string> Letters(const std::vector<std::string>& answerLetters, std::size_t count,
                                     const Refusal& refuse = {});
    // count different words from the pool, never one of the answer's words (the two yeh forms compared as
    // equal); the pool is taken in the order given, so pass it sorted. Fewer when the pool runs out.
    std::vector<std::string> Words(const std::vector<std::string>& answerWords, const std::vector<std::string>& pool,
                                   std::size_t count, const Refusal& refuse = {});

    // The two yeh forms read as one letter, so two words differing only there are the same word.
    static std::string FoldYeh(const std::string& word);

private:
    uint64_t Next();
    uint64_t Below(uint64_t bound);

    uint64_t state_;
};
