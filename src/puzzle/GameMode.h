#pragma once

// How an answer is rebuilt: letter by letter, word by word, or letter by letter against the clock.
enum class GameMode { Letters = 0, Words = 1, Time = 2 };
