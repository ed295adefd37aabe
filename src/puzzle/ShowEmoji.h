#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"

// A row of emoji pictures read right to left, sized by how many there are; the game panel, the season pack
// cards and the challenge card each have one.
class ShowEmoji : public engine::Component {
public:
    static constexpr int SlotCount = 12;

    bool IsPendoriChallenge = false;
    engine::Template Emoji;

    void SetEmojis(const std::vector<std::string>& EmojisName);

    // The names last shown, in reading order, whether or not each has a picture.
    const std::vector<std::string>& ShownNames() const { return shown_; }
    // The picture size for n emojis on the game panel or on the challenge card.
    static int SizeFor(int n, bool pendoriChallenge);

private:
    void CheckEmojisSize(int length);
    void CheckEmojisSizeForPendoriChallenge(int length);
    void SetEmojisSize(int size);

    std::vector<std::string> shown_;
};
