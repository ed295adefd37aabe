/*
 * Creates the puzzle managers, lays out the game panel and hands the finished pieces to the
 * managers as plain pointers. The order in Build matters: the board's clear button calls the
 * answer manager, so that manager exists first, and the button sets are built before they are
 * looked up by name. Board lines, cells, word gaps and emoji pictures are not created here; the
 * managers get templates that build one under a given parent. What changes during play starts
 * empty or hidden.
 */
#include "scene/PuzzleScene.h"

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Instance.h"
#include "engine/LayoutGroup.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "puzzle/Answer.h"
#include "puzzle/AnswerManager.h"
#include "puzzle/GameManager.h"
#include "puzzle/InputButton.h"
#include "puzzle/InputButtonSets.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelTypes.h"
#include "puzzle/ShowEmoji.h"
#include "scene/GameScene.h"
#include "scene/UiKit.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// The middle of the parent's top edge. Anchors run from 0 at the top to 1 at the bottom, so a
// positive y offset moves down.
constexpr Vec2 Top{0.5f, 0};
// Nine letter cells with gaps of 4 take 9 * 50 + 8 * 4 = 482 of the board's 520; a tenth would
// need 536.
constexpr Vec2 LetterCell{50, 58};
// Five word cells take 5 * 94 + 4 * 4 = 486 of the same 520.
constexpr Vec2 WordCell{94, 58};
// The highlight behind a cell is 58 + 8 = 66 tall, 2 more than a line; the gap of 8 between lines
// takes that up.
constexpr float LineHeight = 64;

// A cell of the board: its empty face, the placed piece's button, the target highlight and the select button
// the reveal-a-chosen-cell hint uses.
GameObject& MakeCell(GameObject& parent, Vec2 size, float fontSize) {
    const auto& c = UiKit::Colors();
    GameObject& cell = UiKit::Node(parent, "Answer", {0.5f, 0.5f}, {}, size);
    auto& answer = cell.AddComponent<Answer>();
    answer.DefaultAnswer = {"", c.panel};
    answer.TrueAnswer = {"", c.success};
    answer.FalseAnswer = {"", c.danger};

    // Added before the faces so that it lies under them, and 4 larger on each side, so a rim of it
    // shows around the cell.
    GameObject& selected = UiKit::Node(cell, "Selected", {0.5f, 0.5f}, {}, {size.x + 8, size.y + 8});
    auto& glow = selected.AddComponent<engine::Image>();
    glow.shape = engine::ImageShape::Rounded;
    glow.cornerRadius = 14;
    glow.color = c.accent;
    selected.SetActive(false);

    GameObject& panel = UiKit::Card(cell, "AnswerPanel", {0, 0}, size, c.cell, 12);
    panel.GetComponent<engine::Image>()->outline = 2;
    GameObject& face = UiKit::Card(panel, "AnswerButton", {0, 0}, size, c.panel, 12);
    auto& image = *face.GetComponent<engine::Image>();
    image.outline = 2;
    image.outlineColor = c.primary;
    auto& button = face.AddComponent<engine::Button>();
    // The handler keeps a reference to the component on this same cell, so the component has to
    // stay at its address for as long as the button can be pressed.
    button.Bind("Answer.ClearAnswerBtn", [&answer] { answer.ClearAnswerBtn(); });
    auto& txt = UiKit::Label(face, "Txt", "", fontSize, c.text);
    txt.bold = true;
    // With the placed piece hidden, the empty face below it is what shows.
    face.SetActive(false);

    // Added last, so while it is shown it covers the placed piece's button and takes the press in
    // its place.
    GameObject& select = UiKit::Card(cell, "SelectBttn", {0, 0}, size, c.accent, 12);
    select.AddComponent<engine::Button>().Bind("Answer.SelectBtn", [&answer] { answer.SelectBtn(); });
    select.SetActive(false);

    answer.Selected = &selected;
    answer.SelectBttn = &select;
    answer.AnswerPanel = &panel;
    answer.AnswerButton = &button;
    answer.AnswerImage = &image;
    answer.Txt = &txt;
    return cell;
}

GameObject& MakeLine(GameObject& board) {
    // The width is copied from the parent's sizeDelta, 520 for the board, so this template needs a
    // parent whose sizeDelta is its real width.
    GameObject& line = UiKit::Node(board, "Line", {0.5f, 0.5f}, {}, {board.Rect().sizeDelta.x, LineHeight});
    GameObject& cells = UiKit::Fill(line, "Cells");
    auto& row = cells.AddComponent<engine::HorizontalLayoutGroup>();
    row.rightToLeft = true;
    row.spacing = 4;
    return line;
}

void BuildBoard(GameObject& panel, AnswerManager& manager) {
    const auto& c = UiKit::Colors();
    // Below the films' extra-information strip (which ends at 394), so a three-line title keeps its first line in
    // view, and above the clear button.
    GameObject& board = UiKit::Node(panel, "AnswerBoard", Top, {0, 505}, {520, 4 * LineHeight + 3 * 8});
    // Three lines take 3 * 64 + 2 * 8 = 208 of the board's 280. Centred on 505 they span 401 to
    // 609, between the strip's end at 394 and the clear button's top at 635.
    auto& lines = board.AddComponent<engine::VerticalLayoutGroup>();
    lines.spacing = 8;

    // Shares the clear button's centre but is 10 wider and 8 taller on each side. It is added
    // first, so it glows out from under the button.
    GameObject& light = UiKit::Node(panel, "GuideLight", Top, {-175, 660}, {150, 66});
    auto& ring = light.AddComponent<engine::Image>();
    ring.shape = engine::ImageShape::Rounded;
    ring.cornerRadius = 33;
    ring.color = engine::Color{c.accent.r, c.accent.g, c.accent.b, 0.45f};
    light.SetActive(false);

    auto& clear = UiKit::MakeButton(
        panel, "ClearButton", "پاک کردن", {0, 0}, {130, 50}, "AnswerManager.ClearAllAnswerBtn",
        [&manager] { manager.ClearAllAnswerBtn(); }, c.danger);
    clear.Object().Rect().Anchor(Top, {-175, 660}, {130, 50});
    clear.Object().SetActive(false);

    manager.Board = &board;
    manager.ClearButton = &clear.Object();
    manager.GuideLight = &light;
    // The templates run after this function has returned, so their functions capture nothing and
    // use constants for their sizes.
    manager.lineAnswerObject = engine::Template([](GameObject& parent) -> GameObject& { return MakeLine(parent); });
    manager.LetterAnswerObject =
        engine::Template([](GameObject& parent) -> GameObject& { return MakeCell(parent, LetterCell, 30); });
    manager.WordAnswerObject =
        engine::Template([](GameObject& parent) -> GameObject& { return MakeCell(parent, WordCell, 22); });
    manager.SpaceObject = engine::Template([](GameObject& parent) -> GameObject& {
        return UiKit::Node(parent, "Space", {0.5f, 0.5f}, {}, {22, 10});
    });
}

// One input-button set in its panel, filled row by row from the right.
std::vector<InputButton*> BuildButtonSet(GameObject& panel, const char* name, int count, int columns, Vec2 cell,
                                         float y, float fontSize) {
    const auto& c = UiKit::Colors();
    // Rounds up, so a part-filled row still counts: 10 buttons in 8 columns give (10 + 7) / 8 = 2
    // rows.
    int rows = (count + columns - 1) / columns;
    GameObject& set = UiKit::Node(panel, name, Top, {0, y}, {520, rows * (cell.y + 10)});
    auto& grid = set.AddComponent<engine::GridLayoutGroup>();
    grid.columns = columns;
    grid.cellSize = cell;
    grid.cellSpacing = {6, 10};
    grid.rightToLeft = true;
    grid.alignTop = false;
    std::vector<InputButton*> buttons;
    for (int i = 0; i < count; ++i) {
        GameObject& slot = UiKit::Node(set, "InputButton" + std::to_string(i), {0.5f, 0.5f}, {}, cell);
        auto& input = slot.AddComponent<InputButton>();
        // The visible button is a child of the slot, so hiding it through input.Btn leaves the
        // slot in the grid and the other buttons keep their places.
        auto& button = UiKit::MakeButton(
            slot, "Btn", "", {0, 0}, cell, "InputButton.Button", [&input] { input.Button(); }, c.primary);
        button.Object().GetComponent<engine::Image>()->cornerRadius = 14;
        auto& txt = UiKit::Label(button.Object(), "Txt", "", fontSize, c.textOnPrimary);
        txt.bold = true;
        input.Btn = &button.Object();
        input.Txt = &txt;
        // The order is that of the grid: entry 0 is the first button from the right. The scene
        // owns the components; the list merely points to them.
        buttons.push_back(&input);
    }
    set.SetActive(false);
    return buttons;
}

GameObject& BuildEmojiStrip(GameObject& panel) {
    const auto& c = UiKit::Colors();
    GameObject& card = UiKit::Card(panel, "EmojiCard", {0, 0}, {510, 190}, c.panel, 28);
    card.Rect().Anchor(Top, {0, 235}, {510, 190});
    // Drawn at 1.8 the strip covers 486 by 180, which fits the card's 510 by 190.
    GameObject& strip = UiKit::Node(card, "theShowEmoji", {0.5f, 0.5f}, {}, {270, 100});
    // The sizes the strip gives its pictures are in the strip's own units; the strip is drawn larger.
    strip.Rect().scale = {1.8f, 1.8f, 1};
    auto& row = strip.AddComponent<engine::HorizontalLayoutGroup>();
    // Five pictures of 50 with gaps of 4 take 5 * 50 + 4 * 4 = 266 of the strip's 270 units.
    row.spacing = 4;
    auto& show = strip.AddComponent<ShowEmoji>();
    show.Emoji = engine::Template([](GameObject& parent) -> GameObject& {
        GameObject& slot = UiKit::Node(parent, "Emoji", {0.5f, 0.5f}, {}, {50, 50});
        slot.AddComponent<engine::Image>().preserveAspect = true;
        return slot;
    });
    // Returns the strip and not the card around it, because Build reads the ShowEmoji component
    // from the returned object.
    return strip;
}

} // namespace

void PuzzleScene::Build(engine::Scene& scene) {
    const auto& c = UiKit::Colors();
    GameObject& managers = GameScene::Managers(scene);
    auto& gameManager = managers.AddChild("GameManager").AddComponent<GameManager>();
    auto& answerManager = managers.AddChild("AnswerManager").AddComponent<AnswerManager>();
    auto& levelManager = managers.AddChild("LevelManager").AddComponent<LevelManager>();

    GameObject& panel = GameScene::Panel(scene, "GamePanel");

    GameObject& number = UiKit::Card(panel, "LevelNumber", {0, 0}, {170, 60}, c.panel, 30);
    number.Rect().Anchor(Top, {0, 100}, {170, 60});
    auto& numberTxt = UiKit::Label(number, "LevelNumberTxt", "", UiKit::TitleSize, c.primaryDark);
    numberTxt.bold = true;

    GameObject& coin = UiKit::Node(panel, "LevelCoinObject", Top, {120, 100}, {46, 46});
    coin.AddComponent<engine::Image>().sprite = "Emojis/1fa99";
    coin.SetActive(false);

    GameObject& help = UiKit::Node(panel, "HelpBtns", Top, {0, 100}, {540, 60});
    const char* helpIcons[] = {"Emojis/1f4a1", "Emojis/1f50d"};
    // The bound has to agree with helpIcons and with the room in HelpBtns. The centres are -225
    // and -165, which leaves 8 between buttons 52 wide.
    for (int i = 0; i < 2; ++i) {
        GameObject& b =
            UiKit::Card(help, "HelpBtn" + std::to_string(i), {-225.0f + 60.0f * i, 0}, {52, 52}, c.panel, 26);
        UiKit::Picture(b, "Icon", helpIcons[i], {0, 0}, {34, 34});
        gameManager.HelpBtns[static_cast<std::size_t>(i)] = &b;
        b.SetActive(false);
    }

    // An empty holder on the same spot as the help row; the two go into opposite groups below, one
    // for normal and one for timed levels.
    GameObject& timed = UiKit::Node(panel, "TimeLevelObjects", Top, {0, 100}, {540, 60});
    timed.SetActive(false);

    GameObject& strip = BuildEmojiStrip(panel);
    BuildBoard(panel, answerManager);

    gameManager.LettersButtons =
        BuildButtonSet(panel, "LettersBtns", InputButtonSets::LettersButtons, 8, {58, 62}, 780, 30);
    gameManager.LettersBigButtons =
        BuildButtonSet(panel, "LettersBigBtns", InputButtonSets::LettersBigButtons, 8, {58, 62}, 810, 30);
    gameManager.WordsButtons = BuildButtonSet(panel, "WordsBtns", InputButtonSets::WordsButtons, 4, {122, 58}, 810, 22);

    gameManager.theShowEmoji = strip.GetComponent<ShowEmoji>();
    gameManager.LevelNumberTxt = &numberTxt;
    gameManager.LevelCoinObject = &coin;
    gameManager.normalLevelObjects = {&number, &help};
    gameManager.timeLevelObjects = {&timed};

    // The lookup is by name, so these strings have to match the ones given to BuildButtonSet
    // above.
    levelManager.LettersBtns = panel.FindChild("LettersBtns");
    levelManager.LettersBigBtns = panel.FindChild("LettersBigBtns");
    levelManager.WordsBtns = panel.FindChild("WordsBtns");
    // The starting type and mode go in last, when the manager already holds its three button sets.
    levelManager.levelType(LevelType::Words);
    levelManager.gameMode(GameMode::Letters);
}
