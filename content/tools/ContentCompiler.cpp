/*
 * Compiles a folder of season text files into level data and collects broken rules in one shared
 * list instead of stopping at the first. Compile checks each season by itself through Checker,
 * then compares answers across seasons in CrossLevel, and last deals decoys and looks for second
 * answers among the buttons. The order matters: the decoy pool and the table of readings need the
 * answers of all seasons before the first board is dealt. A season marked broken is not compiled,
 * but its valid records still take part in the comparisons. Write stores the compiled seasons as
 * JSON.
 */
#include "ContentCompiler.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "AnswerMatch.h"
#include "ContentExceptions.h"
#include "DecoyDealer.h"
#include "DifficultyScore.h"
#include "EmojiNames.h"
#include "PersianAlphabet.h"
#include "SeasonSource.h"
#include "SecondReadings.h"
#include "puzzle/AnswerManager.h"
#include "puzzle/InputButtonSets.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/LevelTypes.h"
#include "puzzle/ShowEmoji.h"
#include "engine/Utf8.h"

namespace {

// What an answer of each type may be so that its pieces fit the button set and the board.
struct Limits {
    std::size_t maxLetters; // 0 for word mode, where words are the pieces
    std::size_t minWords;
    std::size_t maxWords;
    std::size_t maxWordLetters;
};

// In field order, a movie title may have 18 letters in 1 to 6 words of at most 12 letters, and a
// proverb 2 to 9 words of at most 9 letters with no limit on the total.
Limits LimitsFor(LevelType type) {
    switch (type) {
    case LevelType::Words:
        return {12, 1, 3, 12};
    case LevelType::MoviesAndSeries:
        return {18, 1, 6, 12};
    case LevelType::Proverbs:
        return {0, 2, 9, 9};
    }
    return {0, 0, 0, 0};
}

constexpr std::size_t MaxBoardLines = 4;

constexpr int MinPerDifficulty = 5;

// A record that passed its own rules, ready to be compiled.
struct Checked {
    // Place in the source file counted from 1, kept when neighbours are refused; Compile uses
    // record - 1 as the level's index.
    int record = 0;
    int line = 0;
    std::string answer;
    LevelDifficulty difficulty = LevelDifficulty::Easy;
    std::vector<std::string> emojis;
    std::string meaning;
    std::string info;
    DifficultyScore::Reading reading = DifficultyScore::Reading::Literal;
};

// One season file on its way through the checks. It holds just the records that passed, so an
// index into records is not a record number.
struct SeasonWork {
    LevelType type;
    int number;
    std::string file;
    std::vector<Checked> records;
    // Set by the season's own problems or by CrossLevel; it keeps the season from being compiled
    // but not from being compared with others.
    bool broken = false;
};

// Applies the rules for single records and single seasons. Success is read from the length of the
// shared problem list: a method notes the size before its checks, and an unchanged size afterwards
// means that nothing was refused. Problems must therefore only be appended while a check runs.
class Checker {
public:
    // Both arguments are held by reference and must outlive the checker; Compile passes its
    // result's own list, so it can watch the same count.
    Checker(std::vector<ContentProblem>& problems, const EmojiPictureCheck& pictures)
        : problems_(problems), pictures_(pictures) {}

    void Add(const std::string& file, int record, int line, const std::string& rule, const std::string& detail) {
        problems_.push_back({file, record, line, rule, detail});
    }

    // Checks one record's own rules; nothing when it breaks one.
    std::optional<Checked> Record(const SeasonWork& season, const SeasonSource::Record& source, int number) {
        std::size_t before = problems_.size();
        const std::string& file = season.file;
        for (const auto& [line, what] : source.problems) Add(file, number, line, "format", what);

        std::set<std::string> required{"answer", "emojis", "difficulty"};
        if (season.type == LevelType::Proverbs) required.insert("meaning");
        if (season.type == LevelType::MoviesAndSeries) required.insert("info");
        for (const auto& key : required) {
            auto it = source.fields.find(key);
            if (it == source.fields.end()) {
                Add(file, number, source.line, "keys", "no \"" + key + "\"");
            } else if (it->second.text.find_first_not_of(' ') == std::string::npos) {
                Add(file, number, it->second.line, "keys", "\"" + key + "\" is empty");
            }
        }
        for (const auto& [key, value] : source.fields) {
            if (required.count(key) || key == "reading") continue;
            if (key == "meaning" || key == "info") {
                Add(file, number, value.line, "keys",
                    "\"" + key + "\" is only for " + (key == "meaning" ? "Proverbs" : "MoviesAndSeries"));
            } else {
                Add(file, number, value.line, "keys", "unknown key \"" + key + "\"");
            }
        }
        // The at() calls below throw on a missing key, so a record with a format or key problem
        // must stop here.
        if (problems_.size() != before) return std::nullopt;

        Checked c;
        c.record = number;
        c.line = source.line;
        const auto& answer = source.fields.at("answer");
        c.answer = answer.text;
        if (season.type == LevelType::Proverbs) c.meaning = source.fields.at("meaning").text;
        if (season.type == LevelType::MoviesAndSeries) c.info = source.fields.at("info").text;
        Answer(season, number, answer.line, c.answer);
        Emojis(season, number, source.fields.at("emojis"), c.emojis);
        const auto& difficulty = source.fields.at("difficulty");
        if (difficulty.text == "easy") {
            c.difficulty = LevelDifficulty::Easy;
        } else if (difficulty.text == "medium") {
            c.difficulty = LevelDifficulty::Medium;
        } else if (difficulty.text == "hard") {
            c.difficulty = LevelDifficulty::Hard;
        } else {
            Add(file, number, difficulty.line, "difficulty", "\"" + difficulty.text + "\" is not easy, medium or hard");
        }
        // Emojis must have filled c.emojis first, since the default is derived from them. If an
        // emoji was refused the default rests on a partial list, but the record is then dropped
        // below.
        c.reading = DifficultyScore::DefaultReading(c.emojis);
        if (auto reading = source.fields.find("reading"); reading != source.fields.end()) {
            if (auto r = DifficultyScore::ParseReading(reading->second.text)) {
                c.reading = *r;
            } else {
                Add(file, number, reading->second.line, "reading",
                    "\"" + reading->second.text + "\" is not literal, compound or figurative");
            }
        }
        if (problems_.size() != before) return std::nullopt;
        return c;
    }

    // Expects a season whose records all passed, since a dropped record would skew the order, the
    // counts and the mean scores.
    void Difficulties(const SeasonWork& season) {
        std::map<LevelDifficulty, int> counts;
        for (std::size_t i = 0; i < season.records.size(); ++i) {
            const Checked& r = season.records[i];
            counts[r.difficulty]++;
            if (i > 0 && r.difficulty < season.records[i - 1].difficulty)
                Add(season.file, r.record, r.line, "difficulty",
                    LevelTypes::Name(r.difficulty) + " after " + LevelTypes::Name(season.records[i - 1].difficulty) +
                        ": difficulty never decreases through a season");
        }
        for (LevelDifficulty d : {LevelDifficulty::Easy, LevelDifficulty::Medium, LevelDifficulty::Hard}) {
            // Indexing the map creates a zero for a difficulty that never occurred, so it is
            // reported too. Four hard levels are refused, five pass.
            if (counts[d] < MinPerDifficulty)
                Add(season.file, 0, 0, "difficulty",
                    std::to_string(counts[d]) + " " + LevelTypes::Name(d) + " levels; each difficulty needs at least " +
                        std::to_string(MinPerDifficulty));
        }
        // Both readings must be literal for a refusal: a record that states literal while its
        // emojis default to another reading passes, and so does one that states compound over a
        // literal default.
        for (const Checked& r : season.records) {
            if (r.difficulty != LevelDifficulty::Easy && r.reading == DifficultyScore::Reading::Literal &&
                DifficultyScore::DefaultReading(r.emojis) == DifficultyScore::Reading::Literal)
                Add(season.file, r.record, r.line, "difficulty",
                    "\"" + r.answer + "\" is one picture of the answer itself, an easy level; give it a rebus");
        }
        if (season.records.size() == LevelData::LevelsPerSeason) {
            DifficultyScore::Season score = DifficultyScore::Summarise(Scores(season));
            if (!score.Rising())
                Add(season.file, 0, 0, "difficulty score",
                    "easy " + DifficultyScore::Text(score.mean[0]) + ", medium " +
                        DifficultyScore::Text(score.mean[1]) + ", hard " + DifficultyScore::Text(score.mean[2]) +
                        ": the mean score must rise from easy to medium to hard");
        }
    }

    static std::vector<std::pair<LevelDifficulty, int>> Scores(const SeasonWork& season) {
        std::vector<std::pair<LevelDifficulty, int>> scores;
        for (const auto& r : season.records)
            scores.emplace_back(r.difficulty, DifficultyScore::Of(season.type, r.answer, r.emojis, r.reading));
        return scores;
    }

private:
    void Answer(const SeasonWork& season, int number, int line, const std::string& answer) {
        const std::string& file = season.file;
        std::size_t before = problems_.size();
        if (answer.empty()) return;
        if (answer.front() == ' ' || answer.back() == ' ')
            Add(file, number, line, "spaces", "answer \"" + answer + "\" starts or ends with a space");
        if (answer.find("  ") != std::string::npos)
            Add(file, number, line, "spaces", "answer \"" + answer + "\" has two spaces in a row");
        std::set<std::string> reported;
        for (const auto& ch : engine::Utf8::Characters(answer)) {
            // The insert comes last in the condition, so only refused characters enter the set and
            // a character that occurs three times is reported once.
            if (ch == " " || PersianAlphabet::IsAnswerLetter(ch) || !reported.insert(ch).second) continue;
            Add(file, number, line, "letters", "answer \"" + answer + "\" has " + PersianAlphabet::Refusal(ch));
        }
        // Word and letter counts are only worth judging on text whose spacing and letters passed;
        // otherwise one slip could raise several reports.
        if (problems_.size() != before) return;

        Limits limits = LimitsFor(season.type);
        std::vector<std::string> words = engine::Utf8::Split(answer, ' ');
        std::size_t letters = 0;
        std::size_t longest = 0;
        for (const auto& w : words) {
            letters += engine::Utf8::Length(w);
            longest = std::max(longest, engine::Utf8::Length(w));
        }
        std::string set = InputButtonSets::PanelFor(season.type) + " (" +
                          std::to_string(InputButtonSets::CountFor(season.type)) + " buttons)";
        if (words.size() < limits.minWords || words.size() > limits.maxWords)
            Add(file, number, line, "button fit",
                "answer \"" + answer + "\" has " + std::to_string(words.size()) + " words; " + set + " takes " +
                    std::to_string(limits.minWords) + " to " + std::to_string(limits.maxWords));
        // Words of 7 and 6 letters in a Words answer make 13 and fail the total of 12, although
        // each word is within its own limit. Zero switches the total off for Proverbs.
        if (limits.maxLetters > 0 && letters > limits.maxLetters)
            Add(file, number, line, "button fit",
                "answer \"" + answer + "\" has " + std::to_string(letters) + " letters; " + set + " takes at most " +
                    std::to_string(limits.maxLetters));
        if (longest > limits.maxWordLetters)
            Add(file, number, line, "longest word",
                "answer \"" + answer + "\" has a word of " + std::to_string(longest) + " letters; at most " +
                    std::to_string(limits.maxWordLetters));
        if (limits.maxLetters > 0) {
            std::size_t lines = AnswerManager::LetterLines(answer).size();
            if (lines > MaxBoardLines)
                Add(file, number, line, "board lines",
                    "answer \"" + answer + "\" takes " + std::to_string(lines) + " board lines; at most " +
                        std::to_string(MaxBoardLines));
        }
    }

    // Puts the accepted names into out in the order written. A refused token is reported and
    // skipped without ending the loop, so out may come back short; Record then drops the whole
    // record because the problem list grew.
    void Emojis(const SeasonWork& season, int number, const SeasonSource::Value& value, std::vector<std::string>& out) {
        std::istringstream in(value.text);
        std::vector<std::string> tokens;
        for (std::string t; in >> t;) tokens.push_back(t);
        if (tokens.empty() || tokens.size() > ShowEmoji::SlotCount)
            Add(season.file, number, value.line, "emoji count",
                std::to_string(tokens.size()) + " emojis; a level shows 1 to " + std::to_string(ShowEmoji::SlotCount));
        for (const auto& t : tokens) {
            EmojiNames::Result r = EmojiNames::FromToken(t);
            if (!r.problem.empty()) {
                Add(season.file, number, value.line, "emoji", r.problem);
                continue;
            }
            // Without a picture check the names are accepted undrawn. The verdict is a reason for
            // refusal, and an empty one accepts the emoji.
            if (pictures_) {
                const std::string& why = PictureVerdict(r.name);
                if (!why.empty()) {
                    Add(season.file, number, value.line, "emoji picture", "\"" + t + "\" (" + r.name + ") " + why);
                    continue;
                }
            }
            out.push_back(r.name);
        }
    }

    // Drawing an emoji through the font is the compiler's slowest step and the catalogue uses each emoji many
    // times, so every name is drawn once and its verdict kept for the run.
    const std::string& PictureVerdict(const std::string& name) {
        auto it = verdicts_.find(name);
        if (it == verdicts_.end()) it = verdicts_.emplace(name, pictures_(name)).first;
        return it->second;
    }

    std::vector<ContentProblem>& problems_;
    const EmojiPictureCheck& pictures_;
    std::map<std::string, std::string> verdicts_;
};

// Cuts an answer into the buttons that spell it, in order: whole words in word mode, otherwise
// single letters without the spaces. A letter that occurs twice gives two buttons.
std::vector<std::string> Pieces(LevelType type, const std::string& answer) {
    if (LevelTypes::ModeOf(type) == GameMode::Words) return engine::Utf8::Split(answer, ' ');
    std::vector<std::string> letters;
    for (const auto& c : engine::Utf8::Characters(answer)) {
        if (c != " ") letters.push_back(c);
    }
    return letters;
}

// One answer, one level, in the whole game: the same answer (spaces and alef forms aside) in any two levels,
// or one answer that is another with whole words added at its ends, is refused on the later level unless the
// exceptions list the pair.
void CrossLevel(std::vector<SeasonWork>& seasons, ContentExceptions& exceptions, Checker& check) {
    // Points into seasons and their records, so neither may grow or be reordered while the list is
    // in use.
    struct Seen {
        SeasonWork* season;
        const Checked* record;
    };
    // Positions in this list follow type, season number and record, the order Compile prepared, so
    // a lower index means an earlier level.
    std::vector<Seen> all;
    for (auto& season : seasons) {
        for (const auto& r : season.records) all.push_back({&season, &r});
    }
    auto where = [](const Seen& s) { return s.season->file + " record " + std::to_string(s.record->record); };

    // Holds the first level for each key. With the same answer in levels 2, 5 and 9, both 5 and 9
    // are reported against 2.
    std::map<std::string, std::size_t> byKey;
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto [it, inserted] = byKey.emplace(AnswerMatch::Key(all[i].record->answer), i);
        if (inserted) continue;
        const Seen& first = all[it->second];
        if (exceptions.Allows("duplicate", first.record->answer, all[i].record->answer)) continue;
        check.Add(all[i].season->file, all[i].record->record, all[i].record->line, "duplicate",
                  "answer \"" + all[i].record->answer + "\" is already " + where(first) +
                      (first.record->answer == all[i].record->answer ? "" : " as \"" + first.record->answer + "\""));
        all[i].season->broken = true;
    }

    std::map<std::vector<std::string>, std::vector<std::size_t>> byWords;
    std::vector<std::vector<std::string>> words(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        words[i] = AnswerMatch::Words(all[i].record->answer);
        // Answers of a single word are not indexed, so one word found inside a proverb is no near
        // duplicate.
        if (words[i].size() >= 2) byWords[words[i]].push_back(i);
    }
    for (std::size_t j = 0; j < all.size(); ++j) {
        const auto& w = words[j];
        std::set<std::size_t> shorter;
        // Looks up each run of two or more neighbouring words. A four-word answer has six: three
        // of two words, two of three and one of four. The run that covers the whole answer also
        // finds the answer itself, which the i < j test discards.
        for (std::size_t from = 0; from < w.size(); ++from) {
            for (std::size_t to = from + 2; to <= w.size(); ++to) {
                auto it = byWords.find(std::vector<std::string>(w.begin() + static_cast<std::ptrdiff_t>(from),
                                                                w.begin() + static_cast<std::ptrdiff_t>(to)));
                if (it == byWords.end()) continue;
                // The whole answer read alike («نخود هر آش», «نخود هر آشی») is a near pair when it is not the
                // same answer, which the duplicate rule has already judged; each such pair is seen once.
                for (std::size_t i : it->second) {
                    if (to - from < w.size() ||
                        (i < j && AnswerMatch::Key(all[i].record->answer) != AnswerMatch::Key(all[j].record->answer)))
                        shorter.insert(i);
                }
            }
        }
        for (std::size_t i : shorter) {
            // The later level is the one refused, whichever answer is longer: if level 3 has the
            // long answer and level 8 the short one, 8 is reported.
            const Seen& early = all[std::min(i, j)];
            Seen& late = all[std::max(i, j)];
            if (exceptions.Allows("near duplicate", early.record->answer, late.record->answer)) continue;
            check.Add(late.season->file, late.record->record, late.record->line, "near duplicate",
                      "answer \"" + late.record->answer + "\" and \"" + early.record->answer + "\" (" + where(early) +
                          ") differ only by whole words at the ends or a final yeh");
            late.season->broken = true;
        }
    }
}

} // namespace

ContentCompiler::ContentCompiler(EmojiPictureCheck pictures) : pictures_(std::move(pictures)) {}

ContentCompiler::Result ContentCompiler::Compile(const std::filesystem::path& contentDir) const {
    Result result;
    Checker check(result.problems, pictures_);
    // The number runs from 1 to 999 without a leading zero: Season12.txt matches, Season012.txt
    // does not. Three digits also keep std::stoi below from overflowing.
    static const std::regex seasonName("Season([1-9][0-9]{0,2})\\.txt");
    std::vector<SeasonWork> seasons;
    for (LevelType type : LevelTypes::All) {
        std::string typeName = LevelTypes::Name(type);
        std::filesystem::path dir = contentDir / typeName;
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        std::vector<SeasonWork> ofType;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            std::string file = typeName + "/" + name;
            std::smatch m;
            if (!entry.is_regular_file() || !std::regex_match(name, m, seasonName)) {
                check.Add(file, 0, 0, "season file", "not a season source; name it Season<N>.txt");
                continue;
            }
            int number = std::stoi(m[1].str());
            if (number > LevelInfo::SeasonsAmount(type)) {
                check.Add(file, 0, 0, "season file",
                          typeName + " has " + std::to_string(LevelInfo::SeasonsAmount(type)) + " seasons");
                continue;
            }
            SeasonWork work{type, number, file, {}, false};
            SeasonSource source;
            try {
                source = SeasonSource::Read(entry.path());
            } catch (const std::exception& e) {
                check.Add(file, 0, 0, "season file", e.what());
                continue;
            }
            std::size_t before = result.problems.size();
            if (source.records.size() != LevelData::LevelsPerSeason)
                check.Add(file, 0, 0, "records", "holds " + std::to_string(source.records.size()) + " records, not 25");
            for (std::size_t i = 0; i < source.records.size(); ++i) {
                // Numbered by position in the file, so a refused record leaves a gap and those
                // after it keep their numbers.
                if (auto c = check.Record(work, source.records[i], static_cast<int>(i) + 1)) work.records.push_back(*c);
            }
            if (result.problems.size() == before) check.Difficulties(work);
            work.broken = result.problems.size() != before;
            ofType.push_back(std::move(work));
        }
        // Directory order is unspecified; sorting by number settles which of two clashing levels
        // counts as the earlier one.
        std::sort(ofType.begin(), ofType.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
        for (auto& s : ofType) seasons.push_back(std::move(s));
    }
    result.checkedSeasons = static_cast<int>(seasons.size());

    ContentExceptions exceptions = ContentExceptions::Read(contentDir, result.problems);
    // This has to run before the compile loop, because it can still mark a season broken.
    CrossLevel(seasons, exceptions, check);

    // Proverb decoys are words of the other proverbs in the catalogue, in a fixed order.
    std::set<std::string> poolSet;
    for (const auto& season : seasons) {
        if (season.type != LevelType::Proverbs) continue;
        for (const auto& r : season.records) {
            for (const auto& w : engine::Utf8::Split(r.answer, ' ')) {
                if (engine::Utf8::Length(w) <= LimitsFor(LevelType::Proverbs).maxWordLetters) poolSet.insert(w);
            }
        }
    }
    std::vector<std::string> pool(poolSet.begin(), poolSet.end());

    SecondReadings readings;
    // All collected answers go in before the first decoy is dealt, those of broken seasons
    // included, so the first season's decoys are also tested against answers of the last.
    for (const auto& season : seasons) {
        for (const auto& r : season.records) readings.Add(LevelTypes::ModeOf(season.type), r.answer);
    }

    for (const auto& season : seasons) {
        if (season.broken) continue;
        Season compiled{season.type, season.number, season.file, LevelData{}};
        auto buttons = static_cast<std::size_t>(InputButtonSets::CountFor(season.type));
        bool ok = true;
        for (const auto& r : season.records) {
            LevelDetails& d = compiled.data.LevelDetails[static_cast<std::size_t>(r.record - 1)];
            d.Answer = r.answer;
            d.Difficulty = r.difficulty;
            d.Emojis = r.emojis;
            d.CorrectAnswers = Pieces(season.type, r.answer);
            d.Meaning = r.meaning;
            d.OtherInfo = r.info;
            // With 18 buttons, an 11-letter answer would need 7 decoys. The subtraction is
            // unsigned, so the limits in LimitsFor must keep the pieces within the button count;
            // one piece too many would wrap to a huge number.
            std::size_t need = buttons - d.CorrectAnswers.size();
            DecoyDealer dealer(LevelTypes::Name(season.type), season.number, r.record);
            GameMode mode = LevelTypes::ModeOf(season.type);
            // The answer's own pieces may already spell another answer; only a decoy that adds one is refused.
            std::size_t own = readings.Spelled(mode, r.answer, d.CorrectAnswers).size();
            // Tells the dealer whether a set of buttons must be refused. If the answer's own
            // pieces already spell one other answer, a set that spells one passes and a set that
            // spells two is refused. The parameter hides the outer button count.
            auto refuse = [&](const std::vector<std::string>& buttons) {
                return readings.Spelled(mode, r.answer, buttons).size() > own;
            };
            d.AdditionalAnswers = mode == GameMode::Words ? dealer.Words(d.CorrectAnswers, pool, need, refuse)
                                                          : dealer.Letters(d.CorrectAnswers, need, refuse);
            if (d.AdditionalAnswers.size() != need) {
                check.Add(season.file, r.record, r.line, "decoys",
                          "only " + std::to_string(d.AdditionalAnswers.size()) + " of " + std::to_string(need) +
                              " decoys could be dealt");
                ok = false;
            }
        }
        // Checked on what was dealt, not trusted to the dealer: no board offers a second answer of its shape.
        for (const auto& r : season.records) {
            const LevelDetails& d = compiled.data.LevelDetails[static_cast<std::size_t>(r.record - 1)];
            std::vector<std::string> buttons = d.CorrectAnswers;
            buttons.insert(buttons.end(), d.AdditionalAnswers.begin(), d.AdditionalAnswers.end());
            // Stricter than refuse above: a reading spelled by the answer's own pieces counts here
            // too, unless the exceptions list the pair.
            for (const auto& other : readings.Spelled(LevelTypes::ModeOf(season.type), r.answer, buttons)) {
                if (exceptions.Allows("second reading", r.answer, other)) continue;
                check.Add(
                    season.file, r.record, r.line, "second reading",
                    "the buttons of \"" + r.answer + "\" also spell \"" + other + "\", an answer of the same board");
                ok = false;
            }
        }
        if (ok) result.seasons.push_back(std::move(compiled));
    }
    // Stays behind the last Allows call, which may be the first to use an exception.
    exceptions.ReportUnused(result.problems);

    for (const auto& season : seasons) {
        // A season with a full set of valid records is reported even when its difficulty order or
        // a clash with another level broke it; one that lacks a record would give means that
        // cannot be compared.
        if (season.records.size() != LevelData::LevelsPerSeason) continue;
        result.difficulty.push_back(
            {season.type, season.number, season.file, DifficultyScore::Summarise(Checker::Scores(season))});
    }
    return result;
}

// Writes what is in the list and does not look at result.problems, so whether to write after
// problems is the caller's decision.
void ContentCompiler::Write(const Result& result, const std::filesystem::path& assetsDir) {
    for (const auto& season : result.seasons) {
        std::filesystem::path file = assetsDir / (LevelInfo::GetPath(season.type, season.number) + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The data goes to a neighbouring file, X.json.tmp for X.json, and is renamed over the
        // target once the stream is closed, so the target is not seen half written.
        std::filesystem::path temporary = file;
        temporary += ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << season.data.ToJson().dump(1) << '\n';
            // Throwing here leaves this season's old file in place, while seasons earlier in the
            // list have already been replaced.
            if (!out) throw std::runtime_error("cannot write " + temporary.string());
        }
        std::filesystem::rename(temporary, file);
    }
}
