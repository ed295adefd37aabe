/*
 * Registers itself with its scene on waking and answers Instance lookups.
 */
#include "puzzle/LevelSteps.h"

#include "engine/Instance.h"

LevelSteps& LevelSteps::Instance() { return engine::InstanceOf<LevelSteps>(); }

void LevelSteps::Awake() { GetScene().RegisterInstance(this); }
