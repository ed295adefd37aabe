/*
 * Resolves a running level number to a season asset and a position in it, loads the asset through
 * the engine's resources and picks the record either directly or through the installation's
 * shuffle. Season counts and Persian names come from the level-type table, with 0 or an empty
 * string for a type outside it.
 */
#include "puzzle/LevelInfo.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "puzzle/ConvertLevelNumber.h"
#include "puzzle/GameManager.h"
#include "puzzle/LevelShuffleGenerator.h"
#include "puzzle/LevelTypeFacts.h"
#include "puzzle/LevelTypes.h"

int LevelInfo::SeasonsAmount(LevelType levelType) {
    const LevelTypeFact* fact = LevelTypeFacts::Find(levelType);
    return fact ? fact->seasons : 0;
}

LevelDetails LevelInfo::GetLevelIfo(int levelNumber, LevelType levelType) {
    int season = ConvertLevelNumber::ToSeasonNumber(levelNumber);
    LevelData data = LoadSeason(levelType, season);
    int position = ConvertLevelNumber::ToLevelNumber(levelNumber);
    // Levels 1 to 25 keep their authored order on every installation; from 26 on the position goes
    // through the shuffle, unless that is switched off.
    if (levelNumber < 26 || GameManager::Instance().DisableLevelShuffle()) {
        // A position of 0 would wrap to a huge index in the cast below, so it is refused with the
        // level number in the message.
        if (position < 1) throw std::out_of_range("level " + std::to_string(levelNumber) + " does not exist");
        return data.LevelDetails.at(static_cast<std::size_t>(position - 1));
    }
    return LevelShuffleGenerator::GetLevelDetails(data, position);
}

std::vector<LevelDetails> LevelInfo::GetSeasonIfo(int seasonNumber, LevelType levelType) {
    return LoadSeason(levelType, seasonNumber).LevelDetails;
}

std::string LevelInfo::GetPath(LevelType levelType, int seasonNumber) {
    return "Levels/" + LevelTypes::Name(levelType) + "/Season" + std::to_string(seasonNumber);
}

std::string LevelInfo::ToFarsi(LevelType levelType) {
    const LevelTypeFact* fact = LevelTypeFacts::Find(levelType);
    return fact ? std::string(fact->farsi) : std::string();
}

std::string LevelInfo::ToFarsi2(LevelType levelType) {
    const LevelTypeFact* fact = LevelTypeFacts::Find(levelType);
    return fact ? std::string(fact->farsiPlural) : std::string();
}

LevelData LevelInfo::LoadSeason(LevelType levelType, int seasonNumber) {
    std::string path = GetPath(levelType, seasonNumber);
    auto text = engine::Engine::Current().GetResources().LoadText(path);
    if (!text) throw std::runtime_error("season asset " + path + " is missing");
    return LevelData::FromJson(*text, path);
}
