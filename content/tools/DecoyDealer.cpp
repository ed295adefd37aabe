/*
 * Picks decoys by repeated random draws from a shrinking candidate list. The constructor hashes
 * the level's address into state_, Next advances it, and Below turns its output into an even
 * choice for Letters and Words. Both methods consume the same sequence, so the order of calls on
 * one dealer changes what is dealt.
 */
#include "DecoyDealer.h"

#include <algorithm>
#include <map>
#include <set>

#include "PersianAlphabet.h"

// The slashes keep addresses apart: without them season 1 position 12 and season 11 position 2
// would both end in 112 and share a seed.
DecoyDealer::DecoyDealer(const std::string& levelType, int season, int position) {
    // FNV-1a over the level's address: a seed that depends on nothing but the level.
    std::string address = levelType + "/" + std::to_string(season) + "/" + std::to_string(position);
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : address) {
        h ^= c;
        h *= 1099511628211ull;
    }
    state_ = h;
}

uint64_t DecoyDealer::Next() {
    // splitmix64: small, fast and the same everywhere, unlike the standard library's distributions.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Plain r % bound would favour small results, so draws at or above the largest usable multiple of
// bound are thrown away. For bound 10 that drops the top six 64-bit values. The bound must not be
// zero; both callers draw only while candidates remain.
uint64_t DecoyDealer::Below(uint64_t bound) {
    uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t r;
    do r = Next();
    while (r >= limit);
    return r % bound;
}

namespace {

// Adding a button can only add readings, so a refused decoy stays refused however the deal goes on.
bool Refused(const DecoyDealer::Refusal& refuse, const std::vector<std::string>& answer,
             const std::vector<std::string>& dealt, const std::string& candidate) {
    // An empty function means no rule was given, so every candidate passes.
    if (!refuse) return false;
    std::vector<std::string> buttons = answer;
    buttons.insert(buttons.end(), dealt.begin(), dealt.end());
    buttons.push_back(candidate);
    return refuse(buttons);
}

} // namespace

std::vector<std::string> DecoyDealer::Letters(const std::vector<std::string>& answerLetters, std::size_t count,
                                              const Refusal& refuse) {
    std::set<std::string> banned;
    for (const auto& l : answerLetters) {
        // Bans the whole family, so an answer holding آ also keeps ا out of the decoys.
        for (const auto& f : PersianAlphabet::Family(l)) banned.insert(f);
    }
    std::vector<PersianAlphabet::Letter> candidates;
    for (const auto& l : PersianAlphabet::Letters()) {
        if (!banned.count(l.text)) candidates.push_back(l);
    }
    std::map<std::string, int> used;
    std::vector<std::string> out;
    while (out.size() < count && !candidates.empty()) {
        uint64_t total = 0;
        for (const auto& c : candidates) total += static_cast<uint64_t>(c.weight);
        // Walks the weights until r falls inside one. With ا 1160 and ب 380 in front, r = 1200
        // leaves 40 after ا, which is below 380, so ب is picked. As r starts below total, i cannot
        // run past the end.
        uint64_t r = Below(total);
        std::size_t i = 0;
        while (r >= static_cast<uint64_t>(candidates[i].weight)) r -= static_cast<uint64_t>(candidates[i++].weight);
        if (Refused(refuse, answerLetters, out, candidates[i].text)) {
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        out.push_back(candidates[i].text);
        // The second copy removes the letter from the draw; if the candidates run out, fewer than
        // count are returned.
        if (++used[candidates[i].text] == 2) candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return out;
}

std::vector<std::string> DecoyDealer::Words(const std::vector<std::string>& answerWords,
                                            const std::vector<std::string>& pool, std::size_t count,
                                            const Refusal& refuse) {
    std::set<std::string> banned;
    for (const auto& w : answerWords) banned.insert(FoldYeh(w));
    std::vector<std::string> candidates;
    std::set<std::string> seen;
    for (const auto& w : pool) {
        std::string folded = FoldYeh(w);
        // Folding serves comparison only: the first spelling in the pool is kept and dealt
        // unchanged.
        if (!banned.count(folded) && seen.insert(folded).second) candidates.push_back(w);
    }
    std::vector<std::string> out;
    while (out.size() < count && !candidates.empty()) {
        auto i = static_cast<std::ptrdiff_t>(Below(candidates.size()));
        if (!Refused(refuse, answerWords, out, candidates[static_cast<std::size_t>(i)]))
            out.push_back(candidates[static_cast<std::size_t>(i)]);
        // Removed whether accepted or refused, so no word repeats and the loop ends after at most
        // one draw per candidate.
        candidates.erase(candidates.begin() + i);
    }
    return out;
}

std::string DecoyDealer::FoldYeh(const std::string& word) {
    std::string out = word;
    const std::string arabic = "\u064A";
    const std::string persian = "\u06CC";
    for (std::size_t at = out.find(arabic); at != std::string::npos; at = out.find(arabic, at + persian.size()))
        out.replace(at, arabic.size(), persian);
    return out;
}
