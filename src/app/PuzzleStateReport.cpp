/*
 * Reports the level, the stored progress, the answer cells, the dealt buttons and the emojis from
 * the active scene's managers. LevelManager supplies the level's type and number, GameManager the
 * loaded answer and the buttons, AnswerManager the cells. Each group is written only if its
 * manager is found, and without a scene nothing is written.
 */
#include "app/PuzzleStateReport.h"

#include <map>
#include <stdexcept>

#include "engine/Engine.h"
#include "puzzle/Answer.h"
#include "puzzle/AnswerManager.h"
#include "puzzle/GameManager.h"
#include "puzzle/InputButton.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelTypes.h"
#include "puzzle/ShowEmoji.h"

namespace {

nlohmann::json Level(const LevelManager& levels, const GameManager* game) {
    nlohmann::json level;
    level["type"] = LevelTypes::Name(levels.levelType());
    level["mode"] = LevelTypes::Name(levels.gameMode());
    level["number"] = levels.LevelNumber();
    // The answer is empty until a level is loaded; HasLevel must be asked before CurrentLevel.
    level["answer"] = game && game->HasLevel() ? game->CurrentLevel().Answer : "";
    return level;
}

nlohmann::json Progress(const LevelManager& levels) {
    nlohmann::json progress = nlohmann::json::object();
    for (LevelType type : LevelTypes::All) {
        // A stored value that does not decipher is reported as unknown rather than ending the driver.
        try {
            // Caught per type, so one unreadable entry gives null for that type and the others
            // keep their numbers.
            progress[LevelTypes::Name(type)] = levels.GetLast(type);
        } catch (const std::exception&) {
            progress[LevelTypes::Name(type)] = nullptr;
        }
    }
    return progress;
}

nlohmann::json Board(const AnswerManager& board) {
    nlohmann::json cells = nlohmann::json::array();
    for (const Answer* a : board.AnswerList()) {
        // The entered value is taken only from a filled cell; an empty one reports an empty text
        // whatever it holds.
        cells.push_back({{"true", a->TrueValue()},
                         {"entered", a->Fill() ? a->EnteredValue() : ""},
                         {"fill", a->Fill()},
                         {"isTrue", a->IsTrue()},
                         {"selected", a->Selected->ActiveSelf()},
                         {"look", a->Look()}});
    }
    return cells;
}

// The buttons dealt at the last load, in the set's order; a true button names the cell its piece belongs to.
nlohmann::json Buttons(const GameManager& game) {
    // Maps each dealt button to its cell: an index for a true button, null for another one. A
    // button absent from the map was not dealt. With true buttons B, A the map holds B: 0 and A:
    // 1.
    std::map<const InputButton*, nlohmann::json> cellOf;
    for (std::size_t i = 0; i < game.TrueInputButtons().size(); ++i) cellOf[game.TrueInputButtons()[i]] = i;
    for (const InputButton* b : game.OtherInputButtons()) cellOf[b] = nullptr;
    nlohmann::json buttons = nlohmann::json::array();
    // Walks the sets and not the map, whose order follows pointer values and could change from run
    // to run. If the set holds A before B, A is listed first, still with cell 1.
    for (const auto* set : {&game.LettersButtons, &game.LettersBigButtons, &game.WordsButtons}) {
        for (const InputButton* b : *set) {
            auto dealt = cellOf.find(b);
            // Being absent is what skips a button here; a null cell is a dealt button that belongs
            // to no cell.
            if (dealt == cellOf.end()) continue;
            buttons.push_back({{"path", b->Btn->Path()},
                               {"value", b->Value()},
                               {"shown", b->Btn->ActiveInHierarchy()},
                               {"disabled", b->Disabled},
                               {"cell", dealt->second}});
        }
    }
    return buttons;
}

} // namespace

void PuzzleStateReport::Write(engine::Engine& engine, nlohmann::json& state) {
    engine::Scene* scene = engine.ActiveScene();
    if (!scene) return;
    auto* levels = scene->GetInstance<LevelManager>();
    auto* game = scene->FindFirst<GameManager>();
    auto* board = scene->GetInstance<AnswerManager>();
    if (levels) {
        state["level"] = Level(*levels, game);
        state["progress"] = Progress(*levels);
    }
    if (board) state["board"] = Board(*board);
    if (game) {
        // Needs only the GameManager, so buttons and emojis are reported even when no LevelManager
        // or board is found.
        state["buttons"] = Buttons(*game);
        state["emojis"] = game->theShowEmoji ? game->theShowEmoji->ShownNames() : std::vector<std::string>{};
    }
}
