#include "ContentCompiler.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "DecoyDealer.h"
#include "EmojiNames.h"
#include "PersianAlphabet.h"
#include "SeasonSource.h"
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
    int record = 0;
    int line = 0;
    std::string answer;
    LevelDifficulty difficulty = LevelDifficulty::Easy;
    std::vector<std::string> emojis;
    std::string meaning;
    std::string info;
};

struct SeasonWork {
    LevelType type;
    int number;
    std::string file;
    std::vector<Checked> records;
    bool broken = false;
};

class Checker {
public:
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
            if (required.count(key)) continue;
            if (key == "meaning" || key == "info") {
                Add(file, number, value.line, "keys",
                    "\"" + key + "\" is only for " + (key == "meaning" ? "Proverbs" : "MoviesAndSeries"));
            } else {
                Add(file, number, value.line, "keys", "unknown key \"" + key + "\"");
            }
        }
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
        if (problems_.size() != before) return std::nullopt;
        return c;
    }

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
            if (counts[d] < MinPerDifficulty)
                Add(season.file, 0, 0, "difficulty",
                    std::to_string(counts[d]) + " " + LevelTypes::Name(d) + " levels; each difficulty needs at least " +
                        std::to_string(MinPerDifficulty));
        }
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
            if (ch == " " || PersianAlphabet::IsAnswerLetter(ch) || !reported.insert(ch).second) continue;
            Add(file, number, line, "letters", "answer \"" + answer + "\" has " + PersianAlphabet::Refusal(ch));
        }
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

std::vector<std::string> Pieces(LevelType type, const std::string& answer) {
    if (LevelTypes::ModeOf(type) == GameMode::Words) return engine::Utf8::Split(answer, ' ');
    std::vector<std::string> letters;
    for (const auto& c : engine::Utf8::Characters(answer)) {
        if (c != " ") letters.push_back(c);
    }
    return letters;
}

} // namespace

ContentCompiler::ContentCompiler(EmojiPictureCheck pictures) : pictures_(std::move(pictures)) {}

ContentCompiler::Result ContentCompiler::Compile(const std::filesystem::path& contentDir) const {
    Result result;
    Checker check(result.problems, pictures_);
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
                if (auto c = check.Record(work, source.records[i], static_cast<int>(i) + 1)) work.records.push_back(*c);
            }
            if (result.problems.size() == before) check.Difficulties(work);
            work.broken = result.problems.size() != before;
            ofType.push_back(std::move(work));
        }
        std::sort(ofType.begin(), ofType.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
        for (auto& s : ofType) seasons.push_back(std::move(s));
    }
    result.checkedSeasons = static_cast<int>(seasons.size());

    // Answers are unique within a type across all its seasons; the first occurrence keeps its place.
    std::map<std::pair<LevelType, std::string>, std::pair<std::string, int>> firstSeen;
    for (auto& season : seasons) {
        for (const auto& r : season.records) {
            auto key = std::make_pair(season.type, DecoyDealer::FoldYeh(r.answer));
            auto [it, inserted] = firstSeen.emplace(key, std::make_pair(season.file, r.record));
            if (inserted) continue;
            check.Add(season.file, r.record, r.line, "duplicate",
                      "answer \"" + r.answer + "\" is already " + it->second.first + " record " +
                          std::to_string(it->second.second));
            season.broken = true;
        }
    }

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
            std::size_t need = buttons - d.CorrectAnswers.size();
            DecoyDealer dealer(LevelTypes::Name(season.type), season.number, r.record);
            d.AdditionalAnswers = LevelTypes::ModeOf(season.type) == GameMode::Words
                                      ? dealer.Words(d.CorrectAnswers, pool, need)
                                      : dealer.Letters(d.CorrectAnswers, need);
            if (d.AdditionalAnswers.size() != need) {
                check.Add(season.file, r.record, r.line, "decoys",
                          "only " + std::to_string(d.AdditionalAnswers.size()) + " of " + std::to_string(need) +
                              " decoys could be dealt");
                ok = false;
            }
        }
        if (ok) result.seasons.push_back(std::move(compiled));
    }
    return result;
}

void ContentCompiler::Write(const Result& result, const std::filesystem::path& assetsDir) {
    for (const auto& season : result.seasons) {
        std::filesystem::path file = assetsDir / (LevelInfo::GetPath(season.type, season.number) + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::path temporary = file;
        temporary += ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << season.data.ToJson().dump(1) << '\n';
            if (!out) throw std::runtime_error("cannot write " + temporary.string());
        }
        std::filesystem::rename(temporary, file);
    }
}
