/*
 * Reports the guided text, the help prompt, the shares made, the challenge card and the free
 * coins, each from its own manager. The managers are found as instances and not through the
 * engine, which is why the engine parameter has no name. The blocks do not depend on each other: a
 * missing manager only leaves out its keys.
 */
#include "app/SharingStateReport.h"

#include <exception>

#include "economy/FreeCoinManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "puzzle/LevelTypes.h"
#include "sharing/PendoriChallengeManager.h"
#include "sharing/RenderTextureToFile.h"
#include "sharing/ShareManager.h"
#include "shell/HelpMessageManager.h"
#include "shell/TextMessageManager.h"

void SharingStateReport::Write(engine::Engine&, nlohmann::json& state) {
    if (auto* texts = engine::FindInstanceOf<TextMessageManager>()) {
        nlohmann::json shown = nullptr;
        // A negative index means that no text is shown and becomes null, so index 0 stays a real
        // text.
        if (texts->ShownText() >= 0) shown = texts->ShownText();
        state["guidedText"] = {{"text", shown}, {"go", texts->NewIndex()}};
    }
    if (auto* help = engine::FindInstanceOf<HelpMessageManager>()) {
        bool prompt = help->helpMessageObject && help->helpMessageObject->ActiveSelf();
        state["help"] = {{"seconds", help->TimeLeft()}, {"playing", help->IsPlaying()}, {"prompt", prompt}};
    }
    if (auto* share = engine::FindInstanceOf<ShareManager>()) {
        nlohmann::json list = nlohmann::json::array();
        for (const ShareManager::Record& r : share->Shares()) {
            list.push_back({{"target", r.target}, {"file", r.file}, {"subject", r.subject}, {"text", r.text}});
        }
        state["shares"] = list;
        // The toast's words are reported only while it is switched on; the label may still hold
        // the text of an earlier share.
        state["shareToast"] = share->SavedToast && share->SavedToast->ActiveSelf() && share->SavedToastText
                                  ? nlohmann::json(share->SavedToastText->GetText())
                                  : nlohmann::json(nullptr);
    }
    if (auto* card = engine::FindInstanceOf<PendoriChallengeManager>()) {
        auto* render = engine::FindInstanceOf<RenderTextureToFile>();
        auto* title = card->titleText;
        // A cleared canSave is read as a card still being rendered. Without a renderer instance
        // rendering is false.
        state["card"] = {{"type", LevelTypes::Name(card->CardType())},
                         {"season", card->Season()},
                         {"levels", card->Levels()},
                         {"background", card->Background()},
                         {"title", title ? nlohmann::json(title->GetText()) : nlohmann::json(nullptr)},
                         {"rendering", render && !render->canSave},
                         {"pleaseWait", card->PleaseWaitPanel && card->PleaseWaitPanel->ActiveSelf()}};
    }
    if (auto* gifts = engine::FindInstanceOf<FreeCoinManager>()) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < FreeCoinManager::GiftCount; ++i) {
            nlohmann::json claimed = nullptr;
            // Reading a claim can throw; the flag then stays null, meaning unknown, and the gift
            // is still listed.
            try {
                claimed = FreeCoinManager::Claimed(i);
            } catch (const std::exception&) {
            }
            // The object list may be shorter than GiftCount. With two objects, gift 2 fails the
            // size check, gets a null item and is reported as not shown, so the list always has
            // GiftCount entries.
            engine::GameObject* item =
                static_cast<std::size_t>(i) < gifts->CoinObjects.size() ? gifts->CoinObjects[i] : nullptr;
            list.push_back(
                {{"key", FreeCoinManager::Key(i)}, {"claimed", claimed}, {"shown", item && item->ActiveSelf()}});
        }
        state["freeCoins"] = list;
    }
}
