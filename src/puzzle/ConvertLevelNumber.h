#pragma once

// Level numbers run on without a break across seasons of 25; this turns one into its season and position.
class ConvertLevelNumber {
public:
    ConvertLevelNumber() = delete;

    static int ToSeasonNumber(int value);
    // The position 1-25 inside the season.
    static int ToLevelNumber(int value);
};
