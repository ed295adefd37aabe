/*
 * Registers the shared steps object on waking, which Instance then finds.
 */
#include "shell/PanelSteps.h"

#include "engine/Instance.h"

PanelSteps& PanelSteps::Instance() { return engine::InstanceOf<PanelSteps>(); }

void PanelSteps::Awake() { GetScene().RegisterInstance(this); }
