/*
 * Registers the guided-text steps with their scene for Instance to find.
 */
#include "shell/GuideTextSteps.h"

#include "engine/Instance.h"

GuideTextSteps& GuideTextSteps::Instance() { return engine::InstanceOf<GuideTextSteps>(); }

void GuideTextSteps::Awake() { GetScene().RegisterInstance(this); }
