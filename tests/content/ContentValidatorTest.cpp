/*
 * Holds the level sources, and the compiler that turns them into game assets, to their rules. One
 * group of tests compiles the real content folder and compares the result with the staged assets.
 * A second copies one season of each type into a temporary folder, changes the text or adds files,
 * and checks the problems reported or the assets written. The last runs the decoy dealer, the
 * second-reading index and the difficulty score on small inputs. Broken copies are made by exact
 * text replacement, so editing a quoted line in a first season means editing the cases here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "ContentCompiler.h"
#include "DecoyDealer.h"
#include "DifficultyScore.h"
#include "NotoEmojiCheck.h"
#include "PersianAlphabet.h"
#include "SecondReadings.h"
#include "puzzle/AnswerManager.h"
#include "puzzle/InputButtonSets.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/LevelTypes.h"
#include "engine/Utf8.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

const fs::path Content = fs::path(PENDORI_SOURCE_DIR) / "content";

// Reads raw bytes with no line-end translation. A file that cannot be opened gives an empty string
// and no error, so a caller that needs the file must check for that.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the parent folders first, since an ofstream does not. An existing file is replaced,
// which lets each case undo the one before.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Changes the first match only. It throws when there is none, because a case whose quoted line has
// been edited in the content would otherwise compile an unbroken copy and fail for a misleading
// reason.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    if (at == std::string::npos) throw std::logic_error("fixture text has no \"" + from + "\"");
    return text.replace(at, from.size(), to);
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Both objects are built on first use and shared by later calls. The lambda can name emoji without
// capturing it because it is static, and emoji is declared first so that it is destroyed after the
// compiler that calls it.
const ContentCompiler& Compiler() {
    static NotoEmojiCheck emoji;
    static ContentCompiler compiler([](const std::string& name) { return emoji.Check(name); });
    return compiler;
}

std::string Problems(const ContentCompiler::Result& r) {
    std::string out;
    for (const auto& p : r.problems) out += p.ToString() + "\n";
    return out;
}

// A content tree of one copied season per type, the fixture the broken copies are made from.
struct BrokenCopyFixture : ::testing::Test {
    testing_support::TempDir dir;
    // The unedited texts, which cases start from so that damage does not add up. The keys are
    // paths relative to the content folder, the form in which problems and compiled seasons name
    // their file.
    std::map<std::string, std::string> originals;

    void SetUp() override {
        for (const char* file : {"Words/Season1.txt", "Proverbs/Season1.txt", "MoviesAndSeries/Season1.txt"}) {
            originals[file] = ReadFile(Content / file);
            WriteFile(dir.Path() / file, originals[file]);
        }
    }
    ContentCompiler::Result Compile() const { return Compiler().Compile(dir.Path()); }
};

} // namespace

TEST(ShippedContent, EverySeasonPassesTheValidatorAndMatchesItsCompiledAsset) {
    ContentCompiler::Result result = Compiler().Compile(Content);
    ASSERT_TRUE(result.Ok()) << Problems(result);
    // A season with problems is left out of the compiled list, so both counts are checked. Adding
    // a season to the catalogue means raising both numbers.
    EXPECT_EQ(result.checkedSeasons, 80);
    ASSERT_EQ(result.seasons.size(), 80u);
    std::set<std::pair<LevelType, int>> seen;
    // The compiler accepts a folder with seasons missing, as the three-season copies below show,
    // so completeness has to be checked here, for each type from season 1 to its last.
    for (const auto& season : result.seasons) seen.insert({season.type, season.number});
    for (LevelType type : LevelTypes::All) {
        for (int n = 1; n <= LevelInfo::SeasonsAmount(type); ++n)
            EXPECT_TRUE(seen.count({type, n})) << LevelTypes::Name(type) << " season " << n << " is missing";
    }

    fs::path assets = testing_support::AssetsDir();
    for (const auto& season : result.seasons) {
        std::string path = LevelInfo::GetPath(season.type, season.number);
        // The build's staged asset is what this source compiles to, and the game reads it back unchanged.
        std::string staged = ReadFile(assets / (path + ".json"));
        ASSERT_FALSE(staged.empty()) << path;
        LevelData loaded = LevelData::FromJson(staged, path);
        EXPECT_EQ(loaded.LevelDetails, season.data.LevelDetails) << path << " is stale; rebuild";

        auto buttons = static_cast<std::size_t>(InputButtonSets::CountFor(season.type));
        // GameMode::Words means that an answer is cut into whole words. It is not the mode of
        // LevelType::Words, whose boards are made of letters: «سیب زمینی» gives 8 pieces there,
        // with the space left out.
        bool words = LevelTypes::ModeOf(season.type) == GameMode::Words;
        for (std::size_t i = 0; i < season.data.LevelDetails.size(); ++i) {
            const LevelDetails& d = season.data.LevelDetails[i];
            std::string where = path + " record " + std::to_string(i + 1) + " " + d.Answer;
            EXPECT_EQ(d.CorrectAnswers.size() + d.AdditionalAnswers.size(), buttons) << where;
            EXPECT_GE(d.Emojis.size(), 1u) << where;
            EXPECT_LE(d.Emojis.size(), 12u) << where;
            std::vector<std::string> pieces;
            if (words) {
                pieces = engine::Utf8::Split(d.Answer, ' ');
            } else {
                for (const auto& c : engine::Utf8::Characters(d.Answer)) {
                    if (c != " ") pieces.push_back(c);
                }
                EXPECT_LE(AnswerManager::LetterLines(d.Answer).size(), 4u) << where;
            }
            EXPECT_EQ(d.CorrectAnswers, pieces) << where;
            // Holds more than the pieces themselves: a word goes in with its yeh folded and a
            // letter with its whole family, so a decoy that differs from a piece only by such a
            // variant is caught too.
            std::set<std::string> answerPieces;
            for (const auto& p : pieces) {
                for (const auto& f :
                     words ? std::vector<std::string>{DecoyDealer::FoldYeh(p)} : PersianAlphabet::Family(p))
                    answerPieces.insert(f);
            }
            std::set<std::string> decoys;
            for (const auto& decoy : d.AdditionalAnswers) {
                // A word decoy is folded the same way as the pieces were. A letter needs no
                // folding, as the set already holds the family.
                EXPECT_FALSE(answerPieces.count(words ? DecoyDealer::FoldYeh(decoy) : decoy))
                    << where << ": decoy " << decoy << " is a piece of the answer";
                // Only word decoys must differ from each other; the same letter may be dealt
                // twice.
                if (words) {
                    EXPECT_TRUE(decoys.insert(decoy).second) << where << ": decoy " << decoy << " twice";
                }
            }
            // Comparing two booleans checks both directions: proverbs must have a meaning and the
            // other types must not. The next line does the same for info.
            EXPECT_EQ(d.Meaning.empty(), season.type != LevelType::Proverbs) << where;
            EXPECT_EQ(d.OtherInfo.empty(), season.type != LevelType::MoviesAndSeries) << where;
        }
    }
}

TEST(ShippedContent, CompilingTwiceGivesTheSameAssets) {
    ContentCompiler::Result a = Compiler().Compile(Content);
    ContentCompiler::Result b = Compiler().Compile(Content);
    ASSERT_EQ(a.seasons.size(), b.seasons.size());
    // The decoys are part of this data, so the deal must depend on nothing but the source. A
    // dealer with real randomness would also fail the comparison with the staged assets in the
    // test above.
    for (std::size_t i = 0; i < a.seasons.size(); ++i)
        EXPECT_EQ(a.seasons[i].data.ToJson(), b.seasons[i].data.ToJson());
}

// The control for the tests below: if the plain copy had problems of its own, a broken one would
// prove little.
TEST_F(BrokenCopyFixture, TheUntouchedCopyPasses) {
    ContentCompiler::Result result = Compile();
    EXPECT_TRUE(result.Ok()) << Problems(result);
    EXPECT_EQ(result.seasons.size(), 3u);
}

TEST_F(BrokenCopyFixture, ABrokenSeasonIsRefusedNamingSeasonRecordAndRule) {
    const std::string words = "Words/Season1.txt";
    const std::string proverbs = "Proverbs/Season1.txt";
    const std::string movies = "MoviesAndSeries/Season1.txt";
    struct Case {
        std::string file;
        std::function<std::string(const std::string&)> edit;
        // Counted from 1; 0 means that the problem belongs to the season as a whole.
        int record;
        std::string rule;
        std::string detail;
    };
    // The returned edit runs after this call has ended, so it keeps its own copies of both
    // strings.
    auto swap = [](std::string from, std::string to) {
        return [from, to](const std::string& text) { return Replace(text, from, to); };
    };
    // Several cases go just one past a limit, such as 13 emojis where 12 are allowed. The problem
    // is not always on the edited record: making record 1 hard leaves an easy record 2 behind it,
    // and record 2 is the one reported.
    const std::vector<Case> cases{
        {words, swap("answer: سیب\n", "answer: سيب\n"), 1, "letters", "Arabic yeh"},
        {words, swap("answer: کتاب\n", "answer: كتاب\n"), 5, "letters", "Arabic kaf"},
        {words, swap("answer: خانه\n", "answer: خانه\u200cها\n"), 7, "letters", "ZWNJ"},
        {words, swap("answer: گربه\n", "answer: گربه 2\n"), 2, "letters", "a digit"},
        {words, swap("answer: سیب\n", "answer: سیب  زرد\n"), 1, "spaces", "two spaces in a row"},
        {words, swap("answer: سیب\n", "answer: سیب \n"), 1, "spaces", "ends with a space"},
        {words, swap("answer: گربه\n", "answer: سیب\n"), 2, "duplicate", "is already Words/Season1.txt record 1"},
        {words, swap("answer: سیب\n", "answer: " + Repeat("ب", 13) + "\n"), 1, "longest word", "a word of 13 letters"},
        {words, swap("answer: سیب\n", "answer: سیب زرد سرخ تند\n"), 1, "button fit", "has 4 words"},
        {words, swap("emojis: 🍎\n", "emojis: " + Repeat("🍎 ", 13) + "\n"), 1, "emoji count", "13 emojis"},
        {words, swap("emojis: 🍎\n", "emojis: \n"), 1, "keys", "\"emojis\" is empty"},
        {words, swap("emojis: 🍎\n", "emojis: 👨‍👩‍👧\n"), 1, "emoji", "ZWJ sequence"},
        {words, swap("emojis: 🍎\n", "emojis: 🍎 apple\n"), 1, "emoji", "is not an emoji"},
        {words, swap("emojis: 🍎\n", "emojis: 1f600-1f600\n"), 1, "emoji picture", "pictures, not one"},
        {words, swap("difficulty: easy\n", "difficulty: simple\n"), 1, "difficulty", "is not easy, medium or hard"},
        {words, swap("difficulty: easy\n", "difficulty: hard\n"), 2, "difficulty", "never decreases"},
        {words, swap("emojis: 🍎\n", "emojis: 🍎\nhint: red\n"), 1, "keys", "unknown key \"hint\""},
        {words, swap("emojis: 🍎\n", "emojis: 🍎\nreading: odd\n"), 1, "reading", "not literal, compound or figurative"},
        {words, swap("emojis: ❄️ 🌨️\n", "emojis: ❄️\n"), 17, "difficulty",
         "one picture of the answer itself"},
        // Easy levels read as idioms outweigh the medium ones: the season no longer climbs.
        {words,
         [](std::string text) {
             // Inserting the tag pushes the matched line along by tag.size(), so the next search
             // starts one character past its new place. Starting from the old place would find the
             // same line again without end.
             const std::string tag = "reading: figurative\n";
             for (auto at = text.find("difficulty: easy\n"); at != std::string::npos;
                  at = text.find("difficulty: easy\n", at + tag.size() + 1))
                 text.insert(at, tag);
             return text;
         },
         0, "difficulty score", "must rise from easy to medium to hard"},
        {words, swap("emojis: 🍎\n", "emojis: 🍎\nmeaning: apple\n"), 1, "keys", "only for Proverbs"},
        {words, swap("emojis: 🍎\n", ""), 1, "keys", "no \"emojis\""},
        {words, swap("emojis: 🍎\n", "emojis: 🍎\nemojis: 🍏\n"), 1, "format", "given twice"},
        {words, swap("emojis: 🍎\n", "emojis: 🍎\njust a line\n"), 1, "format", "not \"key: value\""},
        {words, [](const std::string& text) { return text.substr(0, text.rfind("\nanswer:")) + "\n"; }, 0, "records",
         "holds 24 records, not 25"},
        {proverbs,
         swap("meaning: زمان مثل طلا ارزشمند است و نباید آن را هدر داد. به کسی می گویند که وقتش را بیهوده می گذراند.\n",
              ""),
         1, "keys", "no \"meaning\""},
        {proverbs, swap("answer: وقت طلاست\n", "answer: وقت\n"), 1, "button fit", "has 1 words"},
        {movies, swap("info: جیمز کامرون، ۱۹۹۷، با بازی لئوناردو دی کاپریو و کیت وینسلت\n", ""), 1, "keys",
         "no \"info\""},
    };
    for (const Case& c : cases) {
        // Writes all three files each time, which also repairs the file that the previous case
        // broke.
        for (const auto& [file, text] : originals) WriteFile(dir.Path() / file, file == c.file ? c.edit(text) : text);
        ContentCompiler::Result result = Compile();
        std::string all = Problems(result);
        EXPECT_FALSE(result.Ok()) << c.rule << ": " << c.detail;
        // One edit can break several rules at once, so the expected problem is looked for anywhere
        // in the list, and its detail needs to match only in part.
        auto match = std::find_if(result.problems.begin(), result.problems.end(), [&](const ContentProblem& p) {
            return p.file == c.file && p.record == c.record && p.rule == c.rule &&
                   p.detail.find(c.detail) != std::string::npos;
        });
        EXPECT_NE(match, result.problems.end())
            << "wanted " << c.file << " record " << c.record << " " << c.rule << " \"" << c.detail << "\", got:\n"
            << all;
        // Only the broken season is left out of the compiled catalogue.
        std::set<std::string> compiled;
        for (const auto& s : result.seasons) compiled.insert(s.file);
        EXPECT_FALSE(compiled.count(c.file)) << c.rule;
        EXPECT_EQ(compiled.size(), 2u) << c.rule << "\n" << all;
    }
}

TEST_F(BrokenCopyFixture, TheMessageLeadsStraightToTheLine) {
    WriteFile(dir.Path() / "Words/Season1.txt",
              Replace(originals["Words/Season1.txt"], "answer: گربه\n", "answer: گربة\n"));
    ContentCompiler::Result result = Compile();
    ASSERT_EQ(result.problems.size(), 1u) << Problems(result);
    // The whole message is compared, from file, record and line to the code point and the advised
    // letters, so rewording any part of it means changing this text.
    EXPECT_EQ(
        result.problems[0].ToString(),
        "Words/Season1.txt: record 2 (line 7): letters: answer \"گربة\" has teh marbuta ة (U+0629); write ه or ت");
}

TEST_F(BrokenCopyFixture, SeasonFilesOutsideTheCatalogueAreRefused) {
    // The copied texts are valid, so only the names can be at fault: 51 is one past the last Words
    // season, "Season1 copy" has extra text, and season numbers start at 1.
    WriteFile(dir.Path() / "Words/Season51.txt", originals["Words/Season1.txt"]);
    WriteFile(dir.Path() / "Proverbs/Season1 copy.txt", originals["Proverbs/Season1.txt"]);
    WriteFile(dir.Path() / "MoviesAndSeries/Season0.txt", originals["MoviesAndSeries/Season1.txt"]);
    ContentCompiler::Result result = Compile();
    std::string all = Problems(result);
    EXPECT_NE(all.find("Words/Season51.txt: season file: Words has 50 seasons"), std::string::npos) << all;
    EXPECT_NE(all.find("Proverbs/Season1 copy.txt: season file: not a season source"), std::string::npos) << all;
    EXPECT_NE(all.find("MoviesAndSeries/Season0.txt: season file: not a season source"), std::string::npos) << all;
}

TEST_F(BrokenCopyFixture, TheCompilerWritesTheAssetsTheGameLoads) {
    ContentCompiler::Result result = Compile();
    ASSERT_TRUE(result.Ok()) << Problems(result);
    testing_support::TempDir out;
    ContentCompiler::Write(result, out.Path());
    for (const auto& season : result.seasons) {
        std::string path = LevelInfo::GetPath(season.type, season.number);
        LevelData loaded = LevelData::FromJson(ReadFile(out.Path() / (path + ".json")), path);
        EXPECT_EQ(loaded.LevelDetails, season.data.LevelDetails) << path;
        EXPECT_FALSE(fs::exists(out.Path() / (path + ".json.tmp"))) << path;
    }
}

TEST_F(BrokenCopyFixture, BadBytesInATextLineAreRefusedWithTheirPlaceAndNeverReachTheAsset) {
    const std::string proverbs = "Proverbs/Season1.txt";
    const std::string movies = "MoviesAndSeries/Season1.txt";
    struct Case {
        std::string file;
        std::string from;
        std::string to;
        int record;
        int line;
        std::string detail;
    };
    // The NUL is added as a char because a std::string made from a literal ends at its first NUL.
    const std::vector<Case> cases{
        // A lone continuation byte, a truncated sequence and a NUL, in the texts the compiler copies into the asset.
        {proverbs, "meaning: کار بزرگ", "meaning: کار \x80بزرگ", 2, 11, "not valid UTF-8"},
        {proverbs, "meaning: کار بزرگ", "meaning: کار بزرگ \xD8", 2, 11, "not valid UTF-8"},
        {movies, "info: پویانمایی دیزنی", std::string("info: پویانمایی") + '\0' + " دیزنی", 2, 11, "NUL byte"},
        {movies, "answer: شیرشاه", std::string("answer: شیرشاه") + '\0', 2, 8, "NUL byte"},
    };
    for (const Case& c : cases) {
        for (const auto& [file, text] : originals)
            WriteFile(dir.Path() / file, file == c.file ? Replace(text, c.from, c.to) : text);
        ContentCompiler::Result result;
        ASSERT_NO_THROW(result = Compile()) << c.detail;
        auto match = std::find_if(result.problems.begin(), result.problems.end(), [&](const ContentProblem& p) {
            return p.file == c.file && p.record == c.record && p.line == c.line && p.rule == "format" &&
                   p.detail.find(c.detail) != std::string::npos;
        });
        EXPECT_NE(match, result.problems.end()) << c.detail << ", got:\n" << Problems(result);
        for (const auto& s : result.seasons) EXPECT_NE(s.file, c.file) << c.detail;
        // What is compiled stays writable: no exception from the JSON writer, no NUL in any asset.
        testing_support::TempDir out;
        ASSERT_NO_THROW(ContentCompiler::Write(result, out.Path())) << c.detail;
        for (const auto& s : result.seasons) {
            std::string written = ReadFile(out.Path() / (LevelInfo::GetPath(s.type, s.number) + ".json"));
            EXPECT_EQ(written.find('\0'), std::string::npos) << s.file;
        }
    }
}

TEST_F(BrokenCopyFixture, EachEmojiIsDrawnOnceHoweverOftenTheSeasonsUseIt) {
    // Counts how often the compiler asks about each emoji name. The empty string returned below
    // means that the emoji is accepted.
    std::map<std::string, int> asked;
    ContentCompiler counting([&asked](const std::string& name) {
        ++asked[name];
        return std::string();
    });
    ContentCompiler::Result result = counting.Compile(dir.Path());
    ASSERT_TRUE(result.Ok()) << Problems(result);
    int uses = 0;
    for (const auto& s : result.seasons) {
        for (const auto& d : s.data.LevelDetails) uses += static_cast<int>(d.Emojis.size());
    }
    // uses counts each appearance and asked only distinct names. If the two were equal, one
    // question per name would hold even without any caching.
    ASSERT_GT(uses, static_cast<int>(asked.size())) << "the fixture must repeat an emoji";
    for (const auto& [name, times] : asked) EXPECT_EQ(times, 1) << name;
}

TEST_F(BrokenCopyFixture, RulesAcrossLevelsRefuseTheBrokenCopyAndAcceptItsListedException) {
    const std::string words = "Words/Season1.txt";
    const std::string movies = "MoviesAndSeries/Season1.txt";
    struct Case {
        std::string file;
        std::string from;
        std::string to;
        std::string flaggedFile;
        // The refused record, which need not be the edited one: the last two cases edit record 2
        // and expect the problem on records 20 and 12.
        int record;
        std::string rule;
        std::string detail;
        // Text for exceptions.txt without its last reason line, which the loop adds. The second
        // reading needs two entries because each of the two boards spells the other's answer, so
        // its first entry carries its own reason.
        std::string exception;
    };
    const std::vector<Case> cases{
        {movies, "answer: تایتانیک\n", "answer: گربه\n", movies, 1, "duplicate",
         "answer \"گربه\" is already Words/Season1.txt record 2", "duplicate: گربه | گربه\n"},
        // Spaces and the alef madda do not make another answer.
        {movies, "answer: تایتانیک\n", "answer: ادمبرفی\n", movies, 1, "duplicate",
         "is already Words/Season1.txt record 19 as \"آدم برفی\"", "duplicate: ادمبرفی | آدم برفی\n"},
        // A title that extends a Words answer by a word.
        {movies, "answer: تایتانیک\n", "answer: ماهی قرمز کوچولو\n", movies, 1, "near duplicate",
         "\"ماهی قرمز\" (Words/Season1.txt record 20)", "near: ماهی قرمز | ماهی قرمز کوچولو\n"},
        // The same words but for a final yeh; the later level is the one refused.
        {words, "answer: گربه\n", "answer: ماهی قرمزی\n", words, 20, "near duplicate",
         "\"ماهی قرمزی\" (Words/Season1.txt record 2)", "near: ماهی قرمزی | ماهی قرمز\n"},
        // An anagram of «شیر» (record 12): no deal can keep one board from spelling the other.
        {words, "answer: گربه\n", "answer: ریش\n", words, 12, "second reading",
         "the buttons of \"شیر\" also spell \"ریش\"", "reading: شیر | ریش\nreason: r\n\nreading: ریش | شیر\n"},
    };
    for (const Case& c : cases) {
        for (const auto& [file, text] : originals)
            WriteFile(dir.Path() / file, file == c.file ? Replace(text, c.from, c.to) : text);
        // The list from the previous case has to go, or its pair would match nothing here and be
        // reported as a problem itself.
        fs::remove(dir.Path() / "exceptions.txt");
        ContentCompiler::Result refused = Compile();
        auto match = std::find_if(refused.problems.begin(), refused.problems.end(), [&](const ContentProblem& p) {
            return p.file == c.flaggedFile && p.record == c.record && p.rule == c.rule &&
                   p.detail.find(c.detail) != std::string::npos;
        });
        EXPECT_NE(match, refused.problems.end()) << c.rule << " " << c.detail << ", got:\n" << Problems(refused);
        for (const auto& s : refused.seasons) EXPECT_NE(s.file, c.flaggedFile) << c.rule;

        WriteFile(dir.Path() / "exceptions.txt", "# reviewed\n" + c.exception + "reason: kept on purpose\n");
        ContentCompiler::Result accepted = Compile();
        EXPECT_TRUE(accepted.Ok()) << c.rule << " " << c.exception << Problems(accepted);
        EXPECT_EQ(accepted.seasons.size(), 3u) << c.rule;
    }
}

TEST_F(BrokenCopyFixture, AnExceptionNeedsAReasonAndAPairThatStillBreaksARule) {
    WriteFile(dir.Path() / "exceptions.txt",
              "near: گربه | گربه سیاه\nreason: no such pair in the catalogue\n\n"
              "duplicate: سیب | سیب\n\n"
              "twin: سیب | سیب\nreason: r\n\n"
              "reading: سیب\nreason: r\n");
    ContentCompiler::Result result = Compile();
    std::string all = Problems(result);
    for (const std::string wanted :
         {"exceptions.txt: line 1: exceptions: near duplicate «گربه» | «گربه سیاه» matches nothing",
          "exceptions.txt: line 4: exceptions: an exception needs a reason",
          "exceptions.txt: line 6: exceptions: unknown key \"twin\"",
          "exceptions.txt: line 9: exceptions: write the pair as \"answer | answer\""})
        EXPECT_NE(all.find(wanted), std::string::npos) << wanted << "\ngot:\n" << all;
    EXPECT_FALSE(result.Ok());
}

TEST(DecoyDealer, ARefusedDecoyIsNeverDealtAndTheDealStaysFull) {
    SecondReadings readings;
    for (const char* answer : {"برگ", "باد", "سیب زمینی"}) readings.Add(GameMode::Letters, answer);
    const std::vector<std::string> answer{"ب", "ر", "گ"};
    // «باد» needs ب, ا and د. The board of «برگ» already has the ب, so the deal spells it once
    // both other letters are among the decoys.
    auto spellsBad = [](const std::vector<std::string>& decoys) {
        return std::count(decoys.begin(), decoys.end(), "ا") > 0 && std::count(decoys.begin(), decoys.end(), "د") > 0;
    };
    int unguarded = 0;
    for (int position = 1; position <= 40; ++position) {
        // Both deals use dealers built from the same arguments, so the guard is the only
        // difference between them.
        std::vector<std::string> plain = DecoyDealer("Words", 6, position).Letters(answer, 13);
        unguarded += spellsBad(plain);
        std::vector<std::string> guarded =
            DecoyDealer("Words", 6, position).Letters(answer, 13, [&](const std::vector<std::string>& buttons) {
                // Returning true refuses the buttons offered.
                return !readings.Spelled(GameMode::Letters, "برگ", buttons).empty();
            });
        ASSERT_EQ(guarded.size(), 13u) << position;
        EXPECT_FALSE(spellsBad(guarded)) << position;
        // Spelled judges a whole board, so the answer's own letters must be there beside the
        // decoys.
        std::vector<std::string> buttons = answer;
        buttons.insert(buttons.end(), guarded.begin(), guarded.end());
        EXPECT_TRUE(readings.Spelled(GameMode::Letters, "برگ", buttons).empty()) << position;
    }
    // The guard is needed: common letters deal «باد» onto this board when nothing refuses it.
    EXPECT_GT(unguarded, 0);
}

TEST(SecondReadings, OnlyAnswersOfTheSameBoardShapeCount) {
    SecondReadings readings;
    for (const char* answer : {"شیر", "ریش", "شیر آب", "آبشیر", "رش"}) readings.Add(GameMode::Letters, answer);
    std::vector<std::string> buttons{"ا", "ش", "ی", "ر", "ب"};
    // «ریش» fits the board of «شیر»; «رش» is shorter and «شیر آب» has two words; the folded alef spells «آبشیر».
    EXPECT_EQ(readings.Spelled(GameMode::Letters, "شیر", buttons), std::vector<std::string>{"ریش"});
    EXPECT_EQ(readings.Spelled(GameMode::Letters, "شیر آب", buttons), std::vector<std::string>{});
    // «بیرشا» was never added and serves only for its shape, one word of five letters; «آبشیر»
    // uses all five buttons.
    EXPECT_EQ(readings.Spelled(GameMode::Letters, "بیرشا", buttons), std::vector<std::string>{"آبشیر"});
    // These buttons spell «شیر» as well, but the answer asked about is not listed as a second
    // reading of itself.
    EXPECT_EQ(readings.Spelled(GameMode::Letters, "شیر", {"ش", "ی", "ر"}), std::vector<std::string>{"ریش"});
    EXPECT_TRUE(readings.Spelled(GameMode::Letters, "شیر", {"ش", "ی", "ب"}).empty());

    SecondReadings proverbs;
    for (const char* answer : {"کوه موش زایید", "موش کوه زایید", "کوه به کوه"}) proverbs.Add(GameMode::Words, answer);
    // «کوه به کوه» also has three words, but it needs «کوه» twice and there is only one such
    // button.
    EXPECT_EQ(proverbs.Spelled(GameMode::Words, "کوه موش زایید", {"زایید", "موش", "کوه", "به"}),
              std::vector<std::string>{"موش کوه زایید"});
}

TEST(DifficultyScore, PiecesWordsPicturesAndReadingAddUp) {
    using R = DifficultyScore::Reading;
    struct Case {
        LevelType type;
        std::string answer;
        std::vector<std::string> emojis;
        R reading;
        int score;
    };
    // «کمرو» scores 4 for its letters, 2 for the two pictures past the first and 6 for a
    // figurative reading, 12 in all. The proverb also makes 12: 3 words, 4 for the two words past
    // the first, 2 for its extra pictures and 3 for a compound reading.
    const std::vector<Case> cases{
        {LevelType::Words, "سیب", {"1f34e"}, R::Literal, 3},
        // Two words: 8 letters, +2 for the second word, +1 for the second picture, +3 for a compound reading.
        {LevelType::Words, "سیب زمینی", {"1f34e", "1f30d"}, R::Compound, 8 + 2 + 1 + 3},
        // The ➕ and ➡️ only join pictures and are not counted.
        {LevelType::Words, "گل رز", {"1f338", "2795", "27a1", "1f339"}, R::Compound, 4 + 2 + 1 + 3},
        {LevelType::Words, "کمرو", {"1f90f", "1f636", "1f648"}, R::Figurative, 4 + 2 + 6},
        // Proverbs count words, not letters.
        {LevelType::Proverbs, "کوه موش زایید", {"26f0", "1f930", "1f42d"}, R::Compound, 3 + 4 + 2 + 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DifficultyScore::Of(c.type, c.answer, c.emojis, c.reading), c.score) << c.answer;
    // The joining sign 2795 is not counted, which leaves one picture and a literal reading; two
    // real pictures make it compound.
    EXPECT_EQ(DifficultyScore::DefaultReading({"1f34e", "2795"}), R::Literal);
    EXPECT_EQ(DifficultyScore::DefaultReading({"1f34e", "1f30d"}), R::Compound);

    using D = LevelDifficulty;
    EXPECT_TRUE(DifficultyScore::Summarise({{D::Easy, 3}, {D::Easy, 5}, {D::Medium, 6}, {D::Hard, 9}}).Rising());
    // Easy and medium tie at 6, and a tie does not count as rising. The overall score is the mean,
    // (6 + 6 + 9) / 3 = 7.
    DifficultyScore::Season flat = DifficultyScore::Summarise({{D::Easy, 6}, {D::Medium, 6}, {D::Hard, 9}});
    EXPECT_FALSE(flat.Rising());
    EXPECT_DOUBLE_EQ(flat.overall, 7.0);
}
