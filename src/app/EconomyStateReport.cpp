/*
 * Adds the coin, chest, wheel, daily reward, hint and season pack values to the state JSON. Write
 * leaves the state alone unless the active scene has a CoinManager, and most further blocks also
 * need their own manager in the scene. Live values come from the managers and their widgets, saved
 * ones through StoredValue, so that taking a report does not create keys in the save. Widget
 * pointers are tested before use, so an unset one costs its own value and not the whole report.
 */
#include "app/EconomyStateReport.h"

#include <exception>
#include <string>

#include "economy/ChestManager.h"
#include "economy/CoinManager.h"
#include "economy/CoinObjectManager.h"
#include "economy/DailyReward.h"
#include "economy/SeasonsPack.h"
#include "economy/SeasonsPackManager.h"
#include "economy/WheelOfFortuneManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "hints/GuideManager.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelTypes.h"
#include "storage/SafePlayerPrefs.h"
#include "app/StoredValue.h"

namespace {

// Takes the parents into account: an active object under a hidden parent is not shown. The chest,
// wheel and season pack blocks below use ActiveSelf instead, which is the object's own flag alone.
bool Shown(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }

std::string TextOf(const engine::Text* t) { return t ? t->GetText() : std::string(); }

nlohmann::json Hints(engine::Scene& scene) {
    nlohmann::json hints = nlohmann::json::object();
    auto* levels = scene.GetInstance<LevelManager>();
    // The stored keys depend on the level type, which only the LevelManager knows, so without one
    // the hints stay an empty object.
    if (!levels) return hints;
    LevelType type = levels->levelType();
    hints["type"] = LevelTypes::Name(type);
    nlohmann::json cells = nlohmann::json::array();
    nlohmann::json stored = StoredValue::Json(GuideManager::GetKeyCell(type));
    if (stored.is_string()) {
        // Read by hand: the hint store's reader would create a missing key.
        std::string text = stored.get<std::string>();
        // Cuts the text at each ';': "3;7" gives the numbers 3 and 7. A piece that stoi cannot
        // read is kept as text, so damaged data stays visible; a closing ';' therefore adds an
        // empty string. An empty text gives no cells at all. start is at most the length of the
        // text, which substr accepts without throwing.
        std::size_t start = 0;
        while (!text.empty()) {
            std::size_t end = text.find(';', start);
            std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            try {
                cells.push_back(std::stoi(piece));
            } catch (const std::exception&) {
                cells.push_back(piece);
            }
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    hints["cells"] = cells;
    nlohmann::json decoys = StoredValue::Json(GuideManager::GetKeyExtraButtons(type));
    // A value that is not a string counts as not removed, and a stored text other than "0" counts
    // as removed. otherInfo below is stricter and is true for "1" alone.
    hints["decoysRemoved"] = decoys.is_string() && decoys.get<std::string>() != "0";
    if (type == LevelType::MoviesAndSeries) {
        nlohmann::json info = StoredValue::Json(GuideManager::GetKeyOtherInfo(type));
        hints["otherInfo"] = info.is_string() && info.get<std::string>() == "1";
    }
    if (auto* guide = scene.GetInstance<GuideManager>()) {
        hints["selecting"] = guide->Selecting();
        hints["otherInfoPanel"] = Shown(guide->otherInfoPanel);
        hints["otherInfoButton"] = Shown(guide->otherInfoButton);
        // null tells a hidden or unset text from one that is shown but empty.
        hints["otherInfoText"] = guide->otherinfoTxt && Shown(&guide->otherinfoTxt->Object())
                                     ? nlohmann::json(guide->otherinfoTxt->GetText())
                                     : nlohmann::json(nullptr);
        hints["removeDecoysInteractable"] =
            guide->RemoveAllExtraBtnObject ? guide->RemoveAllExtraBtnObject->interactable : false;
    }
    return hints;
}

} // namespace

void EconomyStateReport::Write(engine::Engine& engine, nlohmann::json& state) {
    engine::Scene* scene = engine.ActiveScene();
    if (!scene || !scene->GetInstance<CoinManager>()) return;

    nlohmann::json coin = StoredValue::Json(CoinManager::CoinKey);
    try {
        // A stored string goes through CoinManager's own parser, so the report reads it by the
        // game's rules. Anything else is passed on as it is, and text the parser throws on becomes
        // null.
        state["coins"] = coin.is_string() ? nlohmann::json(CoinManager::ParseCoin(coin.get<std::string>())) : coin;
    } catch (const std::exception&) {
        state["coins"] = nullptr;
    }
    if (auto* wallet = scene->GetInstance<CoinManager>(); wallet && wallet->CoinTxt)
        state["coinText"] = wallet->CoinTxt->GetText();

    if (auto* flying = scene->GetInstance<CoinObjectManager>()) {
        nlohmann::json coins = nlohmann::json::array();
        for (const auto& child : flying->Object().Children()) {
            // A destroyed coin can still be in the child list and would otherwise be counted as in
            // the air.
            if (child->IsDestroyed()) continue;
            nlohmann::json c = nlohmann::json::object();
            engine::Vec3 p = child->LocalPosition();
            c["x"] = p.x;
            c["y"] = p.y;
            auto* label = child->GetComponentInChildren<engine::Text>(true);
            c["label"] = TextOf(label);
            coins.push_back(c);
        }
        state["flyingCoins"] = {{"inAir", coins}, {"arrived", flying->CoinsArrived()}};
    }

    if (auto* chest = scene->GetInstance<ChestManager>()) {
        // value comes from the manager, while fill and text are read from the widgets, so a bar
        // that lags behind the count shows up as a difference between them.
        state["chest"] = {{"bar", chest->BarObject && chest->BarObject->ActiveSelf()},
                          {"value", chest->Value()},
                          {"fill", chest->BarValue ? chest->BarValue->fillAmount : 0.0f},
                          {"text", TextOf(chest->Txt)},
                          {"panel", chest->ChestPanel && chest->ChestPanel->ActiveSelf()},
                          {"closed", chest->CloseChestObject && chest->CloseChestObject->ActiveSelf()},
                          {"open", chest->OpenChestObject && chest->OpenChestObject->ActiveSelf()}};
    }

    if (auto* wheel = scene->GetInstance<WheelOfFortuneManager>()) {
        state["wheel"] = {{"turning", wheel->IsStarted()},
                          {"angle", wheel->Angle()},
                          {"lastPayout", wheel->LastPayout()},
                          {"turnButton", wheel->TurnButton && wheel->TurnButton->ActiveSelf()},
                          {"closeInteractable", wheel->CloseButton && wheel->CloseButton->interactable},
                          {"offerMade", wheel->ShowOne()}};
    }
    // Passed on as stored, without being interpreted, and reported whether or not the scene has
    // anything to do with the daily reward.
    state["dailyReward"] = StoredValue::Json(DailyReward::DailyRewardKey);

    state["hints"] = Hints(*scene);

    if (auto* packs = scene->GetInstance<SeasonsPackManager>()) {
        nlohmann::json cards = nlohmann::json::array();
        for (SeasonsPack* pack : packs->SeasonsPacks) {
            // The level, percentage and needed entries are read from the card's labels, so they
            // are the texts on display and not numbers. The cards keep the order of SeasonsPacks.
            cards.push_back({{"type", LevelTypes::Name(pack->levelType)},
                             {"locked", pack->LockPanel && pack->LockPanel->ActiveSelf()},
                             {"level", TextOf(pack->LevelTxt)},
                             {"percentage", TextOf(pack->ProgressPercentageText)},
                             {"needed", TextOf(pack->StarTxt)},
                             {"startButton", pack->StartButton && pack->StartButton->ActiveSelf()},
                             {"lockButton", pack->LockButton && pack->LockButton->ActiveSelf()}});
        }
        state["seasonPacks"] = {{"cards", cards}, {"total", TextOf(packs->TotalProgressPercentageText)}};
    }
}
