#include <gtest/gtest.h>

#include <algorithm>

#include "PuzzleFixture.h"
#include "engine/Image.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/ShowEmoji.h"
#include "engine/Vec2.h"
#include "engine/Utf8.h"

namespace {

using puzzle_testing::GameFixture;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Describe(const engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
           std::to_string(r.h) + ")";
}

} // namespace

// The tallest boards the content allows (three letter lines, two word lines) stay clear of everything else on
// the game panel: the emoji card, the films' extra-information strip above them, and the clear button and the
// input buttons below them.
TEST_F(GameFixture, EveryCellOfTheTallestBoardsStaysInViewAndUncovered) {
    struct Case {
        LevelType type;
        GameMode mode;
        std::string answer;
        const char* buttons;
    };
    const std::vector<Case> cases{
        {LevelType::MoviesAndSeries, GameMode::Letters, "پاندای کونگ فو کار", "LettersBigBtns"},
        {LevelType::MoviesAndSeries, GameMode::Letters, "دزدان دریایی کارائیب", "LettersBigBtns"},
        {LevelType::MoviesAndSeries, GameMode::Letters, "مردی برای تمام فصول", "LettersBigBtns"},
        {LevelType::Words, GameMode::Letters, "سیب زمینی", "LettersBtns"},
        {LevelType::Proverbs, GameMode::Words, "ماهی را هر وقت از آب بگیری تازه است", "WordsBtns"},
    };
    for (const Case& c : cases) {
        Play(c.type, c.mode);
        Levels().ChangeButtonPanels();
        Find("Game/Canvas/GamePanel").SetActive(true);
        Find("Game/Canvas/GamePanel/OtherInfoPanel").SetActive(c.type == LevelType::MoviesAndSeries);
        Board().SetAnswerCells(c.answer, engine::Utf8::Split(c.answer, ' '));
        // Every cell filled, so the clear button shows too.
        for (Answer* a : Cells()) a->ChangeValue(*Game().LettersButtons[0]);
        Board().CheckFillAnswerAndSetActiveClearBtn();
        t.Frames(1);

        std::vector<std::pair<std::string, engine::Rect>> others;
        for (const char* path : {"EmojiCard", "OtherInfoPanel", "ClearButton", c.buttons}) {
            engine::GameObject& o = Find(std::string("Game/Canvas/GamePanel/") + path);
            if (o.ActiveInHierarchy()) others.emplace_back(path, o.WorldRect());
        }
        ASSERT_GE(others.size(), 3u) << c.answer;
        for (Answer* a : Cells()) {
            const engine::Rect& cell = a->Object().WorldRect();
            EXPECT_GE(cell.x, 0) << c.answer << " cell " << a->IndexNumber();
            EXPECT_LE(cell.x + cell.w, engine::Engine::CanvasWidth) << c.answer << " cell " << a->IndexNumber();
            for (const auto& [name, rect] : others)
                EXPECT_FALSE(Overlap(cell, rect)) << c.answer << " cell " << a->IndexNumber() << " " << Describe(cell)
                                                  << " meets " << name << " " << Describe(rect);
        }
        t.Frames(1);
    }
}

// Persian reads from the right: the level's first emoji is the rightmost picture of the strip, answer cell 0 is
// the rightmost cell of the top line, and each next cell stands left of the one before or opens the line below.
TEST_F(GameFixture, TheStripAndTheBoardReadFromTheRight) {
    for (LevelType type : LevelTypes::All) {
        // The first level of the type with at least two emojis, so their order shows.
        int number = 1;
        while (LevelInfo::GetLevelIfo(number, type).Emojis.size() < 2) ++number;
        struct {
            LevelType type;
            int number;
        } c{type, number};
        SetFrontier(LevelType::Words, 30); // every type open
        SetFrontier(c.type, std::max(c.number, c.type == LevelType::Words ? 30 : 1));
        Play(c.type, LevelTypes::ModeOf(c.type));
        Levels().StartLevel(c.number);
        ASSERT_EQ(Game().CurrentLevel(), LevelInfo::GetLevelIfo(c.number, c.type));
        t.Frames(1);
        const std::string level = LevelTypes::Name(c.type) + " " + std::to_string(c.number);

        std::vector<std::pair<float, std::string>> pictures;
        engine::GameObject& strip = Game().theShowEmoji->Object();
        for (std::size_t i = 0; i < strip.ChildCount(); ++i) {
            engine::GameObject& slot = *strip.Child(i);
            if (slot.ActiveSelf())
                pictures.emplace_back(slot.WorldRect().Center().x, slot.GetComponent<engine::Image>()->sprite);
        }
        std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::string> rightToLeft;
        for (const auto& p : pictures) rightToLeft.push_back(p.second.substr(std::string("Emojis/").size()));
        ASSERT_GE(rightToLeft.size(), 2u) << level;
        EXPECT_EQ(rightToLeft, Game().CurrentLevel().Emojis) << level;

        const auto& cells = Cells();
        ASSERT_GE(cells.size(), 2u) << level;
        for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
            engine::Rect a = cells[i]->Object().WorldRect(), b = cells[i + 1]->Object().WorldRect();
            if (a.y == b.y) {
                EXPECT_GT(a.x, b.x) << level << ": cell " << i + 1 << " is not left of cell " << i;
            } else {
                EXPECT_GT(b.y, a.y) << level << ": cell " << i + 1 << " opens no line below cell " << i;
            }
        }
        engine::Rect first = cells[0]->Object().WorldRect();
        for (Answer* a : cells) {
            engine::Rect r = a->Object().WorldRect();
            if (r.y == first.y) EXPECT_LE(r.x, first.x) << level;
        }
    }
}
