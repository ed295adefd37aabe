#pragma once

// The authored difficulty of a level; the per-installation reordering of seasons keeps it in place.
enum class LevelDifficulty { Easy = 0, Medium = 1, Hard = 2 };
