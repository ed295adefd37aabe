#pragma once

// Where a level stands against the stored frontier, as the season and level lists show it.
enum class LevelStatus { Now = 0, Complete = 1, Lock = 2 };
