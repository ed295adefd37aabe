/*
 * Registers the advert steps with their scene, where Instance looks them up.
 */
#include "shell/AdvertSteps.h"

#include "engine/Instance.h"
#include "engine/Scene.h"

AdvertSteps& AdvertSteps::Instance() { return engine::InstanceOf<AdvertSteps>(); }

void AdvertSteps::Awake() { GetScene().RegisterInstance(this); }
