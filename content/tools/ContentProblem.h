#pragma once
#include <string>

// One broken rule in the level content, located precisely enough (season file, record, line) that the
// author can go straight to it.
struct ContentProblem {
    std::string file; // "Words/Season3.txt"
    int record = 0;   // 1-25; 0 when the season as a whole is at fault
    int line = 0;     // 0 when there is no one line to point at
    std::string rule; // the rule's short name, as docs/content.md lists it
    std::string detail;

    // "Words/Season3.txt: record 7 (line 31): letters: ..."
    std::string ToString() const;
};
