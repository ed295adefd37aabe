/*
 * The command line is read into a content directory, an optional output directory, a font and a
 * flag, and then one compile result drives everything else. Its problems go to standard error
 * first, then the difficulty tables if asked for, and only a result without problems reaches the
 * write. Exit status 2 means the arguments were wrong, and 1 means a rule was broken or an
 * exception ended the run.
 */
#include <array>
#include <cstring>
#include <map>
#include <iostream>
#include <string>

#include "ContentCompiler.h"
#include "NotoEmojiCheck.h"
#include "puzzle/LevelTypes.h"

namespace {

const char* Usage() {
    return "usage: pendori_content --content DIR [--out ASSETS_DIR] [--font EMOJI_FONT] [--difficulty]\n"
           "Checks every season source under DIR (Words/, Proverbs/, MoviesAndSeries/) against the content\n"
           "rules of docs/content.md and, with --out, writes ASSETS_DIR/Levels/<Type>/Season<N>.json.\n"
           "Nothing is written when any season breaks a rule; the exit status is then 1.\n"
           "--difficulty prints each season's mean difficulty score per label (docs/content.md).\n";
}

// One line a season: the mean score of its easy, medium and hard levels, its mean, and whether it rises; then
// each type's seasons in fives, to see the catalogue climb from season to season.
void PrintDifficulty(const ContentCompiler::Result& result) {
    std::map<LevelType, std::vector<const ContentCompiler::SeasonDifficulty*>> byType;
    for (const auto& s : result.difficulty) {
        const auto& m = s.score.mean;
        std::cout << s.file << ": easy " << DifficultyScore::Text(m[0]) << "  medium " << DifficultyScore::Text(m[1])
                  << "  hard " << DifficultyScore::Text(m[2]) << "  mean " << DifficultyScore::Text(s.score.overall)
                  << "  " << (s.score.Rising() ? "rising" : "NOT RISING") << '\n';
        // The map holds pointers into result.difficulty, which stays unchanged and alive for the
        // whole function. Seasons keep the order they have there, and the ranges printed below
        // rely on it.
        byType[s.type].push_back(&s);
    }
    for (const auto& [type, seasons] : byType) {
        std::cout << LevelTypes::Name(type) << " by five seasons:";
        // Twelve seasons make groups of 5, 5 and 2. The mean divides by n, the seasons really
        // summed, so a short last group is not pulled down; n is at least 1 because from is below
        // the size.
        for (std::size_t from = 0; from < seasons.size(); from += 5) {
            double sum = 0;
            std::size_t n = 0;
            for (std::size_t i = from; i < seasons.size() && i < from + 5; ++i, ++n) sum += seasons[i]->score.overall;
            std::cout << ' ' << seasons[from]->number << "-" << seasons[from + n - 1]->number << ' '
                      << DifficultyScore::Text(sum / n);
        }
        std::cout << '\n';
        // The later half of a type's seasons against the earlier, label by label.
        std::size_t half = seasons.size() / 2;
        // With five seasons half is 2, giving the ranges 0 to 2 and 2 to 5, ends excluded. A
        // single season makes half 0, so the empty first range is skipped and seasons[to - 1] is
        // never read at -1.
        for (auto [from, to] : {std::pair{std::size_t{0}, half}, std::pair{half, seasons.size()}}) {
            if (from == to) continue;
            std::array<double, 3> sum{};
            std::array<int, 3> count{};
            for (std::size_t i = from; i < to; ++i) {
                for (std::size_t d = 0; d < 3; ++d) {
                    // Multiplying each mean by its count restores the sum, so larger seasons weigh
                    // more: a mean of 2 over 10 and 4 over 30 gives 140 / 40 = 3.5, not 3.
                    sum[d] += seasons[i]->score.mean[d] * seasons[i]->score.count[d];
                    count[d] += seasons[i]->score.count[d];
                }
            }
            std::cout << LevelTypes::Name(type) << " seasons " << seasons[from]->number << "-"
                      << seasons[to - 1]->number << ":";
            // A label with a count of zero in this range prints 0 instead of dividing by zero.
            for (std::size_t d = 0; d < 3; ++d)
                std::cout << ' ' << LevelTypes::Name(static_cast<LevelDifficulty>(d)) << ' '
                          << DifficultyScore::Text(count[d] ? sum[d] / count[d] : 0);
            std::cout << '\n';
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string content, out, font = NotoEmojiCheck::DefaultFont;
    bool difficulty = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. When nothing follows, as with a final "--out", it answers false and the argument
        // is reported as bad.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok =
            (a == "--content" && value(content)) || (a == "--out" && value(out)) || (a == "--font" && value(font));
        // ok is false for the flags that take no value, so they must be handled before the test of
        // ok below.
        if (a == "--difficulty") {
            difficulty = true;
            continue;
        }
        if (a == "-h" || a == "--help") {
            std::cout << Usage();
            return 0;
        }
        if (!ok) {
            std::cerr << "pendori_content: bad argument " << a << '\n' << Usage();
            return 2;
        }
    }
    if (content.empty()) {
        std::cerr << Usage();
        return 2;
    }
    try {
        // The compiler's callback holds a reference to this object, so it is declared first and
        // outlives the compiler.
        NotoEmojiCheck emoji(font);
        ContentCompiler compiler([&emoji](const std::string& name) { return emoji.Check(name); });
        ContentCompiler::Result result = compiler.Compile(content);
        for (const auto& p : result.problems) std::cerr << p.ToString() << '\n';
        // Printed even when there are problems, because the result is tested only afterwards.
        if (difficulty) PrintDifficulty(result);
        int levels = 0;
        for (const auto& s : result.seasons) levels += static_cast<int>(s.data.LevelDetails.size());
        if (!result.Ok()) {
            std::cerr << "pendori_content: " << result.problems.size() << " problems in " << result.checkedSeasons
                      << " seasons; nothing written\n";
            return 1;
        }
        // Without --out the run is a check only.
        if (!out.empty()) ContentCompiler::Write(result, out);
        std::cout << "pendori_content: " << result.checkedSeasons << " seasons, " << levels << " levels ok"
                  << (out.empty() ? "" : ", written to " + out) << '\n';
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "pendori_content: " << e.what() << '\n';
        return 1;
    }
}
