#include <gtest/gtest.h>

#include "PuzzleFixture.h"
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
