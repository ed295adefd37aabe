/*
 * Splits a running level number by division: 25 is season 1, position 25; 26 is season 2, position
 * 1.
 */
#include "puzzle/ConvertLevelNumber.h"

int ConvertLevelNumber::ToSeasonNumber(int value) {
    if (value < 26) return 1;
    return (value - 1) / 25 + 1;
}

int ConvertLevelNumber::ToLevelNumber(int value) {
    if (value < 26) return value;
    // A multiple of 25 is a season's last level, not position 0.
    int rest = value % 25;
    return rest == 0 ? 25 : rest;
}
