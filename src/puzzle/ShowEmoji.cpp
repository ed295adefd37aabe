/*
 * Shows a list of emoji names in a strip of child slots that are reused from call to call.
 * SetEmojis tops up the slots, hides them, fills as many as it has names for, then sizes them by
 * the count. IsPendoriChallenge has to be set before that call, because it picks the size table
 * there.
 */
#include "puzzle/ShowEmoji.h"

#include <array>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

namespace {

std::vector<engine::GameObject*> Slots(engine::GameObject& strip) {
    std::vector<engine::GameObject*> out;
    for (const auto& c : strip.Children()) {
        if (!c->IsDestroyed()) out.push_back(c.get());
    }
    return out;
}

} // namespace

void ShowEmoji::SetEmojis(const std::vector<std::string>& EmojisName) {
    engine::GameObject& strip = Object();
    // An empty strip gets its twelve slots on the first call; once twelve exist this is skipped.
    if (Slots(strip).size() <= 11) {
        for (int i = 0; i < SlotCount; ++i) {
            engine::GameObject& slot = Emoji.Instantiate(strip);
            slot.SetName("Emoji" + std::to_string(Slots(strip).size() - 1));
        }
    }
    auto slots = Slots(strip);
    for (auto* slot : slots) slot->SetActive(false);
    const engine::Resources& resources = GetEngine().GetResources();
    std::size_t n = EmojisName.size();
    for (std::size_t i = 0; i < n && i < slots.size(); ++i) {
        engine::GameObject& slot = *slots[i];
        slot.SetActive(true);
        // Names go in backwards: with three names, slots 0, 1 and 2 take names 2, 1 and 0, so the
        // first name ends up in the last slot.
        std::string path = "Emojis/" + EmojisName[n - 1 - i];
        if (auto* image = slot.GetComponent<engine::Image>()) image->SetSprite(resources.HasPicture(path) ? path : "");
    }
    shown_ = EmojisName;
    if (IsPendoriChallenge) {
        CheckEmojisSizeForPendoriChallenge(static_cast<int>(n));
    } else {
        CheckEmojisSize(static_cast<int>(n));
    }
}

int ShowEmoji::SizeFor(int n, bool pendoriChallenge) {
    static constexpr std::array<int, 7> game{43, 35, 29, 25, 22, 20, 18};
    static constexpr std::array<int, 7> challenge{50, 44, 37, 32, 27, 23, 23};
    if (n <= 4) return 50;
    // The early return for n <= 4 keeps this index from wrapping below zero. Eight emojis give row
    // 3, so 25 or 32; eleven or more give row 6.
    std::size_t row = static_cast<std::size_t>(n > 11 ? 11 : n) - 5;
    return pendoriChallenge ? challenge[row] : game[row];
}

void ShowEmoji::CheckEmojisSize(int length) { SetEmojisSize(SizeFor(length, false)); }

void ShowEmoji::CheckEmojisSizeForPendoriChallenge(int length) { SetEmojisSize(SizeFor(length, true)); }

void ShowEmoji::SetEmojisSize(int size) {
    for (auto* slot : Slots(Object())) slot->Rect().SetSize(static_cast<float>(size), static_cast<float>(size));
}
