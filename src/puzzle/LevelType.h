#pragma once

// The level categories; each has its own numbering, seasons and stored progress, and its name is used as text
// (asset paths, stored keys), so the values and names are fixed.
enum class LevelType { Words = 0, Proverbs = 1, MoviesAndSeries = 2 };
