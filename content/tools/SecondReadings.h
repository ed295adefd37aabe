#pragma once
#include <map>
#include <string>
#include <vector>

#include "puzzle/GameMode.h"

// The catalogue's answers by board shape, to tell whether a level's buttons also spell another answer that
// would fill the same board: a player who finds «باد» on the buttons of «برگ» has solved the wrong level.
class SecondReadings {
public:
    // answer is as authored; mode says whether its pieces are letters or words.
    void Add(GameMode mode, const std::string& answer);

    // Every other answer of the same board shape (word lengths in letter modes, word count in word mode)
    // whose pieces can all be taken from the buttons, in the order the answers were added.
    std::vector<std::string> Spelled(GameMode mode, const std::string& answer,
                                     const std::vector<std::string>& buttons) const;

private:
    struct Entry {
        std::string answer;
        std::string key; // folded, to tell the answer itself from another
        std::map<std::string, int> pieces;
    };
    static std::vector<int> Shape(GameMode mode, const std::string& answer);
    static std::map<std::string, int> Count(GameMode mode, const std::vector<std::string>& pieces);
    static std::vector<std::string> Pieces(GameMode mode, const std::string& answer);

    std::map<std::pair<GameMode, std::vector<int>>, std::vector<Entry>> byShape_;
};
