/*
 * Sells hints and applies them to the current board. A paid button method asks CanPay, and then
 * applies the hint and calls RemoveCoin in an order that matters when the hint can win the level.
 * On the newest level, single revealed cells, removed decoys and bought information are also
 * stored under keys per level type; CheckGuides replays them and RemoveAllQuid resets them.
 * Reveals from the buttons and from the store end in ShowOne, which fills one cell and has the
 * board checked.
 */
#include "hints/GuideManager.h"

#include "hints/HintSteps.h"

#include "economy/CoinManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "hints/HintSteps.h"
#include "hints/SaveGuideManager.h"
#include "puzzle/Answer.h"
#include "puzzle/AnswerManager.h"
#include "puzzle/GameManager.h"
#include "puzzle/InputButton.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelTypeFacts.h"
#include "puzzle/LevelTypes.h"
#include "shell/MessageManager.h"
#include "storage/PersianNumbers.h"
#include "storage/SafePlayerPrefs.h"

GuideManager& GuideManager::Instance() { return engine::InstanceOf<GuideManager>(); }

void GuideManager::Awake() {
    GetScene().RegisterInstance(this);
    SetAllCoinTxts();
    SyncOtherInfoHint();
}

// Checks the balance without taking anything; RemoveCoin does that separately. The hint is a Hint
// value and indexes Prices unchecked.
bool GuideManager::CanPay(int hint) {
    if (CoinManager::Instance().CheckAmountCoin(Prices[static_cast<std::size_t>(hint)])) return true;
    MessageManager::Instance().StoreMessage(true);
    return false;
}

void GuideManager::ShowOneAnswerBtn() {
    if (!CanPay(NextCell)) return;
    MessageManager::Instance().GuideMessage(false);
    SelectOneInputButton();
    // Charged after the reveal: a reveal that wins has already moved the progress, and then takes nothing.
    RemoveCoin(Prices[NextCell]);
}

void GuideManager::ShowOneCustomAnswerBtn() {
    // The help buttons stay reachable while the chooser is up; a second press buys nothing the first did not.
    if (Selecting()) {
        MessageManager::Instance().GuideMessage(false);
        return;
    }
    if (!CanPay(ChosenCell)) return;
    MessageManager::Instance().GuideMessage(false);
    if (SelectOneAnswerPanel) SelectOneAnswerPanel->SetActive(true);
    SetActiveAllSelectBtns(true);
    // The price is taken as the chooser opens, so SelectCustomAnswer charges nothing when a cell
    // is picked.
    RemoveCoin(Prices[ChosenCell]);
}

void GuideManager::SelectCustomAnswer(int index) {
    SetActiveAllSelectBtns(false);
    if (SelectOneAnswerPanel) SelectOneAnswerPanel->SetActive(false);
    const auto& cells = AnswerManager::Instance().AnswerList();
    // Only a cell still to be revealed can be chosen; anything else would store the same cell twice.
    if (index < 0 || static_cast<std::size_t>(index) >= cells.size() ||
        cells[static_cast<std::size_t>(index)]->IsTrue())
        return;
    SetOne(index);
}

void GuideManager::RemoveAllAdditionalButtonsBtn() {
    if (!CanPay(RemoveDecoys)) return;
    MessageManager::Instance().GuideMessage(false);
    SetDisableAllAdditionalButtons();
    RemoveCoin(Prices[RemoveDecoys]);
}

void GuideManager::ShowLevelAnswerBtn() {
    if (!CanPay(WholeAnswer)) return;
    // Charged before the reveal, unlike the single cell: showing the whole answer can win and move
    // the progress on, and RemoveCoin would then see a level that is no longer the newest and take
    // nothing.
    RemoveCoin(Prices[WholeAnswer]);
    ShowLevelAnswer();
}

void GuideManager::ShowLevelAnswer() {
    MessageManager::Instance().GuideMessage(false);
    ShowAll();
}

void GuideManager::ShowOtherInfoBtn() {
    if (!CanPay(OtherInfo)) return;
    ShowOtherInfo(true);
    if (LevelManager::Instance().CheckLevelNowIsLast())
        SafePlayerPrefs::SetString(GetKeyOtherInfo(LevelManager::Instance().levelType()), "1");
    RemoveCoin(Prices[OtherInfo]);
}

void GuideManager::CheckOtherInfo(LevelType levelType, const std::string& otherInfo, int levelNumber) {
    CloseChooser();
    if (levelType == LevelType::MoviesAndSeries) {
        if (otherinfoTxt) otherinfoTxt->SetText(otherInfo);
        // With the limit at 16, level 15 shows its text at once and level 16 shows the buy button.
        ShowOtherInfo(levelNumber < FreeOtherInfoBelow);
        if (otherInfoPanel) otherInfoPanel->SetActive(true);
        // ShowOtherInfo synced while the panel could still be inactive; syncing again once it is
        // switched on makes the hint button match.
        SyncOtherInfoHint();
        return;
    }
    if (otherInfoPanel) otherInfoPanel->SetActive(false);
    SyncOtherInfoHint();
}

void GuideManager::CheckGuides(LevelType levelType) {
    // Offered afresh on every level: decoys removed on one level, paid or replayed, say nothing about the next.
    if (RemoveAllExtraBtnObject) RemoveAllExtraBtnObject->interactable = true;
    if (!LevelManager::Instance().CheckLevelNowIsLast()) return;
    // Replayed through ShowOne rather than SetOne, so the stored indexes are not appended a second
    // time.
    ShowTrueAnswerCells(SaveGuideManager::GetAllCells(GetKeyCell(levelType)), levelType);
    if (SaveGuideManager::CheckDisableAllAdditionalButtons(GetKeyExtraButtons(levelType)))
        ShowDsisableAllAdditionalButtons();
    // Has to come after CheckOtherInfo for the same level, which from level 16 on would hide the
    // bought text again.
    if (levelType == LevelType::MoviesAndSeries) {
        std::string key = GetKeyOtherInfo(levelType);
        if (SafePlayerPrefs::HasKey(key) && SafePlayerPrefs::GetString(key) == "1") ShowOtherInfo(true);
    }
}

void GuideManager::InactiveOtherInfo() {
    CloseChooser();
    if (otherInfoButton) otherInfoButton->SetActive(false);
    if (otherinfoTxt) otherinfoTxt->Object().SetActive(false);
    SyncOtherInfoHint();
}

// The keys are per level type, not per level, so hints left here would be replayed on the next
// level. It acts only while the level still counts as the newest, so it has to be called before
// the progress moves on.
void GuideManager::RemoveAllQuid(LevelType levelType) {
    if (!LevelManager::Instance().CheckLevelNowIsLast()) return;
    SafePlayerPrefs::SetString(GetKeyCell(levelType), "");
    SafePlayerPrefs::SetString(GetKeyExtraButtons(levelType), "0");
    if (levelType == LevelType::MoviesAndSeries) SafePlayerPrefs::SetString(GetKeyOtherInfo(levelType), "0");
}

std::string GuideManager::GetKeyCell(LevelType levelType) {
    const LevelTypeFact* fact = LevelTypeFacts::Find(levelType);
    return fact ? std::string(fact->hintCellsKey) : std::string();
}

std::string GuideManager::GetKeyExtraButtons(LevelType levelType) {
    const LevelTypeFact* fact = LevelTypeFacts::Find(levelType);
    return fact ? std::string(fact->hintExtraButtonsKey) : std::string();
}

std::string GuideManager::GetKeyOtherInfo(LevelType levelType) { return LevelTypes::Name(levelType) + "OtherInfo"; }

bool GuideManager::Selecting() const { return SelectOneAnswerPanel && SelectOneAnswerPanel->ActiveSelf(); }

// CoinTxts has to be in the order of Hint: entry 0 shows 30, entry 3 shows 100. A short list or a
// null entry just leaves those prices unshown.
void GuideManager::SetAllCoinTxts() {
    for (std::size_t i = 0; i < CoinTxts.size() && i < Prices.size(); ++i) {
        if (CoinTxts[i]) CoinTxts[i]->SetText(PersianNumbers::ToPersianNumber(Prices[i]));
    }
}

void GuideManager::SelectOneInputButton() {
    const auto& cells = AnswerManager::Instance().AnswerList();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]->IsTrue()) {
            SetOne(static_cast<int>(i));
            return;
        }
    }
}

void GuideManager::SetOne(int index) {
    LevelManager& levels = LevelManager::Instance();
    // Stored before the reveal: ShowOne may win and move the progress, and the index would then be
    // skipped or land among the next level's hints.
    if (levels.CheckLevelNowIsLast()) SaveGuideManager::SaveSell(index, GetKeyCell(levels.levelType()));
    ShowOne(index);
}

// Cell and button are paired by position: true button i goes into cell i. The index has to fit
// both lists, or nothing happens.
void GuideManager::ShowOne(int index) {
    AnswerManager& board = AnswerManager::Instance();
    const auto& trueButtons = GameManager::Instance().TrueInputButtons();
    // Copied: a win inside CheckAfterEnter may lead to the next level being loaded into the same board.
    std::vector<Answer*> cells = board.AnswerList();
    if (index < 0 || static_cast<std::size_t>(index) >= cells.size() ||
        static_cast<std::size_t>(index) >= trueButtons.size())
        return;
    InputButton& button = *trueButtons[static_cast<std::size_t>(index)];
    Answer& cell = *cells[static_cast<std::size_t>(index)];
    // A cell revealed by another hint while the chooser is open would otherwise keep its select button over a
    // hidden face for the rest of the level, since a revealed cell ignores the chooser closing.
    cell.SetActiveSelectBtn(false);
    button.RemoveAnswer();
    cell.ChangeValue(button);
    button.Disabled = true;
    button.Select();
    cell.ShowTrueValue();
    // Kept last because after a win the cell and button may no longer belong to the level they
    // were fetched for.
    board.CheckAfterEnter();
}

void GuideManager::SetDisableAllAdditionalButtons() {
    LevelManager& levels = LevelManager::Instance();
    if (levels.CheckLevelNowIsLast())
        SaveGuideManager::ActiveDisableAllAdditionalButtons(GetKeyExtraButtons(levels.levelType()));
    ShowDsisableAllAdditionalButtons();
}

// Shared by the paid hint and the replay in CheckGuides, so it stores nothing itself;
// SetDisableAllAdditionalButtons does that first.
void GuideManager::ShowDsisableAllAdditionalButtons() {
    if (RemoveAllExtraBtnObject) RemoveAllExtraBtnObject->interactable = false;
    for (InputButton* decoy : GameManager::Instance().OtherInputButtons()) {
        decoy->RemoveAnswer();
        decoy->Disabled = true;
        decoy->Select();
    }
}

// Uses ShowOne, so the cells are not recorded the way SetOne records a bought one.
void GuideManager::ShowAll() {
    // The count is read afresh each step, as the cells are walked while they are revealed.
    for (std::size_t index = 0; index < AnswerManager::Instance().AnswerList().size(); ++index) {
        if (!AnswerManager::Instance().AnswerList()[index]->IsTrue()) ShowOne(static_cast<int>(index));
    }
}

void GuideManager::SetActiveAllSelectBtns(bool value) {
    for (Answer* cell : AnswerManager::Instance().AnswerList()) cell->SetActiveSelectBtn(value);
}

// Stored indexes may not fit the board: with 8 cells and 8 true buttons, 2 and 40 reveal cell 2
// and skip 40.
void GuideManager::ShowTrueAnswerCells(const std::vector<int>& indexs, LevelType) {
    std::size_t trueButtons = GameManager::Instance().TrueInputButtons().size();
    for (int index : indexs) {
        std::size_t cells = AnswerManager::Instance().AnswerList().size();
        if (index >= 0 && static_cast<std::size_t>(index) < trueButtons && static_cast<std::size_t>(index) < cells)
            ShowOne(index);
    }
}

// The balance is not checked here; the button methods go through CanPay first. On a replayed level
// it returns before both the charge and the report, so ReportHintPaid is not raised for a free
// hint.
void GuideManager::RemoveCoin(int amount) {
    if (!LevelManager::Instance().CheckLevelNowIsLast()) return;
    CoinManager::Instance().RemoveCoin(amount);
    HintSteps::Instance().ReportHintPaid();
}

void GuideManager::ShowOtherInfo(bool show) {
    if (otherInfoButton) otherInfoButton->SetActive(!show);
    if (otherinfoTxt) otherinfoTxt->Object().SetActive(show);
    SyncOtherInfoHint();
}

void GuideManager::CloseChooser() {
    // A chooser left open when the player walked away from the level would float over the next one, whose cells
    // offer nothing to choose.
    if (SelectOneAnswerPanel) SelectOneAnswerPanel->SetActive(false);
}

// The result depends on two objects, so a change to the panel or the buy button has to be followed
// by this call. If either is not set, the hint is hidden.
void GuideManager::SyncOtherInfoHint() {
    if (!OtherInfoHintButton) return;
    bool offered = otherInfoPanel && otherInfoPanel->ActiveSelf() && otherInfoButton && otherInfoButton->ActiveSelf();
    OtherInfoHintButton->SetActive(offered);
}
