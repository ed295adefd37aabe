/*
 * Deals a random set of levels from one season onto the visible card and, on a share, copies the
 * same state to a second card that is rendered to a picture. SetLevels fills levels, and
 * ChangeBackground sets bgIndex; SetRendererPanelValues reads both, so the picture matches what
 * the player sees.
 */
#include "sharing/PendoriChallengeManager.h"

#include <cstddef>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/LevelManager.h"
#include "puzzle/ShowEmoji.h"
#include "sharing/RenderTextureToFile.h"
#include "sharing/ShareManager.h"

PendoriChallengeManager& PendoriChallengeManager::Instance() { return engine::InstanceOf<PendoriChallengeManager>(); }

void PendoriChallengeManager::Awake() { GetScene().RegisterInstance(this); }

std::string PendoriChallengeManager::Title(LevelType type) { return LevelInfo::ToFarsi2(type) + " زیر را حدس بزنید"; }

void PendoriChallengeManager::SetLevels() {
    levelDetailsList.clear();
    levels.clear();
    if (titleText) titleText->SetText(Title(levelType));
    int furthest = LevelManager::Instance().GetLast(levelType);
    // A season is 25 levels: 25 gives one season, 26 gives two, 50 still two and 51 three.
    int seasons = furthest < 26 ? 1 : (furthest - 1) / 25 + 1;
    engine::Random& random = GetEngine().GetRandom();
    // Range leaves out its upper bound, hence the + 1; the pick below relies on the same rule to
    // stay inside the list.
    season_ = random.Range(1, seasons + 1);
    levelDetailsList = LevelInfo::GetSeasonIfo(season_, levelType);
    for (int i = 0; i < Rows && !levelDetailsList.empty(); ++i) {
        int pick = random.Range(0, static_cast<int>(levelDetailsList.size()));
        const LevelDetails& level = levelDetailsList[static_cast<std::size_t>(pick)];
        if (static_cast<std::size_t>(i) < showEmojis.size() && showEmojis[i]) showEmojis[i]->SetEmojis(level.Emojis);
        levels.push_back(level.Emojis);
        // Erasing the picked level keeps it from being dealt twice. It comes last because level
        // refers into this list.
        levelDetailsList.erase(levelDetailsList.begin() + pick);
    }
}

void PendoriChallengeManager::ChangeLevelType(int levelTypeIndex) {
    // An index outside 0 to 2 keeps the type but still deals new levels, while choosing the
    // current type again leaves the card as it is.
    if (levelTypeIndex >= 0 && levelTypeIndex <= 2) {
        auto type = static_cast<LevelType>(levelTypeIndex);
        if (type == levelType) return;
        levelType = type;
    }
    SetLevels();
}

void PendoriChallengeManager::ChangeBackground(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= bgSprite.size()) return;
    bgIndex = index;
    if (bgImage) bgImage->color = bgSprite[static_cast<std::size_t>(index)];
}

void PendoriChallengeManager::ShareInInstagram() { Share(0); }
void PendoriChallengeManager::ShareInTelegram() { Share(1); }
void PendoriChallengeManager::ShareInWhatsapp() { Share(2); }
void PendoriChallengeManager::ShareInOtherApps() { Share(3); }

// The numbers 0 to 3 are cast to ShareManager::SharingApplication, so they must follow that enum's
// values.
void PendoriChallengeManager::Share(int sharingApplication) {
    // The copy must be filled before the render draws it.
    SetRendererPanelValues();
    RenderTextureToFile::Instance().SaveRenderTextureToPng(
        static_cast<ShareManager::SharingApplication>(sharingApplication));
}

void PendoriChallengeManager::SetRendererPanelValues() {
    if (titleText2) titleText2->SetText(Title(levelType));
    if (bgImage2 && static_cast<std::size_t>(bgIndex) < bgSprite.size()) {
        bgImage2->color = bgSprite[static_cast<std::size_t>(bgIndex)];
    }
    for (std::size_t i = 0; i < showEmojis2.size() && i < levels.size(); ++i) {
        if (showEmojis2[i]) showEmojis2[i]->SetEmojis(levels[i]);
    }
    if (PleaseWaitPanel) PleaseWaitPanel->SetActive(true);
}
