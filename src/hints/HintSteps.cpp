/*
 * Registers the scene's step holder, through which GuideManager reports a charged hint.
 */
#include "hints/HintSteps.h"

#include "engine/Instance.h"

HintSteps& HintSteps::Instance() { return engine::InstanceOf<HintSteps>(); }

void HintSteps::Awake() { GetScene().RegisterInstance(this); }
